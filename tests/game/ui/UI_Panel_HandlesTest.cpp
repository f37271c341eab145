/*
 * Drives the on-screen buttons with queued pointer, key and pad input, then checks what reaches
 * the recorded player and whether buttons or hint text are showing. The main fixture loads the
 * panel, brings it into touch mode with a stray finger and empties the call log, so its tests
 * begin with the buttons visible. Queued input takes effect when a frame runs, so a test must run
 * Frames between queuing and checking. The dialogue test loads its own pair of panels, the
 * linked-button test builds a bare engine, and the last two call the pointer handlers directly
 * without the queue.
 */
#include "game/ui/UI_Panel_Handles.h"

#include "GameScreenTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "game/core/EventManager.h"
#include "game/core/GeneralTool_Ctrl.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/VirtualJoystickHandle_Ctrl.h"

namespace {

using Calls = std::vector<std::string>;

class HandlesTest : public GameScreenTest {
 protected:
  void SetUp() override {
    LoadScene(R"({"template": "Templates/UI/UI_Panel_Handles"})");
    MainHandle_Ctrl::instance();
    handles = engine.Find("Canvas/Panels/UI_Panel_Handles")->GetComponent<UI_Panel_Handles>();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a null
    // panel.
    ASSERT_NE(handles, nullptr);
    Frames(3);  // started and wired
    // The buttons show once a finger is seen; this one lands where no button is.
    engine.input().QueuePointer(9, eng::PointerPhase::Down, {480, 100});
    // The press and the lift get a frame each, so the finger is seen down before it is gone.
    Frames(1);
    engine.input().QueuePointer(9, eng::PointerPhase::Up, {480, 100});
    Frames(1);
    ASSERT_TRUE(handles->touchShown());
    // Drops whatever the setup frames recorded, so a test reads just the calls it caused itself.
    player->calls.clear();
  }
  // Window point of a button's centre.
  eng::Vec2 At(const eng::Ref<ImageHandle_Ctrl>& h) {
    // The canvas has y pointing up and is drawn at half size in a window 540 high, while pointer
    // points count y downwards. A button centred at canvas (200, 100) therefore gives the window
    // point (200 * 0.5, 540 - 100 * 0.5) = (100, 490).
    eng::Rect r = h->GetComponent<eng::ui::RectTransform>()->canvasRect();
    return {(r.x + r.width / 2) * 0.5f, 540 - (r.y + r.height / 2) * 0.5f};
  }
  // Runs one frame per call, so two fingers put down by two calls arrive in successive frames. The
  // id ties a later move or lift to the finger that made the press.
  void Touch(int id, eng::PointerPhase phase, eng::Vec2 p) {
    engine.input().QueuePointer(id, phase, p);
    Frames(1);
  }
  // Reading also empties the log, so a second Take returns what happened since the first.
  Calls Take() {
    Calls c = player->calls;
    player->calls.clear();
    return c;
  }
  UI_Panel_Handles* handles = nullptr;
};

TEST_F(HandlesTest, SlidingFromLeftToRightTurnsWithoutLifting) {
  Touch(0, eng::PointerPhase::Down, At(handles->leftMove_Handle));
  EXPECT_EQ(player->direction(), -1);
  // The finger jumps straight onto the other button, so leaving left and pressing right have to
  // happen within this one frame.
  Touch(0, eng::PointerPhase::Move, At(handles->rightMove_Handle));
  EXPECT_EQ(player->direction(), 1);
  EXPECT_EQ(player->moveControlList.size(), 1u);  // left was let go on the way out
  // The query belongs to the class and not to one button, so it has to survive the change from
  // left to right and fall with the lift.
  EXPECT_TRUE(ImageHandle_Ctrl::isDowned());
  Touch(0, eng::PointerPhase::Up, At(handles->rightMove_Handle));
  EXPECT_EQ(player->direction(), 0);
  EXPECT_FALSE(ImageHandle_Ctrl::isDowned());
}

TEST_F(HandlesTest, SecondFingerPressesTheOtherDirectionAndEitherLiftReleasesBoth) {
  Touch(0, eng::PointerPhase::Down, At(handles->leftMove_Handle));
  Touch(1, eng::PointerPhase::Down, At(handles->rightMove_Handle));
  // The later press wins: with -1 and 1 both held, the direction is 1.
  EXPECT_EQ(player->direction(), 1);
  Touch(1, eng::PointerPhase::Up, At(handles->rightMove_Handle));
  // Finger 0 still rests on the left button here, yet the direction falls to 0 and not back to -1.
  EXPECT_EQ(player->direction(), 0);
}

TEST_F(HandlesTest, HiddenMoveGroupReleasesAndARestingFingerPressesAgainWhenItReturns) {
  Touch(0, eng::PointerPhase::Down, At(handles->leftMove_Handle));
  player->state.canMove = false;
  // The state is set before the event goes out, because the group has to be hidden and the move
  // released as soon as the dispatch returns, with no frame between.
  EventManager::Instance().DispatchEvent("BiologyFreshState", {std::string("PlayerActor")});
  EXPECT_FALSE(handles->moveHandles->gameObject().activeSelf());
  EXPECT_EQ(player->direction(), 0);
  Seconds(0.3f);
  player->state.canMove = true;
  EventManager::Instance().DispatchEvent("BiologyFreshState", {std::string("PlayerActor")});
  // The finger was never lifted. At 0.06 s after the group's return it has not been found yet, and
  // by 0.06 + 0.08 = 0.14 s it has, so the two waits bracket the delay of the search.
  Seconds(0.06f);
  EXPECT_EQ(player->direction(), 0);
  Seconds(0.08f);
  EXPECT_EQ(player->direction(), -1);
  // The regained press must still belong to finger 0, otherwise this lift would leave the actor
  // walking.
  Touch(0, eng::PointerPhase::Up, At(handles->leftMove_Handle));
  EXPECT_EQ(player->direction(), 0);
  EXPECT_FALSE(ImageHandle_Ctrl::isDowned());
}

TEST_F(HandlesTest, TwoRestingFingersAreBothFoundAgain) {
  Touch(0, eng::PointerPhase::Down, At(handles->leftMove_Handle));
  Touch(1, eng::PointerPhase::Down, At(handles->rightMove_Handle));
  // The first argument governs the move group; the others stay true so that nothing else changes.
  handles->SetState(false, true, true, true, true, true);
  Seconds(0.2f);
  EXPECT_EQ(player->direction(), 0);
  // Throws away the first presses and their release, leaving the log to what the group's return
  // causes.
  Take();
  handles->SetState(true, true, true, true, true, true);
  Seconds(0.2f);
  Calls c = Take();
  // The order in which the two buttons find their fingers is not part of the check. Sorting puts
  // "press-1" first because '-' comes before '1'.
  std::sort(c.begin(), c.end());
  EXPECT_EQ(c, (Calls{"press-1", "press1"}));
  Touch(1, eng::PointerPhase::Up, At(handles->rightMove_Handle));
  Touch(0, eng::PointerPhase::Up, At(handles->leftMove_Handle));
  EXPECT_EQ(player->direction(), 0);
  EXPECT_FALSE(ImageHandle_Ctrl::isDowned());
}

TEST_F(HandlesTest, FirstAppearanceNeverLooksForAFinger) {
  auto* late = engine.CreateObject("Late", handles->transform().parent());
  // Switched off before the button component is added, so that its first appearance is the
  // SetActive(true) made below with the finger already down.
  late->SetActive(false);
  auto* rt = late->AddComponent<eng::ui::RectTransform>();
  rt->sizeDelta = {200, 200};  // the middle of the screen, where no other button is
  late->AddComponent<eng::ui::Image>();
  auto* h = late->AddComponent<ImageHandle_Ctrl>();
  h->isOnEnableCheck = true;
  int downs = 0;
  h->downEvent.AddListener([&](const eng::ui::PointerEventData&) { ++downs; });

  Touch(0, eng::PointerPhase::Down, {480, 270});
  late->SetActive(true);
  Seconds(0.2f);
  EXPECT_EQ(downs, 0);
  // Going off and on without a frame between is enough to count as a return, and the finger still
  // resting there gives exactly one press.
  late->SetActive(false);
  late->SetActive(true);
  Seconds(0.2f);
  EXPECT_EQ(downs, 1);
}

TEST_F(HandlesTest, ButtonsFollowThePlayersActorOnly) {
  // The values fill the state in the order its fields are declared. The one that is true is the
  // permission to use, which the checks on useHandle depend on.
  player->state = {false, false, false, false, true, false, false};
  // The new state is already in place, so the buttons stay as they were purely because the event
  // names another actor.
  EventManager::Instance().DispatchEvent("BiologyFreshState", {std::string("Creature")});
  EXPECT_TRUE(handles->moveHandles->gameObject().activeSelf());  // someone else's actor: nothing changes
  EventManager::Instance().DispatchEvent("BiologyFreshState", {std::string("PlayerActor")});
  EXPECT_FALSE(handles->moveHandles->gameObject().activeSelf());
  EXPECT_FALSE(handles->intoHandle->gameObject().activeSelf());
  EXPECT_FALSE(handles->useHandle->gameObject().activeSelf());  // may use, but holds nothing
  // The menu button stays although the state above denies nearly everything.
  EXPECT_TRUE(handles->returnHandle->gameObject().activeSelf());
  player->state.holdsItem = true;
  player->state.canOpenBag = true;
  EventManager::Instance().DispatchEvent("BiologyFreshState", {std::string("PlayerActor")});
  EXPECT_TRUE(handles->useHandle->gameObject().activeSelf());
  EXPECT_TRUE(handles->bagHandle->gameObject().activeSelf());
}

TEST_F(HandlesTest, TapsReachTheControllerAndTheMenuButtonOpensTheOptions) {
  struct Case {
    eng::Ref<ImageHandle_Ctrl> button;
    Calls expected;
  };
  // The into button reports both halves of a tap, while the other four add a single call for press
  // and lift together.
  std::vector<Case> cases = {{handles->bagHandle, {"bag"}},
                             {handles->interactHandle, {"interact"}},
                             {handles->pickUpHandle, {"pickUp"}},
                             {handles->useHandle, {"use"}},
                             {handles->intoHandle, {"downInto", "upInto"}}};
  for (auto& c : cases) {
    Touch(0, eng::PointerPhase::Down, At(c.button));
    Touch(0, eng::PointerPhase::Up, At(c.button));
    // Take empties the log as it compares, so one button's calls cannot leak into the next case.
    EXPECT_EQ(Take(), c.expected) << c.button->gameObject().name();
  }
  // Tapped last, because it opens a popup and sets the time scale to 0, which the other taps
  // should not have to run under.
  Touch(0, eng::PointerPhase::Down, At(handles->returnHandle));
  Touch(0, eng::PointerPhase::Up, At(handles->returnHandle));
  EXPECT_NE(engine.Find("Canvas/Popups/GameOption"), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
}

TEST_F(HandlesTest, MouseStandsInForAFinger) {
  engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Down, At(handles->rightMove_Handle));
  Frames(1);
  EXPECT_EQ(player->direction(), 1);
  engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Up, At(handles->rightMove_Handle));
  Frames(1);
  EXPECT_EQ(player->direction(), 0);
}

