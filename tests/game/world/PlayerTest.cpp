/*
 * Steers an actor through a player controller, partly with queued key events and partly by calling
 * its methods directly, and checks walking, door use, peeping, developer keys and bag pictures.
 * The fixture puts the actor at x = 0 within reach of a door that leads to x = 10, so the actor's
 * or the camera follower's x tells whether it went through. Queued keys take effect only when a
 * frame runs, and each stepped frame lasts 0.02 s, so frame counts stand for hold times.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/core/GameManager.h"
#include "game/world/Player_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

using ::testing::ElementsAre;

namespace {

class PlayerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    story = MakeStory();
    actor = MakeActor("Hero", {0, 0});
    player = Make("Player", {0, 0})->AddComponent<Player_Ctrl>();
    player->targetBiology_Ctrl = actor;
    player->playerCameraFollower = &Make("Follower", {0, 0})->transform();
    door = MakeUnit<EntranceUnit_Ctrl>("Door", {0.2f, 0});
    door->target_Point = &Make("Beyond", {10, 2})->transform();
    // Contact is reported by hand, so the door is in reach without depending on physics to find
    // the overlap.
    actor->OnUnitTriggerEnter(door);
    Step();
    // Drops what the setup itself caused to be logged, since tests compare the exact entries.
    story->log.clear();
  }
  float X() const { return actor->transform().position().x; }
  // Holds the key for frames * 0.02 s; the extra frame at the end is the one in which the release
  // is seen.
  void HoldW(int frames) {
    engine.input().QueueKey(eng::Key::W, true);
    Step(frames);
    engine.input().QueueKey(eng::Key::W, false);
    Step();
  }
  RecordingStory* story = nullptr;
  BiologyUnit_Ctrl* actor = nullptr;
  Player_Ctrl* player = nullptr;
  EntranceUnit_Ctrl* door = nullptr;
};

}  // namespace

TEST_F(PlayerTest, NewestHeldDirectionWinsAndReleaseFallsBack) {
  player->OnPressMove(1);
  Step(5);
  EXPECT_EQ(actor->direction(), 1);
  player->OnPressMove(-1);
  // Measured again after each change of direction, so the comparison covers only the movement that
  // follows it.
  float x = X();
  Step(5);
  EXPECT_LT(X(), x);
  player->OnUpMove(-1);
  x = X();
  Step(5);
  EXPECT_GT(X(), x) << "back to the right without a new press";
  // Direction 1 has been held since the first press, so this is a duplicate. The list keeps a
  // single entry, which is why one release below is enough to stop the actor.
  player->OnPressMove(1);
  EXPECT_THAT(player->moveControlList, ElementsAre(1)) << "a second press of the same direction changes nothing";
  player->OnUpMove(1);
  EXPECT_FALSE(actor->isMove());
}

TEST_F(PlayerTest, MoveBreakActionSwallowsPressesUnlessItLetsOneThrough) {
  int calls = 0;
  player->moveStartBreakAction = [&](int) { ++calls; };
  player->OnPressMove(1);
  EXPECT_TRUE(player->moveControlList.empty());
  // The flag is raised from inside the callback, while the press is being handled, and lets
  // through that press alone. The callback runs for both presses, swallowed or not, hence two
  // calls.
  player->moveStartBreakAction = [&](int) {
    ++calls;
    player->isDontBreakMove = true;
  };
  player->OnPressMove(1);
  EXPECT_THAT(player->moveControlList, ElementsAre(1));
  EXPECT_FALSE(player->isDontBreakMove) << "cleared again after the press";
  EXPECT_EQ(calls, 2);
}

TEST_F(PlayerTest, KeyboardWalksWithAAndD) {
  float x = X();
  engine.input().QueueKey(eng::Key::D, true);
  Step(10);
  engine.input().QueueKey(eng::Key::D, false);
  Step();
  // Ten frames are 0.2 s, so the expected speed is about 1 unit per second. The tolerance of 0.03
  // is one and a half frames of travel, which leaves room for the frame that handles the release.
  EXPECT_NEAR(X() - x, 0.2f, 0.03f);
  EXPECT_FALSE(actor->isMove());
}

// At a low frame rate a quick tap starts and ends between two frames; it must still act, once.
TEST_F(PlayerTest, KeysTappedWithinOneFrameStillAct) {
  // Both edges are queued before one 0.1 s frame, so no frame ever begins with the key still down.
  auto tap = [&](eng::Key k) {
    engine.input().QueueKey(k, true);
    engine.input().QueueKey(k, false);
    engine.Frame(0.1f);
  };
  tap(eng::Key::W);
  EXPECT_FLOAT_EQ(X(), 10) << "W went through the door";
  // 40 frames are 0.8 s, longer than the 26 frames that bring on a peep, so a key stuck down would
  // show here.
  Step(40);
  EXPECT_FALSE(player->isPeeping) << "and is not held on into a peep";
  EXPECT_FALSE(player->isHoldInto);

  ASSERT_EQ(actor->direction(), 1);
  float x = X();
  tap(eng::Key::A);
  EXPECT_EQ(actor->direction(), -1) << "A turned the actor";
  Step(5);
  EXPECT_LT(X(), x);
  EXPECT_FALSE(actor->isMove()) << "and let go the frame after";
  EXPECT_TRUE(player->moveControlList.empty());
}

TEST_F(PlayerTest, ShortPressOfIntoEntersTheDoor) {
  HoldW(20);  // 0.4 s
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_FALSE(player->isPeeping);
}

// 26 frames are 0.52 s and count as a long press, while the 0.4 s of the test above still enters
// the door; the hold limit must stay between the two.
TEST_F(PlayerTest, LongPressPeepsAndReleaseBringsTheCameraBack) {
  engine.input().QueueKey(eng::Key::W, true);
  Step(26);
  EXPECT_TRUE(player->isPeeping);
  EXPECT_FLOAT_EQ(player->playerCameraFollower->position().x, 10) << "the follow point looks through the door";
  EXPECT_THAT(story->Of("OnPeep"), ElementsAre("Before OnPeep Hero Door", "Unit OnPeep Hero Door"));
  EXPECT_FALSE(actor->canMove());
  EXPECT_FALSE(actor->canInteract());
  EXPECT_TRUE(actor->canOpenBag()) << "peeping leaves the bag usable";
  engine.input().QueueKey(eng::Key::W, false);
  Step();
  EXPECT_FALSE(player->isPeeping);
  EXPECT_FLOAT_EQ(X(), 0) << "the release ends the peep instead of entering";
  EXPECT_FLOAT_EQ(player->playerCameraFollower->position().x, 0);
  EXPECT_THAT(story->Of("OnExitPeep"), ElementsAre("Unit OnExitPeep Hero Door"));
  EXPECT_TRUE(actor->canMove());
}

TEST_F(PlayerTest, HitWhilePeepingEndsThePeepDespiteTheLocks) {
  player->Peep(true);
  ASSERT_TRUE(player->isPeeping);
  // Adds a lock on Into, under its own name, while the peep is running; the hit has to end the
  // peep even so.
  actor->AddAcionLock("Talk", false, {BiologyActionType::Into});
  actor->BeAttacked(1);
  EXPECT_FALSE(player->isPeeping);
  EXPECT_FLOAT_EQ(player->playerCameraFollower->localPosition().x, 0);
}

TEST_F(PlayerTest, PeepNeedsATeleportEntrance) {
  // With this entrance type a peep sets only the flag: the story is not asked and the actor is not
  // locked.
  door->entranceType = EntranceType::Anime;
  player->Peep(false);
  EXPECT_TRUE(player->isPeeping) << "marked at once, so the release only ends it";
  EXPECT_TRUE(story->Of("OnPeep").empty());
  EXPECT_TRUE(actor->canMove());
}

TEST_F(PlayerTest, DebugKeysOnlyWithTheDeveloperSetting) {
  for (eng::Key k : {eng::Key::Comma, eng::Key::Left}) {
    engine.input().QueueKey(k, true);
    Step();
    engine.input().QueueKey(k, false);
    Step();
  }
  EXPECT_TRUE(actor->canMove()) << "no developer key without the setting";
  Player_Ctrl::developerKeys = true;
  engine.input().QueueKey(eng::Key::Left, true);  // the arrows walk, even for the developer
  Step();
  engine.input().QueueKey(eng::Key::Left, false);
  Step();
  EXPECT_TRUE(actor->canMove());
  engine.input().QueueKey(eng::Key::Comma, true);
  Step();
  engine.input().QueueKey(eng::Key::Comma, false);
  Step();
  // The setting is static and outlives the fixture, so it is switched off again for the tests that
  // run later in the same process.
  Player_Ctrl::developerKeys = false;
  EXPECT_FALSE(actor->canMove());
}

// The bag's cell and its description portrait show the item's picture, not its small icon.
TEST_F(PlayerTest, TheBagShowsTheItemsOwnPicture) {
  auto table = std::make_shared<ItemData_Scriptable>();
  table->itemDataPacks.push_back({});
  ItemDataPack& key = table->itemDataPacks.back();
  key.id = "Key";
  // Two separate sprite objects, so comparing pointers shows which of them was chosen.
  key.sprite = {"big", std::make_shared<eng::Sprite>()};
  key.tinySprite = {"tiny", std::make_shared<eng::Sprite>()};
  story->gameObject().AddComponent<GameManager>()->itemDatas.asset = table;
  std::optional<BagItemInfo> info = player->ItemInfo("Key");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->sprite.get(), key.sprite.get());
  EXPECT_FALSE(player->ItemInfo("Nothing"));
}
