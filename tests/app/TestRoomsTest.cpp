// The TestRooms level played from input alone, headless: walk, take the torch, go through the door, go
// upstairs, hide; the creature follows along the route graph to the player's floor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "app/testrooms/Story_TestRooms_Manager.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Bag.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"

namespace {

class TestRoomsPlay : public playtest::PlayTest {
 protected:
  TestRoomsPlay() : PlayTest(3) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AttachGame());
    ASSERT_TRUE(engine.LoadSceneNow("TestRooms"));
    player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    shade = engine.Find("Shade")->GetComponent<BiologyUnit_Ctrl>();
    story = engine.Find("GameManager")->GetComponent<Story_TestRooms_Manager>();
    Frames(20);  // land on the floor
  }
  void Tap(eng::Key key) { PlayTest::Tap(key, 1); }
  float X() const { return player->transform().position().x; }
  float Y() const { return player->transform().position().y; }
  // Holds A or D until the player stands within a few centimetres of x.
  void WalkTo(float x) {
    eng::Key key = x > X() ? eng::Key::D : eng::Key::A;
    engine.input().QueueKey(key, true);
    for (int i = 0; i < 2000 && std::fabs(X() - x) > 0.03f; ++i) Frames(1);
    engine.input().QueueKey(key, false);
    Frames(2);
  }
  // Presses Space until the dialogue is over.
  void ReadDialogue() {
    for (int i = 0; i < 40 && UI_Pane_Talk::isTalking(); ++i) {
      Tap(eng::Key::Space);
      Frames(25);
    }
  }
  bool Logged(const std::string& line) const {
    return std::find(story->triggerLog.begin(), story->triggerLog.end(), line) != story->triggerLog.end();
  }

  BiologyUnit_Ctrl* player = nullptr;
  BiologyUnit_Ctrl* shade = nullptr;
  Story_TestRooms_Manager* story = nullptr;
};

}  // namespace

TEST_F(TestRoomsPlay, WalkTakeTheTorchOpenTheDoorGoUpstairsAndHide) {
  ASSERT_NEAR(Y(), 0, 0.05f) << "standing on the hall floor";
  EXPECT_TRUE(player->isGround);

  // The locked door explains itself.
  WalkTo(-1.5f);
  Tap(eng::Key::W);
  EXPECT_TRUE(UI_Pane_Talk::isTalking());
  EXPECT_EQ(engine.time().timeScale, 0) << "the talk freezes the game";
  ReadDialogue();
  EXPECT_FALSE(UI_Pane_Talk::isTalking());
  EXPECT_TRUE(story->storyEventList.count("TestRooms_Door_Lock"));
  EXPECT_TRUE(Logged("trigger OnInto none -> LockedDoor"));
  EXPECT_NEAR(X(), -1.5f, 0.05f) << "a talk entrance goes nowhere";

  // Take the torch: it goes into the bag and the hand, and explains itself.
  WalkTo(1.5f);
  Tap(eng::Key::U);
  ReadDialogue();
  ASSERT_EQ(player->ownItems, std::vector<std::string>{"Torch"});
  ASSERT_TRUE(player->holdItem_Ctrl);
  EXPECT_EQ(player->holdItem_Ctrl->unitName, "Torch");
  Tap(eng::Key::I);
  EXPECT_TRUE(player->holdItem_Ctrl->isSwitch) << "using the held torch switches it on";
  EXPECT_TRUE(Logged("trigger OnPickUp Player -> none [Torch]"));
  Tap(eng::Key::P);
  UI_Panel_Bag* bag = UI_Panel_Bag::main();
  ASSERT_TRUE(bag);
  EXPECT_TRUE(bag->gameObject().activeInHierarchy()) << "P opens the bag";
  Frames(30);
  Tap(eng::Key::P);
  Frames(30);
  EXPECT_FALSE(bag->gameObject().activeInHierarchy()) << "and closes it again";

  // One Escape press goes to the topmost screen only: in the bag it closes the bag, nothing more.
  Tap(eng::Key::P);
  Frames(30);
  ASSERT_TRUE(bag->gameObject().activeInHierarchy()) << "a closed bag opens again";
  Tap(eng::Key::Escape);
  Frames(30);
  EXPECT_FALSE(bag->gameObject().activeInHierarchy()) << "Escape closes the bag";
  auto options = [] {
    auto& popups = UI_Manager::popup_Dictionary();
    auto it = popups.find("GameOption");
    return it == popups.end() || !it->second ? nullptr : it->second.get();
  };
  EXPECT_TRUE(options() == nullptr || !options()->gameObject().activeInHierarchy()) << "and does not open the options";
  EXPECT_NE(engine.time().timeScale, 0);
  // With no screen open, Escape opens the options (which freeze time), and a second press closes them.
  Tap(eng::Key::Escape);
  Frames(5);
  ASSERT_NE(options(), nullptr);
  EXPECT_TRUE(options()->gameObject().activeInHierarchy());
  EXPECT_EQ(engine.time().timeScale, 0);
  Tap(eng::Key::Escape);
  Frames(5);
  EXPECT_TRUE(options() == nullptr || !options()->gameObject().activeInHierarchy()) << "the second press closes them";
  EXPECT_NE(engine.time().timeScale, 0);

  // Through the door to the attic; the camera takes the attic's limits.
  WalkTo(-4);
  Tap(eng::Key::W);
  Frames(5);
  EXPECT_NEAR(Y(), 3, 0.05f);
  EXPECT_TRUE(Logged("trigger OnInto none -> Door_Hall"));
  Frames(100);
  EXPECT_NEAR(Camera_Ctrl::instance()->transform().position().y, 3.9f, 0.05f);

  // The lamp, then down the stairs and up again.
  WalkTo(1.5f);
  Tap(eng::Key::U);
  auto* lampSwitch = engine.Find("LampSwitch")->GetComponent<InteractorUnit_Ctrl>();
  EXPECT_TRUE(lampSwitch->isSwitch);
  EXPECT_TRUE(engine.Find("AtticLamp/Glow")->activeSelf());
  WalkTo(4);
  Tap(eng::Key::W);
  Frames(5);
  EXPECT_NEAR(Y(), 0, 0.05f) << "down the stairs";
  Frames(50);
  Tap(eng::Key::W);
  Frames(5);
  EXPECT_NEAR(Y(), 3, 0.05f) << "and up again";

  // Hide in the wardrobe.
  WalkTo(-1.5f);
  Tap(eng::Key::W);
  auto* wardrobe = engine.Find("Wardrobe")->GetComponent<EntranceUnit_Ctrl>();
  EXPECT_EQ(wardrobe->occupyBiology_Ctrl.get(), player);
  EXPECT_FALSE(player->canMove());
  EXPECT_TRUE(Logged("trigger OnInto Player -> Wardrobe"));

  // The creature has been following all along and reaches the attic by the route graph.
  for (int i = 0; i < 1500 && std::fabs(shade->transform().position().x - X()) > 0.1f; ++i) Frames(1);
  EXPECT_NEAR(shade->transform().position().y, 3, 0.05f) << "on the player's floor";
  EXPECT_NEAR(shade->transform().position().x, X(), 0.1f);
  EXPECT_TRUE(Logged("before OnInto Shade -> Stairs_Hall") || Logged("before OnInto Shade -> Door_Hall"))
      << "it went through a door of the graph";

  // Out again.
  Tap(eng::Key::W);
  EXPECT_EQ(wardrobe->occupyBiology_Ctrl.get(), nullptr);
  EXPECT_TRUE(player->canMove());
}