TEST_F(HandlesTest, KeysAndGamepadShowHintsFromTheMapAndATouchBringsTheButtonsBack) {
  // Takes the wording from the button's own label, so the checks hold for whatever text the
  // template carries. It also works while a button is hidden, which is when the hints are
  // compared.
  auto caption = [](const eng::Ref<ImageHandle_Ctrl>& h) {
    return h->transform().Find("Text")->gameObject().GetComponent<eng::ui::Text>()->text;
  };
  ASSERT_TRUE(handles->hint_Text);
  EXPECT_FALSE(handles->hint_Text->gameObject().activeSelf());

  engine.input().QueueKey(eng::Key::A, true);
  Frames(1);
  engine.input().QueueKey(eng::Key::A, false);
  Frames(1);
  EXPECT_FALSE(handles->touchShown());
  for (auto* h : {&handles->moveHandles, &handles->intoHandle, &handles->interactHandle, &handles->returnHandle})
    EXPECT_FALSE((*h)->gameObject().activeSelf()) << (*h)->gameObject().name();
  ASSERT_TRUE(handles->hint_Text->gameObject().activeSelf());
  // A copy, because the rebinding further down changes the text.
  const std::string keys = handles->hint_Text->text;
  for (std::string part : {std::string("A/D"), "W " + caption(handles->intoHandle), "U " + caption(handles->interactHandle),
                           "P " + caption(handles->bagHandle), "Esc " + caption(handles->returnHandle)})
    EXPECT_NE(keys.find(part), std::string::npos) << part << " in " << keys;
  // Interacting and picking up share a key: it is named once, with both captions.
  EXPECT_NE(keys.find("U " + caption(handles->interactHandle) + "/" + caption(handles->pickUpHandle)), std::string::npos) << keys;
  // The two searches together tell one merged entry from two: "U" followed by both captions must
  // be there, and "U" followed directly by the pick-up caption must not.
  EXPECT_EQ(keys.find("U " + caption(handles->pickUpHandle)), std::string::npos) << keys;

  // A rebinding shows at once; an action the actor cannot take is not offered.
  ASSERT_TRUE(engine.input().map().Rebind(eng::Action::Interact, eng::Control::Of(eng::Key::J)).ok);
  // The second argument takes the into action away. Both the missing caption here and the hidden
  // into button at the end of the test rest on it.
  handles->SetState(true, false, true, false, false, true);
  Frames(1);
  EXPECT_NE(handles->hint_Text->text.find("J " + caption(handles->interactHandle)), std::string::npos);
  EXPECT_EQ(handles->hint_Text->text.find(caption(handles->intoHandle)), std::string::npos);

  // One pad press is enough to change the hint from key names to pad names; the captions stay the
  // same.
  engine.input().QueuePad(eng::PadControl::North, true);
  Frames(1);
  EXPECT_NE(handles->hint_Text->text.find("(X) " + caption(handles->interactHandle)), std::string::npos)
      << handles->hint_Text->text;
  EXPECT_NE(handles->hint_Text->text.find("(Y) " + caption(handles->bagHandle)), std::string::npos);

  // The mouse keeps whatever shows; a finger brings the buttons back as the actor allows them.
  engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Down, {480, 100});
  Frames(1);
  EXPECT_FALSE(handles->touchShown());
  Touch(3, eng::PointerPhase::Down, {480, 100});
  Touch(3, eng::PointerPhase::Up, {480, 100});
  EXPECT_TRUE(handles->touchShown());
  EXPECT_FALSE(handles->hint_Text->gameObject().activeSelf());
  EXPECT_TRUE(handles->moveHandles->gameObject().activeSelf());
  // The permission was withdrawn while the hints were showing, so it has to be remembered until
  // the buttons return.
  EXPECT_FALSE(handles->intoHandle->gameObject().activeSelf());
  EXPECT_TRUE(handles->returnHandle->gameObject().activeSelf());
}

