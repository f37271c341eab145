// The hospital chapter on its real scene and floor templates: the floor table's draw, the stairs rule on
// every floor direction, the locks and the floor display, the anomaly draw that survives reloads, the
// catches that end on the top floor, the elevators with and without an advert, the ground floor's rules
// and the walking creatures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/hospital/HospitalAds.h"
#include "game/chapters/hospital/HospitalTalk.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"
#include "game/chapters/hospital/_1_FloorStory_Elevators.h"
#include "game/chapters/hospital/_1_FloorStory_Figures.h"
#include "game/chapters/hospital/_1_FloorStory_FindWeird_0.h"
#include "game/chapters/hospital/_1_FloorStory_StoneMan_0.h"
#include "game/core/IEPool_Manager.h"
#include "game/creatures/SmallDogBiology_Ctrl.h"
#include "game/creatures/StoneManBiology_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/services/AdManager.h"
#include "game/services/SimulatedServices.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Handles.h"
#include "game/presentation/LocalizationManager.h"
#include "game/ui/UI_Panel_QTE.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/LineRenderer_Ctrl.h"
#include "game/world/SceneUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "tests/support/FakeHospitalAds.h"
#include "tests/support/PlayTestUtil.h"

namespace {

// Seconds of game time per frame, so fifty frames make one second. Waits in the tests that look
// slightly too long, such as 1.6 for a lock that travels 1.54, leave a few of these steps as
// slack.
constexpr float kDt = 0.02f;

// Fixture that gives each test its own freshly loaded chapter and the helpers to build a floor,
// place the player and report triggers. Class statics of the floors, such as the pass count and
// the used anomalies, outlive a scene load, so a test that depends on them has to set them itself.
class Hospital : public playtest::PlayTest {
 protected:
  Hospital() : PlayTest(3, kDt) {}
  // The order matters: types and modules are registered before the scene that uses them is loaded,
  // and the fake adverts are installed before it too, so that nothing in the chapter reaches
  // another advert service first.
  void SetUp() override {
    game::RegisterAllTypes();
    game::AttachModulesWithoutRenderer(engine);
    engine.MakeCurrent();
    SetHospitalAds(&ads);
    ASSERT_TRUE(engine.LoadSceneNow("_1"));
    Frames(5);
    ReadTalks();
  }
  // The fake is a member of the fixture, so the global pointer to it is cleared before the member
  // is destroyed.
  void TearDown() override { SetHospitalAds(nullptr); }

  // Ends every dialogue at once, as a player tapping through it would.
  void ReadTalks(float seconds = 20) {
    // Bounded by game time as well as by the end of the talk, so a dialogue that never closes ends
    // the helper after 20 seconds by default, or 1000 frames, instead of hanging the run. A frame
    // runs even when there is no pane to tap, which lets a pending one appear.
    for (float t = 0; t < seconds && UI_Pane_Talk::isTalking(); t += kDt) {
      if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->OnInteract();
      engine.Frame(kDt);
    }
  }
  // The chapter's opening walk and its first line over, the player free to act.
  void Settle() {
    // Waits for whichever comes first, a line to tap through or a player who is active with no
    // lock on his movement. The result is not checked, so after three seconds the test goes on
    // regardless.
    Until([&] { return UI_Pane_Talk::isTalking() || (Actor().isActive && Actor().moveLocks.empty()); }, 3);
    ReadTalks();
  }
  Story_1_Manager& Story() { return *Story_1_Manager::main(); }
  BiologyUnit_Ctrl& Actor() { return *Player_Ctrl::instance()->targetBiology_Ctrl; }
  std::vector<std::string>& Said() { return hospital_talk::Said(); }
  bool SaidLast(const std::string& name) { return !Said().empty() && Said().back() == name; }

  // A copy of a table row's floor at an index, made current and active as a move would.
  template <class T = _1_FloorStory_Base>
  T* Make(const std::string& row, int index) {
    // Null is returned for an unknown row, for a row without a template, and at the end for a
    // floor that is not of the asked type T. In that last case the floor has already been made
    // current.
    FloorCreateRatePack* p = Story().floorCreateRateGroup.GetFloor(row);
    if (!p || !p->floor) return nullptr;
    // The previous floor is only switched off, not destroyed, so pointers to it stay usable but it
    // no longer acts beside the new one.
    if (_1_FloorStory_Base* old = Story().currentFloor_Ctrl()) old->gameObject().SetActive(false);
    eng::SceneObject* o = engine.Instantiate(*p->floor.get(), Story().floor_Case.get());
    auto* f = o->GetComponent<_1_FloorStory_Base>();
    // The index is set before the refresh, because the copy has to be refreshed as the floor it
    // now stands for and not as its template.
    f->floorIndex = index;
    f->RefreshFloor();
    Story().SetCurrentFloor(f);
    Frames(2);
    return dynamic_cast<T*>(f);
  }
  // The camera's view area, whose touch starts a figure's talk.
  Unit_Base* CameraView() {
    for (Unit_Base* u : engine.FindObjectsOfType<Unit_Base>(true))
      if (u->unitName == "cameraView") return u;
    return nullptr;
  }
  // The path is relative to the floor's own transform. A missing path gives null, which callers
  // pass straight on to the story, so a renamed child shows up as a failed trigger or a crash and
  // not as a message here.
  Unit_Base* Unit(_1_FloorStory_Base& f, const char* path) {
    eng::Transform* t = f.transform().Find(path);
    return t ? t->gameObject().GetComponent<Unit_Base>() : nullptr;
  }
  // The x is measured from the floor's origin, not in world units. Three frames follow so that
  // triggers and anything that tracks the player notice the new place.
  void Place(float x, _1_FloorStory_Base& f) {
    Actor().transform().SetPosition(f.transform().position() + eng::Vec3{x, 0.05f, 0});
    Frames(3);
  }
  // Reports a player's trigger as the units do, through the story's two operations.
  bool Trigger(StoryTriggerType t, Unit_Base* target, const std::string& sign = {}) {
    // A refusal in the first operation stops the second from running, as in play. A false result
    // can therefore come from either one, and tests that must know which call the operation
    // directly.
    if (!Story().BeforeUnitTriggerEvent(t, &Actor(), target)) return false;
    return Story().UnitTriggerEvent(t, &Actor(), target, sign);
  }
  // Leaves the floor by a door and waits for the move to finish.
  void Leave(_1_FloorStory_Base& f, const char* door) {
    // The first argument picks the side, true for left and false for right. Both locks are put at
    // full progress and both flags set by hand, so the move does not depend on how far the entry
    // lock has rolled or on a button having been pressed.
    f.SetDoorLockProgress(true, 1);
    f.SetDoorLockProgress(false, 1);
    f.isOpenedLeftDoor = f.isOpenedRightDoor = true;
    Story().UnitTriggerEvent(StoryTriggerType::OnInto, nullptr, Unit(f, door));
    // The move itself gets 2.5 seconds, then any line said on arrival is read away, and one more
    // second lets what follows the talk finish before the caller looks at the current floor.
    Seconds(2.5f);
    ReadTalks();
    Seconds(1);
  }

