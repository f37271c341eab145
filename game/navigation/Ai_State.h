#pragma once
// One named state of an actor's AI machine, made of callbacks.
#include <functional>
#include <string>

class Ai_State {
 public:
  using Action = std::function<void()>;

  Ai_State(std::string name, Action init = {}, Action update = {}, Action finish = {});

  std::string name;
  Action initAction;
  Action updateAction;
  Action finishAction;
  // Runs once, after finishAction, the next time the state is left.
  Action tempFinishAction;

  void Init();
  void Update();
  void Finish();
};
