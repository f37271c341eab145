// The screens with the real player controller and actor: touches on the on-screen buttons walk the
// actor, a dialogue locks and hides the controls, the menu button pauses the game.
#include "GameScreenTest.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/ui/RectTransform.h"
#include "game/creatures/CreatureTypes.h"
#include "game/ui/UI_GameOption_Popup.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Handles.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "game/world/WorldTypes.h"

namespace {

class PlayThroughTest : public GameScreenTest {
 protected:
  void SetUp() override {
    // These come on top of the types the base constructor registered, and before the scene and
    // objects that use them.
    eng::RegisterPhysicsTypes();
    RegisterWorldTypes();
    RegisterCreatureTypes();
    engine.AddModule(std::make_unique<eng::PhysicsModule>());
    LoadScene(R"({"template": "Templates/UI/UI_Panel_Handles"}, {"template": "Templates/UI/UI_Pane_Talk"})", false);
    UI_Manager::instance()->panel_List = {engine.Find("Canvas/Panels/UI_Pane_Talk")->GetComponent<UI_Pane_Talk>()};
    eng::SceneObject* body = engine.CreateObject("Hero");
    auto* rb = body->AddComponent<eng::Rigidbody2D>();
    // Without gravity, and with a collider that is only a trigger, nothing but the walk should
    // move the actor, so its x position measures the controls.
    rb->gravityScale = 0;
    rb->freezeRotation = true;
    body->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    actor = body->AddComponent<BiologyUnit_Ctrl>();
    actor->unitName = "Hero";
    eng::SceneObject* p = engine.CreateObject("Player");
    // Inactive while its fields are set, so the actor and the camera follower are in place by the
    // time the controller is switched on.
    p->SetActive(false);
    player = p->AddComponent<Player_Ctrl>();
    player->targetBiology_Ctrl = actor;
    player->playerCameraFollower = &engine.CreateObject("Follower")->transform();
    p->SetActive(true);
    handles = engine.Find("Canvas/Panels/UI_Panel_Handles")->GetComponent<UI_Panel_Handles>();
    Frames(5);
    // The buttons show once a finger is seen; this one lands where no button is.
    engine.input().QueuePointer(9, eng::PointerPhase::Down, {480, 100});
    // Down and up are given a frame each, so the touch is seen as held before it is lifted.
    Frames(1);
    engine.input().QueuePointer(9, eng::PointerPhase::Up, {480, 100});
    Frames(1);
    // A failure here skips the test body, which would otherwise aim at buttons that are not shown.
    ASSERT_TRUE(handles->touchShown());
  }
  // Centre of a button in window pixels. The canvas is twice the window's size and counts y
  // upwards, while pointers count it downwards: a centre at (1720, 200) becomes (860, 540 - 100) =
  // (860, 440).
  eng::Vec2 At(const eng::Ref<ImageHandle_Ctrl>& h) {
    eng::Rect r = h->GetComponent<eng::ui::RectTransform>()->canvasRect();
    return {(r.x + r.width / 2) * 0.5f, 540 - (r.y + r.height / 2) * 0.5f};
  }
  float X() const { return actor->transform().position().x; }
  BiologyUnit_Ctrl* actor = nullptr;
  // Hides the base's member of the same name and another type, which stays null because the scene
  // is loaded without a player.
  Player_Ctrl* player = nullptr;
  UI_Panel_Handles* handles = nullptr;
};

TEST_F(PlayThroughTest, ATouchOnTheMoveButtonWalksTheActor) {
  float x0 = X();
  // No release is queued, so the finger stays down for the whole half second, 25 frames.
  engine.input().QueuePointer(0, eng::PointerPhase::Down, At(handles->rightMove_Handle));
  Seconds(0.5f);
  EXPECT_GT(X(), x0 + 0.3f);
  engine.input().QueuePointer(0, eng::PointerPhase::Up, At(handles->rightMove_Handle));
  // Lets the release take effect before the resting position is read.
  Frames(2);
  float x1 = X();
  Seconds(0.3f);
  EXPECT_NEAR(X(), x1, 0.02f);
}

TEST_F(PlayThroughTest, DialogueLocksTheActorHidesTheControlsAndKeysReadIt) {
  handles->phone = true;  // keys pressed on a phone leave the buttons up
  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  int finished = 0;
  talk->Talk("Test_Choice", "#FFFFFF", [&] { ++finished; });
  Frames(1);
  EXPECT_FALSE(actor->canMove());
  EXPECT_FALSE(handles->moveHandles->gameObject().activeSelf());
  Seconds(3);
  Press(eng::Key::Space);  // on to the choice
  Frames(2);
  // Must hold before a choice is made: U would pick nothing if the choices were not up yet.
  ASSERT_EQ(talk->branch_Buttons.size(), 3u);
  Press(eng::Key::U);  // the first choice continues
  Seconds(3);
  Press(eng::Key::Space);
  Frames(2);
  // Counts calls, so a dialogue that reported its end twice would fail as well.
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(actor->canMove());
  EXPECT_TRUE(handles->moveHandles->gameObject().activeSelf());
}

TEST_F(PlayThroughTest, MenuButtonPausesAndEscapeResumes) {
  // The button is tapped as a finger would do it, down in one frame and up in a later one.
  engine.input().QueuePointer(0, eng::PointerPhase::Down, At(handles->returnHandle));
  Frames(1);
  engine.input().QueuePointer(0, eng::PointerPhase::Up, At(handles->returnHandle));
  Frames(2);
  // main() is null while no options popup is open, so it tells open from closed here and below.
  ASSERT_NE(UI_GameOption_Popup::main(), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  EXPECT_FALSE(actor->canMove());
  // Frames still deliver input with the time scale at 0; otherwise nothing could end the pause.
  Press(eng::Key::Escape);
  Frames(2);
  EXPECT_EQ(UI_GameOption_Popup::main(), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
  EXPECT_TRUE(actor->canMove());
}

TEST_F(PlayThroughTest, AGamepadWalksTalksAndAnswersTheOptions) {
  eng::Input& in = engine.input();
  // One tap: held for a frame, released, then two frames for its effect. The release between taps
  // makes a second tap of the same control a new press.
  auto pad = [&](eng::PadControl c) {
    in.QueuePad(c, true);
    Frames(1);
    in.QueuePad(c, false);
    Frames(2);
  };
  in.QueuePadConnection(true);
  const float x0 = X();
  // The axis keeps this value until another is queued, so a single call walks for the whole half
  // second.
  in.QueuePadAxis(eng::PadAxis::LeftX, 0.8f);
  Seconds(0.5f);
  EXPECT_GT(X(), x0 + 0.3f);
  in.QueuePadAxis(eng::PadAxis::LeftX, 0.1f);  // back in the dead zone: stops
  Frames(2);
  const float x1 = X();
  Seconds(0.3f);
  EXPECT_NEAR(X(), x1, 0.02f);
  in.QueuePad(eng::PadControl::DpadLeft, true);
  Seconds(0.4f);
  // Measured from where the stick left the actor, so this distance belongs to the d-pad alone.
  EXPECT_LT(X(), x1 - 0.2f);
  in.QueuePad(eng::PadControl::DpadLeft, false);
  Frames(2);

  // Dialogue: south goes on, west picks the first choice.
  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  int finished = 0;
  talk->Talk("Test_Choice", "#FFFFFF", [&] { ++finished; });
  Seconds(3);
  pad(eng::PadControl::South);
  // The tap has already run its frames, so the choices must be up without further waiting.
  ASSERT_EQ(talk->branch_Buttons.size(), 3u);
  pad(eng::PadControl::West);
  Seconds(3);
  pad(eng::PadControl::South);
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(actor->canMove());

  // Start pauses; the d-pad moves the mark; south presses "continue".
  pad(eng::PadControl::Start);
  ASSERT_NE(UI_GameOption_Popup::main(), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  // The menu has to react while the time scale is 0: the mark goes from 0 to 1 and back to 0,
  // where "continue" is.
  pad(eng::PadControl::DpadDown);
  EXPECT_EQ(UI_GameOption_Popup::main()->selectButtonIndex, 1);
  pad(eng::PadControl::DpadUp);
  EXPECT_EQ(UI_GameOption_Popup::main()->selectButtonIndex, 0);
  pad(eng::PadControl::South);
  EXPECT_EQ(UI_GameOption_Popup::main(), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);

  // Pulled out mid-walk: the walk stops and the options open.
  in.QueuePad(eng::PadControl::DpadRight, true);
  Frames(5);
  in.QueuePadConnection(false);
  Frames(2);
  ASSERT_NE(UI_GameOption_Popup::main(), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  // The d-pad's release is never queued, so the disconnection itself must empty the list, or the
  // actor would walk on by itself.
  EXPECT_TRUE(player->moveControlList.empty());
  pad(eng::PadControl::East);
  EXPECT_EQ(UI_GameOption_Popup::main(), nullptr);
}

}  // namespace