  FakeHospitalAds ads;
};

// ---- the floor table

TEST_F(Hospital, DrawPicksTheRowWhoseRunningSumFirstExceedsTheDraw) {
  // Choose is handed the draw directly, which removes chance from the test. With rates 2 and 3 the
  // running sums are 2 and 5: a draw of 1 is below 2 and takes row 0, while a draw of 2 is not and
  // takes row 1. With 1, 0, 1 the sums are 1, 1, 2, so a draw of 1 skips the empty middle row.
  auto& table = Story().floorCreateRateGroup;
  struct Case {
    std::vector<int> rates;
    int r;
    int expected;  // index of the row
  };
  // A rate-0 row never wins; each row owns [sum before it, sum with it).
  const Case cases[] = {{{0, 5}, 0, 1}, {{2, 3}, 2, 1}, {{2, 3}, 1, 0}, {{2, 3}, 4, 1}, {{1, 0, 1}, 1, 2}};
  for (const Case& c : cases) {
    FloorCreateRateGroup g;
    for (size_t i = 0; i < c.rates.size(); ++i) {
      FloorCreateRatePack p = table.floorCreateRatePacks[0];
      p.name = std::to_string(i);
      p.rate = c.rates[i];
      // Minus one means no limit on uses. Zero would take the row out of the draw and a positive
      // count is spent by winning.
      p.timesCount = -1;
      g.floorCreateRatePacks.push_back(p);
    }
    FloorCreateRatePack* won = g.Choose(3, c.r);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->name, std::to_string(c.expected)) << "r " << c.r;
  }
}

TEST_F(Hospital, RowsOutsideTheirLevelsWithoutTemplateOrPreconditionDoNotCount) {
  FloorCreateRateGroup g;
  FloorCreateRatePack base = Story().floorCreateRateGroup.floorCreateRatePacks[0];
  // Every row starts with rate 10 and only the valid one is changed to 3, so a single row counted
  // by mistake would lift the total from 3 to 13 and could not go unnoticed.
  base.rate = 10;
  base.timesCount = -1;
  // Each row is a copy of a valid one with a single thing changed, so the reason for its exclusion
  // is exactly that change.
  auto add = [&](const char* name, std::function<void(FloorCreateRatePack&)> change) {
    FloorCreateRatePack p = base;
    p.name = name;
    change(p);
    g.floorCreateRatePacks.push_back(p);
  };
  add("noTemplate", [](FloorCreateRatePack& p) { p.floor = {}; });
  add("tooHigh", [](FloorCreateRatePack& p) { p.minLevel = 4; });
  add("refused", [](FloorCreateRatePack& p) { p.SetPreconditionAction([] { return false; }); });
  add("usedUp", [](FloorCreateRatePack& p) { p.timesCount = 0; });
  add("once", [](FloorCreateRatePack& p) { p.timesCount = 1; p.rate = 3; });
  EXPECT_EQ(g.TotalRate(3), 3);
  // Only one row can win, so the result is certain whatever the random source gives. Winning
  // spends its single use, which leaves a total of zero, and the next draw has to return null.
  EXPECT_EQ(g.RandomRate(3, engine.random())->name, "once");
  EXPECT_EQ(g.RandomRate(3, engine.random()), nullptr) << "a row with one use is chosen once";
}

TEST_F(Hospital, EachRowWinsWithItsShareOfTheRates) {
  FloorCreateRateGroup g;
  const int rates[] = {1, 3, 6};
  for (int i = 0; i < 3; ++i) {
    FloorCreateRatePack p = Story().floorCreateRateGroup.floorCreateRatePacks[0];
    p.name = std::to_string(i);
    p.rate = rates[i];
    p.timesCount = -1;
    g.floorCreateRatePacks.push_back(p);
  }
  std::map<std::string, int> wins;
  // A fixed seed makes the counts the same on each run. For the share of 0.6 the standard
  // deviation over 20000 draws is about 0.0035, so the tolerance of 0.015 is more than four of
  // them wide.
  eng::Random random(99);
  const int n = 20000;
  for (int i = 0; i < n; ++i) ++wins[g.RandomRate(3, random)->name];
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(wins[std::to_string(i)] / double(n), rates[i] / 10.0, 0.015) << i;
}

TEST_F(Hospital, TheTableOffersAFloorForEveryIndexBetweenTheGroundAndTheTop) {
  // The top has to be odd: directions alternate down from it, and floor 1 is the ground. The loop
  // covers the indexes strictly between the two, which are the ones filled from the table.
  int top = Story().topFloorIndex();
  EXPECT_GE(top, 3);
  EXPECT_EQ(top % 2, 1);
  for (int i = 2; i < top; ++i) EXPECT_GT(Story().floorCreateRateGroup.TotalRate(i), 0) << i;
  // Used up, the limited rows leave the unlimited one; with none at all the draw falls back to an ordinary floor.
  for (auto& p : Story().floorCreateRateGroup.floorCreateRatePacks) p.timesCount = 0;
  _1_FloorStory_Base* f = Story().RandomCreateFloorStory(2);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->isWeird());
}

// ---- directions and the stairs

TEST_F(Hospital, DirectionsAlternateFromTheTopFloor) {
  // Moving the top floor to 9 gives a longer run of indexes. The direction depends on the distance
  // to the top: 9 and 7 run left to right, 8 and 6 right to left. It is worked out on each call,
  // so changing floorIndex is enough and no refresh is needed.
  Story().defaultFloorStory->floorIndex = 9;
  auto* f = Make("FindWeird", 2);
  for (int i = 2; i <= 9; ++i) {
    f->floorIndex = i;
    EXPECT_EQ(f->isLeftToRight(), i % 2 == 1) << i;
  }
}

// On a normal floor the door ahead leads down and the one behind leads up; an anomaly swaps the
// two. Floor 3 runs left to right, so without an anomaly the right door gives 2 and the left gives
// 4, and with one the left gives 2 and the right gives 4.
TEST_F(Hospital, TheStairsDoorIsJudgedAgainstTheAnomaly) {
  struct Case {
    int index;  // 4 runs right to left, 3 left to right (top 5)
    bool weird;
    const char* door;
    int expectedIndex;  // 1: the ground floor, 5: the top floor
    const char* talk;
  };
  const Case cases[] = {
      {3, true, "LeftStairs_Door", 2, nullptr},  {3, false, "LeftStairs_Door", 4, nullptr},
      {4, false, "LeftStairs_Door", 3, nullptr}, {4, true, "LeftStairs_Door", 5, nullptr},
      {3, false, "RightStairs_Door", 2, nullptr}, {3, true, "RightStairs_Door", 4, nullptr},
      {4, true, "RightStairs_Door", 3, nullptr},  {4, false, "RightStairs_Door", 5, "BackTopRoom"},
      {2, false, "LeftStairs_Door", 1, nullptr},
  };
  for (const Case& c : cases) {
    auto* f = Make<_1_FloorStory_FindWeird_0>("FindWeird", c.index);
    ASSERT_NE(f, nullptr);
    // All candidates are restored first, so that the floor is weird only if the case asks for it,
    // whatever it drew for itself when it was made.
    for (auto& u : f->weirdUnits) u->Restore();
    if (c.weird) f->weirdUnits[3]->RandomWeird();
    ASSERT_EQ(f->isWeird(), c.weird);
    Said().clear();
    Leave(*f, c.door);
    _1_FloorStory_Base* now = Story().currentFloor_Ctrl();
    // On the ground floor there is no current floor story, so null stands for index 1 in the table
    // of cases.
    int index = now ? now->floorIndex : 1;
    EXPECT_EQ(index, c.expectedIndex) << c.index << " " << c.weird << " " << c.door;
    if (c.talk) {
      // The line is looked for anywhere in the list and not only at its end, because Leave reads
      // talks through and others may have been said after it.
      EXPECT_TRUE(std::count(Said().begin(), Said().end(), c.talk)) << c.door;
    }
    if (c.expectedIndex == 1) {
      EXPECT_EQ(Story().registeredFloorCount(), 0) << "no floor story remains on the ground floor";
      EXPECT_NEAR(Actor().transform().position().x, 10.0f, 0.05f);
    }
  }
}

