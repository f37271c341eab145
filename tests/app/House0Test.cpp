// Chapter 0 in its real scene, headless, driven by keys: the clock, day and night, the safe's keypad, the
// item rules and the house monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/chapters/house/UI_Story_0_SafeBox_Popup.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {

// Times are minutes since midnight and hands are degrees, negative for clockwise. The hour hand
// moves in whole hours and neither hand's input wraps at a day: 810 is 13:30, so 13 × -30 = -390
// and 30 × -6 = -180; 2250 is 37:30, so 37 × -30 = -1110.
TEST(HouseClock, HandsFollowTheTime) {
  struct Case {
    float time, hour, minute;
  } cases[] = {{810, -390, -180}, {1320, -660, 0}, {2250, -1110, -180}, {0, 0, 0}, {59, 0, -354}};
  for (const Case& c : cases) {
    auto [h, m] = Story_0_Manager::GetTimeHand(c.time);
    EXPECT_FLOAT_EQ(h, c.hour) << c.time;
    EXPECT_FLOAT_EQ(m, c.minute) << c.time;
  }
  // 13 × 60 + 30 = 810, the same daytime value that the scene's clock settles on.
  EXPECT_FLOAT_EQ(Story_0_Manager::GetTime(13, 30), 810);
}

// Loads the real scene afresh for each test and keeps pointers into it, so they are good only
// while that scene stays loaded.
class House0 : public playtest::PlayTest {
 protected:
  House0() : PlayTest(3) {}
  void SetUp() override {
    // An ASSERT inside a helper returns from the helper alone; this wrapper makes its failure stop
    // the set-up too.
    ASSERT_NO_FATAL_FAILURE(AttachGame());
    ASSERT_TRUE(engine.LoadSceneNow("_0"));
    story = Story_0_Manager::main();
    ASSERT_NE(story, nullptr);
    player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    Frames(5);
  }
  // This name hides every Tap of the base class, so a test that wants another form must qualify it
  // with PlayTest::.
  void Tap(eng::Key key) { PlayTest::Tap(key, 1); }
  // Gives up after 60 taps so that a stuck dialogue cannot hang the run. It returns quietly in
  // that case, and the caller's next check has to notice.
  void ReadDialogue() {
    for (int i = 0; i < 60 && UI_Pane_Talk::isTalking(); ++i) {
      Tap(eng::Key::Space);
      Frames(20);
    }
  }
  // Past the wake-up: the dialogue read and every action free.
  void WakeUp() {
    // The dialogue comes up some frames after loading; reading at once would find nothing to read
    // and return with the player still locked.
    for (int i = 0; i < 400 && !UI_Pane_Talk::isTalking(); ++i) Frames(1);
    ReadDialogue();
    Seconds(0.7f);
  }
  void TeleportPlayer(float x, float y) {
    player->transform().SetPosition({x, y, 0});
    Frames(10);
  }
  // Success comes first in the argument list, failure second. Both callbacks hold references to
  // the caller's counters, which must outlive the popup and add up over repeated openings. A popup
  // that fails to open comes back as null for the caller to assert on.
  UI_Story_0_SafeBox_Popup* OpenSafe(int& success, int& failure) {
    auto* popup = UI_Manager::instance()->OpenPopup<UI_Story_0_SafeBox_Popup>("SafeBox");
    if (popup) popup->Init(Objects{std::function<void()>([&] { ++success; }), std::function<void()>([&] { ++failure; })});
    Frames(1);
    return popup;
  }

  Story_0_Manager* story = nullptr;
  BiologyUnit_Ctrl* player = nullptr;
};

TEST_F(House0, WakingKeepsEveryActionLockedUntilHalfASecondAfterTheDialogue) {
  EXPECT_FALSE(player->canMove());
  EXPECT_FALSE(story->isDayOrNight);
  EXPECT_FLOAT_EQ(story->currentTime, 1320);
  for (int i = 0; i < 400 && !UI_Pane_Talk::isTalking(); ++i) Frames(1);
  ASSERT_TRUE(UI_Pane_Talk::isTalking());
  ReadDialogue();
  // ReadDialogue steps 20 more frames after its last tap, so the lock has to outlast those as
  // well.
  EXPECT_TRUE(player->moveLocks.count("Story"));
  Seconds(0.6f);
  EXPECT_TRUE(player->canMove());
}

