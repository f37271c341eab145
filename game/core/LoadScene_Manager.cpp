#include "game/core/LoadScene_Manager.h"

#include "engine/data/Log.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/IEPool_Manager.h"

TAPES_DEFINE_COMPONENT(LoadScene_Manager)

namespace {
void ClearScheduler() {
  if (IEPool_Manager* pool = IEPool_Manager::instance()) pool->Clear();
}
}  // namespace

std::string LoadScene_Manager::currentSceneName() {
  eng::Engine* e = eng::Engine::Current();
  return e ? e->activeSceneName() : std::string();
}

void LoadScene_Manager::LoadScene(std::string_view sceneName) {
  // A scene that is not there changes nothing: the current one keeps its fades, waits and pending load.
  if (!engine().LoadScene(sceneName)) {  // takes effect at the end of this frame
    eng::Log::Warn("LoadScene: no scene \"" + std::string(sceneName) + "\"; staying in \"" +
                   engine().activeSceneName() + "\"");
    return;
  }
  DestoryLoadSceneSync();
  ClearScheduler();
}

void LoadScene_Manager::LoadSceneSync(std::string_view sceneName, FloatDelegate loadingAction,
                                      std::function<void()> loadFinishAction,
                                      ReturnBoolDelegate allowSceneActivationAction) {
  DestoryLoadSceneSync();
  asyncOperation = engine().LoadSceneAsync(sceneName);
  asyncOperation->allowSceneActivation = false;
  // On the loader's own object, so the scheduler's Clear does not stop it.
  loadIE = StartRoutine(Watch(asyncOperation, std::move(loadingAction), std::move(loadFinishAction),
                              std::move(allowSceneActivationAction)));
}

eng::Task LoadScene_Manager::Watch(std::shared_ptr<eng::AsyncLoad> op, FloatDelegate loadingAction,
                                   std::function<void()> loadFinishAction, ReturnBoolDelegate gate) {
  // The engine holds progress at 0.9 while activation is forbidden: 0.9 means loaded.
  while (op->progress() < 0.9f) {
    if (op->failed()) co_return;  // the engine has logged why; the old scene stays
    if (loadingAction) loadingAction(op->progress() / 0.9f);
    co_await eng::NextFrame();
  }
  if (loadingAction) loadingAction(1.0f);
  if (loadFinishAction) loadFinishAction();
  if (gate) {
    while (!gate()) co_await eng::NextFrame();
  }
  ClearScheduler();
  op->allowSceneActivation = true;
}

void LoadScene_Manager::DestoryLoadSceneSync() {
  if (loadIE) {
    StopRoutine(loadIE);
    loadIE = {};
  }
  if (asyncOperation) {
    asyncOperation->allowSceneActivation = false;
    asyncOperation->Abandon();
    asyncOperation.reset();
  }
}