TEST_F(Hospital, ALockedStairsDoorRefusesWithAWord) {
  auto* f = Make("FindWeird", 3);
  Seconds(2);  // the entry lock rolls shut behind the player
  Said().clear();
  // The first operation is called on its own, to show that the refusal and its spoken word come
  // before the move is attempted at all.
  EXPECT_FALSE(Story().BeforeUnitTriggerEvent(StoryTriggerType::OnInto, &Actor(), Unit(*f, "RightStairs_Door")));
  EXPECT_TRUE(SaidLast("StairsDoorLock_UnOpen"));
}

// ---- locks and the display

TEST_F(Hospital, LocksTravelAtTheirSpeedAndAnOpeningThatEndsLeavesTheDoorUsable) {
  auto* f = Make("FindWeird", 3);
  Frames(2);
  // The lock is put at its closed end first, so the time measured below covers the whole way.
  f->SetDoorLockProgress(false, 0);
  f->SwitchDoorLock(false, true);
  // The lock covers 0.77 units in 1.54 seconds, which is half a unit per second, and the extra
  // 0.04 is two frames of slack. Stopped after 0.77 seconds of closing it is about half way, so
  // 0.79 seconds are enough to open it again; starting over from the closed end would need the
  // full 1.54.
  Seconds(1.54f + 0.04f);
  EXPECT_NEAR(f->rightDoorLock->localPosition().y, 0.77f, 1e-4f);
  EXPECT_TRUE(f->isOpenedRightDoor);
  // Reversed half way, it takes half the time back.
  f->SwitchDoorLock(false, false);
  Seconds(0.77f);
  f->SwitchDoorLock(false, true);
  Seconds(0.79f);
  EXPECT_NEAR(f->rightDoorLock->localPosition().y, 0.77f, 1e-4f);
  // Opened from past half way, it never crosses the half mark and still counts as open at the end.
  f->isOpenedLeftDoor = false;
  f->SetDoorLockProgress(true, 0.6f);
  f->SwitchDoorLock(true, true);
  Seconds(0.5f);
  EXPECT_TRUE(f->isOpenedLeftDoor);
}

TEST_F(Hospital, TheExitButtonOpensBothLocks) {
  auto* f = Make("FindWeird", 3);
  // The entry lock needs time to roll shut first, otherwise a door that had never closed could
  // pass for one the button opened.
  Seconds(2);
  EXPECT_TRUE(Trigger(StoryTriggerType::OnInteract, Unit(*f, "RightExitButton")));
  Seconds(1.6f);
  EXPECT_TRUE(f->isOpenedLeftDoor && f->isOpenedRightDoor);
}

TEST_F(Hospital, TheDisplayCentresItsDigitsOnSharedRenderers) {
  auto* f = Make("FindWeird", 3);
  // Three glyphs, the minus sign, 1 and 8, a third of 0.16 apart. Centred on the screen they sit
  // at -0.053, 0 and +0.053 from its middle, while a single digit sits exactly in the middle.
  f->SetFloorScreenNumber(-18);
  auto& r = Story().elevatorScreenNumber_Renderers;
  ASSERT_GE(r.size(), 3u);
  float cx = f->elevatorScreen->position().x;
  EXPECT_NEAR(r[0]->transform().position().x, cx - 0.16f / 3, 1e-4f);
  EXPECT_NEAR(r[1]->transform().position().x, cx, 1e-4f);
  EXPECT_NEAR(r[2]->transform().position().x, cx + 0.16f / 3, 1e-4f);
  EXPECT_NE(r[0]->sprite.path.find("Minus"), std::string::npos);
  // The renderers belong to the story and are shared by the floors, so a shorter number has to
  // switch off those a longer one used. Without that, the 1 and the 8 would stay beside the 5.
  f->SetFloorScreenNumber(5);
  EXPECT_TRUE(r[0]->gameObject().activeSelf());
  EXPECT_NEAR(r[0]->transform().position().x, cx, 1e-4f);
  EXPECT_FALSE(r[1]->gameObject().activeSelf());
  EXPECT_FALSE(r[2]->gameObject().activeSelf());
}

// ---- the anomaly floor

TEST_F(Hospital, AnomalyDrawNeverGivesAThirdNormalFloorAndUsesEveryCandidateOnce) {
  auto* f = Make<_1_FloorStory_FindWeird_0>("FindWeird", 3);
  size_t n = f->weirdUnits.size();
  ASSERT_GE(n, 6u) << "enough candidates to test attention";
  std::vector<bool> kinds(4);
  // The enum value serves as the index, so the four kinds have to keep the values 0 to 3.
  for (auto& u : f->weirdUnits) kinds[static_cast<size_t>(u->weirdType)] = true;
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), true), 4) << "every kind of anomaly is a candidate";
  int normalsInARow = 0, worst = 0;
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    // The size is taken before the draw: a candidate used before would leave the set unchanged, so
    // growth by exactly one proves that the drawn one was new.
    size_t usedBefore = _1_FloorStory_FindWeird_0::usedWiredIndexs().size();
    f->RandomWeird();
    if (f->isWeird()) {
      normalsInARow = 0;
      EXPECT_EQ(_1_FloorStory_FindWeird_0::usedWiredIndexs().size(), usedBefore + 1) << "a fresh candidate each time";
    } else {
      // The streak is raised before it is compared, so the current normal floor is already
      // counted. Any anomaly resets it to zero.
      worst = std::max(worst, ++normalsInARow);
    }
  }
  EXPECT_LE(worst, 3) << "two from the draw, and one more only when the candidates run out";
  // The statics survive a reload of the chapter.
  std::set<int> used = _1_FloorStory_FindWeird_0::usedWiredIndexs();
  int normal = _1_FloorStory_FindWeird_0::normalCount();
  ASSERT_TRUE(engine.LoadSceneNow("_1"));
  Frames(2);
  EXPECT_EQ(_1_FloorStory_FindWeird_0::usedWiredIndexs(), used);
  EXPECT_EQ(_1_FloorStory_FindWeird_0::normalCount(), normal);
}

TEST_F(Hospital, StandingTwoSecondsInAnAnomalyDispelsIt) {
  auto* f = Make<_1_FloorStory_FindWeird_0>("FindWeird", 3);
  Frames(2);
  // Clears whatever the floor drew, so that the display is the only anomaly and isWeird follows
  // that one unit.
  for (auto& u : f->weirdUnits) u->Restore();
  _1_WeirdUnit_Ctrl* screen = nullptr;
  for (auto& u : f->weirdUnits)
    if (u->weirdType == WeirdType::FloorScreenNumber) screen = u.get();
  ASSERT_NE(screen, nullptr);
  screen->RandomWeird();
  EXPECT_NE(Story().elevatorScreenNumber_Renderers[0]->sprite.path.find("Minus"), std::string::npos);
  // The unit's local x is used as the offset from the floor's origin, which puts the player right
  // in its area.
  Place(screen->transform().localPosition().x, *f);
  // The two waits bracket the limit of two seconds: after 1.8 the anomaly still holds, after 2.2
  // it is gone. The three frames inside Place add 0.06 to both, which keeps them on their sides of
  // the limit. The display then has to show the true 3 again.
  Seconds(1.8f);
  EXPECT_TRUE(f->isWeird());
  Seconds(0.4f);
  EXPECT_FALSE(f->isWeird());
  EXPECT_NE(Story().elevatorScreenNumber_Renderers[0]->sprite.path.find("Digit_3"), std::string::npos);
}

// ---- catches

