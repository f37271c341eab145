#pragma once
// The story controller of the TestRooms level: it allows everything and writes every trigger it is asked
// about or told of to the host log, so the units' contract can be watched at work.
#include <string>
#include <vector>

#include "game/story/Story_Base.h"

class Story_TestRooms_Manager : public Story_Base<Story_TestRooms_Manager> {
  TAPES_COMPONENT(Story_TestRooms_Manager, Story_Base<Story_TestRooms_Manager>)
 public:
  std::vector<std::string> triggerLog;  // the lines written to the host log, oldest first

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

// Footsteps for actors without a walk animation: one step every `interval` seconds of walking.
class TestRoomsFootsteps : public eng::Component {
  TAPES_COMPONENT(TestRoomsFootsteps, eng::Component)
 public:
  float interval = 0.35f;  // s

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("interval", &TestRoomsFootsteps::interval);
  }

  int steps = 0;
  void Update() override;

 private:
  float timer_ = 0;
};

void RegisterTestRoomsTypes();
