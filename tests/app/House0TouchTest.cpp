// The start of the house by the sea played by touch alone on the on-screen buttons, headless in a
// 1280x720 window: waking, the downstairs light, the stairs, the monster coming out and seen in the
// light, the shower room's plunger and tap, and the plunger used from the bag on the blocked toilet,
// which holds the player until its animation ends. Screens go to <build>/tests/app/screens/touch_house_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "engine/ui/RectTransform.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/ui/GridLoopScroll_Ctrl.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Bag.h"
#include "game/world/BiologyUnit_Ctrl.h"

namespace {

constexpr const char* kHandles = "Canvas/Panels/UI_Panel_Handles/";

class House0Touch : public playtest::PlayTest {
 protected:
  House0Touch() : PlayTest(5) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AttachGame());
    ASSERT_TRUE(engine.LoadSceneNow("_0"));
    story = Story_0_Manager::main();
    player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    ASSERT_TRUE(story && player);
  }
  float X() const { return player->transform().position().x; }
  float Y() const { return player->transform().position().y; }
  bool flag(const char* f) const { return story->hasFlag(f); }
  void Button(const char* name) {
    std::string path = std::string(kHandles) + name;
    ASSERT_TRUE(Until([&] { return Shown(path); }, 3)) << path << " never showed";
    Tap(path);
  }
  // Holds a move button until the player stands at x.
  void WalkTo(float x) {
    bool right = x > X();
    const std::string button = std::string(kHandles) + (right ? "Move/Right" : "Move/Left");
    ASSERT_TRUE(Until([&] { return Shown(button); }, 4)) << button << " hidden: the player is still locked";
    eng::Vec2 at = Centre(engine.Find(button));
    engine.input().QueuePointer(0, eng::PointerPhase::Down, at);
    for (int i = 0; i < 3000 && (right ? X() < x - 0.03f : X() > x + 0.03f); ++i) Step();
    engine.input().QueuePointer(0, eng::PointerPhase::Up, at);
    Frames(3);
  }
  // Taps the dialogue box through every line that is up or comes up within a moment.
  void Read(float wait = 2.5f) {
    Until([] { return UI_Pane_Talk::isTalking(); }, wait);
    for (int i = 0; i < 80 && UI_Pane_Talk::isTalking(); ++i) {
      Frames(25);  // past the discard of a press right after a line appears
      if (UI_Pane_Talk::isTalking()) Tap("Canvas/Panels/UI_Pane_Talk/TalkCase");
      if (!UI_Pane_Talk::isTalking()) Until([] { return UI_Pane_Talk::isTalking(); }, 0.6f);
    }
  }
  void UseFromBag(const std::string& item) {
    auto& items = player->ownItems;
    int index = static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
    ASSERT_LT(index, static_cast<int>(items.size())) << item << " is not in the bag";
    Button("Bag");
    Frames(30);
    UI_Panel_Bag* bag = UI_Panel_Bag::main();
    ASSERT_TRUE(bag && bag->bag_ScrollCtrl);
    eng::ui::RectTransform* cell = bag->bag_ScrollCtrl->GetItemByRealIndex(index);
    ASSERT_NE(cell, nullptr);
    Tap(&cell->gameObject());
    Tap("Canvas/Panels/UI_Panel_Bag/Case/Menu/Use");
    Frames(10);
  }
  void Shoot(const std::string& name) { PlayTest::Shoot("touch_house_" + name); }

  Story_0_Manager* story = nullptr;
  BiologyUnit_Ctrl* player = nullptr;
};

TEST_F(House0Touch, FromWakingToTheClearedToiletOnTheOnScreenButtons) {
  Read(6);
  Shoot("wake");
  WalkTo(-4);
  Button("Interact");
  ASSERT_TRUE(flag("On_house_0_F1_Light"));
  Read();
  ASSERT_TRUE(flag("Talk_HouseChange_0"));

  WalkTo(8.5f);
  Button("Into");
  ASSERT_NEAR(Y(), 10, 0.2f) << "the night stairs lead to the ordinary upper floor";
  WalkTo(-4.5f);
  WalkTo(-7);
  ASSERT_TRUE(flag("HouseMonster_Appear"));
  Read();
  Button("Interact");  // the upstairs light
  Read();
  ASSERT_TRUE(flag("See_HouseMonster"));
  Shoot("monster_lit");
  Button("Interact");
  ASSERT_FALSE(story->isEnemyActive);

  WalkTo(6);
  Button("Into");
  ASSERT_NEAR(X(), 61, 0.3f) << "the shower room opened once the monster came out";
  WalkTo(62.4f);
  Button("PickUp");
  Read();
  ASSERT_TRUE(std::count(player->ownItems.begin(), player->ownItems.end(), "toiletPlunger"));
  WalkTo(63.6f);
  Button("Interact");
  Read();
  ASSERT_TRUE(flag("TurnOff_WaterTap"));

  WalkTo(65);
  UseFromBag("toiletPlunger");
  ASSERT_TRUE(flag("default_Shower_Closetool_Clear"));
  // The clearing animation has the player's body: no walking, no entering, no bag until it ends.
  EXPECT_FALSE(player->canMove());
  EXPECT_FALSE(player->canInto());
  EXPECT_FALSE(Shown(std::string(kHandles) + "Move/Left"));
  float x = X();
  Frames(20);
  EXPECT_NEAR(X(), x, 1e-4f);
  Shoot("clearing");
  ASSERT_TRUE(Until([&] { return UI_Pane_Talk::isTalking(); }, 4)) << "the animation's end says the toilet is clear";
  Read();
  EXPECT_TRUE(player->canMove());
  EXPECT_TRUE(engine.Find("Shower/default_Shower_Closetool/Own/Clean")->activeSelf());
  EXPECT_EQ(player->animatorRoot->parent(), &player->transform()) << "the body is given back";
}

}  // namespace