// The hint line sits in the bottom corner the dialogue box covers; it stepped out from under the box's
// edge mid-word.
class HandlesWithTalkTest : public GameScreenTest {};

TEST_F(HandlesWithTalkTest, TheHintLineGivesWayToAnOpenDialogueAndComesBackAfter) {
  LoadScene(R"({"template": "Templates/UI/UI_Pane_Talk"}, {"template": "Templates/UI/UI_Panel_Handles"})");
  auto* talk = engine.Find("Canvas/Panels/UI_Pane_Talk")->GetComponent<UI_Pane_Talk>();
  // Replaces the whole list, leaving the dialogue as the one panel the manager knows here.
  UI_Manager::instance()->panel_List = {talk};
  auto* handles = engine.Find("Canvas/Panels/UI_Panel_Handles")->GetComponent<UI_Panel_Handles>();
  ASSERT_TRUE(talk && handles && handles->hint_Text);
  // This fixture does not put a finger down first; a key press is what brings up the hint line.
  engine.input().QueueKey(eng::Key::A, true);
  Frames(1);
  engine.input().QueueKey(eng::Key::A, false);
  Frames(1);
  ASSERT_TRUE(handles->hint_Text->gameObject().activeSelf());

  ASSERT_TRUE(talk->Talk("Test_Plain", "#FFFFFF", {}, {}, true));
  Frames(1);
  EXPECT_FALSE(handles->hint_Text->gameObject().activeSelf());
  // The limit of 2000 frames stops a dialogue that never ends from hanging the run, and the
  // assertion after the loop reports it. OnContinue is called just in frames where finish_Image
  // shows.
  for (int i = 0; i < 2000 && UI_Pane_Talk::isTalking(); ++i) {
    if (talk->finish_Image->gameObject().activeSelf()) talk->OnContinue();
    Frames(1);
  }
  ASSERT_FALSE(UI_Pane_Talk::isTalking());
  Frames(1);
  EXPECT_TRUE(handles->hint_Text->gameObject().activeSelf());
  EXPECT_NE(handles->hint_Text->text.find("Esc"), std::string::npos) << handles->hint_Text->text;
}

