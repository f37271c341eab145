/*
 * Pins down how the scheduler runs timed steps, delays, polls and frame waits, by stepping a test
 * engine and counting callbacks. The first fixture covers work that belongs to nobody: its timing,
 * what frees a name, what a handle slot stops and what Clear leaves behind. The second builds a
 * small floor and door tree, starts the same kinds of work for an owning component and checks that
 * they stop with it. The expected counts lean on two facts: repeating work takes its first step
 * inside the starting call, and a frame lasts 0.25 s at normal time scale.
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
    // The scheduler belongs to the engine that the base fixture sets up, so it can only be fetched
    // after that call. A derived fixture has to run this SetUp before it uses pool.
    pool = IEPool_Manager::instance();
    ASSERT_NE(pool, nullptr);
    Step();  // so the frame time is kDt when work starts outside a frame
  }
  // A timed step that records what it receives.
  TimeAction Record(std::vector<float>& into, int breakOnCall = 0) {
    // The vector is captured by reference and must outlive the routine. With breakOnCall 3, calls
    // one and two return true and the third, which brings the size to 3, returns false; 0 means
    // the step does not break.
    return [&into, breakOnCall](float r) {
      into.push_back(r);
      return breakOnCall == 0 || static_cast<int>(into.size()) < breakOnCall;
    };
  }
  IEPool_Manager* pool = nullptr;
};

// One second takes four steps: 1.0 in the call, then 0.75, 0.5 and 0.25 in three frames. The
// fourth frame brings the remaining time to 0, which calls the end instead of a step.
TEST_F(SchedulerTest, KeepTimeStepsWithRemainingTimeThenEndsInTheFollowingFrame) {
  std::vector<float> steps;
  int ended = 0;
  pool->KeepTimeToDo("A", 1.0f, nullptr, Record(steps), [&] { ++ended; });
  EXPECT_THAT(steps, ElementsAre(1.0f));  // first step inside the call, with the whole duration
  Step(3);
  EXPECT_THAT(steps, ElementsAre(1.0f, 0.75f, 0.5f, 0.25f));
  EXPECT_EQ(ended, 0);
  Step();
  EXPECT_THAT(steps, ElementsAre(1.0f, 0.75f, 0.5f, 0.25f));  // never 0
  EXPECT_EQ(ended, 1);
  // A finished routine must leave neither its name nor its entry behind.
  EXPECT_THAT(pool->keys(), IsEmpty());
  EXPECT_TRUE(pool->iEPool().empty());
}

// A delay has no step callback. 0.5 s is used up by two frames of 0.25 s, and the three frames
// after that show that the end is not called again.
TEST_F(SchedulerTest, WaitTimeEndsOnceTheTimeIsUsedUp) {
  int ended = 0;
  pool->WaitTimeToDo("W", 0.5f, nullptr, [&] { ++ended; });
  Step();
  EXPECT_EQ(ended, 0);
  Step();
  EXPECT_EQ(ended, 1);
  Step(3);
  EXPECT_EQ(ended, 1);
}

// With no time left at the start there is no first step, yet the end still runs, before the call
// returns. The second round can use K and W again because the first has already freed them.
TEST_F(SchedulerTest, ZeroOrNegativeDurationsEndInsideTheCall) {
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
  // Starting under a name in use stops the old routine at once, so the first list stays at 1.0,
  // 0.75, 0.5 and its end is lost. The new one counts from its own 0.5.
  pool->KeepTimeToDo("A", 0.5f, nullptr, Record(second), [&] { ++secondEnded; });
  Step(5);
  EXPECT_THAT(first, ElementsAre(1.0f, 0.75f, 0.5f));
  EXPECT_EQ(firstEnded, 0);
  EXPECT_THAT(second, ElementsAre(0.5f, 0.25f));
  EXPECT_EQ(secondEnded, 1);
  EXPECT_THAT(pool->keys(), IsEmpty());
}

// A step that returns false, throws or is absent ends its routine early: no end callback, but the
// name is released.
TEST_F(SchedulerTest, BrokenStepsSkipTheEndAndFreeTheName) {
  std::vector<float> returnsFalse, throws;
  int ended = 0;
  pool->KeepTimeToDo("A", 2.0f, nullptr, Record(returnsFalse, 3), [&] { ++ended; });
  pool->KeepTimeToDo(
      "B", 2.0f, nullptr,
      [&](float r) {
        throws.push_back(r);
        // The exception leaves the step on its second call and goes no further than the scheduler.
        // A throwing poll is treated differently: it reaches the log and keeps its name.
        if (throws.size() == 2) throw std::runtime_error("owner gone");
        return true;
      },
      [&] { ++ended; });
  pool->KeepTimeToDo("C", 2.0f, nullptr, nullptr, [&] { ++ended; });  // an absent step counts as broken
  // Two seconds need eight frames, so after ten an end called by mistake would have shown up in
  // the count.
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
  // The function refers to itself by reference, so it has to stay in scope until the last round
  // has ended. The third call raises rounds to 3 and starts nothing more.
  std::function<void()> again = [&] {
    if (++rounds < 3) pool->KeepTimeToDo("Loop", 0.5f, nullptr, Record(steps), again);
  };
  pool->KeepTimeToDo("Loop", 0.5f, nullptr, Record(steps), again);
  Step(10);
  EXPECT_EQ(rounds, 3);
  // Each round gives 0.5 inside the starting call and 0.25 one frame later; the frame after that
  // calls the end, which starts the next round.
  EXPECT_THAT(steps, ElementsAre(0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f));
  EXPECT_THAT(pool->keys(), IsEmpty());
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesTimedWorkOnly) {
  std::vector<float> steps;
  int polls = 0, frameRuns = 0;
  engine->SetTimeScale(0);
  // This frame makes the current frame time 0 before the work starts; otherwise the first
  // subtraction would still use the old frame time.
  Step();
  pool->KeepTimeToDo("A", 0.5f, nullptr, Record(steps), [] {});
  pool->KeepTrueToDo("P", [&] { return ++polls < 100; });
  pool->WaitByFrame([&] { ++frameRuns; }, 2);
  Step(4);
  // One step in the call and one in each of four frames, with nothing taken off the 0.5. Polls
  // follow the same count of five, since they and frame waits go by frames and not by time.
  EXPECT_THAT(steps, ElementsAre(0.5f, 0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(polls, 5);
  EXPECT_EQ(frameRuns, 1);
}

TEST_F(SchedulerTest, StepSourceReplacesTheFrameTime) {
  auto src = std::make_shared<DeltaTimeData>(0.5f);
  std::vector<float> steps;
  pool->KeepTimeToDo("", 2.0f, src, Record(steps));
  // The source is read right after each step, not when the next frame comes. The 0.5 was already
  // taken in the starting call, so the change counts one frame late: 2.0 - 0.5 = 1.5, then 1.5 -
  // 1.0 = 0.5, then below 0 and done.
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
    // startedIn doubles as the flag for having started, so later updates neither begin a second
    // wait nor overwrite the frame number.
    if (startedIn) return;
    startedIn = engine().time().frameCount;
    IEPool_Manager::instance()->WaitByFrame([this] { ranIn = engine().time().frameCount; }, frames);
  }
};

TEST_F(SchedulerTest, WaitByFrameRunsInTheNextFrameOrAtOnce) {
  auto* one = engine->CreateObject("One")->AddComponent<FrameWaitStarter>();
  auto* zero = engine->CreateObject("Zero")->AddComponent<FrameWaitStarter>();
  zero->frames = 0;
  Step();
  EXPECT_EQ(one->ranIn, 0u);
  // A wait of 0 frames runs its callback before WaitByFrame returns, hence in the same frame; a
  // wait of 1 is still pending here.
  EXPECT_EQ(zero->ranIn, zero->startedIn);
  Step();
  EXPECT_EQ(one->ranIn, one->startedIn + 1);
}

TEST_F(SchedulerTest, PollingRunsUntilFalseAndFailuresReachTheLogButKeepTheName) {
  int polls = 0;
  pool->KeepTrueToDo("P", [&] { return ++polls < 3; });
  // The first poll happens inside the call, the other two in the next two frames. The false from
  // the third ends the routine and frees the name.
  EXPECT_EQ(polls, 1);
  Step(5);
  EXPECT_EQ(polls, 3);
  EXPECT_THAT(pool->keys(), IsEmpty());

  // The poll throws on its first run, inside KeepTrueToDo. The test carries on, so the exception
  // does not reach the caller.
  pool->KeepTrueToDo("Bad", []() -> bool { throw std::runtime_error("boom"); });
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "boom"));
  EXPECT_THAT(pool->keys(), ElementsAre("Bad"));
}

TEST_F(SchedulerTest, HandleFormsRestartAndStop) {
  // The slot takes the place of a name: starting on a slot that is still running stops the earlier
  // routine, without its end callback.
  IEHandle move;
  std::vector<float> a, b;
  int ended = 0;
  pool->KeepTimeToDo(move, 1.0f, nullptr, Record(a), [&] { ++ended; });
  Step();
  pool->KeepTimeToDo(move, 1.0f, nullptr, Record(b), [&] { ++ended; });  // stops the first
  Step();
  pool->StopIE(move);
  Step(5);
  EXPECT_THAT(a, ElementsAre(1.0f, 0.75f));
  EXPECT_THAT(b, ElementsAre(1.0f, 0.75f));
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(move.running());
  pool->StopIE(move);  // stopping again does nothing

}

TEST_F(SchedulerTest, HandleFormPollsAreIndependentOfEachOther) {
  // A floor's elevator poll and a door's poll: neither may stop the other.
  IEHandle elevator, door;
  int e = 0, d = 0;
  pool->KeepTrueToDo(elevator, [&] { ++e; return true; });
  pool->KeepTrueToDo(door, [&] { ++d; return true; });
  Step(3);
  // One poll in the call plus one in each of three frames. The door's start did not touch the
  // elevator's poll, because each has its own slot.
  EXPECT_EQ(e, 4);
  EXPECT_EQ(d, 4);
  EXPECT_THAT(pool->keys(), IsEmpty());  // handle forms register no name

  int d2 = 0;
  pool->KeepTrueToDo(door, [&] { ++d2; return true; });  // a restart of the same slot stops its old poll only
  pool->StopIE(elevator);
  Step(2);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(d, 4);
  // One poll in the call and two in the frames since, while e and d have stayed at 4.
  EXPECT_EQ(d2, 3);
  EXPECT_TRUE(door.running());
  pool->Clear();
  Step();
  EXPECT_EQ(d2, 3);
  EXPECT_FALSE(door.running());
}

TEST_F(SchedulerTest, StoppingItsOwnRoutineFinishesTheCurrentStepOnly) {
  std::vector<float> steps;
  int ended = 0;
  pool->KeepTimeToDo(
      "Self", 1.0f, nullptr,
      [&](float r) {
        steps.push_back(r);
        // The stop comes from inside the running step, so the step still returns. Its true must
        // not bring the routine back to life.
        if (steps.size() == 2) pool->StopIE("Self");
        return true;
      },
      [&] { ++ended; });
  Step(6);
  EXPECT_THAT(steps, ElementsAre(1.0f, 0.75f));
  EXPECT_EQ(ended, 0);
}

// Clear drops named, unnamed, handle and frame work alike, and calls none of the end callbacks.
TEST_F(SchedulerTest, ClearStopsEverythingAndLeavesStaleNames) {
  int steps = 0, ended = 0, framed = 0;
  IEHandle h;
  pool->KeepTimeToDo("A", 1.0f, nullptr, [&](float) { ++steps; return true; }, [&] { ++ended; });
  pool->KeepTimeToDo("", 1.0f, nullptr, [&](float) { ++steps; return true; }, [&] { ++ended; });
  pool->WaitTimeToDo(h, 0.5f, nullptr, [&] { ++ended; });
  pool->WaitByFrame([&] { ++framed; }, 2);
  pool->Clear();
  Step(8);
  // These are the two first steps taken inside the starting calls; nothing came after Clear.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(framed, 0);
  EXPECT_FALSE(h.running());
  EXPECT_THAT(pool->keys(), ElementsAre("A"));  // left as it was
  // A stale name must not block a new start. This routine runs normally and clears the leftover
  // entry when it ends.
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
  // The counts are read after the request, so they also show that nothing runs between the request
  // and the switch of scenes.
  size_t stepsAtRequest = steps.size();
  int pollsAtRequest = polls;
  Step(5);
  EXPECT_EQ(engine->activeSceneName(), "B");
  EXPECT_EQ(steps.size(), stepsAtRequest);
  EXPECT_EQ(polls, pollsAtRequest);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(IEPool_Manager::instance(), pool);  // the scheduler itself survives
}

// ---------------------------------------------------------------- work that ends with its owner

class OwnedWorkTest : public SchedulerTest {
 protected:
  void SetUp() override {
    SchedulerTest::SetUp();
    floor = engine->CreateObject("Floor");
    door = engine->CreateObject("Door", &floor->transform());
    owner = door->AddComponent<WidgetProbe>();
    other = engine->CreateObject("Other")->AddComponent<WidgetProbe>();
  }
  // Starts one piece of work of every form for `who`, counting steps and ends into the two counters.
  void StartEveryForm(eng::Component& who, int& steps, int& ends, std::vector<IEHandle>& slots) {
    // Sized before any work starts, because a later resize could move the handles while the
    // scheduler is using them.
    slots.resize(3);
    auto step = [&steps](float) { ++steps; return true; };
    auto poll = [&steps] { ++steps; return true; };
    auto end = [&ends] { ++ends; };
    // Five of these nine calls step at once, namely the three timed ones and the two polls, which
    // gives steps 5. Seven can reach end: three timed, three delays and the frame wait.
    pool->KeepTimeToDo(who, "Move", 1.0f, nullptr, step, end);
    pool->KeepTimeToDo(who, "", 1.0f, nullptr, step, end);
    pool->KeepTimeToDo(who, slots[0], 1.0f, nullptr, step, end);
    pool->WaitTimeToDo(who, "Delay", 0.5f, nullptr, end);
    pool->WaitTimeToDo(who, "", 0.5f, nullptr, end);
    pool->WaitTimeToDo(who, slots[1], 0.5f, nullptr, end);
    pool->KeepTrueToDo(who, "Poll", poll);
    pool->KeepTrueToDo(who, slots[2], poll);
    pool->WaitByFrame(who, end, 1);
  }
  eng::Ref<eng::SceneObject> floor, door;
  eng::Ref<WidgetProbe> owner, other;
};

// The owner sits on the door below the floor, so the cases cover the component itself, its object
// and the parent, both destroyed and switched off.
TEST_F(OwnedWorkTest, EveryFormEndsWithItsOwnerWithoutItsEndCallback) {
  struct Case {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"component destroyed", [this] { engine->Destroy(owner); }},
      {"object destroyed", [this] { engine->Destroy(door); }},
      {"parent destroyed", [this] { engine->Destroy(floor); }},
      {"object deactivated", [this] { door->SetActive(false); }},
      {"parent deactivated", [this] { floor->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int steps = 0, ends = 0;
    std::vector<IEHandle> slots;
    StartEveryForm(*owner, steps, ends, slots);
    int unowned = 0;
    pool->KeepTrueToDo("Unowned", [&] { ++unowned; return true; });
    EXPECT_EQ(steps, 5);  // the first steps ran inside the starting calls
    c.end();
    int stepsAtEnd = steps;
    Step(6);
    EXPECT_EQ(steps, stepsAtEnd);
    EXPECT_EQ(ends, 0);
    // One poll in the call and six in the frames, so the scheduler itself kept running while the
    // owned work stood still.
    EXPECT_EQ(unowned, 7);  // work of nobody goes on
    for (auto& h : slots) EXPECT_FALSE(h.running());
    EXPECT_THAT(pool->keys(), ElementsAre("Unowned"));  // the owner's names are free again
    EXPECT_THAT(pool->noNameIEPoolPack(), IsEmpty());
    pool->StopIE("Unowned");
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));

    // A fresh floor for the next case.
    if (floor) engine->Destroy(floor);
    // Destroyed objects go when a frame ends, so one frame passes before the references are
    // pointed at a new tree.
    Step();
    floor = engine->CreateObject("Floor");
    door = engine->CreateObject("Door", &floor->transform());
    owner = door->AddComponent<WidgetProbe>();
  }
}

// Stands in for a creature whose catch callback destroys the floor it lives on.
class CatchingCreature : public eng::Component {
 public:
  eng::SceneObject* floorToDestroy = nullptr;
  bool* ranToTheEnd = nullptr;  // outside the creature: it is gone once the frame ends
  void Catch() {
    engine().Destroy(floorToDestroy);
    *ranToTheEnd = gameObject().name() == "Creature" && floorToDestroy->name() == "Floor";  // still in place
  }
};

TEST_F(OwnedWorkTest, AnOwnerDestroyedFromItsOwnCallbackRunsNothingMoreEvenInTheSameFrame) {
  auto* creature = engine->CreateObject("Creature", &floor->transform())->AddComponent<CatchingCreature>();
  creature->floorToDestroy = floor;
  bool ranToTheEnd = false;
  creature->ranToTheEnd = &ranToTheEnd;
  int later = 0;
  // Work of the floor's parts at the later resume points of the frame in which the catch happens.
  pool->KeepTrueToDo(*owner, "Flicker", [&] { ++later; return true; }, 1);
  pool->KeepTrueToDo(*owner, "AfterPhysics", [&] { ++later; return true; }, 2);
  pool->WaitTimeToDo(*creature, "", 0.25f, nullptr, [&] { creature->Catch(); });
  // Both polls have run once inside their starting calls, so this is the count to compare with.
  int atStart = later;
  Step();
  EXPECT_TRUE(ranToTheEnd);
  // The catch happens at the first resume point of this frame. The floor's parts still exist then,
  // but their polls at points 1 and 2 must already be stopped.
  EXPECT_EQ(later, atStart);
  Step(3);
  EXPECT_EQ(later, atStart);
  EXPECT_EQ(engine->Find("Floor"), nullptr);
  EXPECT_THAT(pool->keys(), IsEmpty());
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
}

TEST_F(OwnedWorkTest, StopOwnedByStopsOneOwnersWorkOnly) {
  int mine = 0, mineEnds = 0, theirs = 0, theirEnds = 0;
  std::vector<IEHandle> mySlots, theirSlots;
  StartEveryForm(*owner, mine, mineEnds, mySlots);
  StartEveryForm(*other, theirs, theirEnds, theirSlots);  // same names: the other owner's replace mine
  pool->StopOwnedBy(*owner);
  int mineAtStop = mine;
  Step(8);
  EXPECT_EQ(mine, mineAtStop);
  EXPECT_EQ(mineEnds, 0);
  // Five first steps, then three more for each timed form and one per frame for each poll.
  EXPECT_GT(theirs, 5);
  EXPECT_EQ(theirEnds, 7);  // every timed form of theirs ran to its end
  EXPECT_THAT(pool->keys(), ElementsAre("Poll"));  // the other owner's poll still holds its name
  EXPECT_TRUE(theirSlots[2].running());
  EXPECT_FALSE(mySlots[2].running());
}

TEST_F(OwnedWorkTest, AnOwnersEndDoesNotFreeANameAnotherOwnerTookOver) {
  int mine = 0, theirs = 0;
  pool->KeepTrueToDo(*owner, "Elevator", [&] { ++mine; return true; });
  pool->KeepTrueToDo(*other, "Elevator", [&] { ++theirs; return true; });  // replaces mine
  // The name now belongs to the other owner's poll. Cleaning up after this owner must leave that
  // entry alone, or StopIE below could no longer find the poll.
  engine->Destroy(owner);
  Step(2);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 3);
  EXPECT_THAT(pool->keys(), ElementsAre("Elevator"));
  pool->StopIE("Elevator");
  Step();
  EXPECT_EQ(theirs, 3);
}

TEST_F(OwnedWorkTest, NoWorkStartsForAnOwnerOnItsWayOut) {
  int ran = 0;
  IEHandle slot;
  door->SetActive(false);
  // A delay of 0 would normally call its end inside this call, so a ran of 0 shows that the start
  // was refused.
  pool->WaitTimeToDo(*owner, "", 0, nullptr, [&] { ++ran; });
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "cannot own timed work"));
  door->SetActive(true);
  engine->Destroy(door);
  // The door is active again but already marked for destruction, and that alone is enough to
  // refuse work. Otherwise the first step would run here at once.
  pool->KeepTimeToDo(*owner, slot, 1, nullptr, [&](float) { ++ran; return true; }, [&] { ++ran; });
  pool->WaitByFrame(*owner, [&] { ++ran; }, 0);
  Step(3);
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(slot.running());
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
}

TEST_F(OwnedWorkTest, OwnedWorkRunsAsUnownedWorkWhileTheOwnerLives) {
  std::vector<float> steps;
  int ended = 0;
  pool->KeepTimeToDo(*owner, "A", 0.5f, nullptr, Record(steps), [&] { ++ended; });
  Step(3);
  EXPECT_THAT(steps, ElementsAre(0.5f, 0.25f));
  EXPECT_EQ(ended, 1);
  EXPECT_THAT(pool->keys(), IsEmpty());
  pool->KeepTrueToDo(*owner, "P", [&] { return true; });
  pool->Clear();  // a scene load ends owned work too
  Step();
  // As with unowned work, Clear stops the poll but leaves its name in the list.
  EXPECT_THAT(pool->keys(), ElementsAre("P"));
}
