// The engine's own frame timing and the distribution kept of it. A fake clock that the test's
// components and modules advance stands in for real work, so each phase's cost is known exactly.
#include <gtest/gtest.h>

#include <memory>

#include "engine/object/Engine.h"
#include "engine/time/FrameStats.h"

using namespace eng;

namespace {

double g_now = 0;  // seconds of the fake clock

class Busy : public Component {
 public:
  double update = 0, late = 0, fixed = 0;  // seconds each call costs
  void Update() override { g_now += update; }
  void LateUpdate() override { g_now += late; }
  void FixedUpdate() override { g_now += fixed; }
};

class BusyModule : public EngineModule {
 public:
  double step = 0, render = 0, endFrame = 0;
  void FixedStep(float) override { g_now += step; }
  void Render() override { g_now += render; }
  void EndFrame() override { g_now += endFrame; }
};

}  // namespace

TEST(FrameTimingTest, EachPhaseIsChargedToItsOwnPart) {
  g_now = 0;
  Engine engine{EngineConfig{}};
  engine.SetFrameClock([] { return g_now; });
  auto* module = engine.AddModule(std::make_unique<BusyModule>());
  module->step = 0.0015;
  module->render = 0.004;
  module->endFrame = 0.001;
  auto* busy = engine.CreateObject("Busy")->AddComponent<Busy>();
  busy->update = 0.002;
  busy->late = 0.0005;
  busy->fixed = 0.0025;

  engine.Frame(0.02f);  // exactly one physics step at the default 0.02 s
  const FrameTiming& t = engine.lastFrameTiming();
  EXPECT_NEAR(t.update, 2.5, 1e-9);
  EXPECT_NEAR(t.physics, 4.0, 1e-9);
  EXPECT_NEAR(t.drawing, 5.0, 1e-9);
  EXPECT_NEAR(t.frame, 11.5, 1e-9);

  // Half the frame time: no physics step this frame, and nothing of the last one lingers.
  engine.Frame(0.01f);
  EXPECT_NEAR(engine.lastFrameTiming().physics, 0.0, 1e-9);
  EXPECT_NEAR(engine.lastFrameTiming().frame, 7.5, 1e-9);
}

TEST(FrameTimingTest, TheRealClockGivesConsistentParts) {
  Engine engine{EngineConfig{}};
  engine.CreateObject("A");
  engine.Frame(0.02f);
  const FrameTiming& t = engine.lastFrameTiming();
  EXPECT_GT(t.frame, 0);
  EXPECT_GE(t.update, 0);
  EXPECT_GE(t.physics, 0);
  EXPECT_GE(t.drawing, 0);
  EXPECT_NEAR(t.update + t.physics + t.drawing, t.frame, 1e-6);
}

TEST(FrameStatsTest, PercentilesFollowTheSamplesToTheHistogramsResolution) {
  FrameStats stats;
  // 1..100 ms in frame, a constant 0.5 ms update.
  for (int i = 1; i <= 100; ++i) stats.Add("Home", {double(i), 0.5, 0, 0});
  auto s = stats.Summaries();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].scene, "Home");
  EXPECT_EQ(s[0].frames, 100u);
  const double tol = FrameStats::kBinMs;
  EXPECT_NEAR(s[0].frame.median, 50, tol);
  EXPECT_NEAR(s[0].frame.p95, 95, tol);
  EXPECT_NEAR(s[0].frame.p99, 99, tol);
  EXPECT_DOUBLE_EQ(s[0].frame.worst, 100);
  EXPECT_NEAR(s[0].update.median, 0.5, tol);
  EXPECT_NEAR(s[0].update.p99, 0.5, tol);
  EXPECT_DOUBLE_EQ(s[0].physics.worst, 0);

}

// Long hitches keep their place in the distribution instead of all reading as the worst frame.
TEST(FrameStatsTest, FramesOfHundredsOfMillisecondsKeepTheirPercentiles) {
  FrameStats stats;
  for (int i = 0; i < 94; ++i) stats.Add("Home", {1, 1, 0, 0});
  for (double ms : {130.0, 180.0, 250.0, 320.0, 400.0, 900.0}) stats.Add("Home", {ms, 1, 0, 0});
  auto s = stats.Summaries();
  EXPECT_NEAR(s[0].frame.median, 1, FrameStats::kBinMs);
  EXPECT_NEAR(s[0].frame.p95, 130, FrameStats::kCoarseBinMs);
  EXPECT_NEAR(s[0].frame.p99, 400, FrameStats::kCoarseBinMs) << "the 99th of 100 is the fifth hitch";
  EXPECT_DOUBLE_EQ(s[0].frame.worst, 900);

  // Past the range the worst still bounds what is reported.
  FrameStats far;
  for (int i = 0; i < 98; ++i) far.Add("Home", {1, 1, 0, 0});
  far.Add("Home", {12000, 1, 0, 0});
  far.Add("Home", {15000, 1, 0, 0});
  auto f = far.Summaries();
  EXPECT_DOUBLE_EQ(f[0].frame.p99, 15000);
  EXPECT_DOUBLE_EQ(f[0].frame.worst, 15000);
}

TEST(FrameStatsTest, ScenesAreKeptApartAndSummedInOrderOfAppearance) {
  FrameStats stats;
  for (int i = 0; i < 30; ++i) stats.Add("Boot", {1, 1, 0, 0});
  for (int i = 0; i < 10; ++i) stats.Add("Home", {9, 3, 2, 4});
  stats.Add("Boot", {-1, 0, 0, 0});  // a clock that stepped back counts as nothing, not as a huge frame
  auto s = stats.Summaries();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].scene, "Boot");
  EXPECT_EQ(s[0].frames, 31u);
  EXPECT_NEAR(s[0].frame.worst, 1, 1e-9);
  EXPECT_EQ(s[1].scene, "Home");
  EXPECT_NEAR(s[1].drawing.median, 4, FrameStats::kBinMs);
  EXPECT_EQ(s[2].scene, "all");
  EXPECT_EQ(s[2].frames, 41u);
  EXPECT_EQ(stats.frames(), 41u);
  EXPECT_NEAR(s[2].frame.median, 1, FrameStats::kBinMs);
  EXPECT_NEAR(s[2].frame.p95, 9, FrameStats::kBinMs);
  EXPECT_DOUBLE_EQ(s[2].frame.worst, 9);
}