TEST_F(House0, NightToDayRunsTheClockThroughMidnightAndCountsOneDay) {
  // The run aims at 2250, which is 1440 + 810: half past one on the next day. Counting past 1440
  // keeps the clock moving forward from 1320, and at the end it drops back to 810.
  story->SetDayOrNightPerformance(true, 0.64f);
  Seconds(0.3f);
  // Checked midway, at 0.3 of 0.64 seconds, where a jump straight to the end value or an early
  // wrap would show.
  EXPECT_GT(story->currentTime, 1320);
  EXPECT_LT(story->currentTime, 2250);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(story->currentTime, 810);
  EXPECT_EQ(story->dayCount, 1);
  EXPECT_TRUE(engine.Find("F1/broken_House_F1_ToF2")->activeSelf());
  EXPECT_FALSE(engine.Find("F1/default_House_F1_ToF2")->activeSelf());
  // The tap still runs: by day the broken shower room is the wet one.
  EXPECT_TRUE(engine.Find("BrokenShower/Wet")->activeSelf());
  story->SetDayOrNightPerformance(false, 0.64f);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(story->currentTime, 1320);
  // From 810 to 1320 stays within one day, so only the change from night to day adds to the count.
  EXPECT_EQ(story->dayCount, 1);
  // With the tap off the next day is dry; the change to night leaves both as they are.
  story->waterTap->SetActive(false);
  // Wet or dry is decided on the change to day, so turning the tap off shows no effect until the
  // next SetDayOrNight(true).
  story->SetDayOrNight(false);
  EXPECT_TRUE(engine.Find("BrokenShower/Wet")->activeSelf());
  story->SetDayOrNight(true);
  EXPECT_FALSE(engine.Find("BrokenShower/Wet")->activeSelf());
  EXPECT_TRUE(engine.Find("BrokenShower/Dry")->activeSelf());
}

TEST_F(House0, SafeOpensOnlyWithTheNotesCodeAndKeysDuringTheResultAreIgnored) {
  WakeUp();
  int success = 0, failure = 0;
  UI_Story_0_SafeBox_Popup* safe = OpenSafe(success, failure);
  ASSERT_NE(safe, nullptr);
  EXPECT_TRUE(player->moveLocks.count("SafeBox"));
  EXPECT_EQ(safe->gridHandle.currentIndex, 5);  // the key nearest the grid point (1, 2)
  // The fourth digit submits the code by itself. The colour changes at once, while the callback
  // and the closing come about a second later.
  for (int d : {1, 2, 3, 4}) safe->SetNumber(d);
  EXPECT_EQ(safe->screen_Image->color, safe->fail_Color);
  Tap(eng::Key::Escape);  // during the result: ignored
  EXPECT_TRUE(safe->gameObject().activeSelf());
  safe->SetNumber(5);  // a fifth digit: ignored
  Seconds(1.1f);
  EXPECT_EQ(failure, 1);
  EXPECT_EQ(success, 0);
  EXPECT_FALSE(safe->gameObject().activeSelf());

  safe = OpenSafe(success, failure);
  // Reopening must start from an empty entry, or the digits left from the failed try would count
  // towards the next code.
  EXPECT_EQ(safe->index, 0);
  Tap(eng::Key::I);  // before four digits: closes without an action
  EXPECT_FALSE(safe->gameObject().activeSelf());
  // Waits longer than a result takes, so a callback wrongly started by the early exit would have
  // arrived; the sum is still the one earlier failure.
  Seconds(1.2f);
  EXPECT_EQ(failure + success, 1);

  safe = OpenSafe(success, failure);
  for (int d : {5, 1, 7, 6}) safe->SetNumber(d);
  EXPECT_EQ(safe->screen_Image->color, safe->success_Color);
  Seconds(1.1f);
  EXPECT_EQ(success, 1);
  // The lock taken on opening must be gone after closing, or the player could not move again.
  EXPECT_FALSE(player->moveLocks.count("SafeBox"));
}

TEST_F(House0, BagItemsWithoutARuleSayUnworkAndStayButHoldingOneDoesNot) {
  WakeUp();
  // Put straight into the bag, which skips the pick-up and any dialogue or flag that goes with it.
  player->ownItems = {"cutter"};
  player->OnUse("cutter", false);  // nothing in reach
  Frames(2);
  ASSERT_TRUE(UI_Pane_Talk::isTalking());
  ReadDialogue();
  // A use that no rule answers must not consume the item.
  EXPECT_EQ(player->ownItems, std::vector<std::string>{"cutter"});
  player->HoldItem("cutter");  // not a use: no answer
  Frames(2);
  EXPECT_FALSE(UI_Pane_Talk::isTalking());
}

// The frame the body shows now, e.g. "P_Walk_3".
std::string FrameOf(eng::SceneObject* body) {
  auto* r = body ? body->GetComponent<eng::SpriteRenderer>() : nullptr;
  // A missing body or renderer gives an empty name, which matches no expected frame, so the test
  // fails on its check and does not crash.
  if (!r) return "";
  const std::string& p = r->sprite.path;
  // The frame name follows the '#' in the sprite path. With no '#', find gives npos, and npos + 1
  // wraps to 0, so the whole path is returned.
  return p.substr(p.find('#') + 1);
}

