// The walk into or out of a doorway: the visual's slide, the locks and the finish, on scaled time.
#include <gtest/gtest.h>

#include <set>

#include "StoryTestUtil.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

namespace {

// An actor that records what the performance asks of it.
class FakeActor : public eng::Component, public StoryActor {
  TAPES_COMPONENT(FakeActor, eng::Component)
 public:
  // Locks are held by name, so an empty set shows that the performance released the same name it
  // took.
  std::set<std::string> locks;
  int uiRefreshes = 0;
  bool active = true;
  // Starts at a value the performance does not use, so the checks for 1 and 0 prove that it was
  // really set.
  float stateBlend = -1;
  eng::Transform* visual = nullptr;

  eng::Component& storyActorComponent() override { return *this; }
  void LockAllActions(const std::string& lockName, bool isUiRefresh) override {
    locks.insert(lockName);
    uiRefreshes += isUiRefresh ? 1 : 0;
  }
  void UnlockAllActions(const std::string& lockName) override { locks.erase(lockName); }
  void SetActorActive(bool a) override { active = a; }
  eng::Transform* visualRoot() override { return visual; }
  void SetAnimatorFloat(const std::string& name, float value) override {
    if (name == "stateBlend") stateBlend = value;
  }
};

}  // namespace

TAPES_DEFINE_COMPONENT(FakeActor)

namespace {

class IntoPerformanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    storytest::RegisterAll();
    eng::RegisterType<FakeActor>();
    engine.MakeCurrent();
    eng::SceneObject* body = engine.CreateObject("Actor");
    // The body stands at height 1 while the visual's offsets are at most 0.2, so moving the wrong
    // transform would show.
    body->transform().SetPosition({3, 1, 0});
    actor = body->AddComponent<FakeActor>();
    eng::SceneObject* visual = engine.CreateObject("Visual");
    visual->transform().SetParent(&body->transform(), false);
    actor->visual = &visual->transform();
  }
  void RunFor(float seconds) {
    // Adding a half rounds to the nearest whole number of frames, so float error in the division
    // does not drop one.
    for (int i = 0, n = static_cast<int>(seconds / storytest::kDt + 0.5f); i < n; ++i) engine.Frame(storytest::kDt);
  }
  float VisualY() const { return actor->visual->localPosition().y; }

  eng::Engine engine{eng::EngineConfig{"", {}, 1}};
  FakeActor* actor = nullptr;
};

struct SlideCase {
  bool isToDoor;
  float yDirection;
  float startY, endY;
};

// The four cases run in turn on one actor, so each must leave it unlocked and active for the next.
// Walking in goes from 0 to 0.2 times the direction, and walking out goes back to 0.
TEST_F(IntoPerformanceTest, SlidesTheVisualOverOneSecondLockedThenFinishes) {
  const SlideCase cases[] = {
      {true, 1, 0, 0.2f},    // up into a door
      {false, 1, 0.2f, 0},   // out of it again
      {true, -1, 0, -0.2f},  // down into a lift
      {false, -1, -0.2f, 0},
  };
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "isToDoor " << c.isToDoor << " yDirection " << c.yDirection);
    int finished = 0;
    // The locks, the hidden actor and the blend are checked before any frame has run, so the call
    // itself must set them.
    Story_Base<>::IntoPerformance(actor, c.isToDoor, c.yDirection, [&] { ++finished; });
    EXPECT_EQ(actor->locks, std::set<std::string>{"IntoMove"});
    EXPECT_EQ(actor->uiRefreshes, 1) << "the on-screen controls hear of the lock";
    EXPECT_FALSE(actor->active);
    EXPECT_EQ(actor->stateBlend, 1);
    engine.Frame(storytest::kDt);
    EXPECT_NEAR(VisualY(), c.startY, 0.03f);

    RunFor(0.5f);
    // For the first case the middle is (0 + 0.2) / 2 = 0.1; the tolerance covers the few frames by
    // which the sampling is off.
    EXPECT_NEAR(VisualY(), (c.startY + c.endY) / 2, 0.03f) << "linear in time";
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(actor->active);

    // Together with the half second above this passes the one-second length, so the finish must
    // have come exactly once.
    RunFor(0.6f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(VisualY(), c.endY) << "ends exactly at the end offset";
    EXPECT_FLOAT_EQ(actor->visual->localPosition().x, 0);
    EXPECT_TRUE(actor->locks.empty());
    EXPECT_TRUE(actor->active);
    EXPECT_EQ(actor->stateBlend, 0);
    EXPECT_NEAR(actor->transform().position().y, 1, 1e-6f) << "only the visual moves, not the body";
    // Reset for the next case, which again expects exactly one refresh.
    actor->uiRefreshes = 0;
  }
}

TEST_F(IntoPerformanceTest, FrozenTimeHoldsTheSlide) {
  int finished = 0;
  Story_Base<>::IntoPerformance(actor, true, 1, [&] { ++finished; });
  RunFor(0.3f);
  engine.time().timeScale = 0;
  engine.Frame(storytest::kDt);  // a step places the visual by the time left before it
  float held = VisualY();
  // After 0.3 s of a 0.2 rise over one second the visual is near 0.06, so 0.04 leaves room for the
  // frame lag.
  EXPECT_GT(held, 0.04f);
  RunFor(2);
  EXPECT_FLOAT_EQ(VisualY(), held);
  EXPECT_EQ(finished, 0);
  engine.time().timeScale = 1;
  // 0.3 s before the freeze and 0.8 s after it exceed one second; the two frozen seconds do not
  // count.
  RunFor(0.8f);
  EXPECT_EQ(finished, 1);
}

TEST_F(IntoPerformanceTest, AnActorGoneMidwayStillFinishesTheCaller) {
  int finished = 0;
  Story_Base<>::IntoPerformance(actor, true, 1, [&] { ++finished; });
  RunFor(0.4f);
  engine.Destroy(&actor->gameObject());
  RunFor(1);
  EXPECT_EQ(finished, 1) << "the chapter's next step does not hang on a destroyed actor";

  // No actor at all: nothing happens, and nothing is finished either.
  Story_Base<>::IntoPerformance(nullptr, true, 1, [&] { ++finished; });
  // Longer than a whole slide, so a late callback would have raised the count, which is still 1
  // from the first part.
  RunFor(1.2f);
  EXPECT_EQ(finished, 1);
}

}  // namespace
