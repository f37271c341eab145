/*
 * Checks the trigger and collision notices that components receive when whole frames run with the
 * physics module attached. Tests move, disable, scale or destroy scene objects, step the engine,
 * and read the NoticeLog on each side, which holds strings such as "TriggerEnter:Actor". Logs are
 * cleared between steps so that each check sees only the latest change. Handlers that destroy or
 * deactivate the other object from inside a notice are covered too, as are the normals, tags and
 * child colliders of solid contacts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/Log.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "tests/engine/physics/ComponentTestUtil.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A trigger area with no body of its own sits at the origin, and a kinematic actor waits at x = 5,
// out of reach. Tests bring the actor in by its transform, and both objects carry a log so each
// side can be checked alone.
class TriggerNotices : public PhysicsComponentTest {
 protected:
  void SetUp() override {
    PhysicsComponentTest::SetUp();
    area = Make("Area", {0, 0});
    area->AddComponent<BoxCollider2D>()->isTrigger = true;
    areaLog = area->AddComponent<NoticeLog>();
    actor = Make("Actor", {5, 0});
    auto* rb = actor->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    actorCollider = actor->AddComponent<CircleCollider2D>();
    actorCollider->radius = 0.25f;
    actorLog = actor->AddComponent<NoticeLog>();
  }
  void Clear() {
    areaLog->Clear();
    actorLog->Clear();
  }
  // Plain pointers to objects the engine owns. They are not reset when an object is destroyed, so
  // a test that destroys one must ask a Ref whether it is still alive.
  SceneObject *area = nullptr, *actor = nullptr;
  CircleCollider2D* actorCollider = nullptr;
  NoticeLog *areaLog = nullptr, *actorLog = nullptr;
};

// A kinematic actor walked into a static area by its transform: both sides hear every phase.
TEST_F(TriggerNotices, EnterStayExitOnBothSides) {
  Step();
  EXPECT_THAT(areaLog->Names(), IsEmpty());
  actor->transform().SetPosition({0.2f, 0});
  Step();
  EXPECT_THAT(areaLog->Names(), ElementsAre("TriggerEnter:Actor"));
  EXPECT_THAT(actorLog->Names(), ElementsAre("TriggerEnter:Area"));
  Clear();
  Step();
  // A step gives either Enter or Stay for a pair, so the first Stay comes one step after the
  // Enter.
  EXPECT_THAT(areaLog->Names(), ElementsAre("TriggerStay:Actor"));
  EXPECT_THAT(actorLog->Names(), ElementsAre("TriggerStay:Area"));
  Clear();
  actor->transform().SetPosition({5, 0});
  Step();
  EXPECT_THAT(areaLog->Names(), ElementsAre("TriggerExit:Actor"));
  EXPECT_THAT(actorLog->Names(), ElementsAre("TriggerExit:Area"));
  Clear();
  Step();
  EXPECT_THAT(areaLog->Names(), IsEmpty());
}

TEST_F(TriggerNotices, DisablingColliderOrObjectExitsAndEnablingEntersAgain) {
  actor->transform().SetPosition({0, 0});
  Step();
  Clear();

  actorCollider->SetEnabled(false);
  Step();
  EXPECT_THAT(areaLog->Names(), ElementsAre("TriggerExit:Actor"));
  EXPECT_THAT(actorLog->Names(), ElementsAre("TriggerExit:Area")) << "the actor's other components still listen";
  Clear();
  Step();
  EXPECT_THAT(areaLog->Names(), IsEmpty());
  actorCollider->SetEnabled(true);
  Step();
  EXPECT_THAT(areaLog->Names(), ElementsAre("TriggerEnter:Actor"));
  Clear();

  // The actor is still inside, so deactivating the area gives it an Exit, and reactivating gives
  // both sides a fresh Enter without any movement.
  area->SetActive(false);
  Step();
  EXPECT_THAT(actorLog->Names(), ElementsAre("TriggerExit:Area"));
  EXPECT_THAT(areaLog->Names(), IsEmpty()) << "an inactive object hears nothing";
  Clear();
  area->SetActive(true);
  Step();
  EXPECT_THAT(actorLog->Names(), ElementsAre("TriggerEnter:Area"));
  EXPECT_THAT(areaLog->Names(), ElementsAre("TriggerEnter:Actor"));
  Clear();

  // Here the collider and the object stay enabled; taking the body out of the simulation is enough
  // to end the overlap.
  actor->GetComponent<Rigidbody2D>()->simulated = false;
  Step();
  EXPECT_THAT(areaLog->Names(), ElementsAre("TriggerExit:Actor"));
}

TEST_F(TriggerNotices, DisabledReceiverIsSkipped) {
  // Only this log is switched off; the area's collider still works, so the actor hears its Enter.
  areaLog->SetEnabled(false);
  actor->transform().SetPosition({0, 0});
  Step();
  EXPECT_THAT(areaLog->Names(), IsEmpty());
  EXPECT_THAT(actorLog->Names(), ElementsAre("TriggerEnter:Area"));
}

// A trigger switched on flattened to nothing, then grown, as a wave that spreads from a point: it must
// meet what it reaches, drop what it no longer covers when flattened again, and say nothing while flat.
TEST_F(TriggerNotices, AnAreaGrownFromNothingMeetsWhatItReaches) {
  struct Case {
    const char* name;
    bool scaledByParent;
  };
  const Case cases[] = {{"its own scale", false}, {"its parent's scale", true}};
  // Moves the fixture's own area far away, so the actor meets nothing but the wave.
  area->transform().SetPosition({-20, 0});
  actor->transform().SetPosition({2, 0});
  for (const Case& c : cases) {
    SceneObject* holder = Make("Holder", {0, 0});
    SceneObject* wave = Make("Wave", {0, 0}, &holder->transform());
    Transform& scaled = c.scaledByParent ? holder->transform() : wave->transform();
    // Kept inactive while the collider is added and the scale is set to zero, so that it first
    // joins the simulation already flat.
    wave->SetActive(false);
    wave->AddComponent<CircleCollider2D>()->isTrigger = true;  // radius 0.5
    auto* waveLog = wave->AddComponent<NoticeLog>();
    // Captures this case's messages until the check near the end that no warning names the wave.
    LogCapture log;
    scaled.SetLocalScale({0, 0, 0});
    wave->SetActive(true);
    Step(2);
    EXPECT_THAT(waveLog->Names(), IsEmpty()) << c.name;
    // The actor has radius 0.25 at x = 2, so its near edge is at 1.75. Scale 3 gives the wave
    // radius 1.5 and falls short; scale 4 gives 2 and overlaps. The single Enter therefore comes
    // from the last step.
    for (float s : {1.0f, 2.0f, 3.0f, 4.0f}) {  // radius 0.5 to 2: the actor is reached at 4
      scaled.SetLocalScale({s, s, s});
      Step();
    }
    EXPECT_THAT(waveLog->Names(), ElementsAre("TriggerEnter:Actor")) << c.name;
    waveLog->Clear();
    scaled.SetLocalScale({0, 0, 0});
    Step(2);
    EXPECT_THAT(waveLog->Names(), ElementsAre("TriggerExit:Actor")) << c.name << ": flat again, it covers nothing";
    waveLog->Clear();
    // Radius 2.5 now covers the actor's centre in one jump, with no growing steps in between.
    scaled.SetLocalScale({5, 5, 5});
    Step();
    EXPECT_THAT(waveLog->Names(), ElementsAre("TriggerEnter:Actor")) << c.name << ": grown back";
    EXPECT_FALSE(log.Contains(LogLevel::Warn, "Wave")) << c.name << ": being flat is no fault";
    engine.Destroy(holder);
    // Destruction is completed by the end of a frame, so this step clears the old holder away
    // before the next case makes another.
    Step();
    Clear();
  }
}

// Destroys or disables whatever it touches, from inside the notice.
class Smasher : public Component {
  TAPES_COMPONENT(Smasher, Component)
 public:
  bool destroy = true;
  int enters = 0, exits = 0;
  // Destroy leaves the other object in place until the end of the frame, whereas SetActive(false)
  // takes effect at once, so the two modes test different moments of removal.
  void OnTriggerEnter2D(Collider2D& other) override {
    ++enters;
    if (destroy) engine().Destroy(&other.gameObject());
    else other.gameObject().SetActive(false);
  }
  // Does not look at the destroy flag: anything still overlapping on a later step is destroyed.
  void OnTriggerStay2D(Collider2D& other) override { engine().Destroy(&other.gameObject()); }
  void OnTriggerExit2D(Collider2D&) override { ++exits; }
};
TAPES_DEFINE_COMPONENT(Smasher)

TEST_F(TriggerNotices, HandlerThatDestroysTheOtherObjectIsSafe) {
  auto* smasher = area->AddComponent<Smasher>();
  SceneObject* second = Make("Second", {0.3f, 0});
  second->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  second->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
  // Taken before the step, because the Refs turn false once their objects are gone while actor and
  // second would dangle.
  Ref<SceneObject> first(actor), secondRef(second);
  actor->transform().SetPosition({0, 0});
  Step();
  // Both objects enter in the same step, and destroying the first must not lose the notice for the
  // second.
  EXPECT_EQ(smasher->enters, 2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(secondRef);
  Step(3);
  EXPECT_EQ(smasher->exits, 0) << "nobody left to name";
  EXPECT_THAT(areaLog->Names(), ElementsAre("TriggerEnter:Actor", "TriggerEnter:Second"));
}

TEST_F(TriggerNotices, HandlerThatDeactivatesTheOtherObjectGetsItsExit) {
  auto* smasher = area->AddComponent<Smasher>();
  smasher->destroy = false;
  actor->transform().SetPosition({0, 0});
  Step();
  EXPECT_EQ(smasher->enters, 1);
  // The area is told first, so the actor is already inactive when its own notice would be
  // delivered.
  EXPECT_THAT(actorLog->Names(), IsEmpty()) << "deactivated before its turn";
  // The Exit caused inside the handler reaches the area one step later.
  Step();
  EXPECT_EQ(smasher->exits, 1);
}

class ContactNotices : public PhysicsComponentTest {};

TEST_F(ContactNotices, FallingBoxHitsTaggedFloor) {
  SceneObject* floor = Make("Floor", {0, -0.5f});
  floor->SetTag("Ground");
  floor->AddComponent<BoxCollider2D>()->size = {10, 1};
  auto* floorLog = floor->AddComponent<NoticeLog>();
  SceneObject* box = Make("Box", {0, 1});
  box->SetTag("Player");
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  auto* boxLog = box->AddComponent<NoticeLog>();

  // 100 frames of 0.02 s give the box 2 s to fall and settle, so the first entry is the Enter and
  // the last a Stay.
  Step(100);
  ASSERT_FALSE(boxLog->entries.empty());
  // Refers into the entries vector, so it must not be used after the Clear further down.
  const auto& hit = boxLog->entries.front();
  EXPECT_EQ(hit.what, "CollisionEnter");
  EXPECT_EQ(hit.other, "Floor");
  EXPECT_EQ(hit.tag, "Ground");
  EXPECT_NEAR(hit.normal.y, 1, 1e-3) << "points from the floor towards the box";
  EXPECT_EQ(boxLog->entries.back().what, "CollisionStay");
  ASSERT_FALSE(floorLog->entries.empty());
  EXPECT_EQ(floorLog->entries.front().tag, "Player");
  // Both sides see the same contact, but the normal points towards whoever receives it: +1 in y
  // for the box, -1 for the floor.
  EXPECT_NEAR(floorLog->entries.front().normal.y, -1, 1e-3);
  EXPECT_NEAR(box->transform().position().y, 0.25f, 0.02f) << "the body wrote its pose back";

  // Lifts the resting box off the floor by its transform; the next step must report the Exit, with
  // the floor's tag still filled in.
  box->transform().SetPosition({0, 3});
  boxLog->Clear();
  Step();
  ASSERT_FALSE(boxLog->entries.empty());
  EXPECT_EQ(boxLog->entries.front().what, "CollisionExit");
  EXPECT_EQ(boxLog->entries.front().tag, "Ground");
}

// A collider on a child of a body: the body's object hears its notices too.
TEST_F(ContactNotices, ChildColliderReportsToBodyObject) {
  SceneObject* floor = Make("Floor", {0, -0.5f});
  floor->AddComponent<BoxCollider2D>()->size = {10, 1};
  SceneObject* actor = Make("Actor", {0, 1});
  // Without rotation the feet stay straight above the body, which the height checks at the end
  // rely on.
  actor->AddComponent<Rigidbody2D>()->freezeRotation = true;
  auto* rootLog = actor->AddComponent<NoticeLog>();
  // The position is in world space: 1.5 against the actor's 1 puts the feet 0.5 above the body.
  SceneObject* feet = Make("Feet", {0, 1.5f}, &actor->transform());
  auto* feetCollider = feet->AddComponent<BoxCollider2D>();
  feetCollider->size = {0.4f, 0.4f};
  Step();
  EXPECT_EQ(feetCollider->attachedRigidbody(), actor->GetComponent<Rigidbody2D>());
  Step(100);
  ASSERT_FALSE(rootLog->entries.empty());
  EXPECT_EQ(rootLog->entries.front().what, "CollisionEnter");
  // The feet are 0.4 high and rest with their centre at 0.2, which puts the actor at 0.2 - 0.5 =
  // -0.3. It can sit below the floor's top because it has no collider of its own.
  EXPECT_NEAR(feet->transform().position().y, 0.2f, 0.02f);
  EXPECT_NEAR(actor->transform().position().y, -0.3f, 0.02f) << "the child keeps its offset from the body";
}

}  // namespace
}  // namespace eng::test