// Walking right, then left: the body comes round through the turn's frames and walks on; standing it
// breathes through the idle frames. Every walk frame is seen in one stride.
TEST_F(House0, ThePlayerTurnsRoundWhenHeWalksTheOtherWayAndBreathesWhenHeStands) {
  WakeUp();
  eng::SceneObject* body = engine.Find("Player/Body");
  eng::Animator* anim = player->animator();
  ASSERT_TRUE(body && anim);
  std::set<std::string> seen;
  // A queued press stays held until its release is queued, so the player walks through all 60
  // frames below.
  engine.input().QueueKey(eng::Key::D, true);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    seen.insert(FrameOf(body));
  }
  EXPECT_EQ(anim->currentStateName(), "Walk");
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(seen.count("P_Walk_" + std::to_string(i))) << i;
  // Release and opposite press are queued with no frame between them, so the player goes from
  // walking right to walking left without standing still.
  engine.input().QueueKey(eng::Key::D, false);
  engine.input().QueueKey(eng::Key::A, true);
  Frames(2);
  EXPECT_EQ(player->direction(), -1);
  EXPECT_EQ(anim->currentStateName(), "Turn");
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(FrameOf(body).rfind("P_Turn_", 0), 0u) << FrameOf(body);
  Seconds(0.3f);
  EXPECT_EQ(anim->currentStateName(), "Walk");
  engine.input().QueueKey(eng::Key::A, false);
  // Drops the walking frames, so that what is collected next comes from the time after the key is
  // released.
  seen.clear();
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    seen.insert(FrameOf(body));
  }
  EXPECT_EQ(anim->currentStateName(), "Idle");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(seen.count("P_Idle_" + std::to_string(i))) << i;
  // Fails on any warning captured during the test, even if every state and frame above was right.
  for (const auto& l : quiet.lines()) EXPECT_NE(l.level, eng::LogLevel::Warn) << l.text;
}

TEST_F(House0, DarkMonsterNeverHuntsAndALitOneCatchesThePlayerOnceAndSendsHimToBed) {
  WakeUp();
  BiologyUnit_Ctrl* monster = story->houseMonster_Biology_Ctrl.get();
  monster->gameObject().SetActive(true);
  // On the same floor as the player, 3 units to his right and facing him, so only the darkness
  // keeps it from hunting.
  monster->transform().SetPosition({0, 10.02f, 0});
  monster->SetDirection(-1);
  TeleportPlayer(-3, 10.05f);
  Seconds(3);
  EXPECT_NE(story->houseMonster_Ai_Ctrl->currentStateName(), "Hunt");
  EXPECT_TRUE(story->isSeeEnemy);  // seen in the dark all the same
  EXPECT_FALSE(player->moveLocks.count("Execute"));

  auto* light = engine.Find("F2/house_0_F2_Light")->GetComponent<InteractorUnit_Ctrl>();
  // Called directly, with no key press, so the player need not stand within reach of the switch.
  light->OnInteract(player);
  Seconds(0.6f);
  EXPECT_TRUE(story->hasFlag("See_HouseMonster"));
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);  // the monster in sight freezes the sighting's dialogue
  // Dialogue has to go on advancing while the time scale is 0; otherwise the game would stay
  // frozen here.
  ReadDialogue();
  EXPECT_TRUE(story->isEnemyActive);
  for (int i = 0; i < 600 && !player->moveLocks.count("Execute"); ++i) Frames(1);
  // Stops the test if no catch comes within 600 frames, since everything below depends on the
  // execution; the message tells where both stood.
  ASSERT_TRUE(player->moveLocks.count("Execute")) << monster->transform().position().x << " " << story->houseMonster_Ai_Ctrl->currentStateName() << " player " << player->transform().position().x << " talking " << UI_Pane_Talk::isTalking();
  // The execution's own frames: the monster's grip and the player held kicking.
  std::set<std::string> held, grip;
  // Samples every frame for 110 frames, because a single look could miss a pose that shows only
  // briefly.
  for (int i = 0; i < 110; ++i) {
    Frames(1);
    held.insert(FrameOf(&player->animatorRoot->gameObject()));
    grip.insert(FrameOf(&monster->animatorRoot->gameObject()));
  }
  EXPECT_TRUE(held.count("P_Held_0") && held.count("P_Held_1"));
  for (const char* f : {"M_Exec_0", "M_Exec_1", "M_Exec_2", "M_Exec_3"}) EXPECT_TRUE(grip.count(f)) << f;
  // The Execute lock is released when the execution is over, and only then are the bed, the flag
  // and the patrol state settled.
  for (int i = 0; i < 600 && player->moveLocks.count("Execute"); ++i) Frames(1);
  EXPECT_EQ(player->occupyEntrance_Ctrl.get(), story->bed_Entrance_Ctrl.get());
  EXPECT_TRUE(story->hasFlag("Dead_0"));
  EXPECT_EQ(story->houseMonster_Ai_Ctrl->currentStateName(), "Patrol");
  // Hunting has frames of its own, not the walk played faster.
  story->houseMonster_Ai_Ctrl->SetState("Hunt");
  std::set<std::string> hunting;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    hunting.insert(FrameOf(&monster->animatorRoot->gameObject()));
  }
  // One running frame is enough, as the state may change again within the 40 frames.
  EXPECT_TRUE(std::any_of(hunting.begin(), hunting.end(), [](const std::string& f) { return f.rfind("M_Run_", 0) == 0; }))
      << ::testing::PrintToString(hunting);
  for (const auto& l : quiet.lines()) EXPECT_NE(l.level, eng::LogLevel::Warn) << l.text;
}

}  // namespace
