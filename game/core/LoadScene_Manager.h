#pragma once
// The only way the game changes scenes: at once, or in the background with progress and a gate.
// Every change stops all timed actions of the scheduler.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Engine.h"
#include "game/core/Singleton_Base.h"

using FloatDelegate = std::function<void(float value)>;  // load progress 0..1
using ReturnBoolDelegate = std::function<bool()>;        // true lets the loaded scene appear

class LoadScene_Manager : public Singleton_Base<LoadScene_Manager> {
  TAPES_COMPONENT(LoadScene_Manager, Singleton_Base<>)
 public:
  bool isDontDestroy() const override { return true; }

  static std::string currentSceneName();

  void LoadScene(std::string_view sceneName);
  void LoadSceneSync(std::string_view sceneName, FloatDelegate loadingAction = {},
                     std::function<void()> loadFinishAction = {}, ReturnBoolDelegate allowSceneActivationAction = {});
  void DestoryLoadSceneSync();

  std::shared_ptr<eng::AsyncLoad> asyncOperation;
  eng::RoutineId loadIE;

 private:
  eng::Task Watch(std::shared_ptr<eng::AsyncLoad> op, FloatDelegate loadingAction,
                  std::function<void()> loadFinishAction, ReturnBoolDelegate gate);
};
