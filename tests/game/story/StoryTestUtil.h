/*
 * Gives story tests a chapter controller and an achievement panel that write down what they are
 * asked, plus one call that registers the types involved. A test sets the controller's answers
 * first, runs the story code, then reads the logs back in call order. Nothing here clears a log,
 * so entries pile up for as long as the component lives.
 */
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

// Stands in for the interface's achievement toast, which answers "Show" by name.
class UI_Panel_Achievement : public eng::Component {
  TAPES_COMPONENT(UI_Panel_Achievement, eng::Component)
 public:
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Method("Show", &UI_Panel_Achievement::Show);
  }
  void Show(std::string id) { shown.push_back(id); }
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
  eng::RegisterType<UI_Panel_Achievement>();
}

}  // namespace storytest