TEST_F(HandlesTest, OnAPhoneTheButtonsStaySmallerAndSeeThroughInTheCorners) {
  // Size and alpha are taken before the phone flag is set, since the later checks compare against
  // them.
  const eng::Rect before = handles->interactHandle->GetComponent<eng::ui::RectTransform>()->canvasRect();
  const float alpha = handles->interactHandle->GetComponent<eng::ui::Image>()->color.a;
  handles->phone = true;
  engine.input().QueueKey(eng::Key::D, true);  // a keyboard plugged into the phone changes nothing
  Frames(2);
  EXPECT_TRUE(handles->touchShown());
  EXPECT_TRUE(handles->interactHandle->gameObject().activeSelf());
  const eng::Rect after = handles->interactHandle->GetComponent<eng::ui::RectTransform>()->canvasRect();
  EXPECT_LT(after.width, before.width);
  // Measured in canvas units, so at half size 120 is 60 window points.
  EXPECT_GE(after.width * 1.0f, 120.0f) << "still a finger's target";
  EXPECT_GT(after.x, before.x) << "pressed towards the right edge";
  // Canvas y grows upwards, so a smaller y is nearer the bottom.
  EXPECT_LT(after.y, before.y) << "and the bottom";
  EXPECT_LT(handles->interactHandle->GetComponent<eng::ui::Image>()->color.a, alpha);
}

