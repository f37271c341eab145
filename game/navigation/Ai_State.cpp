#include "game/navigation/Ai_State.h"

#include <utility>

Ai_State::Ai_State(std::string name, Action init, Action update, Action finish)
    : name(std::move(name)), initAction(std::move(init)), updateAction(std::move(update)), finishAction(std::move(finish)) {}

void Ai_State::Init() {
  if (initAction) initAction();
}

void Ai_State::Update() {
  if (updateAction) updateAction();
}

void Ai_State::Finish() {
  if (finishAction) finishAction();
  // Taken out before the call, so a one-shot set again from inside it survives.
  Action temp = std::move(tempFinishAction);
  tempFinishAction = nullptr;
  if (temp) temp();
}
