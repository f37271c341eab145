/*
 * Builds the small world the tests run in and records what happens there. The story component
 * writes each trigger as one line of words separated by spaces and answers from sets the test
 * fills, while the fixture creates objects and can copy bus events into a list. SetUp must run
 * before anything is made, because it registers the component types. Lines are split and matched
 * by spaces, so names should contain none.
 */
#include "tests/game/world/WorldTestUtil.h"

#include <any>

#include "engine/anim/Animator.h"
#include "engine/object/Layers.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/RenderModule.h"
#include "game/core/CoreTypes.h"
#include "game/core/EventManager.h"
#include "game/creatures/CreatureTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/story/StoryRegistration.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/WorldTypes.h"

TAPES_DEFINE_COMPONENT(RecordingStory)

std::string NameOf(const Unit_Base* u) { return u ? u->unitName : "-"; }

// Logged before the answer is worked out, so vetoed triggers appear too. Only the trigger and the
// target decide: "OnInto Door" stops every source at that door.
bool RecordingStory::BeforeUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) {
  log.push_back("Before " + TriggerTypeName(t) + " " + NameOf(source) + " " + NameOf(target));
  return !vetoes.count(TriggerTypeName(t) + " " + NameOf(target));
}

bool RecordingStory::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  std::string entry = "Unit " + TriggerTypeName(t) + " " + NameOf(source) + " " + NameOf(target);
  if (!sign.empty()) entry += " " + sign;
  log.push_back(entry);
  return !refusedReports.count(TriggerTypeName(t));
}

// Counts the request at once, even if the passage is then held. The action is cleared before the
// hold, so a held passage goes without it as well.
void RecordingStory::EnterEntrancePerformance(Unit_Base* entrance, Unit_Base* biology, std::function<void()> intoAction) {
  ++performances;
  if (passOnWithoutIntoAction) intoAction = {};
  if (holdPassages) {
    Unit_Base* e = entrance;
    Unit_Base* b = biology;
    // Names the base explicitly, so running a held passage neither counts it again nor holds it
    // again. The units are kept as raw pointers and must still exist by then.
    heldPassages.push_back([this, e, b, intoAction] { Story_Base<RecordingStory>::EnterEntrancePerformance(e, b, intoAction); });
    return;
  }
  Story_Base<RecordingStory>::EnterEntrancePerformance(entrance, biology, std::move(intoAction));
}

std::vector<std::string> RecordingStory::Of(const std::string& triggerName) const {
  std::vector<std::string> out;
  for (const auto& e : log) {
    auto first = e.find(' ');
    auto second = e.find(' ', first + 1);
    // Compares the whole second word: in "Unit OnPeep Hero Door" the spaces are at 4 and 11, which
    // leaves the six letters "OnPeep".
    if (e.substr(first + 1, second - first - 1) == triggerName) out.push_back(e);
  }
  return out;
}

void RegisterWorldTestTypes() {
  // Every test's SetUp calls this, but the registrations run once per process.
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterObjectTypes();
  eng::RegisterPhysicsTypes();
  eng::RegisterAnimTypes();
  eng::RegisterRenderTypes();
  RegisterCoreTypes();
  RegisterPresentationTypes();
  RegisterStoryTypes();
  RegisterWorldTypes();
  RegisterCreatureTypes();
  eng::RegisterType<RecordingStory>();
}

eng::Collider2D* AddTriggerBox(eng::SceneObject* o, eng::Vec2 size) {
  auto* box = o->AddComponent<eng::BoxCollider2D>();
  box->size = size;
  box->isTrigger = true;
  return box;
}

void WorldTest::SetUp() {
  RegisterWorldTestTypes();
  engine.MakeCurrent();
  eng::Layers::Set(14, "PathFind");
  physics = engine.AddModule(std::make_unique<eng::PhysicsModule>());
}

void WorldTest::TearDown() {
  // The handlers capture this fixture, so they must be gone before it is destroyed; the id has to
  // match the one used in ListenBus.
  for (const auto& n : listened_) EventManager::Instance().UnRegist(n, 4242);
}

eng::SceneObject* WorldTest::Make(const std::string& name, eng::Vec2 pos, eng::Transform* parent) {
  eng::SceneObject* o = engine.CreateObject(name, parent);
  o->transform().SetPosition(pos);
  return o;
}

BiologyUnit_Ctrl* WorldTest::MakeActor(const std::string& name, eng::Vec2 pos) {
  eng::SceneObject* o = Make(name, pos);
  auto* rb = o->AddComponent<eng::Rigidbody2D>();
  // The collider added below is a trigger and would not rest on a floor, so without gravity the
  // actor stays where it is put.
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  AddTriggerBox(o, {0.4f, 1});
  auto* actor = o->AddComponent<BiologyUnit_Ctrl>();
  actor->unitName = name;
  return actor;
}

RecordingStory* WorldTest::MakeStory() { return Make("GameManager", {0, 0})->AddComponent<RecordingStory>(); }

void WorldTest::ListenBus(const std::vector<std::string>& names) {
  for (const auto& n : names) {
    listened_.push_back(n);
    EventManager::Instance().Regist(n, 4242, [this, n](const EventArgs& args) {
      std::string line = n;
      for (const auto& a : args) {
        // The cast matches the exact stored type, so an argument held as a derived unit pointer or
        // a char pointer is left out of the line.
        if (auto* u = std::any_cast<Unit_Base*>(&a))
          line += " " + NameOf(*u);
        else if (auto* s = std::any_cast<std::string>(&a))
          line += " " + *s;
      }
      bus.push_back(line);
    });
  }
}
