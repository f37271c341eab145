// The story's trigger contract as the real units keep it: a veto cancels the action, an allowed action is
// reported to the story before the bus hears of it, and without a story controller items and doors still
// work while peeping does not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class StoryContract : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    actor = MakeActor("Hero", {0, 0});
    door = MakeUnit<EntranceUnit_Ctrl>("Door", {0.2f, 0});
    door->target_Point = &Make("Beyond", {10, 0})->transform();
    key = MakeUnit<ItemUnit_Ctrl>("Key", {0.1f, 0});
  }
  void Reach() {
    actor->OnUnitTriggerEnter(door);
    actor->OnUnitTriggerEnter(key);
  }
  // Each bus event as heard, with the number of story calls made by then.
  void Watch(RecordingStory* story) {
    for (const char* name : {"OnInto", "OnPickUp"})
      EventManager::Instance().Regist(name, 77, [this, story, name](const EventArgs&) {
        heard.push_back(std::string(name) + " after " + std::to_string(story->log.size()));
      });
  }
  void TearDown() override {
    for (const char* name : {"OnInto", "OnPickUp"}) EventManager::Instance().UnRegist(name, 77);
    WorldTest::TearDown();
  }
  BiologyUnit_Ctrl* actor = nullptr;
  EntranceUnit_Ctrl* door = nullptr;
  ItemUnit_Ctrl* key = nullptr;
  std::vector<std::string> heard;
};

}  // namespace

TEST_F(StoryContract, AVetoCancelsTheActionAndAnAllowedOneIsReportedBeforeTheBus) {
  RecordingStory* story = MakeStory();
  story->_objectBox = &Make("Box", {-50, -50})->transform();
  Reach();
  Step();
  story->log.clear();
  Watch(story);

  story->vetoes = {"OnInto Door", "OnPickUp Key"};
  actor->OnInto(false, {});
  actor->OnPickUp(false);
  EXPECT_THAT(story->log, ElementsAre("Before OnInto Hero Door", "Before OnPickUp Hero Key"));
  EXPECT_FLOAT_EQ(actor->transform().position().x, 0) << "not through the door";
  EXPECT_TRUE(actor->ownItems.empty()) << "nothing picked up";
  EXPECT_THAT(heard, IsEmpty());

  story->vetoes.clear();
  story->log.clear();
  actor->OnPickUp(false);
  EXPECT_THAT(actor->ownItems, ElementsAre("Key"));
  actor->OnInto(false, {});
  EXPECT_FLOAT_EQ(actor->transform().position().x, 10);
  EXPECT_THAT(story->log, ElementsAre("Before OnPickUp Hero Key", "Unit OnPickUp Hero - Key", "Before OnInto Hero Door",
                                      "Before OnInto Hero Door", "Unit OnInto - Door"));
  // Each bus event came after its report: 2 calls by the pick-up's event, 5 by the door's.
  EXPECT_THAT(heard, ElementsAre("OnPickUp after 2", "OnInto after 5"));
}

TEST_F(StoryContract, WithoutAControllerItemsAndDoorsWorkButPeepingDoesNot) {
  ASSERT_EQ(Story_Base<>::instance(), nullptr);
  auto* player = Make("Player", {0, 0})->AddComponent<Player_Ctrl>();
  player->targetBiology_Ctrl = actor;
  player->playerCameraFollower = &Make("Follower", {0, 0})->transform();
  Reach();
  Step();
  actor->OnPickUp(false);
  EXPECT_THAT(actor->ownItems, ElementsAre("Key"));
  player->Peep(false);
  EXPECT_FLOAT_EQ(player->playerCameraFollower->position().x, 0) << "no peep without a story";
  EXPECT_TRUE(actor->canMove());
  player->ExitPeep(false);
  actor->OnInto(false, {});
  EXPECT_FLOAT_EQ(actor->transform().position().x, 10) << "the door still leads through";
}
