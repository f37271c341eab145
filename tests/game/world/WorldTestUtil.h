#pragma once
// An engine with physics, the game's types registered, and a story controller that writes down every
// trigger it is asked about or told of, answering false for the vetoes a test sets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "game/story/Story_Base.h"

class Unit_Base;
class BiologyUnit_Ctrl;

class RecordingStory : public Story_Base<RecordingStory> {
  TAPES_COMPONENT(RecordingStory, Story_Base<RecordingStory>)
 public:
  std::vector<std::string> log;          // "Before OnInto Actor Door", "Unit OnInto - Door sign"
  std::set<std::string> vetoes;          // "OnInto Door": BeforeUnitTriggerEvent answers false
  std::set<std::string> refusedReports;  // "OnUse": UnitTriggerEvent answers false
  int performances = 0;
  bool passOnWithoutIntoAction = false;  // the override calls the base without the entrance's intoAction
  // When set, door passages wait in heldPassages until the test runs them (a chapter's fade, say).
  bool holdPassages = false;
  std::vector<std::function<void()>> heldPassages;

  std::string sceneName() const override { return "Test"; }
  bool canFreezeWhenTalk() const override { return false; }
  bool BeforeUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) override;
  bool UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) override;
  void EnterEntrancePerformance(Unit_Base* entrance, Unit_Base* biology, std::function<void()> intoAction) override;

  // Entries of one trigger kind only.
  std::vector<std::string> Of(const std::string& triggerName) const;
};

void RegisterWorldTestTypes();
std::string NameOf(const Unit_Base* u);

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  eng::SceneObject* Make(const std::string& name, eng::Vec2 pos, eng::Transform* parent = nullptr);
  // A trigger box of the given size on a new object.
  template <class T>
  T* MakeUnit(const std::string& name, eng::Vec2 pos, eng::Vec2 size = {0.5f, 0.5f});
  // An actor with a dynamic body, no gravity, and a trigger box for reach.
  BiologyUnit_Ctrl* MakeActor(const std::string& name, eng::Vec2 pos);
  RecordingStory* MakeStory();
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
  }
  // Every bus event of these names, as "Name a b".
  void ListenBus(const std::vector<std::string>& names);

  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR, {}, 7}};
  eng::PhysicsModule* physics = nullptr;
  std::vector<std::string> bus;
  std::vector<std::string> listened_;
};

eng::Collider2D* AddTriggerBox(eng::SceneObject* o, eng::Vec2 size);

template <class T>
T* WorldTest::MakeUnit(const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::SceneObject* o = Make(name, pos);
  AddTriggerBox(o, size);
  T* u = o->AddComponent<T>();
  u->unitName = name;
  return u;
}
