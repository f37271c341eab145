#pragma once
// A machine of named states. It knows nothing of creatures: they fill it with callbacks and switch by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/navigation/Ai_State.h"

class Ai_Ctrl {
 public:
  using Action = Ai_State::Action;

  Ai_Ctrl() = default;
  Ai_Ctrl(const Action& init, Action update);
  Ai_Ctrl(const Action& init, Action update, std::vector<std::shared_ptr<Ai_State>> states);

  std::vector<std::shared_ptr<Ai_State>> states;
  std::map<std::string, int> state_Dictionary;
  std::map<std::string, std::vector<Action>> stateInitActions;
  std::map<std::string, std::vector<Action>> stateFinishActions;
  int index = -1;
  Action update;  // every tick, before the current state's update

  // Returns the added state so callers can keep it.
  std::shared_ptr<Ai_State> AddState(std::shared_ptr<Ai_State> state);
  void AddStateInitAction(const std::string& stateName, Action action);
  void AddStateFinishAction(const std::string& stateName, Action action);

  Ai_State* currentState() const;
  std::string currentStateName() const;

  void Run();
  void SetState(int newIndex);
  void SetState(const std::string& name, Action finishEvent = {}, bool canTransformSelf = false);

 private:
  void RunRegistered(const std::map<std::string, std::vector<Action>>& table, const std::string& name) const;
};
