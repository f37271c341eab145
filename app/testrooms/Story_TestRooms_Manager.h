#pragma once
// The story controller of the TestRooms level: it allows everything and keeps every trigger it is asked
// about or told of (the last kMaxLines), writing them to the host log too when logTriggers is set (--dev),
// so the units' contract can be watched at work without filling a player's log.
#include <deque>
#include <string>
#include <vector>

#include "game/story/Story_Base.h"

class Story_TestRooms_Manager : public Story_Base<Story_TestRooms_Manager> {
  TAPES_COMPONENT(Story_TestRooms_Manager, Story_Base<Story_TestRooms_Manager>)
 public:
  static constexpr size_t kMaxLines = 300;  // like the debug log
  static bool logTriggers;                  // also to the host log
  std::deque<std::string> triggerLog;       // oldest first

  std::string sceneName() const override { return "TestRooms"; }
  bool canFreezeWhenTalk() const override { return true; }
  bool BeforeUnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl) override;
  bool UnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl,
                        const std::string& sign = {}) override;
  // The tape's "Ring the bell" choice names an event, not a dialogue: it is logged as "event <name>".
  void Start() override;

 private:
  void Write(std::string line);
};

void RegisterTestRoomsTypes();