TEST_F(Hospital, EveryCatchWakesOnTheTopFloorWithTheKeyKept) {
  Actor().ownItems.push_back("CarKey");
  for (const char* row : {"Nurse", "FindWeird"}) {
    auto* f = Make(row, 3);
    ASSERT_NE(f, nullptr);
    // A Ref turns false when its object is destroyed, so the test can ask about the floor without
    // touching the raw pointer, which must not be used after the catch.
    eng::Ref<_1_FloorStory_Base> gone(f);
    Said().clear();
    Story().TeleportPlayerToTopFloor_1();
    Frames(2);
    EXPECT_FALSE(gone) << "the floor of the catch is destroyed";
    Seconds(4.5f);
    EXPECT_TRUE(SaidLast("TwiceWakeUp_0")) << row;
    ReadTalks();
    Frames(5);
    EXPECT_EQ(Story().currentFloor_Ctrl(), Story().defaultFloorStory.get());
    EXPECT_TRUE(Actor().moveLocks.empty());
    EXPECT_NE(std::find(Actor().ownItems.begin(), Actor().ownItems.end(), "CarKey"), Actor().ownItems.end());
  }
}

TEST_F(Hospital, AGoneFloorRunsNothingMore) {
  auto* f = Make("FindWeird", 3);
  Frames(2);
  // A lock in motion and music fading in are both left running when the floor is destroyed, since
  // these are the things that could still act on it afterwards.
  f->SwitchDoorLock(false, true);
  f->PlayBgm("BGM", 0.64f, 1, false);
  eng::Transform* lock = f->rightDoorLock.get();
  // The action's name is derived from the lock's transform, so it has to be taken while the lock
  // still exists. The check after the destruction needs only the string.
  std::string lockName = _1_FloorStory_Base::LockActionName(*lock);
  engine.Destroy(&f->gameObject());
  Frames(3);
  EXPECT_EQ(IEPool_Manager::instance()->iEPool().count(lockName), 0u);
  EXPECT_EQ(Story().registeredFloorCount(), 0);
  Seconds(2);  // nothing touches the freed floor
}

// ---- elevators

TEST_F(Hospital, HeavenElevatorWithoutAdvertIsAnOrdinaryFloor) {
  auto* f = Make<_1_FloorStory_HeavenElevator_0>("HeavenElevator", 3);
  Seconds(2);
  EXPECT_FALSE(f->isLoadedRewardAd);
  Said().clear();
  // The press counts as handled, hence true, although all it brings is a line saying that the
  // button does not work. The exits stay the way out and open as on any other floor.
  EXPECT_TRUE(Trigger(StoryTriggerType::OnInteract, Unit(*f, "ElevatorButton")));
  EXPECT_TRUE(SaidLast("PressNotWork"));
  EXPECT_TRUE(Trigger(StoryTriggerType::OnInteract, Unit(*f, "RightExitButton")));
  Seconds(1.6f);
  EXPECT_TRUE(f->isOpenedRightDoor);
  // News of an advert arriving after the floor is gone is dropped.
  auto late = ads.pending;
  engine.Destroy(&f->gameObject());
  Frames(2);
  if (late) late();
}

TEST_F(Hospital, HeavenElevatorWithAdvertLeadsToTheWhiteSpace) {
  // Set before the floor is made, so that the fake already gives its answer when the floor asks
  // for an advert.
  ads.loads = true;
  auto* f = Make<_1_FloorStory_HeavenElevator_0>("HeavenElevator", 3);
  Seconds(2);
  ASSERT_TRUE(f->isLoadedRewardAd);
  Said().clear();
  // With an advert ready the exit button is refused and points to the elevator, the opposite of
  // the floor without one.
  EXPECT_FALSE(Trigger(StoryTriggerType::OnInteract, Unit(*f, "RightExitButton")));
  EXPECT_TRUE(SaidLast("ElevatorFloor_PressExitButton_0"));
  EXPECT_TRUE(Trigger(StoryTriggerType::OnInteract, Unit(*f, "ElevatorButton")));
  // The elevator door needs a moment after the call: at 0.3 seconds walking in is refused with one
  // line, and at 0.8 seconds in all it lets the player through to the height of the target point.
  Seconds(0.3f);
  Said().clear();
  Trigger(StoryTriggerType::OnInto, Unit(*f, "ElevatorDoor"));
  EXPECT_EQ(std::count(Said().begin(), Said().end(), "ElevatorNotOpen"), 1) << "said once";
  Seconds(0.5f);
  Trigger(StoryTriggerType::OnInto, Unit(*f, "ElevatorDoor"));
  EXPECT_NEAR(Actor().transform().position().y, f->targetPoint->position().y, 0.1f);
  Trigger(StoryTriggerType::OnInteract, Unit(*f, "ExitButton"));
  Seconds(1.6f);
  EXPECT_TRUE(f->isOpenedDoor);
  Trigger(StoryTriggerType::OnInto, Unit(*f, "Stairs_Door"));
  Seconds(2.5f);
  ASSERT_NE(Story().currentFloor_Ctrl(), nullptr);
  // The way through the white space counts as one floor down, from 3 to 2.
  EXPECT_EQ(Story().currentFloor_Ctrl()->floorIndex, 2);
}

TEST_F(Hospital, OnTheDesktopTheSimulatedAdServiceGivesTheHeavenElevatorItsAdvert) {
  SetHospitalAds(nullptr);  // the game's own service, as a desktop run has it
  InstallSimulatedServices(SimulatedServiceSettings{});
  ASSERT_NE(AdManager::instance(), nullptr);
  // A floor built while the manager's own first fetch is under way, then one built once it holds an advert.
  Seconds(0.3f);
  // The first floor may have to wait for the fetch and gets two seconds. The second gets a tenth
  // of a second, five frames, because the manager should already hold an advert; a floor that
  // started a new fetch instead of using it would be likely to miss that.
  for (float within : {2.0f, 0.1f}) {
    auto* f = Make<_1_FloorStory_HeavenElevator_0>("HeavenElevator", 3);
    ASSERT_TRUE(Until([&] { return f->isLoadedRewardAd; }, within)) << "an advert loads by default";
    Said().clear();
    EXPECT_FALSE(Trigger(StoryTriggerType::OnInteract, Unit(*f, "RightExitButton")));
    EXPECT_TRUE(SaidLast("ElevatorFloor_PressExitButton_0")) << "with an advert ready the elevator is the way on";
  }
}

TEST_F(Hospital, FallingElevatorOpensTheExitsOnlyOnceCalledAndFallsToTheTop) {
  auto* f = Make<_1_FloorStory_WeirdElevator_0>("WeirdElevator", 3);
  Seconds(2);
  Said().clear();
  // The refused press is not lost: the floor remembers that the exit was tried, and calling the
  // elevator afterwards opens both locks. The order of the two presses is therefore part of the
  // test.
  EXPECT_FALSE(Trigger(StoryTriggerType::OnInteract, Unit(*f, "RightExitButton")));
  EXPECT_TRUE(SaidLast("ElevatorFloor_PressExitButton_0"));
  Trigger(StoryTriggerType::OnInteract, Unit(*f, "ElevatorButton"));
  Seconds(1.6f);
  EXPECT_TRUE(f->isOpenedLeftDoor && f->isOpenedRightDoor) << "calling the elevator after the exit opens both ways";
  Trigger(StoryTriggerType::OnInto, Unit(*f, "ElevatorDoor"));
  EXPECT_TRUE(f->isFalling());
  Seconds(1.6f);
  EXPECT_TRUE(SaidLast("ElevatorFalling"));
  ReadTalks();
  Seconds(10);  // the fall, the ground rushing up, and the wake-up
  EXPECT_TRUE(SaidLast("TwiceWakeUp_0"));
  EXPECT_EQ(Story().currentFloor_Ctrl(), Story().defaultFloorStory.get());
}