TEST(ImageHandleLinks, ACycleOfLinkedButtonsReleasesEachOnce) {
  // No fixture prepares anything here, so the test registers the types itself before it creates
  // objects.
  eng::RegisterObjectTypes();
  RegisterGameUiTypes();
  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR, {}, 1}};
  auto* a = engine.CreateObject("A")->AddComponent<ImageHandle_Ctrl>();
  auto* b = engine.CreateObject("B")->AddComponent<ImageHandle_Ctrl>();
  a->linkUpHandle_Ctrls = {b};
  b->linkUpHandle_Ctrls = {a};
  int ups = 0;
  a->upEvent.AddListener([&] { ++ups; });
  b->upEvent.AddListener([&] { ++ups; });
  a->OnPointerDown({});
  a->OnPointerUp({});
  // Releasing A also releases B, which had no press of its own, and B links back to A. The chain
  // has to stop there: one release each makes 2.
  EXPECT_EQ(ups, 2);
}

TEST_F(HandlesTest, JoystickReportsTheUnclampedOffsetAndKeepsTheKnobOnItsCircle) {
  auto* stick = engine.CreateObject("Stick", handles->transform().parent());
  auto* rt = stick->AddComponent<eng::ui::RectTransform>();
  // A side of 200 gives the circle a radius of 100, which the expected numbers are worked out
  // from.
  rt->sizeDelta = {200, 200};
  auto* knobObj = engine.CreateObject("Knob", &stick->transform());
  auto* knob = knobObj->AddComponent<eng::ui::RectTransform>();
  auto* j = stick->AddComponent<VirtualJoystickHandle_Ctrl>();
  j->virtualPoint = knob;
  eng::Vec3 got;
  j->downEvent.AddListener([&](eng::Vec3 v) { got = v; });
  eng::Rect r = rt->canvasRect();
  eng::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  // The handler is called directly, so the point stays in canvas units and does not go through At.
  j->OnPointerDown({0, centre + eng::Vec2{0, 200}, {}, {}});  // twice the 100 px radius
  // An offset of 200 over a radius of 100 is reported as 2, while the knob itself is held at 100
  // from the centre.
  EXPECT_NEAR(got.y, 2, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition.Length(), 100, 1e-3f);
  j->OnPointerUp({0, centre, {}, {}});
  EXPECT_FALSE(j->isDown);
  EXPECT_EQ(knob->anchoredPosition, (eng::Vec2{0, 0}));
}

}  // namespace
