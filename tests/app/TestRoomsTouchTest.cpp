// The TestRooms level played by touch alone, headless, in a 1280x720 window: walk with the on-screen
// buttons, read the tape's dialogue and choose by tapping, take the torch, use it from the bag, open the
// options and close them. Each screen is saved to <build>/tests/app/screens/touch_*.png to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "app/testrooms/Story_TestRooms_Manager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GridLoopScroll_Ctrl.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Bag.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"

namespace {

constexpr const char* kHandles = "Canvas/Panels/UI_Panel_Handles/";

class TestRoomsTouch : public playtest::PlayTest {
 protected:
  TestRoomsTouch() : PlayTest(3) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AttachGame());
    ASSERT_TRUE(engine.LoadSceneNow("TestRooms"));
    player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    story = engine.Find("GameManager")->GetComponent<Story_TestRooms_Manager>();
    Frames(20);  // land on the floor; the handles wire themselves after start
    // The buttons show once a finger is seen; this one lands where no button is.
    Down(9, {640, 160});
    Up(9, {640, 160});
  }
  float X() const { return player->transform().position().x; }

  void Down(int finger, eng::Vec2 at) {
    engine.input().QueuePointer(finger, eng::PointerPhase::Down, at);
    Frames(1);
  }
  void Up(int finger, eng::Vec2 at) {
    engine.input().QueuePointer(finger, eng::PointerPhase::Up, at);
    Frames(1);
  }
  // Holds a move button with one finger until the player reaches x (or gives up).
  void WalkTo(float x) {
    const std::string button = std::string(kHandles) + (x > X() ? "Move/Right" : "Move/Left");
    ASSERT_TRUE(Shown(button)) << button;
    eng::Vec2 at = Centre(engine.Find(button));
    bool right = x > X();
    Down(0, at);
    for (int i = 0; i < 2000 && (right ? X() < x : X() > x); ++i) Frames(1);
    Up(0, at);
    Frames(2);
  }
  // Taps the dialogue box until the choices show or the dialogue ends.
  void TapThroughDialogue() {
    for (int i = 0; i < 40 && UI_Pane_Talk::isTalking() && !ChoicesShown(); ++i) {
      Tap(engine.Find("Canvas/Panels/UI_Pane_Talk/TalkCase"));
      Frames(25);  // longer than the press discard after a line appears
    }
  }
  bool ChoicesShown() const {
    UI_Pane_Talk* talk = UI_Pane_Talk::main();
    return talk && talk->branch_Case && Shown(&talk->branch_Case->gameObject()) && !talk->branch_Buttons.empty();
  }
  std::string Said() const {
    UI_Pane_Talk* talk = UI_Pane_Talk::main();
    return talk && talk->talkContent_Text ? talk->talkContent_Text->text : std::string();
  }
  eng::SceneObject* Options() const {
    auto& popups = UI_Manager::popup_Dictionary();
    auto it = popups.find("GameOption");
    return it == popups.end() || !it->second ? nullptr : &it->second->gameObject();
  }
  void Shoot(const std::string& name) { PlayTest::Shoot("touch_" + name); }
  bool Logged(const std::string& line) const {
    return std::find(story->triggerLog.begin(), story->triggerLog.end(), line) != story->triggerLog.end();
  }

  BiologyUnit_Ctrl* player = nullptr;
  Story_TestRooms_Manager* story = nullptr;
};

}  // namespace