// ---- the shower floor

TEST_F(Hospital, TheShowerFloorNeedsTheOldManOutBeforeTheStairsCount) {
  auto* f = Make<_1_FloorStory_ShowerOldMan_0>("Shower", 3);
  Seconds(2);
  // Only the flags are set, which is enough for the door to let the player go. On floor 3 the
  // right door is the one ahead and would lead down to 2 on a normal floor; here it leads up to 4
  // until the old man is out.
  f->isOpenedLeftDoor = f->isOpenedRightDoor = true;
  Story().UnitTriggerEvent(StoryTriggerType::OnInto, nullptr, Unit(*f, "RightStairs_Door"));
  Seconds(2.5f);
  ASSERT_NE(Story().currentFloor_Ctrl(), nullptr);
  EXPECT_EQ(Story().currentFloor_Ctrl()->floorIndex, 4) << "the far door before he is out: one floor up, once";

  f = Make<_1_FloorStory_ShowerOldMan_0>("Shower", 3);
  Seconds(2);
  auto* light = static_cast<InteractorUnit_Ctrl*>(Unit(*f, "closetoolRoom_0"));
  // The light has to be switched on three times before he comes out, and 4.5 seconds are left
  // after each for what it sets off. After that the same right door leads down to 2.
  for (int i = 0; i < 3; ++i) {
    light->SwitchState(true, false, &Actor());
    Seconds(4.5f);
  }
  EXPECT_TRUE(f->storyEventList.count("OldManOut"));
  Leave(*f, "RightStairs_Door");
  EXPECT_EQ(Story().currentFloor_Ctrl()->floorIndex, 2);
}

// ---- the ground floor

TEST_F(Hospital, OnlyAnItemInUseIsRefusedAndTheCarKeyWorksOnlyInTheCar) {
  Unit_Base* car = engine.Find("Ground_F1/Car")->GetComponent<Unit_Base>();
  Said().clear();
  // Picking up passes through the same operation as using, with no target, and must not reach the
  // answer meant for an item that does not work.
  EXPECT_TRUE(Story().UnitTriggerEvent(StoryTriggerType::OnPickUp, &Actor(), nullptr, "CarKey"));
  EXPECT_TRUE(Said().empty()) << "picking the key up says nothing";
  EXPECT_FALSE(Story().UnitTriggerEvent(StoryTriggerType::OnUse, &Actor(), car, "NoteBook"));
  EXPECT_TRUE(SaidLast("Unwork"));
  EXPECT_FALSE(Story().UnitTriggerEvent(StoryTriggerType::OnUse, &Actor(), car, "CarKey"));
  EXPECT_TRUE(SaidLast("CarUnLock_OutSide"));
  // Getting in is what changes the answer: the same key on the same car is refused from outside
  // and unlocks it once the player is the one seated.
  static_cast<EntranceUnit_Ctrl*>(car)->OnInto(&Actor());
  EXPECT_TRUE(Story().UnitTriggerEvent(StoryTriggerType::OnUse, &Actor(), car, "CarKey"));
  EXPECT_TRUE(Story().storyEventList.count("CarUnLock"));
}

// Seated, the player is seen only as the driver behind the window: getting in, getting out before the key,
// and from the key to the end of the drive.
TEST_F(Hospital, InTheCarThePlayerIsSeenOnlyAsTheDriver) {
  // The opening walk holds the player with locks of its own, which would spoil the later check
  // that leaving the car sets him free.
  Settle();
  auto* car = static_cast<EntranceUnit_Ctrl*>(engine.Find("Ground_F1/Car")->GetComponent<Unit_Base>());
  eng::SceneObject* driver = engine.Find("Ground_F1/Car/Visual/Driver");
  ASSERT_TRUE(car && driver && Actor().animatorRoot);
  eng::SceneObject& body = Actor().animatorRoot->gameObject();
  // Activity in the hierarchy also counts the parents, so the body is reported hidden whether it
  // or something above it is switched off.
  auto seen = [&] { return body.activeInHierarchy(); };
  EXPECT_TRUE(seen());
  EXPECT_FALSE(driver->activeInHierarchy()) << "an empty car has no driver";

  Actor().transform().SetPosition({-17.6f, 0.05f, 0});
  Frames(3);
  // The same call gets in and out: it seats the player in an empty car and, called again by the
  // one seated, lets him out.
  car->OnInto(&Actor());
  ASSERT_EQ(car->occupyBiology_Ctrl.get(), &Actor());
  EXPECT_FALSE(seen()) << "the body stands over the roof";
  EXPECT_TRUE(driver->activeInHierarchy());
  // The key legend offers the way out, not "enter".
  auto panels = engine.FindObjectsOfType<UI_Panel_Handles>();
  ASSERT_FALSE(panels.empty());
  const std::string leave = LocalizationManager::Text("handleLeave", "");
  // An empty text would be found in any string, so without this check a missing translation would
  // let the hint test below pass without proving anything.
  ASSERT_FALSE(leave.empty());
  Frames(1);
  EXPECT_NE(panels.front()->HintText(false).find(leave), std::string::npos) << panels.front()->HintText(false);
  car->OnInto(&Actor());  // out again, before the key
  ASSERT_EQ(Actor().occupyEntrance_Ctrl.get(), nullptr);
  EXPECT_TRUE(seen());
  Frames(1);
  EXPECT_EQ(panels.front()->HintText(false).find(leave), std::string::npos) << panels.front()->HintText(false);
  EXPECT_FALSE(driver->activeInHierarchy());
  EXPECT_TRUE(Actor().moveLocks.empty()) << "free to walk off";

  car->OnInto(&Actor());
  Actor().ownItems.push_back("CarKey");
  ASSERT_TRUE(Story().UnitTriggerEvent(StoryTriggerType::OnUse, &Actor(), car, "CarKey"));
  Seconds(1);
  ReadTalks();
  const float parked = car->transform().position().x;
  car->Interact();  // away
  // Both flags can only go from true to false, so one bad moment during the drive is kept until
  // the end, even if the last moment looks right again.
  bool hiddenAllTheWay = true, drivenAllTheWay = true;
  bool exited = Until(
      [&] {
        hiddenAllTheWay = hiddenAllTheWay && !seen();
        drivenAllTheWay = drivenAllTheWay && driver->activeInHierarchy();
        return Story().isExited();
      },
      4);
  ASSERT_TRUE(exited);
  EXPECT_GT(car->transform().position().x, parked + 0.5f) << "the car drove off";
  EXPECT_TRUE(hiddenAllTheWay) << "the body showed during the drive";
  EXPECT_TRUE(drivenAllTheWay) << "the driver left the window during the drive";
}

