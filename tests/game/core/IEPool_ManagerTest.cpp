/*
 * These tests pin the timing and ownership rules of the scheduler, which runs timed steps, waits,
 * polls and frame delays under names or handles. A test starts work, advances the engine by fixed
 * frames of 0.25 s and compares the recorded remaining times. Timed work makes its first step
 * inside the starting call and then continues once per frame, so a count is the call plus the
 * frames stepped. Callbacks write to locals captured by reference, and those locals must outlive
 * the routine. Names are released on a normal end, but Clear and a failing poll leave them listed.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

#include "CoreTestUtil.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/LoadScene_Manager.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SchedulerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    pool = IEPool_Manager::instance();
    ASSERT_NE(pool, nullptr);
    Step();  // so the frame time is kDt when work starts outside a frame
  }
  // A timed step that records what it receives.
  TimeAction Record(std::vector<float>& into, int breakOnCall = 0) {
    // With breakOnCall = 3 the third call makes the size 3, the comparison 3 < 3 fails and the
    // step returns false. The default 0 lets the routine run for its whole time.
    return [&into, breakOnCall](float r) {
      into.push_back(r);
      return breakOnCall == 0 || static_cast<int>(into.size()) < breakOnCall;
    };
  }
  IEPool_Manager* pool = nullptr;
};

TEST_F(SchedulerTest, KeepTimeStepsWithRemainingTimeThenEndsInTheFollowingFrame) {
  std::vector<float> steps;
  int ended = 0;
  pool->KeepTimeToDo("A", 1.0f, nullptr, Record(steps), [&] { ++ended; });
  EXPECT_THAT(steps, ElementsAre(1.0f));  // first step inside the call, with the whole duration
  // Each pass hands over the remaining time and then subtracts the frame time: 1.0 in the call,
  // then 0.75, 0.5 and 0.25. What is left is now 0, which the next frame turns into the end
  // callback instead of a step.
  Step(3);
  EXPECT_THAT(steps, ElementsAre(1.0f, 0.75f, 0.5f, 0.25f));
  EXPECT_EQ(ended, 0);
  Step();
  EXPECT_THAT(steps, ElementsAre(1.0f, 0.75f, 0.5f, 0.25f));  // never 0
  EXPECT_EQ(ended, 1);
  EXPECT_THAT(pool->keys(), IsEmpty());
  EXPECT_TRUE(pool->iEPool().empty());
}

TEST_F(SchedulerTest, WaitTimeEndsOnceTheTimeIsUsedUp) {
  int ended = 0;
  // The call itself uses up the first 0.25 s and the first frame the second, so the end comes in
  // the second frame.
  pool->WaitTimeToDo("W", 0.5f, nullptr, [&] { ++ended; });
  Step();
  EXPECT_EQ(ended, 0);
  Step();
  EXPECT_EQ(ended, 1);
  // Extra frames prove that the end callback does not run again.
  Step(3);
  EXPECT_EQ(ended, 1);
}

TEST_F(SchedulerTest, ZeroOrNegativeDurationsEndInsideTheCall) {
  // There is no time to hand out, so the step is skipped, the end runs before the call returns,
  // and the name is already free.
  for (float t : {0.0f, -1.0f}) {
    std::vector<float> steps;
    int keepEnded = 0, waitEnded = 0;
    pool->KeepTimeToDo("K", t, nullptr, Record(steps), [&] { ++keepEnded; });
    pool->WaitTimeToDo("W", t, nullptr, [&] { ++waitEnded; });
    EXPECT_THAT(steps, IsEmpty());
    EXPECT_EQ(keepEnded, 1);
    EXPECT_EQ(waitEnded, 1);
    EXPECT_THAT(pool->keys(), IsEmpty());
  }
}

TEST_F(SchedulerTest, ReusingANameStopsTheOldRoutineWithoutItsEnd) {
  std::vector<float> first, second;
  int firstEnded = 0, secondEnded = 0;
  pool->KeepTimeToDo("A", 1.0f, nullptr, Record(first), [&] { ++firstEnded; });
  Step(2);
  // The old routine has received 1.0, 0.75 and 0.5 by now. The new one starts afresh with 0.5, and
  // the old one's removal must not take the name away from its successor.
  pool->KeepTimeToDo("A", 0.5f, nullptr, Record(second), [&] { ++secondEnded; });
  Step(5);
  EXPECT_THAT(first, ElementsAre(1.0f, 0.75f, 0.5f));
  EXPECT_EQ(firstEnded, 0);
  EXPECT_THAT(second, ElementsAre(0.5f, 0.25f));
  EXPECT_EQ(secondEnded, 1);
  EXPECT_THAT(pool->keys(), IsEmpty());
}

TEST_F(SchedulerTest, BrokenStepsSkipTheEndAndFreeTheName) {
  std::vector<float> returnsFalse, throws;
  int ended = 0;
  // The step returns false on its third call, which ends the routine early. An exception has the
  // same effect in the next case, so an owner can drop out either way without its end callback
  // running.
  pool->KeepTimeToDo("A", 2.0f, nullptr, Record(returnsFalse, 3), [&] { ++ended; });
  pool->KeepTimeToDo(
      "B", 2.0f, nullptr,
      [&](float r) {
        throws.push_back(r);
        if (throws.size() == 2) throw std::runtime_error("owner gone");
        return true;
      },
      [&] { ++ended; });
  pool->KeepTimeToDo("C", 2.0f, nullptr, nullptr, [&] { ++ended; });  // an absent step counts as broken
  Step(10);
  EXPECT_EQ(returnsFalse.size(), 3u);
  EXPECT_EQ(throws.size(), 2u);
  EXPECT_EQ(ended, 0);
  EXPECT_THAT(pool->keys(), IsEmpty());
  EXPECT_TRUE(log.lines().empty());  // absorbed silently
}

TEST_F(SchedulerTest, AnEndCallbackMayRestartItsOwnName) {
  std::vector<float> steps;
  int rounds = 0;
  // A named std::function is needed so that the lambda can refer to itself. It is captured by
  // reference and has to stay in scope until the last round has ended.
  std::function<void()> again = [&] {
    // Rounds 1 and 2 start the name again and round 3 does not. The finished routine must release
    // the name before this callback, or its cleanup would remove the one just started.
    if (++rounds < 3) pool->KeepTimeToDo("Loop", 0.5f, nullptr, Record(steps), again);
  };
  pool->KeepTimeToDo("Loop", 0.5f, nullptr, Record(steps), again);
  Step(10);
  EXPECT_EQ(rounds, 3);
  EXPECT_THAT(steps, ElementsAre(0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f));
  EXPECT_THAT(pool->keys(), IsEmpty());
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesTimedWorkOnly) {
  std::vector<float> steps;
  int polls = 0, frameRuns = 0;
  engine->SetTimeScale(0);
  // One frame has to pass so that the frame time is already 0 when the timed work begins.
  Step();
  pool->KeepTimeToDo("A", 0.5f, nullptr, Record(steps), [] {});
  pool->KeepTrueToDo("P", [&] { return ++polls < 100; });
  pool->WaitByFrame([&] { ++frameRuns; }, 2);
  Step(4);
  // Subtracting 0 leaves 0.5 on each pass: one in the call and four in the frames. Polls and frame
  // delays do not depend on the scaled time, so they go on as usual.
  EXPECT_THAT(steps, ElementsAre(0.5f, 0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(polls, 5);
  EXPECT_EQ(frameRuns, 1);
}

TEST_F(SchedulerTest, StepSourceReplacesTheFrameTime) {
  auto src = std::make_shared<DeltaTimeData>(0.5f);
  std::vector<float> steps;
  pool->KeepTimeToDo("", 2.0f, src, Record(steps));
  // The source is shared and read again on each pass, after the step. The call already subtracted
  // 0.5 to reach 1.5, so the new value first shows in the drop from 1.5 to 0.5; the pass after
  // that ends the routine.
  src->Value = 1.0f;
  Step(3);
  EXPECT_THAT(steps, ElementsAre(2.0f, 1.5f, 0.5f));
}

// Starts WaitByFrame from inside a frame, as game code does.
class FrameWaitStarter : public eng::Component {
 public:
  int frames = 1;
  uint64_t startedIn = 0, ranIn = 0;
  void Update() override {
    // Zero means not started yet, which limits each component to one request.
    if (startedIn) return;
    startedIn = engine().time().frameCount;
    IEPool_Manager::instance()->WaitByFrame([this] { ranIn = engine().time().frameCount; }, frames);
  }
};

TEST_F(SchedulerTest, WaitByFrameRunsInTheNextFrameOrAtOnce) {
  auto* one = engine->CreateObject("One")->AddComponent<FrameWaitStarter>();
  auto* zero = engine->CreateObject("Zero")->AddComponent<FrameWaitStarter>();
  // The count has to be set before the first frame, since Update reads it there.
  zero->frames = 0;
  Step();
  EXPECT_EQ(one->ranIn, 0u);
  // A delay of 0 runs inside the call, so both frame numbers match. A delay of 1 is still pending
  // at this point.
  EXPECT_EQ(zero->ranIn, zero->startedIn);
  Step();
  EXPECT_EQ(one->ranIn, one->startedIn + 1);
}

TEST_F(SchedulerTest, PollingRunsUntilFalseAndFailuresReachTheLogButKeepTheName) {
  int polls = 0;
  pool->KeepTrueToDo("P", [&] { return ++polls < 3; });
  // The first poll happens inside the call, so two more frames reach the third, which returns
  // false and frees the name.
  EXPECT_EQ(polls, 1);
  Step(5);
  EXPECT_EQ(polls, 3);
  EXPECT_THAT(pool->keys(), IsEmpty());

  // Unlike timed steps, whose exceptions are absorbed, a throwing poll is logged as an error and
  // its name stays in the list.
  pool->KeepTrueToDo("Bad", []() -> bool { throw std::runtime_error("boom"); });
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "boom"));
  EXPECT_THAT(pool->keys(), ElementsAre("Bad"));
}

TEST_F(SchedulerTest, HandleFormsRestartAndStop) {
  IEHandle move;
  std::vector<float> a, b;
  int ended = 0;
  pool->KeepTimeToDo(move, 1.0f, nullptr, Record(a), [&] { ++ended; });
  Step();
  // Using the same handle again replaces its routine just as reusing a name does, and the end
  // callback of the replaced one is not run.
  pool->KeepTimeToDo(move, 1.0f, nullptr, Record(b), [&] { ++ended; });  // stops the first
  Step();
  pool->StopIE(move);
  Step(5);
  EXPECT_THAT(a, ElementsAre(1.0f, 0.75f));
  EXPECT_THAT(b, ElementsAre(1.0f, 0.75f));
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(move.running());
  pool->StopIE(move);  // stopping again does nothing

  // Handle-form polls share the scheduler's own name: a second one stops the first, whatever slot held it.
  IEHandle p1, p2;
  int n1 = 0, n2 = 0;
  pool->KeepTrueToDo(p1, [&] { ++n1; return true; });
  pool->KeepTrueToDo(p2, [&] { ++n2; return true; });
  Step(3);
  // The first poll got its one call at the start and was stopped before a frame passed. The second
  // got one call plus three frames.
  EXPECT_EQ(n1, 1);
  EXPECT_EQ(n2, 4);
  EXPECT_THAT(pool->keys(), ElementsAre("IEPool_Manager"));
}

TEST_F(SchedulerTest, StoppingItsOwnRoutineFinishesTheCurrentStepOnly) {
  std::vector<float> steps;
  int ended = 0;
  pool->KeepTimeToDo(
      "Self", 1.0f, nullptr,
      [&](float r) {
        steps.push_back(r);
        // The stop takes effect after this step returns. Returning true afterwards neither revives
        // the routine nor triggers its end.
        if (steps.size() == 2) pool->StopIE("Self");
        return true;
      },
      [&] { ++ended; });
  Step(6);
  EXPECT_THAT(steps, ElementsAre(1.0f, 0.75f));
  EXPECT_EQ(ended, 0);
}

TEST_F(SchedulerTest, ClearStopsEverythingAndLeavesStaleNames) {
  int steps = 0, ended = 0, framed = 0;
  IEHandle h;
  pool->KeepTimeToDo("A", 1.0f, nullptr, [&](float) { ++steps; return true; }, [&] { ++ended; });
  pool->KeepTimeToDo("", 1.0f, nullptr, [&](float) { ++steps; return true; }, [&] { ++ended; });
  pool->WaitTimeToDo(h, 0.5f, nullptr, [&] { ++ended; });
  pool->WaitByFrame([&] { ++framed; }, 2);
  pool->Clear();
  Step(8);
  // Each of the two timed routines made its first step inside the starting call; after Clear
  // neither steps again.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(framed, 0);
  EXPECT_FALSE(h.running());
  EXPECT_THAT(pool->keys(), ElementsAre("A"));  // left as it was
  // A stale name does not block a new start, and the normal end of that new routine finally
  // removes it.
  pool->KeepTimeToDo("A", 0.25f, nullptr, [&](float) { return true; }, [&] { ++ended; });
  Step(2);
  EXPECT_EQ(ended, 1);
  EXPECT_THAT(pool->keys(), IsEmpty());
}

TEST_F(SchedulerTest, NothingSurvivesASceneLoad) {
  std::vector<float> steps;
  int polls = 0, ended = 0;
  pool->KeepTimeToDo("A", 5.0f, nullptr, Record(steps), [&] { ++ended; });
  pool->KeepTrueToDo("", [&] { ++polls; return true; });
  Step();
  LoadScene_Manager::instance()->LoadScene("B");
  // The counts are taken right after the request and not after the switch, so work that still ran
  // in the rest of that frame would be noticed.
  size_t stepsAtRequest = steps.size();
  int pollsAtRequest = polls;
  Step(5);
  EXPECT_EQ(engine->activeSceneName(), "B");
  EXPECT_EQ(steps.size(), stepsAtRequest);
  EXPECT_EQ(polls, pollsAtRequest);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(IEPool_Manager::instance(), pool);  // the scheduler itself survives
}