TEST_F(TestRoomsTouch, WalkTalkChooseTakeUseFromTheBagAndOpenTheOptions) {
  const std::string h = kHandles;
  // The buttons follow the actor's locks: free to walk, nothing in hand, so no use button.
  EXPECT_TRUE(Shown(h + "Move/Left"));
  EXPECT_TRUE(Shown(h + "Move/Right"));
  EXPECT_TRUE(Shown(h + "Bag"));
  EXPECT_TRUE(Shown(h + "Return"));
  EXPECT_FALSE(Shown(h + "Use")) << "nothing in hand";
  Shoot("walk");

  // The right arrow walks while held and stops on release; the left one walks back.
  float start = X();
  WalkTo(start + 1);
  EXPECT_GT(X(), start + 0.9f);
  float stopped = X();
  Frames(20);
  EXPECT_NEAR(X(), stopped, 1e-4f) << "lifting the finger stops the walk";
  WalkTo(stopped - 0.5f);
  EXPECT_LT(X(), stopped - 0.4f);

  // The tape recorder: its dialogue starts from the enter button and freezes the game.
  WalkTo(0);
  ASSERT_TRUE(Shown(h + "Into")) << "a talk entrance can be entered";
  Tap(h + "Into");
  ASSERT_TRUE(UI_Pane_Talk::isTalking());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_FALSE(Shown(h + "Move/Left")) << "the talk locks walking, so its button hides";
  Frames(60);
  Shoot("talk");
  TapThroughDialogue();
  ASSERT_TRUE(ChoicesShown());
  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  ASSERT_EQ(talk->branch_Buttons.size(), 3u);
  Shoot("talk_choice");
  // "Rewind it" names another dialogue, which follows at once.
  Tap(&talk->branch_Buttons[1]->gameObject());
  Frames(60);
  EXPECT_TRUE(UI_Pane_Talk::isTalking());
  EXPECT_NE(Said().find("again"), std::string::npos) << Said();
  TapThroughDialogue();
  EXPECT_FALSE(UI_Pane_Talk::isTalking());
  EXPECT_TRUE(Logged("trigger OnInto none -> TapeRecorder"));
  EXPECT_NE(engine.time().timeScale, 0);
  EXPECT_TRUE(Shown(h + "Move/Left")) << "the buttons come back after the talk";

  // Again, and this time "Ring the bell", which names an event the level's story hears.
  Tap(h + "Into");
  ASSERT_TRUE(UI_Pane_Talk::isTalking());
  Frames(30);
  TapThroughDialogue();
  ASSERT_TRUE(ChoicesShown());
  EXPECT_FALSE(Logged("event Test_RingBell"));
  Tap(&talk->branch_Buttons[2]->gameObject());
  Frames(5);
  EXPECT_TRUE(Logged("event Test_RingBell"));
  TapThroughDialogue();
  EXPECT_FALSE(UI_Pane_Talk::isTalking());

  // The torch: the take button shows beside it; it explains itself, then the use button lights it.
  WalkTo(1.5f);
  ASSERT_TRUE(Shown(h + "PickUp"));
  Tap(h + "PickUp");
  Frames(10);
  TapThroughDialogue();
  ASSERT_EQ(player->ownItems, std::vector<std::string>{"Torch"});
  ASSERT_TRUE(player->holdItem_Ctrl);
  ASSERT_TRUE(Shown(h + "Use")) << "a held item can be used";
  Tap(h + "Use");
  EXPECT_TRUE(player->holdItem_Ctrl->isSwitch);

  // The bag: tap it open, tap the torch for its menu, use it from there.
  Tap(h + "Bag");
  Frames(30);
  UI_Panel_Bag* bag = UI_Panel_Bag::main();
  ASSERT_TRUE(bag);
  ASSERT_TRUE(Shown(&bag->gameObject()));
  Shoot("bag");
  // The back button closes it; the bag button opens it again.
  Tap("Canvas/Panels/UI_Panel_Bag/Case/Back");
  Frames(30);
  EXPECT_FALSE(Shown(&bag->gameObject()));
  Tap(h + "Bag");
  Frames(30);
  ASSERT_TRUE(Shown(&bag->gameObject()));
  ASSERT_TRUE(bag->bag_ScrollCtrl);
  eng::ui::RectTransform* cell = bag->bag_ScrollCtrl->GetItemByRealIndex(0);
  ASSERT_NE(cell, nullptr);
  Tap(&cell->gameObject());
  ASSERT_TRUE(Shown("Canvas/Panels/UI_Panel_Bag/Case/Menu"));
  Shoot("bag_menu");
  Tap("Canvas/Panels/UI_Panel_Bag/Case/Menu/Use");
  Frames(30);
  EXPECT_FALSE(Shown(&bag->gameObject())) << "a use closes the bag";
  EXPECT_TRUE(Logged("trigger OnUse Player -> none [Torch]")) << "the story hears which item was used";
  EXPECT_EQ(player->ownItems, std::vector<std::string>{"Torch"}) << "a torch has no value to use up";

  // The menu button opens the options, which freeze the game; "Continue" closes them.
  Tap(h + "Return");
  Frames(5);
  ASSERT_TRUE(Shown(Options()));
  EXPECT_EQ(engine.time().timeScale, 0);
  Shoot("options");
  eng::Transform* resume = Options()->transform().Find("Menu/Continue");
  ASSERT_NE(resume, nullptr);
  Tap(&resume->gameObject());
  Frames(5);
  EXPECT_FALSE(Shown(Options()));
  EXPECT_NE(engine.time().timeScale, 0);

  // Still walking by touch afterwards, and the mouse stands in for a finger.
  float x = X();
  WalkTo(x - 1);
  EXPECT_LT(X(), x - 0.9f);
  x = X();
  eng::Vec2 right = Centre(engine.Find(h + "Move/Right"));
  engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Down, right);
  Frames(30);
  EXPECT_GT(X(), x + 0.3f) << "the held mouse walks";
  engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Up, right);
  Frames(2);
  x = X();
  Frames(10);
  EXPECT_NEAR(X(), x, 1e-4f) << "and stops on release";
}