// A player with the key who sits in the car when the body reaches him: out of the car first, then the catch.
TEST_F(Hospital, TheSecurityMansCatchTakesThePlayerOutOfTheCarFirst) {
  Settle();
  auto* car = static_cast<EntranceUnit_Ctrl*>(engine.Find("Ground_F1/Car")->GetComponent<Unit_Base>());
  Unit_Base* hall = engine.Find("Ground_F1/Hospital_F1")->GetComponent<Unit_Base>();
  auto* body = engine.Find("Ground_F1/SecurityManBody")->GetComponent<BiologyUnit_Ctrl>();
  ASSERT_TRUE(car && hall && body);
  // The hall raises him only for a player who has the key, so both the item and the event of
  // picking it up are put in place before the trigger.
  Actor().ownItems.push_back("CarKey");
  Story().storyEventList.insert("PickUp_CarKey");
  car->OnInto(&Actor());
  ASSERT_EQ(Actor().occupyEntrance_Ctrl.get(), car);
  EXPECT_FALSE(Actor().moveLocks.empty()) << "held in the car";
  Story().UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, &Actor(), hall);  // the armed hall raises him
  ASSERT_TRUE(body->isActive);
  // Risen inside, he walks out towards the car; he is put on the last stretch of that way.
  body->transform().SetPosition(Actor().transform().position() + eng::Vec3{1.5f * static_cast<float>(-body->direction()), 0, 0});
  // He is switched off by the catch itself, which makes that the sign to wait for.
  ASSERT_TRUE(Until([&] { return !body->gameObject().activeSelf(); }, 3)) << "he walks into the car and catches the player";
  EXPECT_EQ(Actor().occupyEntrance_Ctrl.get(), nullptr);
  EXPECT_EQ(car->occupyBiology_Ctrl.get(), nullptr) << "the car is empty again";
  ASSERT_TRUE(Actor().animatorRoot);
  EXPECT_EQ(Actor().animatorRoot->parent(), &Actor().transform()) << "the player's body is back with the player";
  EXPECT_TRUE(Actor().animatorRoot->gameObject().activeInHierarchy()) << "and in sight again";
  EXPECT_FALSE(engine.Find("Ground_F1/Car/Visual/Driver")->activeInHierarchy()) << "the car's driver is gone";
  Seconds(4.5f);
  EXPECT_TRUE(SaidLast("FirstWakeUp_0"));
  // Through the four wake-up lines and the walk between them, until the player is free.
  bool free = Until(
      [&] {
        // The pane is asked for only while a talk is open. The player is free when there is
        // neither a talk nor a movement lock, as he is also held on the walk between two lines.
        if (UI_Pane_Talk* pane = UI_Pane_Talk::isTalking() ? UI_Pane_Talk::main() : nullptr) pane->OnInteract();
        return !UI_Pane_Talk::isTalking() && Actor().moveLocks.empty();
      },
      30);
  EXPECT_TRUE(free) << "no entrance lock left: " << ::testing::PrintToString(Actor().moveLocks);
  EXPECT_EQ(Story().currentFloor_Ctrl(), Story().defaultFloorStory.get()) << "woken on the top floor";
  EXPECT_NE(std::find(Actor().ownItems.begin(), Actor().ownItems.end(), "CarKey"), Actor().ownItems.end());
}

TEST_F(Hospital, TheAutomaticDoorClosesOnlyAfterEveryoneLeftAndEndsExactlyShut) {
  Unit_Base* door = engine.Find("Ground_F1/HospitalDoor")->GetComponent<Unit_Base>();
  auto* other = engine.Find("Ground_F1/SecurityManBody")->GetComponent<BiologyUnit_Ctrl>();
  // Two different actors enter, so the door has to keep track of who is inside. One that simply
  // closed on the first exit would already be moving at the check after the player has left.
  Story().UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, &Actor(), door);
  Story().UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, other, door);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Story().hospitalDoor_Progress, 1);
  Story().UnitTriggerEvent(StoryTriggerType::OnTriggerExit, &Actor(), door);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Story().hospitalDoor_Progress, 1) << "one actor is still in the door";
  Story().UnitTriggerEvent(StoryTriggerType::OnTriggerExit, other, door);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Story().hospitalDoor_Progress, 0);
  EXPECT_FALSE(Story().UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, door, door)) << "not an actor";
}

// ---- creatures

TEST_F(Hospital, TheStoneManHearsOnlyWhatMovesWithNoWallBetween) {
  auto* f = Make<_1_FloorStory_StoneMan_0>("StoneMan", 3);
  Seconds(1);
  StoneManBiology_Ctrl* stone = f->currentEnemy_Ctrl();
  ASSERT_NE(stone, nullptr);
  EXPECT_FALSE(f->otherEnemy_Ctrl()->gameObject().activeSelf());
  // He is woken by hand, because the talk that normally does it is not part of this test.
  stone->isActive = true;
  stone->transform().SetPosition(f->transform().position() + eng::Vec3{0, 0.05f, 0});
  Place(6, *f);
  Frames(3);
  EXPECT_EQ(stone->Listen(), nullptr) << "standing still";
  // The player stands on the same spot six units away as in the check before, so the only thing
  // that changes the answer is that he now moves.
  Actor().Move(1, true);
  Frames(2);
  EXPECT_EQ(stone->Listen(), &Actor()) << "walking within ten units";
  Place(-11.5f, *f);  // beyond the wall at the corridor's end the ray stops
  Actor().transform().SetPosition(f->transform().position() + eng::Vec3{-12.8f, 0.05f, 0});
  Actor().Move(-1, true);
  Frames(2);
  EXPECT_EQ(stone->Listen(), nullptr);
}

TEST_F(Hospital, TheSmallDogsQuickTimeEvent) {
  struct Case {
    const char* name;
    std::function<void(UI_Panel_QTE&)> answer;
    bool caught;
  };
  const Case cases[] = {
      {"success", [](UI_Panel_QTE& q) { for (char c : q.target) q.Write(std::string(1, c)); }, false},
      {"wrong key", [](UI_Panel_QTE& q) { q.Write(q.target[0] == 'w' ? "a" : "w"); }, true},
      {"time out", [](UI_Panel_QTE&) {}, true},
  };
  for (const Case& c : cases) {
    auto* f = Make("SmallDog", 3);
    Seconds(2);  // the dog comes after 1.5 s
    SmallDogBiology_Ctrl* dog = f->gameObject().GetComponentInChildren<SmallDogBiology_Ctrl>();
    ASSERT_NE(dog, nullptr) << c.name;
    // The dog is destroyed in all three cases, so the check afterwards goes through a Ref and not
    // through the raw pointer.
    eng::Ref<SmallDogBiology_Ctrl> alive(dog);
    Said().clear();
    dog->OnUnitTriggerEnter(&Actor());
    UI_Panel_QTE* qte = UI_Panel_QTE::main();
    ASSERT_NE(qte, nullptr);
    ASSERT_TRUE(dog->isExecuting()) << c.name;
    EXPECT_FALSE(Actor().isActive);
    c.answer(*qte);
    // The unanswered event has to run out by itself and gets seven seconds; both kinds of answer
    // end it at once and need only 1.5.
    Seconds(c.caught && std::string(c.name) == "time out" ? 7 : 1.5f);
    EXPECT_FALSE(alive) << c.name << ": the dog goes either way";
    EXPECT_TRUE(Actor().isActive) << c.name << ": the victim has its body back";
    Seconds(4);
    EXPECT_EQ(SaidLast("TwiceWakeUp_0"), c.caught) << c.name;
    ReadTalks();
    Frames(5);
  }
}

// ---- the figures

