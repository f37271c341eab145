#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/EngineBound.h"

TAPES_DEFINE_COMPONENT(GameManager)
TAPES_DEFINE_COMPONENT(TileSprite_Scriptable)
TAPES_DEFINE_COMPONENT(ChatSprite__Scriptable)
TAPES_DEFINE_DATA_ASSET(PanelList_Scriptable)
TAPES_DEFINE_DATA_ASSET(PopupList_Scriptable)

namespace {
struct GameManagerStatics {
  eng::Ref<GameManager> instance;
  std::string lastSceneName;
};
GameManagerStatics& Statics() {
  static EngineBound<GameManagerStatics> s;
  return s.get();
}
}  // namespace

GameManager* GameManager::instance() { return Statics().instance.get(); }
std::string& GameManager::lastSceneName() { return Statics().lastSceneName; }

void GameManager::Awake() {
  engine().time().targetFrameRate = 100;
  Statics().instance = this;  // the newest scene's settings replace the previous ones
  // The time scale is this scene's stack alone: a freeze left by the scene before (a popup that loaded
  // this one) must not carry over.
  Recompute();
}

void GameManager::OnDestroy() {
  // The factors die with their scene; a next scene without settings runs at full speed.
  if (Statics().instance.get() == this) engine().SetTimeScale(1);
}

void GameManager::AddTimeScale(std::string_view name, float timeScale) {
  std::string key(name);
  if (!timeScale_Dictionary.count(key)) timeScaleName_List.push_back(key);
  timeScale_Dictionary[key] = timeScale;
  Recompute();
}

void GameManager::RemoveTimeScale(std::string_view name) {
  std::string key(name);
  if (timeScale_Dictionary.erase(key)) {
    auto it = std::find(timeScaleName_List.begin(), timeScaleName_List.end(), key);
    if (it != timeScaleName_List.end()) timeScaleName_List.erase(it);
  }
  Recompute();
}

void GameManager::Recompute() {
  // Starting from 1 each time lets a factor of 0 be removed again, which dividing it out could not
  // do: 0.5 and 0 give 0, then 0.5 once the 0 is gone.
  float s = 1;
  for (const auto& n : timeScaleName_List) s *= timeScale_Dictionary[n];
  engine().SetTimeScale(s);
}
