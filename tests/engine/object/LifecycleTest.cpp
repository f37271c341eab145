/*
 * Pins down when component hooks run, when destroyed things disappear and how transforms follow
 * their parents. Recorder components append "label.Hook" entries to a trace shared by the whole
 * process, and the tests drive the engine with SetActive, SetEnabled, Destroy and Frame, then
 * compare the trace with the expected order. The trace must be cleared before each stretch under
 * test, because entries pile up otherwise. Frame lengths are chosen on purpose: 0.02 s gives one
 * fixed step, while 0.001 s gives none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/object/Engine.h"

using namespace eng;
using testtypes::Recorder;
using testtypes::Trace;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  // Clearing drops whatever an earlier test left in the shared trace.
  void SetUp() override {
    testtypes::RegisterTestTypes();
    Trace().clear();
  }
  Engine engine{EngineConfig{}};
};

// On an active object, Awake and OnEnable have already run inside AddComponent and are traced
// under the default label "r". On an inactive one they are still to come, so they carry the label
// set here.
Recorder* AddRecorder(SceneObject* o, const std::string& label) {
  auto* r = o->AddComponent<Recorder>();
  r->label = label;
  return r;
}

}  // namespace

TEST_F(LifecycleTest, FrameOrderFromCreationToDestroy) {
  SceneObject* o = engine.CreateObject("A");
  // Awake and OnEnable run inside AddComponent on an active object; the label is set afterwards, so use a
  // fresh trace from here on.
  AddRecorder(o, "a");
  Trace().clear();
  engine.Frame(0.02f);
  EXPECT_THAT(Trace(), ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate"));
  Trace().clear();
  engine.Destroy(o);
  EXPECT_TRUE(Trace().empty()) << "destroy is deferred to the end of the frame";
  // A frame of zero length still reaches its end, where the deferred destruction is carried out,
  // but has no time for a fixed step.
  engine.Frame(0.0f);
  // A doomed object gets no more updates; its disable and destroy hooks run at the end of the frame.
  EXPECT_THAT(Trace(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  SceneObject* parent = engine.CreateObject("P");
  parent->SetActive(false);
  SceneObject* child = engine.CreateObject("C", &parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->label = "c";
  EXPECT_TRUE(Trace().empty()) << "nothing runs under an inactive parent";
  engine.Frame(0.01f);
  EXPECT_TRUE(Trace().empty());
  parent->SetActive(true);
  EXPECT_THAT(Trace(), ElementsAre("c.Awake", "c.OnEnable"));
  Trace().clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_THAT(Trace(), ElementsAre("c.OnDisable", "c.OnEnable")) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
  SceneObject* o = engine.CreateObject("A");
  // Deactivated first, so that Awake waits until the label and the disabled flag are in place.
  o->SetActive(false);
  auto* r = AddRecorder(o, "a");
  r->SetEnabled(false);
  o->SetActive(true);
  EXPECT_THAT(Trace(), ElementsAre("a.Awake"));
  Trace().clear();
  engine.Frame(0.001f);
  EXPECT_TRUE(Trace().empty());
  // Start was held back along with OnEnable, so the first enabled frame shows the whole sequence.
  // FixedUpdate is absent because the two frames add up to only 0.002 s.
  r->SetEnabled(true);
  engine.Frame(0.001f);
  EXPECT_THAT(Trace(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  class Spawner : public Component {
   public:
    void Update() override {
      // Without this flag, each Update would add one more Recorder and the second frame's trace
      // would grow.
      if (!done) {
        done = true;
        auto* r = gameObject().AddComponent<Recorder>();
        r->label = "late";
      }
    }
    bool done = false;
  };
  SceneObject* o = engine.CreateObject("A");
  o->AddComponent<Spawner>();
  engine.Frame(0.001f);
  EXPECT_THAT(Trace(), ElementsAre("r.Awake", "r.OnEnable")) << "no Start, Update or LateUpdate in its first frame";
  Trace().clear();
  engine.Frame(0.001f);
  EXPECT_THAT(Trace(), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, HandlesOfDestroyedThingsResolveToNothing) {
  SceneObject* o = engine.CreateObject("A");
  SceneObject* child = engine.CreateObject("B", &o->transform());
  auto* r = AddRecorder(child, "b");
  // Handles to the object, to its child and to a component on that child: destroying the top
  // object has to clear all three.
  Ref<SceneObject> ro(o), rc(child);
  Ref<Recorder> rr(r);
  engine.Destroy(o);
  EXPECT_TRUE(ro && rc && rr) << "still alive until the end of the frame";
  engine.Frame(0.01f);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rr);
  EXPECT_TRUE(rr == nullptr);
  EXPECT_EQ(engine.Find("A"), nullptr);
  // A new object in the same slot does not revive the old handle.
  SceneObject* n = engine.CreateObject("N");
  EXPECT_FALSE(ro);
  EXPECT_NE(ro.get(), n);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  SceneObject* o = engine.CreateObject("A");
  auto* r = AddRecorder(o, "a");
  Ref<Recorder> rr(r);
  Trace().clear();
  engine.Destroy(r);
  engine.Frame(0.0f);
  EXPECT_FALSE(rr);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_THAT(Trace(), ::testing::Contains("a.OnDestroy"));
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesScaledTimeAndPhysics) {
  SceneObject* o = engine.CreateObject("A");
  AddRecorder(o, "a");
  engine.SetTimeScale(0);
  Trace().clear();
  // Five frames of 0.02 s make 0.1 s of unscaled time, while the scaled clock stays at exactly 0.
  for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
  EXPECT_EQ(engine.time().time, 0.0);
  EXPECT_NEAR(engine.time().unscaledTime, 0.1, 1e-6);
  EXPECT_THAT(Trace(), ::testing::Not(::testing::Contains("a.FixedUpdate")));
  EXPECT_THAT(Trace(), ::testing::Contains("a.Update")) << "updates still run";
  engine.SetTimeScale(2);
  Trace().clear();
  engine.Frame(0.02f);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "a.FixedUpdate"), 2) << "a doubled scale runs two 0.02 s steps";
}

TEST_F(LifecycleTest, TransformHierarchyAndWorldPositionStays) {
  SceneObject* p = engine.CreateObject("P");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetLocalScale({-1, 1, 1});
  SceneObject* c = engine.CreateObject("C");
  c->transform().SetPosition({12, 3, 0});
  // With true, the world position is kept and the local one is worked out: (12 - 10) / -1 = -2.
  c->transform().SetParent(&p->transform(), true);
  EXPECT_NEAR(c->transform().position().x, 12, 1e-5);
  EXPECT_NEAR(c->transform().localPosition().x, -2, 1e-5) << "mirrored parent";
  // Repeats the call with the parent C already has; the figures checked for D below depend on C's
  // pose staying as it was.
  c->transform().SetParent(&p->transform(), true);
  SceneObject* d = engine.CreateObject("D");
  d->transform().SetLocalPosition({1, 0, 0});
  // With false, the local position (1, 0, 0) is kept and the world position changes: 12 + 1 * 1 =
  // 13.
  d->transform().SetParent(&c->transform(), false);
  // C kept its world scale of 1 under the mirrored parent (local scale -1), so D sits right of C.
  EXPECT_NEAR(c->transform().lossyScale().x, 1, 1e-5);
  EXPECT_NEAR(d->transform().position().x, 13, 1e-5) << "local kept, world follows the chain";
  EXPECT_EQ(engine.Find("P/C/D"), d);
  EXPECT_EQ(p->transform().Find("C/D"), &d->transform());
  uint64_t v = d->transform().version();
  p->transform().SetPosition({0, 0, 0});
  EXPECT_NE(d->transform().version(), v) << "a parent's move changes the child's world pose";
  // A cycle is refused.
  p->transform().SetParent(&d->transform());
  // D is a descendant of P, so accepting it as P's parent would close a loop. The refusal leaves P
  // without a parent.
  EXPECT_EQ(p->transform().parent(), nullptr);
}