TEST_F(Hospital, TheNurseReturnsUnderTheRedLightNearestThePlayerUntilAnExitIsPressed) {
  auto* f = Make<_1_FloorStory_NurseScene_0>("Nurse", 3);
  Seconds(1);
  ASSERT_EQ(f->redLights.size(), 3u);
  BiologyUnit_Ctrl* nurse = f->nurse_Ctrl.get();
  ASSERT_NE(nurse, nullptr);
  // Called before the lights have failed, this has to do nothing. The same call after ChangeVibe
  // brings her out, which shows that the order is kept by the floor and not by its callers.
  f->Story_0(1);
  EXPECT_FALSE(f->isActiveNurse) << "nothing before the lights have failed";
  f->ChangeVibe();
  Seconds(1);
  for (auto& [light, start] : f->lights) EXPECT_FLOAT_EQ(light->intensity, 0.16f);
  f->Story_0(1);
  EXPECT_TRUE(nurse->gameObject().activeSelf());
  // The argument was 1, so the middle red light burns and the other two are not involved.
  EXPECT_FLOAT_EQ(f->redLights[1]->intensity, 0.64f);
  f->HideNurse();  // as when her run ends
  EXPECT_FALSE(nurse->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(f->redLights[1]->intensity, 0);
  // Red lights at -10, 0 and 10 with the player half way between the first two: the lower index wins.
  for (int i = 0; i < 3; ++i)
    f->redLights[static_cast<size_t>(i)]->transform().SetPosition(f->transform().position() + eng::Vec3{-10.0f + 10.0f * i, 1.5f, 0});
  // At -5 the player is five units from both the light at -10 and the one at 0, a true tie that
  // only the order of the indexes can settle.
  Place(-5, *f);
  // She returns by herself after the interval, and half a second is added so that the exact frame
  // does not matter.
  ASSERT_TRUE(Until([&] { return nurse->gameObject().activeSelf(); }, f->intervalTime + 0.5f));
  EXPECT_EQ(f->currentIndex, 0);
  EXPECT_TRUE(Trigger(StoryTriggerType::OnInteract, Unit(*f, "RightExitButton")));
  EXPECT_FALSE(nurse->gameObject().activeSelf()) << "the exit button hides her at once";
  // Six more seconds without her show that the button ended her returns and did not just hide her
  // until the next interval.
  Seconds(6);
  EXPECT_FALSE(nurse->gameObject().activeSelf()) << "and for good";
  EXPECT_EQ(Story().currentFloor_Ctrl(), f);
}

TEST_F(Hospital, TheShyManJumpsOnlyWithinTheAreaThePlayerIsIn) {
  auto* f = Make<_1_FloorStory_ShyMan_0>("ShyMan", 3);
  Seconds(1);
  ASSERT_FALSE(f->sceneDatas.empty());
  eng::Transform* shy = f->monster_Transform.get();
  ASSERT_NE(shy, nullptr);
  EXPECT_FALSE(shy->gameObject().activeSelf());
  const SceneData& area = f->sceneDatas[static_cast<size_t>(f->sceneIndex)];
  // Sorted here, because the area's left and right points need not lie in that order in world x.
  float left = std::min(area.leftPos().x, area.rightPos().x), right = std::max(area.leftPos().x, area.rightPos().x);
  // At the area's right end facing right, "beside the player" would be outside it.
  Place(right - f->transform().position().x - 0.3f, *f);
  Actor().SetDirection(1);
  f->TriggerStory_0();
  EXPECT_TRUE(shy->gameObject().activeSelf());
  float last = shy->position().x;
  int jumps = 0;
  for (float t = 0; t < 20; t += kDt) {
    engine.Frame(kDt);
    float x = shy->position().x;
    // Exact comparison is enough, since he stays on the same spot between jumps and any change of
    // x is a jump.
    if (x != last) {
      ++jumps;
      EXPECT_GE(x, left - 1e-3f);
      EXPECT_LE(x, right + 1e-3f);
      last = x;
      continue;  // the head turns on the frame after a jump
    }
    if (eng::Transform* head = f->monsterHead_Transform.get()) {
      // The head's scale has to make up for the body's own flip. With the player to the right and
      // a body scale of -1, the head needs -1 as well, so that the two cancel out and it faces
      // right.
      float toPlayer = Actor().transform().position().x > head->position().x ? 1.0f : -1.0f;
      ASSERT_FLOAT_EQ(head->localScale().x, toPlayer * shy->localScale().x) << "his head follows the player";
    }
  }
  // With at most three seconds between jumps, twenty seconds hold at least six, so five leaves
  // room for one to fall on the border.
  EXPECT_GE(jumps, 5) << "he keeps moving, every half second to three seconds";
}

// ---- the stone man floor

TEST_F(Hospital, TheStoneManFloorMeetsTheUnarmedDoctorFirstAndTheArmedOneOnEveryLaterPass) {
  Settle();
  Unit_Base* view = CameraView();
  ASSERT_NE(view, nullptr);
  struct Case {
    int passes;
    bool armed;
    const char* talk;
  };
  const Case cases[] = {{0, false, "BlindDoctorTalk_0"}, {1, true, "BlindDoctorTalk_1"}, {2, true, "BlindDoctorTalk_1"}};
  for (const Case& c : cases) {
    // The count of passes is a static returned by reference, so a later pass is set up by writing
    // to it and not by playing the floor through. It must be written before the floor is made,
    // which picks its stone man from it.
    _1_FloorStory_StoneMan_0::gameTimes() = c.passes;
    auto* f = Make<_1_FloorStory_StoneMan_0>("StoneMan", 3);
    ASSERT_NE(f, nullptr);
    Frames(2);
    StoneManBiology_Ctrl* stone = f->currentEnemy_Ctrl();
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->haveWeapon, c.armed) << c.passes;
    EXPECT_TRUE(stone->gameObject().activeSelf());
    EXPECT_FALSE(f->otherEnemy_Ctrl()->gameObject().activeSelf()) << c.passes << ": only one stone man";
    EXPECT_NEAR(stone->transform().position().x, f->right_Point->position().x, 1e-3f) << "he starts at the far side";
    Said().clear();
    // It is the camera's view that meets the stone man, not the player, so the talk starts as soon
    // as he comes into sight.
    Story().UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, view, stone);
    EXPECT_FALSE(Actor().moveLocks.empty()) << "the player stands still for the talk";
    Seconds(1);
    EXPECT_TRUE(SaidLast(c.talk)) << c.passes;
    ReadTalks();
    // State 1 is the chase: the talk is over, he is active and the player can move again. Going
    // down by the door behind then adds one to the passes.
    EXPECT_EQ(f->state, 1);
    EXPECT_TRUE(stone->isActive);
    EXPECT_TRUE(Actor().moveLocks.empty());
    Leave(*f, "LeftStairs_Door");  // the way back: the floor always holds an anomaly
    ASSERT_NE(Story().currentFloor_Ctrl(), nullptr);
    EXPECT_EQ(Story().currentFloor_Ctrl()->floorIndex, 2);
    EXPECT_EQ(_1_FloorStory_StoneMan_0::gameTimes(), c.passes + 1);
  }
  // Put back to zero, because the static would otherwise carry the last count into whichever test
  // comes next.
  _1_FloorStory_StoneMan_0::gameTimes() = 0;
}

