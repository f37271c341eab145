#pragma once
// A chapter controller for tests: records the trigger calls it gets and vetoes what it is told to.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "game/core/CoreTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/story/StoryRegistration.h"
#include "game/story/StoryScreens.h"
#include "game/story/Story_Base.h"

class Story_Test_Manager : public Story_Base<Story_Test_Manager> {
  TAPES_COMPONENT(Story_Test_Manager, Story_Base<Story_Test_Manager>)
 public:
  struct Call {
    std::string kind;  // "before" or "report"
    TriggerType type;
    // Plain pointers, not owned: comparing them is fine, but follow them only while the unit still
    // exists.
    Unit_Base* source;
    Unit_Base* target;
    // Empty for "before" entries, since that hook is given no sign.
    std::string sign;
  };
  std::string sceneName() const override { return "_T"; }
  bool canFreezeWhenTalk() const override { return false; }
  bool BeforeUnitTriggerEvent(TriggerType t, Unit_Base* s, Unit_Base* g) override {
    calls.push_back({"before", t, s, g, {}});
    // The call is logged first, so a vetoed trigger still leaves its "before" entry.
    return !vetoed.count(t);
  }
  bool UnitTriggerEvent(TriggerType t, Unit_Base* s, Unit_Base* g, const std::string& sign) override {
    calls.push_back({"report", t, s, g, sign});
    return reportAnswer;
  }
  // Empty by default, which lets every type through.
  std::set<TriggerType> vetoed;
  bool reportAnswer = true;
  std::vector<Call> calls;
};

// Stands in for the interface above the story: records the achievements it is asked to show.
class Test_StoryScreens : public eng::Component, public StoryScreens {
  TAPES_COMPONENT(Test_StoryScreens, eng::Component)
 public:
  void Awake() override { StoryScreens::Register(this); }
  void OnDestroy() override { StoryScreens::Unregister(this); }
  void ShowAchievement(const std::string& id) override { shown.push_back(id); }
  std::vector<std::string> shown;
};

namespace storytest {

constexpr float kDt = 0.02f;

inline void RegisterAll() {
  eng::RegisterObjectTypes();
  eng::RegisterAudioTypes();
  RegisterCoreTypes();
  RegisterPresentationTypes();
  RegisterStoryTypes();
  eng::RegisterType<Story_Test_Manager>();
  eng::RegisterType<Test_StoryScreens>();
}

}  // namespace storytest
