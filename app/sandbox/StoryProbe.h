#pragma once
// A minimal chapter controller for the "StoryProbe" scene: it counts the runs that reached the scene
// in its stored counters, so the save path can be checked end to end with the real executable.
#include "game/story/Story_Base.h"

class Story_Probe_Manager : public Story_Base<Story_Probe_Manager> {
  TAPES_COMPONENT(Story_Probe_Manager, Story_Base<Story_Probe_Manager>)
 public:
  std::string sceneName() const override { return "StoryProbe"; }
  bool canFreezeWhenTalk() const override { return false; }
  bool BeforeUnitTriggerEvent(TriggerType, Unit_Base*, Unit_Base*) override { return true; }
  bool UnitTriggerEvent(TriggerType, Unit_Base*, Unit_Base*, const std::string&) override { return true; }
  void Start() override;
};

void RegisterStoryProbeTypes();
