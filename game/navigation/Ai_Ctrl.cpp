/*
 * Holds states in a list, finds them through a table of names and runs their callbacks on each
 * switch. Run ticks the common update and then the current state, and either may call SetState,
 * which completes the switch before it returns. States must be added before they are switched to
 * by name, because an unknown name is ignored.
 */
#include "game/navigation/Ai_Ctrl.h"

#include <utility>

Ai_Ctrl::Ai_Ctrl(const Action& init, Action update) : update(std::move(update)) {
  if (init) init();
}

// The init action runs in the delegated constructor, before any of the given states has been
// added.
Ai_Ctrl::Ai_Ctrl(const Action& init, Action update, std::vector<std::shared_ptr<Ai_State>> initialStates)
    : Ai_Ctrl(init, std::move(update)) {
  for (auto& s : initialStates) AddState(std::move(s));
}

std::shared_ptr<Ai_State> Ai_Ctrl::AddState(std::shared_ptr<Ai_State> state) {
  if (!state) return state;
  // A repeated name points to the newest state; the older one keeps its place and can be reached
  // only by index.
  state_Dictionary[state->name] = static_cast<int>(states.size());
  states.push_back(state);
  return state;
}

void Ai_Ctrl::AddStateInitAction(const std::string& stateName, Action action) {
  stateInitActions[stateName].push_back(std::move(action));
}

void Ai_Ctrl::AddStateFinishAction(const std::string& stateName, Action action) {
  stateFinishActions[stateName].push_back(std::move(action));
}

Ai_State* Ai_Ctrl::currentState() const {
  if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
  return states[index].get();
}

std::string Ai_Ctrl::currentStateName() const {
  Ai_State* s = currentState();
  return s ? s->name : std::string();
}

void Ai_Ctrl::RunRegistered(const std::map<std::string, std::vector<Action>>& table, const std::string& name) const {
  auto it = table.find(name);
  if (it == table.end()) return;
  // A callback may register more callbacks or switch state; walk a copy.
  std::vector<Action> actions = it->second;
  for (auto& a : actions)
    if (a) a();
}

void Ai_Ctrl::Run() {
  // The index is read after this call, so a state chosen here gets its update in the same tick.
  if (update) update();
  if (index < 0 || index >= static_cast<int>(states.size())) return;
  // Held while it runs: a callback may add states or replace this one.
  std::shared_ptr<Ai_State> s = states[index];
  s->Update();
}

void Ai_Ctrl::SetState(int newIndex) {
  if (newIndex == index) return;
  if (currentState()) {
    std::shared_ptr<Ai_State> keep = states[index];
    RunRegistered(stateFinishActions, keep->name);
    keep->Finish();
  }
  // An index outside the list, such as -1, finishes the current state and leaves the machine
  // without one.
  index = newIndex;
  if (currentState()) {
    std::shared_ptr<Ai_State> keep = states[index];
    RunRegistered(stateInitActions, keep->name);
    if (keep->initAction) keep->initAction();
  }
}

void Ai_Ctrl::SetState(const std::string& name, Action finishEvent, bool canTransformSelf) {
  auto found = state_Dictionary.find(name);
  if (found == state_Dictionary.end()) return;
  int newIndex = found->second;
  if (newIndex == index && !canTransformSelf) return;
  if (currentState()) {
    std::shared_ptr<Ai_State> keep = states[index];
    keep->Finish();
    RunRegistered(stateFinishActions, keep->name);
  }
  index = newIndex;
  std::shared_ptr<Ai_State> entered = states[newIndex];
  RunRegistered(stateInitActions, entered->name);
  if (entered->initAction) entered->initAction();
  // Stored after the old state has finished, so re-entering the same state cannot use up the new
  // action while ending the previous visit.
  entered->tempFinishAction = std::move(finishEvent);
}
