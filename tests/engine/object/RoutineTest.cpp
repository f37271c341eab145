/*
 * Runs coroutine tasks on a real Engine and checks when they resume, what stops them and which
 * clock their waits follow. The tasks and the component hooks append words to one shared list, so
 * the order of events inside a frame can be read straight from it. A routine runs up to its first
 * wait when it is started, and engine.Frame(dt) then drives the rest. The fixture empties the list
 * before each test, and tests clear it again where only later frames matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/object/Engine.h"

using namespace eng;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> g_log;

Task ThreePoints() {
  g_log.push_back("first");
  co_await NextFrame();
  g_log.push_back("next");
  co_await AfterPhysics();
  g_log.push_back("physics");
  co_await EndOfFrame();
  g_log.push_back("end");
}

class Probe : public Component {
 public:
  void Update() override { g_log.push_back("update"); }
  void LateUpdate() override { g_log.push_back("late"); }
  void FixedUpdate() override { g_log.push_back("fixed"); }
};

// Both arguments are taken by value, so the coroutine keeps its own copies while it is suspended.
Task Waiter(float s, bool real) {
  if (real)
    co_await WaitRealSeconds(s);
  else
    co_await WaitSeconds(s);
  g_log.push_back("waited");
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Engine engine{EngineConfig{}};
};

}  // namespace

TEST_F(RoutineTest, ResumePointsFallWhereTheFrameSaysTheyDo) {
  SceneObject* o = engine.CreateObject("A");
  auto* p = o->AddComponent<Probe>();
  p->StartRoutine(ThreePoints());
  EXPECT_THAT(g_log, ElementsAre("first")) << "the first step runs inside the start call";
  g_log.clear();
  engine.Frame(0.02f);
  // One frame serves all three waits: NextFrame resumes between Update and LateUpdate,
  // AfterPhysics after FixedUpdate, and EndOfFrame last.
  EXPECT_THAT(g_log, ElementsAre("update", "next", "late", "fixed", "physics", "end"));
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
  SceneObject* o = engine.CreateObject("A");
  auto* p = o->AddComponent<Probe>();
  RoutineId id = p->StartRoutine(ThreePoints());
  p->StopRoutine(id);
  engine.Frame(0.02f);
  // "first" was logged by the start call, so the test looks for the missing "next" instead of an
  // empty log.
  EXPECT_THAT(g_log, ::testing::Not(::testing::Contains("next")));
  EXPECT_FALSE(engine.routines().IsRunning(id));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  SceneObject* a = engine.CreateObject("A");
  SceneObject* b = engine.CreateObject("B");
  auto* pa = a->AddComponent<Probe>();
  auto* pb = b->AddComponent<Probe>();
  RoutineId ra = pa->StartRoutine(ThreePoints());
  RoutineId rb = pb->StartRoutine(ThreePoints());
  a->SetActive(false);
  a->SetActive(true);  // re-activation does not bring it back
  EXPECT_FALSE(engine.routines().IsRunning(ra));
  engine.Destroy(b);  // the object goes at the end of the frame, its routines at once
  EXPECT_FALSE(engine.routines().IsRunning(rb));
  engine.Frame(0.02f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "next"), 0);
  g_log.clear();
  engine.Frame(0.02f);
  EXPECT_THAT(g_log, ElementsAre("update", "late", "fixed")) << "only a's probe is left, with no routine";
}

TEST_F(RoutineTest, ScaledWaitHoldsAtTimeScaleZeroRealWaitDoesNot) {
  engine.routines().Start(Waiter(0.1f, false));
  engine.routines().Start(Waiter(0.1f, true));
  engine.SetTimeScale(0);
  // Ten frames of 0.02 make 0.2 s of unscaled time, past the 0.1 s wait, while scaled time stays
  // at 0.
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "waited"), 1) << "only the real-time wait ended";
  engine.SetTimeScale(1);
  // Six frames add 0.12 s of scaled time; five would land right on 0.1 and hang on float rounding.
  for (int i = 0; i < 6; ++i) engine.Frame(0.02f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "waited"), 2);
}

TEST_F(RoutineTest, StepRoutinesAndSelfStopInsideAStep) {
  int n = 0;
  RoutineId id;
  // The lambda reads id by reference, and only on its third call, after StartStep has returned and
  // id is assigned.
  id = engine.routines().StartStep([&] {
    ++n;
    if (n == 3) engine.routines().Stop(id);
    // Returning true asks for another call, yet the Stop made inside the third call wins and n
    // stays at 3.
    return true;
  });
  for (int i = 0; i < 6; ++i) engine.Frame(0.01f);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StartedDuringUpdateTheNextFrameWaitIsTheNextFrame) {
  class Starter : public Component {
   public:
    int frame = 0;
    void Update() override {
      if (++frame == 1) StartRoutine(ThreePoints());
    }
  };
  SceneObject* o = engine.CreateObject("A");
  o->AddComponent<Starter>();
  engine.Frame(0.02f);
  EXPECT_THAT(g_log, ElementsAre("first")) << "no second step in the frame it started in";
  engine.Frame(0.02f);
  EXPECT_THAT(g_log, ElementsAre("first", "next", "physics", "end"));
}
