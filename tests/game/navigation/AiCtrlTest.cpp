/*
 * Pins down the order in which the state machine calls its callbacks when it runs and when it
 * changes state. Tests built on LoggedMachine let the callbacks append to one log, clear it after
 * the setup switch, and compare the entries that follow. Leaving by index and leaving by name run
 * the same finish callbacks in opposite orders, so the two SetState overloads are not
 * interchangeable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/navigation/Ai_Ctrl.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A machine with "Patrol" and "Hunt" whose every callback writes to a log.
struct LoggedMachine {
  std::vector<std::string> log;
  Ai_Ctrl ai;

  // The callbacks capture this, so the object must stay where it was built; a copy would still log
  // to the original. Each takes its own copy of name because the loop variable ends with its pass.
  // Patrol gets index 0 and Hunt index 1.
  LoggedMachine() {
    for (std::string name : {"Patrol", "Hunt"}) {
      ai.AddState(std::make_shared<Ai_State>(
          name, [this, name] { log.push_back(name + ".init"); }, [this, name] { log.push_back(name + ".update"); },
          [this, name] { log.push_back(name + ".finish"); }));
      ai.AddStateInitAction(name, [this, name] { log.push_back(name + ".regInit"); });
      ai.AddStateFinishAction(name, [this, name] { log.push_back(name + ".regFinish"); });
    }
  }
};

}  // namespace

TEST(AiCtrl, NewMachineHasNoStateAndRunsOnlyItsUpdate) {
  int updates = 0, inits = 0;
  Ai_Ctrl ai([&] { ++inits; }, [&] { ++updates; });
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(ai.currentState(), nullptr);
  EXPECT_EQ(ai.currentStateName(), "");
  ai.Run();
  EXPECT_EQ(updates, 1);
}

TEST(AiCtrl, RunCallsMachineUpdateThenStateUpdate) {
  LoggedMachine m;
  m.ai.update = [&] { m.log.push_back("machine.update"); };
  m.ai.SetState("Hunt");
  m.log.clear();
  m.ai.Run();
  EXPECT_THAT(m.log, ElementsAre("machine.update", "Hunt.update"));
}

TEST(AiCtrl, ByIndexRegisteredFinishRunsBeforeOwnFinish) {
  LoggedMachine m;
  m.ai.SetState(0);
  EXPECT_THAT(m.log, ElementsAre("Patrol.regInit", "Patrol.init"));
  m.log.clear();
  m.ai.SetState(1);
  EXPECT_THAT(m.log, ElementsAre("Patrol.regFinish", "Patrol.finish", "Hunt.regInit", "Hunt.init"));
  m.log.clear();
  m.ai.SetState(1);
  EXPECT_THAT(m.log, IsEmpty()) << "same index: nothing";
}

TEST(AiCtrl, ByNameOwnFinishRunsBeforeRegisteredFinish) {
  LoggedMachine m;
  m.ai.SetState("Patrol");
  m.log.clear();
  m.ai.SetState("Hunt");
  EXPECT_THAT(m.log, ElementsAre("Patrol.finish", "Patrol.regFinish", "Hunt.regInit", "Hunt.init"));
}

TEST(AiCtrl, SameNameSwitchesOnlyWhenAllowedToTransformSelf) {
  LoggedMachine m;
  m.ai.SetState("Patrol");
  m.log.clear();
  // The empty second argument is the finish event; the last one decides whether a state may
  // restart itself.
  m.ai.SetState("Patrol", {}, false);
  EXPECT_THAT(m.log, IsEmpty());
  m.ai.SetState("Patrol", {}, true);
  EXPECT_THAT(m.log, ElementsAre("Patrol.finish", "Patrol.regFinish", "Patrol.regInit", "Patrol.init"));
}

TEST(AiCtrl, UnknownNameIsIgnored) {
  LoggedMachine m;
  m.ai.SetState("Patrol");
  m.log.clear();
  m.ai.SetState("Search");
  EXPECT_THAT(m.log, IsEmpty());
  EXPECT_EQ(m.ai.currentStateName(), "Patrol");
}

TEST(AiCtrl, FinishEventRunsOnceAfterOwnFinishWhenLeft) {
  LoggedMachine m;
  m.ai.SetState("Hunt", [&] { m.log.push_back("finishEvent"); });
  m.log.clear();
  m.ai.SetState("Patrol");
  EXPECT_THAT(m.log, ElementsAre("Hunt.finish", "finishEvent", "Hunt.regFinish", "Patrol.regInit", "Patrol.init"));
  m.log.clear();
  // Hunt is entered again without an event, so a leftover one-shot would show up between its own
  // finish and its registered finish.
  m.ai.SetState("Hunt");
  m.ai.SetState("Patrol");
  EXPECT_THAT(m.log, ElementsAre("Patrol.finish", "Patrol.regFinish", "Hunt.regInit", "Hunt.init", "Hunt.finish",
                                 "Hunt.regFinish", "Patrol.regInit", "Patrol.init"))
      << "the one-shot is gone after it ran";
}

TEST(AiCtrl, NegativeIndexLeavesMachineIdle) {
  LoggedMachine m;
  m.ai.SetState("Patrol");
  m.log.clear();
  // The index overload handles this, hence the registered finish before the state's own;
  // afterwards no state is current and Run has nothing to call.
  m.ai.SetState(-1);
  EXPECT_THAT(m.log, ElementsAre("Patrol.regFinish", "Patrol.finish"));
  EXPECT_EQ(m.ai.currentStateName(), "");
  m.log.clear();
  m.ai.Run();
  EXPECT_THAT(m.log, IsEmpty());
}

TEST(AiCtrl, CallbackMaySwitchStateAndRegisteredListsMayStartBeforeTheirState) {
  Ai_Ctrl ai;
  std::vector<std::string> log;
  ai.AddStateInitAction("Jump", [&] { log.push_back("Jump.regInit"); });
  // Idle's update switches state while Run is still calling it, so the machine has to cope with
  // its current state changing under it. Idle's init is null and is skipped.
  ai.AddState(std::make_shared<Ai_State>("Idle", nullptr, [&] { ai.SetState("Jump"); }));
  ai.AddState(std::make_shared<Ai_State>("Jump", [&] { log.push_back("Jump.init"); }));
  ai.SetState("Idle");
  ai.Run();
  EXPECT_EQ(ai.currentStateName(), "Jump");
  EXPECT_THAT(log, ElementsAre("Jump.regInit", "Jump.init"));
}
