#pragma once
// What a creature that kills needs of the chapter it hunts in: whether the
// current level (a night) is over, ending it, and starting it again. The
// chapter's story controller implements it.
#include <functional>
#include <string>

class NightCatch_Base {
 public:
  virtual ~NightCatch_Base() = default;
  virtual bool isLevelFinished() const = 0;
  virtual void FinishLevel() = 0;
  // Sets the level up again from its start and runs its opening.
  virtual void RestartLevel() = 0;
  // The current story controller as a catch target, or null.
  static NightCatch_Base* current();
};

// Ends the level for a caught player: takes the actor out of its hiding place,
// plays the execution with the story object `picture` (templates_Group), then
// fades to black and asks to go home or try again.
void CatchPlayer(const std::string& picture);