TEST_F(Hospital, ARungBellDrawsTheStoneManAndAWaveStunsHimForTwoSeconds) {
  Settle();
  _1_FloorStory_StoneMan_0::gameTimes() = 0;
  Unit_Base* view = CameraView();
  ASSERT_NE(view, nullptr);
  auto* f = Make<_1_FloorStory_StoneMan_0>("StoneMan", 3);
  Frames(2);
  StoneManBiology_Ctrl* stone = f->currentEnemy_Ctrl();
  Story().UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, view, stone);
  Seconds(1);
  ReadTalks();
  ASSERT_EQ(f->state, 1);
  Place(-4, *f);
  eng::SceneObject& bell = f->bellLine_Ctrl->gameObject();
  ASSERT_TRUE(Until([&] { return bell.activeSelf(); }, 1.5f)) << "a bell drops about a second after the talk";
  float px = Actor().transform().position().x;
  // The bell drops within one unit of the player on either side, and the extra 0.01 allows for
  // rounding.
  EXPECT_NEAR(bell.transform().position().x, px, 1.01f);
  EXPECT_NEAR(bell.transform().localPosition().y, 2.8f, 1e-3f);

  Unit_Base* ringer = Unit(*f, "BellLine/Bell");
  ASSERT_NE(ringer, nullptr);
  // The stone man stands by the bell so its waves reach him.
  stone->transform().SetPosition(bell.transform().position() + eng::Vec3{0.5f, 0, 0});
  // Keeps the x beside the bell but takes the player's height, since the line above also lifted
  // him to the height of the hanging bell.
  stone->transform().SetPosition({stone->transform().position().x, Actor().transform().position().y, 0});
  Story().UnitTriggerEvent(StoryTriggerType::OnInteract, &Actor(), ringer);
  EXPECT_TRUE(f->isBellRing);
  EXPECT_EQ(stone->target_Ctrl.get(), ringer) << "he goes for the bell";
  EXPECT_EQ(stone->ai_Ctrl->currentStateName(), "Hunt");
  Said().clear();
  Story().UnitTriggerEvent(StoryTriggerType::OnInteract, &Actor(), ringer);  // rung once only
  ASSERT_TRUE(Until([&] { return !stone->isActive; }, 1)) << "a wave from the bell reaches him";
  EXPECT_LE(f->bellActiveTime, 2.0f) << "a wave that hits him shortens the bell's time";
  // Stunned for two seconds after the last wave that touched him; the bell keeps ringing for a while.
  ASSERT_TRUE(Until([&] { return !bell.activeSelf(); }, 4)) << "the bell rises away";
  // The stun lasts two seconds from the last wave that touched him, and no wave can come once the
  // bell is gone, so 2.2 seconds are sure to cover it.
  ASSERT_TRUE(Until([&] { return stone->isActive; }, 2.2f));
  EXPECT_EQ(stone->target_Ctrl.get(), &Actor()) << "with the bell gone he hunts the player again";
}

TEST_F(Hospital, TheBuzzerFromTheBagSendsWavesThatStunTheStoneMan) {
  Settle();
  _1_FloorStory_StoneMan_0::gameTimes() = 0;
  auto* f = Make<_1_FloorStory_StoneMan_0>("StoneMan", 3);
  Frames(2);
  StoneManBiology_Ctrl* stone = f->currentEnemy_Ctrl();
  stone->isActive = true;
  Place(2, *f);
  stone->transform().SetPosition(Actor().transform().position() + eng::Vec3{1.2f, 0, 0});
  Actor().ownItems.push_back("Buzzer");
  Said().clear();
  Player_Ctrl::instance()->UseItem("Buzzer");  // what the bag's "use" does
  EXPECT_FALSE(std::count(Said().begin(), Said().end(), "Unwork")) << "the buzzer works anywhere";
  EXPECT_EQ(stone->target_Ctrl.get(), &Actor()) << "he goes for whoever sounded it";
  ASSERT_TRUE(Until([&] { return !stone->isActive; }, 0.6f)) << "its waves reach him";
  // At 1.9 seconds he is still stunned, and he wakes within the next 0.6. The upper end is loose
  // because each further wave that touches him starts the two seconds again.
  Seconds(1.9f);
  EXPECT_FALSE(stone->isActive);
  ASSERT_TRUE(Until([&] { return stone->isActive; }, 0.6f)) << "two seconds later he hears again";
}

// ---- the even halves

// The two draws that must come up either way equally often, over many seeded draws.
TEST_F(Hospital, TheShyMansJumpAndTheBuzzersHidingPlaceComeUpEitherWayHalfTheTime) {
  struct Case {
    const char* name;
    int draws;
    std::function<void()> setUp;
    // The draws report failure as -1 because the fatal assertions of the test library work only in
    // functions that return nothing. The loop below turns that value into one.
    std::function<int()> draw;  // 1 or 0 for the two sides, -1 when the draw did not happen
  };
  _1_FloorStory_ShyMan_0* shy = nullptr;
  float besideX = 0;
  auto buzzerDraw = [&]() -> int {
    // The player's items are emptied before each floor is made, so that a buzzer he already
    // carries cannot influence where the floor hides it.
    Actor().ownItems.clear();
    auto* f = Make<_1_FloorStory_StoneMan_0>("StoneMan", 3);
    if (!f || !f->roomCase_Ctrl || !f->closetoolDoor_Ctrl) return -1;
    const auto& items = f->roomCase_Ctrl->ownItems;
    // The cabinet counts only if it would really drop the item and holds exactly one buzzer; an
    // entry in its list alone is not enough.
    bool inCabinet = f->roomCase_Ctrl->interactType == InteractType::DropItem &&
                     std::count(items.begin(), items.end(), "Buzzer") == 1;
    auto kept = Story().keepItems.find("Buzzer");
    const eng::SceneObject* buzzer = kept != Story().keepItems.end() && kept->second ? &kept->second->gameObject() : nullptr;
    const auto& shown = f->closetoolDoor_Ctrl->activeChilds;
    // For the closet the story's own kept object has to be among those the door shows, compared by
    // identity, so another buzzer would not count.
    bool inCloset = buzzer && std::any_of(shown.begin(), shown.end(), [&](const auto& o) { return o.get() == buzzer; });
    // Removed at the end of each draw, or several hundred floors would pile up in the scene.
    engine.Destroy(&f->gameObject());
    Frames(1);
    // Exactly one of the two places has to hold it. Both or neither makes the flags equal and
    // gives -1, so a buzzer that is doubled or lost fails the test instead of shifting the share.
    return inCabinet == inCloset ? -1 : inCabinet;
  };
  const Case cases[] = {
      {"shy man: beside the player or anywhere in the area", 2000,
       [&] {
         shy = Make<_1_FloorStory_ShyMan_0>("ShyMan", 3);
         ASSERT_NE(shy, nullptr);
         Seconds(1);
         const SceneData& area = shy->sceneDatas[static_cast<size_t>(shy->sceneIndex)];
         // The middle of the area leaves room for the spot one unit to his right, so the jump
         // beside him is not cut off by the border and besideX can be compared exactly.
         Place((area.leftPos().x + area.rightPos().x) / 2 - shy->transform().position().x, *shy);
         Actor().SetDirection(1);
         shy->TriggerStory_0();
         besideX = Actor().transform().position().x + 1;
       },
       [&]() -> int {
         // Running out his timer makes the next frame a jump, so 2000 draws take 2000 frames and
         // not the half second to three seconds each would normally wait.
         shy->time = 0;
         engine.Frame(kDt);
         // Beside him is one exact spot; a landing anywhere in the area almost never hits it.
         return std::abs(shy->monster_Transform->position().x - besideX) < 1e-4f;
       }},
      {"buzzer: in the cabinet or behind the closet door", 400,
       [&] { ASSERT_TRUE(Story().keepItems.count("Buzzer")) << "the floor hides the story's own buzzer"; }, buzzerDraw},
  };
  for (const Case& c : cases) {
    c.setUp();
    // A fatal assertion inside the set-up only leaves that lambda, so the test has to stop here
    // itself before it draws with a floor that was never made.
    if (HasFatalFailure()) return;
    int one = 0, counted = 0;
    for (int i = 0; i < c.draws; ++i) {
      int side = c.draw();
      ASSERT_GE(side, 0) << c.name << ": draw " << i << " came up neither way";
      one += side;
      ++counted;
    }
    // The tolerance follows the number of draws: the standard deviation is about 0.011 for 2000
    // and 0.025 for 400, so 0.04 and 0.08 both allow a little over three of them.
    EXPECT_NEAR(one / double(counted), 0.5, c.draws >= 1000 ? 0.04 : 0.08) << c.name;
  }
}

}  // namespace
