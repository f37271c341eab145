/*
 * Checks the popups opened through UI_Manager: what they show, which answers buttons, keys,
 * gamepad and fingers reach, and what they lock or freeze while open. Arguments go in as an
 * Objects list whose order depends on the popup, and the callbacks in it raise counters on the
 * test's stack. Input is queued, frames carry it to the popup, and the test then reads the
 * counters, the time scale and the player's locks. A closed popup leaves its raw pointer dangling,
 * so an eng::Ref taken before the closing press tells whether it is gone.
 */
#include <unistd.h>

#include <any>
#include <filesystem>
#include <optional>
#include <functional>

#include "GameScreenTest.h"
#include "engine/data/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupArgs.h"
#include "game/ui/UI_GameOption_Popup.h"
#include "engine/input/Input.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "engine/object/Engine.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_KeyRebind_Ctrl.h"
#include "game/ui/UI_Popup_Execute.h"
#include "game/ui/UI_Popup_Test.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/ui/UI_Popup_WorkProgress.h"

namespace {

using Fn = std::function<void()>;

class PopupsTest : public GameScreenTest {
 protected:
  void SetUp() override {
    // Set before the scene loads, so that the screens find the language already chosen.
    engine.prefs().SetString("Language", "English");  // the labels below are the English rows
    LoadScene("");
    ui = UI_Manager::instance();
  }
  // The caption has to be the button's first child, as the index is not checked; a first child
  // without a Text gives null.
  eng::ui::Text* Label(eng::ui::Button* b) { return b->transform().children()[0]->gameObject().GetComponent<eng::ui::Text>(); }
  UI_Manager* ui = nullptr;
};

TEST_F(PopupsTest, ConfirmationWithoutCancelShowsOneCentredButton) {
  int confirmed = 0;
  // The order is title, content, confirm label and action, cancel label and action. The empty
  // std::any in the last place is what leaves the cancel button out.
  Objects args{std::string("Title"), std::string("你成功了!"), std::string(""), Fn([&] { ++confirmed; }),
               std::string(""), std::any()};
  auto* c = ui->OpenPopup<UI_Popup_ConfirmCase>(false, &args);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->content_Text->text, "你成功了!");
  EXPECT_FALSE(c->cancle_Button->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(c->confirm_Button->GetComponent<eng::ui::RectTransform>()->anchoredPosition.x, 0);
  EXPECT_EQ(Label(c->confirm_Button.get())->text, "OK");  // an empty label keeps the button's own
  EXPECT_TRUE(player->locked("ConfirmCase"));
  // 20 frames, by which the case must have settled at its full scale.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(c->case_Transform->transform().localScale().x, 1);

  // Watches the popup across its closing; the raw pointer must not be used after the press.
  eng::Ref<UI_Popup_ConfirmCase> alive(c);
  c->confirm_Button->Press();
  Frames(1);
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(alive);
  // The lock bears the popup's name and has to go with it, or the player would stay locked.
  EXPECT_FALSE(player->locked("ConfirmCase"));
}

TEST_F(PopupsTest, ConfirmationWithCancelOffersBothAndEachCloses) {
  int confirmed = 0, cancelled = 0;
  Objects args{std::string("T"), std::string("Leave?"), std::string("Yes"), Fn([&] { ++confirmed; }),
               std::string("No"), Fn([&] { ++cancelled; })};
  auto* c = ui->OpenPopup<UI_Popup_ConfirmCase>(false, &args);
  EXPECT_TRUE(c->cancle_Button->gameObject().activeSelf());
  EXPECT_EQ(Label(c->confirm_Button.get())->text, "Yes");
  EXPECT_EQ(Label(c->cancle_Button.get())->text, "No");
  // Taken before the press, since cancelling closes the popup just as confirming does.
  eng::Ref<UI_Popup_ConfirmCase> alive(c);
  c->cancle_Button->Press();
  Frames(1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 0);
  EXPECT_FALSE(alive);
}

// Enter and Space confirm. Escape never chooses an answer that acts (it is left to the world, where it
// opens the options); it only closes a message whose answers do nothing.
TEST_F(PopupsTest, ConfirmationAnswersTheKeyboard) {
  // The three forms of the last argument: an empty std::any, a callback, or the marker
  // popup_args::JustClose.
  enum class Cancel { None, Acts, JustCloses };
  struct Case {
    eng::Key key;
    bool confirmActs;
    Cancel cancel;
    int confirmed, cancelled;
    // Whether the question is still open after the key.
    bool stays;
  };
  for (const Case& k : {Case{eng::Key::Enter, true, Cancel::Acts, 1, 0, false},
                        Case{eng::Key::Space, true, Cancel::Acts, 1, 0, false},
                        Case{eng::Key::Escape, true, Cancel::Acts, 0, 0, true},        // both answers act
                        Case{eng::Key::Escape, true, Cancel::None, 0, 0, true},        // a result to acknowledge
                        Case{eng::Key::Escape, true, Cancel::JustCloses, 0, 0, false},  // "No" changes nothing
                        Case{eng::Key::Escape, false, Cancel::None, 0, 0, false}}) {   // a plain message
    SCOPED_TRACE(std::string(eng::KeyName(k.key)) + " confirm acts " + std::to_string(k.confirmActs) + " cancel " +
                 std::to_string(static_cast<int>(k.cancel)));
    int confirmed = 0, cancelled = 0;
    std::any cancel;
    if (k.cancel == Cancel::Acts) cancel = Fn([&] { ++cancelled; });
    // The popup cannot look inside a callback to see that it does nothing, so an answer without
    // effect is announced by this marker.
    if (k.cancel == Cancel::JustCloses) cancel = popup_args::JustClose{};
    Objects args{std::string("T"), std::string("Again?"), std::string("Yes"),
                 k.confirmActs ? std::any(Fn([&] { ++confirmed; })) : std::any(), std::string("No"), cancel};
    eng::Ref<UI_Popup_ConfirmCase> alive(ui->OpenPopup<UI_Popup_ConfirmCase>(false, &args));
    ASSERT_TRUE(alive);
    // The label "No" is passed in every round, so it is the cancel argument and not the label that
    // brings the button up.
    EXPECT_EQ(alive->cancle_Button->gameObject().activeSelf(), k.cancel != Cancel::None);
    Frames(1);
    engine.input().QueueKey(k.key, true);
    Frames(1);
    engine.input().QueueKey(k.key, false);
    Frames(1);
    EXPECT_EQ(confirmed, k.confirmed);
    EXPECT_EQ(cancelled, k.cancelled);
    EXPECT_EQ(static_cast<bool>(alive), k.stays);
    // A question that Escape left open would otherwise lie over the next round and take part in
    // its key press.
    if (alive) alive->OnExit();
    Frames(1);
  }
}

TEST_F(PopupsTest, GameOptionsFreezeTimeAndEscapeClosesThem) {
  auto* o = ui->OpenPopup<UI_GameOption_Popup>("GameOption");
  ASSERT_NE(o, nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  EXPECT_TRUE(player->locked("GameOption"));
  EXPECT_EQ(o->selectButtonIndex, 0);
  // The mark is moved by making it a child of the chosen button, so its parent tells which one is
  // marked.
  EXPECT_EQ(o->select_Image->transform().parent(), &o->buttons[0]->transform());

  Press(eng::Key::S);
  EXPECT_EQ(o->selectButtonIndex, 1);
  for (int i = 0; i < 4; ++i) Press(eng::Key::S);
  // Compared with the list's own size, so the check holds however many buttons the template has.
  EXPECT_EQ(o->selectButtonIndex, static_cast<int>(o->buttons.size()) - 1);  // clamped at the last button

  eng::Ref<UI_GameOption_Popup> alive(o);
  Press(eng::Key::Escape);
  // Press queues the release after its own frame; this frame delivers it and lets the closing
  // finish.
  Frames(1);
  EXPECT_FALSE(alive);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(player->locked("GameOption"));
  // The same press did not reach the world.
  EXPECT_EQ(UI_Item_Base::items().size(), 0u);
}

TEST_F(PopupsTest, ContinueButtonThroughTheKeyboardClosesTheOptions) {
  auto* o = ui->OpenPopup<UI_GameOption_Popup>("GameOption");
  eng::Ref<UI_GameOption_Popup> alive(o);
  // Nothing has moved the mark, so U presses button 0, "continue".
  Press(eng::Key::U);
  Frames(1);
  EXPECT_FALSE(alive);
}

TEST_F(PopupsTest, CreditsStartAfterTheTitleAndHoldingOneSecondSkipsOnce) {
  int skipped = 0, started = 0;
  // The skip action comes first and the start action second.
  Objects args{Fn([&] { ++skipped; }), Fn([&] { ++started; })};
  auto* v = ui->OpenPopup<UI_Popup_VideoContinue>(false, &args);
  ASSERT_NE(v, nullptr);
  v->InitMember({"Tapes", "<size=48>Sound</size>\r\nNobody"});
  v->OnTriggerEnter();  // too early: the roll has not started
  EXPECT_FALSE(v->skip_Progress->gameObject().activeSelf());
  Seconds(1.0f);
  EXPECT_NEAR(v->text->color.a, 1, 0.05f);
  // With the second above this makes 2.9 s, and the next step 3.1 s, so the roll has to start
  // about 3 s after opening.
  Seconds(1.9f);
  EXPECT_EQ(started, 0);
  Seconds(0.2f);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(v->canSkip);
  ASSERT_EQ(v->scroll_Case->transform().children().size(), 3u);  // point, template, the roll
  auto* roll = v->scroll_Case->transform().children()[2]->gameObject().GetComponent<eng::ui::Text>();
  // Each entry is followed by three line breaks, the last one too, while the break inside an entry
  // is kept as it is.
  EXPECT_EQ(roll->text, "Tapes\r\n\r\n\r\n<size=48>Sound</size>\r\nNobody\r\n\r\n\r\n");

  v->OnTriggerEnter();
  // Half the time needed, then let go: this hold must neither skip nor count towards the next.
  Seconds(0.5f);
  v->OnTriggerExit();
  EXPECT_EQ(skipped, 0);
  v->OnTriggerEnter();
  EXPECT_FLOAT_EQ(v->skipTime, 0);  // a new hold starts from nothing
  // Added to the earlier 0.5 s this would make 1.4 s and skip, so it also proves that the two
  // holds are not summed.
  Seconds(0.9f);
  EXPECT_EQ(skipped, 0);
  Seconds(0.2f);
  EXPECT_EQ(skipped, 1);
  // The hold goes on for another second and must not call the action again.
  Seconds(1);
  EXPECT_EQ(skipped, 1);
}

// A finger put on "Hold to skip" while the title still shows and kept there skips once the roll is
// under way, as the button promised, without having to lift and press again.
TEST_F(PopupsTest, CreditsFingerHeldFromTheStartSkipsOnceTheRollBegins) {
  int skipped = 0, started = 0;
  Objects args{Fn([&] { ++skipped; }), Fn([&] { ++started; })};
  auto* v = ui->OpenPopup<UI_Popup_VideoContinue>(false, &args);
  ASSERT_NE(v, nullptr);
  Frames(1);
  // The centre of the skip button, turned from canvas units into window pixels: halved, and with y
  // counted from the top.
  eng::Rect r = v->transform().Find("Skip")->gameObject().GetComponent<eng::ui::RectTransform>()->canvasRect();
  eng::Vec2 at{(r.x + r.width / 2) * 0.5f, 540 - (r.y + r.height / 2) * 0.5f};
  engine.input().QueuePointer(0, eng::PointerPhase::Down, at);
  // Past the start of the roll at about 3 s, with the finger down nearly all the while.
  Seconds(3.1f);
  ASSERT_EQ(started, 1);
  EXPECT_TRUE(v->skip_Progress->gameObject().activeSelf());
  // The finger has been down for about 3 s, so this holds only if the time is counted from the
  // start of the roll and not from the touch.
  EXPECT_EQ(skipped, 0);
  Seconds(1.1f);
  EXPECT_EQ(skipped, 1);
  engine.input().QueuePointer(0, eng::PointerPhase::Up, at);
  // Delivers the release, so that the next popup does not open with a finger already down.
  Frames(1);

  // Lifted before the roll, nothing is held when it begins.
  skipped = started = 0;
  v = ui->OpenPopup<UI_Popup_VideoContinue>(false, &args);
  ASSERT_NE(v, nullptr);
  Frames(1);
  engine.input().QueuePointer(0, eng::PointerPhase::Down, at);
  Seconds(0.5f);
  engine.input().QueuePointer(0, eng::PointerPhase::Up, at);
  // 4.5 s after the touch. Had the lifted finger still counted, the hold would have begun at about
  // 3 s and skipped at about 4 s.
  Seconds(4);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(skipped, 0);
}

// Initialised again, before and after its roll was built, it shows one roll of the last entries.
TEST_F(PopupsTest, CreditsInitialisedTwiceRollTheirEntriesOnce) {
  int started = 0;
  Objects args{Fn(), Fn([&] { ++started; })};
  auto* v = ui->OpenPopup<UI_Popup_VideoContinue>(false, &args);
  ASSERT_NE(v, nullptr);
  float y0 = v->scroll_Case->anchoredPosition.y;
  const std::vector<std::string> credits{"Tapes", "<size=48>Sound</size>\r\nNobody"};
  const std::string once = "Tapes\r\n\r\n\r\n<size=48>Sound</size>\r\nNobody\r\n\r\n\r\n";
  // Collects the active children that have a Text, which leaves out the point and the template, so
  // that a roll left over from an earlier start would show up as a second one.
  auto rolls = [&] {
    std::vector<eng::ui::Text*> out;
    for (auto* c : v->scroll_Case->transform().children())
      if (auto* t = c->gameObject().GetComponent<eng::ui::Text>(); t && c->gameObject().activeSelf()) out.push_back(t);
    return out;
  };
  // 1 s falls before the roll starts at about 3 s, and 3.5 s after it has been built.
  for (float before : {1.0f, 3.5f}) {
    SCOPED_TRACE(before);
    v->InitMember(credits);
    Seconds(before);
    // Starting over has to undo the progress so far: skipping is off again and the case is back at
    // its first height, as checked below.
    v->Init(args);
    v->InitMember(credits);
    EXPECT_FALSE(v->canSkip);
    EXPECT_FLOAT_EQ(v->scroll_Case->anchoredPosition.y, y0);
    // The wait for the roll runs from the beginning again, so the full 3 s have to pass once more.
    Seconds(3.1f);
    auto built = rolls();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->text, once);
    EXPECT_TRUE(v->canSkip);
    v->Init(args);  // the next round hands its entries again
  }
  // The first round is initialised again at 1 s, before its start, and gives 1. The second starts
  // within its 3.5 s, is initialised again and starts once more, which gives 2.
  EXPECT_EQ(started, 3);  // once per round, and once for the roll the second round replaced
}

TEST_F(PopupsTest, CreditsRollRisesAtItsSpeed) {
  Objects args{Fn(), Fn()};
  auto* v = ui->OpenPopup<UI_Popup_VideoContinue>(false, &args);
  float y0 = v->scroll_Case->anchoredPosition.y;
  Seconds(1);
  // The case rises from the moment the popup opens, before the roll itself starts. At 160 units a
  // second one frame of 0.02 s is 3.2, so the tolerance of 4 allows for a single frame.
  EXPECT_NEAR(v->scroll_Case->anchoredPosition.y - y0, 160, 4);
}

TEST_F(PopupsTest, WorkProgressFillsOverItsLengthAndFinishesOnce) {
  int done = 0;
  // The order is length in seconds, position and finish action.
  Objects args{2.0f, eng::Vec3{0, 0, 0}, Fn([&] { ++done; })};
  auto* w = ui->OpenPopup<UI_Popup_WorkProgress>(false, &args);
  ASSERT_NE(w, nullptr);
  eng::Ref<UI_Popup_WorkProgress> alive(w);
  Seconds(1);
  // Each frame adds 0.02 / 2 = 0.01, so the tolerance allows for two frames.
  EXPECT_NEAR(w->progress_Image->fillAmount, 0.5f, 0.02f);
  Seconds(1.1f);
  EXPECT_EQ(done, 1);
  // The popup closes itself when done, so w must not be read from here on.
  EXPECT_FALSE(alive);
}

TEST_F(PopupsTest, ExecutionFadesThroughWhiteToRedThenCallsItsFinishWhenBlack) {
  Objects args{std::any()};
  auto* x = ui->OpenPopup<UI_Popup_Execute>(false, &args);
  ASSERT_NE(x, nullptr);
  int finished = 0;
  // Set on the open popup and not passed in its arguments, so it has to be in place before the
  // fade ends.
  x->finishAction = [&] { ++finished; };
  EXPECT_TRUE(player->locked("Execute"));
  EXPECT_EQ(x->background_Image->color, (eng::Color{0, 0, 0, 1}));
  Seconds(0.5f);  // past the curve's peak: light, already reddening
  eng::Color mid = x->background_Image->color;
  EXPECT_NEAR(mid.r, 1, 1e-4f);
  EXPECT_NEAR(mid.g, 0.75f, 0.03f);
  // 2.1 s in all: the colour has reached pure red, but the finish must still wait for the black
  // mask.
  Seconds(1.6f);
  EXPECT_EQ(x->background_Image->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(finished, 0);
  // 3.2 s in all. The finish comes with the mask fully closed, so whatever it changes on screen is
  // hidden.
  Seconds(1.1f);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(ui->currentBlackMaskAlpha(), 1);
  // The finish does not close the popup, so this does. The lock goes at once, while the mask takes
  // about a second to clear.
  x->OnExit();
  Frames(1);
  EXPECT_FALSE(player->locked("Execute"));
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(ui->currentBlackMaskAlpha(), 0);  // the mask clears when the scene goes
}

TEST_F(PopupsTest, PanelFollowerShowsWhileItsPanelIsShown) {
  auto* t = ui->OpenPopup<UI_Popup_Test>("Test");
  ASSERT_NE(t, nullptr);
  // Has to be set before the frame below, in which the follower starts.
  t->sourcePanelName = "Test_Panel";
  Frames(1);  // started: hides itself and listens
  EXPECT_FALSE(t->gameObject().activeSelf());
  auto* host = engine.CreateObject("Host", ui->panel_Case.get());
  // Kept inactive until the panel is attached, so the follower's reaction is tied to the SetActive
  // call below. The object is named "Host", so the follower does not go by the object's name.
  host->SetActive(false);
  auto* panel = host->AddComponent<Test_Panel>();
  host->SetActive(true);
  EXPECT_TRUE(t->gameObject().activeSelf());
  EXPECT_EQ(UI_Item_Base::items().back(), t) << "listed after the panel";
  // Being last in the list is not enough to be on top: an item that reads no keys is passed over.
  EXPECT_TRUE(panel->isTop()) << "the follower reads no keys, so the panel keeps them";
  panel->gameObject().SetActive(false);
  EXPECT_FALSE(t->gameObject().activeSelf());
}

// Every menu answers one set of keys, and the gamepad, through the input map.
void PressControl(eng::Engine& engine, const std::string& name) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  auto c = eng::ControlFromName(name);
  ASSERT_TRUE(c) << name;
  eng::Input& in = engine.input();
  // Stick directions are not buttons: they are sent as a push of the left stick's axis, so they
  // pass through the same threshold as a real stick.
  if (c->device == eng::Control::Device::Pad && eng::IsStickControl(c->pad())) {
    const bool x = c->pad() == eng::PadControl::StickLeft || c->pad() == eng::PadControl::StickRight;
    // Left and up are the negative ends: "PadStickUp" becomes LeftY at -0.9 and "PadStickRight"
    // LeftX at +0.9.
    const bool negative = c->pad() == eng::PadControl::StickLeft || c->pad() == eng::PadControl::StickUp;
    in.QueuePadAxis(x ? eng::PadAxis::LeftX : eng::PadAxis::LeftY, negative ? -0.9f : 0.9f);
    engine.Frame(0.02f);
    // Back to the centre, or a second push the same way would not be seen as a new press.
    in.QueuePadAxis(x ? eng::PadAxis::LeftX : eng::PadAxis::LeftY, 0);
  } else if (c->device == eng::Control::Device::Pad) {
    in.QueuePad(c->pad(), true);
    engine.Frame(0.02f);
    in.QueuePad(c->pad(), false);
  } else {
    in.QueueKey(c->key(), true);
    engine.Frame(0.02f);
    in.QueueKey(c->key(), false);
  }
  // Delivers the release, so that {"Down", "Down"} counts as two presses.
  engine.Frame(0.02f);
}

// A question whose answers both act, as at the end of the number-eating game ("end game" on the
// right, "play again" on the left): the keys reach either answer, and the frame marks the chosen one.
TEST_F(PopupsTest, EitherAnswerOfAQuestionIsReachedByKeysAndGamepad) {
  struct Case {
    std::vector<std::string> presses;
    int confirmed, cancelled;
  };
  // In {"Left", "D", "U"} the choice goes from 0 to 1 and back to 0, and U then confirms. W
  // reaches the cancel button just as Left does.
  const Case cases[] = {
      {{"Enter"}, 1, 0},
      {{"Left", "Enter"}, 0, 1},
      {{"A", "Space"}, 0, 1},
      {{"Left", "D", "U"}, 1, 0},
      {{"W", "Enter"}, 0, 1},
      {{"PadDpadLeft", "PadSouth"}, 0, 1},
      {{"PadStickLeft", "PadStickRight", "PadSouth"}, 1, 0},
      {{"Escape", "Enter"}, 1, 0},  // Escape picks nothing here; the question stays for Enter
  };
  for (const Case& k : cases) {
    std::string trace;
    for (const auto& p : k.presses) trace += p + " ";
    SCOPED_TRACE(trace);
    int confirmed = 0, cancelled = 0;
    Objects args{std::string("T"), std::string("Again?"), std::string("End game"), std::any(Fn([&] { ++confirmed; })),
                 std::string("Play again"), std::any(Fn([&] { ++cancelled; }))};
    eng::Ref<UI_Popup_ConfirmCase> alive(ui->OpenPopup<UI_Popup_ConfirmCase>(false, &args));
    ASSERT_TRUE(alive);
    ASSERT_TRUE(alive->select_Image);
    Frames(1);
    EXPECT_EQ(alive->selectedIndex(), 0) << "the confirm button is chosen first";
    for (size_t i = 0; i < k.presses.size(); ++i) {
      // An earlier press may have closed the question by mistake, so the Ref is tested before the
      // frame is looked at.
      if (i + 1 == k.presses.size() && alive) {
        // Before the last press, the frame sits on the button about to be pressed.
        auto* frame = alive->select_Image->GetComponent<eng::ui::RectTransform>();
        auto* chosen = (alive->selectedIndex() == 1 ? alive->cancle_Button : alive->confirm_Button)
                           ->GetComponent<eng::ui::RectTransform>();
        EXPECT_TRUE(alive->select_Image->gameObject().activeInHierarchy());
        // Unlike the options' mark, this frame is compared by position and not by parent.
        EXPECT_NEAR(frame->anchoredPosition.x, chosen->anchoredPosition.x, 1e-3f);
        // It has to be wider than the button to show around it.
        EXPECT_GT(frame->sizeDelta.x, chosen->sizeDelta.x);
      }
      PressControl(engine, k.presses[i]);
    }
    EXPECT_EQ(confirmed, k.confirmed);
    EXPECT_EQ(cancelled, k.cancelled);
    EXPECT_FALSE(alive);
    // Reached only when the check above has failed; it keeps the open question from spoiling the
    // following cases.
    if (alive) alive->OnExit();
    Frames(1);
  }
}

TEST_F(PopupsTest, OptionsMoveConfirmAndCloseByEveryMenuKey) {
  struct Case {
    std::vector<std::string> presses;
    int selected;  // after the presses, -1: closed
  };
  const Case cases[] = {
      {{"S"}, 1},           {{"Down", "Down"}, 2},       {{"S", "W"}, 0},        {{"Down", "Up"}, 0},
      {{"PadDpadDown"}, 1}, {{"PadStickDown", "PadStickDown"}, 2},
      {{"Enter"}, -1},      {{"Space"}, -1},             {{"U"}, -1},            {{"PadSouth"}, -1},  // "continue"
      {{"Escape"}, -1},     {{"PadEast"}, -1},           {{"PadStart"}, -1},
  };
  for (const Case& k : cases) {
    std::string trace;
    for (const auto& p : k.presses) trace += p + " ";
    SCOPED_TRACE(trace);
    eng::Ref<UI_GameOption_Popup> alive(ui->OpenPopup<UI_GameOption_Popup>("GameOption"));
    ASSERT_TRUE(alive);
    for (const auto& p : k.presses) PressControl(engine, p);
    Frames(1);
    if (k.selected < 0) {
      // Gone and merely hidden both count as closed.
      EXPECT_FALSE(alive && alive->gameObject().activeInHierarchy());
      EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
      continue;
    }
    ASSERT_TRUE(alive && alive->gameObject().activeInHierarchy());
    EXPECT_EQ(alive->selectButtonIndex, k.selected);
    EXPECT_EQ(alive->select_Image->transform().parent(), &alive->buttons[static_cast<size_t>(k.selected)]->transform())
        << "the chosen button is marked";
    // Closes the options so that the next case starts with button 0 chosen and time running.
    alive->OnExit();
    Frames(1);
  }
}


// A row of the controls list over the open options: it waits for a key, binds it or says why not,
// stores it, and the menu under it hears none of those presses.
TEST_F(PopupsTest, RebindingRowTakesTheNextKeyRefusesClashesAndStoresIt) {
  auto* o = ui->OpenPopup<UI_GameOption_Popup>("GameOption");
  ASSERT_NE(o, nullptr);
  // The row is put together by hand, so its three text fields have to be filled before Refresh
  // writes to them.
  eng::SceneObject* rowObject = engine.CreateObject("Row", &o->transform());
  rowObject->AddComponent<eng::ui::RectTransform>();
  auto* row = rowObject->AddComponent<UI_KeyRebind_Ctrl>();
  // Names the action whose controls the row shows and changes; Refresh needs it.
  row->actionName = "interact";
  for (auto* field : {&row->name_Text, &row->keys_Text, &row->message_Text}) {
    eng::SceneObject* t = engine.CreateObject("Text", &rowObject->transform());
    t->AddComponent<eng::ui::RectTransform>();
    *field = t->AddComponent<eng::ui::Text>();
  }
  row->Refresh();
  // The keyboard key comes first and the gamepad button in brackets, here the defaults U and West.
  EXPECT_EQ(row->keys_Text->text, "U  (X)");
  eng::InputMap& map = engine.input().map();

  struct Case {
    std::string press;
    std::vector<eng::Control> bound;  // interact's controls afterwards
    std::optional<eng::Action> clash;  // named in the row's message
  };
  // The cases build on each other, so their order matters. J replaces U and leaves West alone, D
  // is refused because it walks right, S replaces J, the shoulder button replaces only West, and
  // Escape changes nothing.
  const Case cases[] = {
      {"J", {eng::Control::Of(eng::Key::J), eng::Control::Of(eng::PadControl::West)}, {}},
      {"D", {eng::Control::Of(eng::Key::J), eng::Control::Of(eng::PadControl::West)}, eng::Action::WalkRight},
      {"S", {eng::Control::Of(eng::Key::S), eng::Control::Of(eng::PadControl::West)}, {}},  // the menu's key, not a walk
      {"PadLeftShoulder", {eng::Control::Of(eng::Key::S), eng::Control::Of(eng::PadControl::LeftShoulder)}, {}},
      {"Escape", {eng::Control::Of(eng::Key::S), eng::Control::Of(eng::PadControl::LeftShoulder)}, {}},  // gives up
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.press);
    row->Begin();
    EXPECT_TRUE(row->waiting());
    EXPECT_FALSE(row->message_Text->text.empty()) << "the row asks for a key";
    PressControl(engine, k.press);
    // The row stops waiting after any of these presses, a refused one included, so each case has
    // to call Begin again.
    EXPECT_FALSE(row->waiting());
    EXPECT_EQ(map.Controls(eng::Action::Interact), k.bound);
    const std::string& message = row->message_Text->text;
    // A refusal names both the key and the action that holds it; D is the one clash among the
    // cases.
    if (k.clash) {
      EXPECT_NE(message.find("D"), std::string::npos) << message;
      EXPECT_NE(message.find(UI_KeyRebind_Ctrl::ActionText(*k.clash)), std::string::npos) << message;
    } else {
      EXPECT_EQ(message, "");
    }
    ASSERT_TRUE(o->gameObject().activeInHierarchy()) << "Escape only stopped the waiting";
    EXPECT_EQ(o->selectButtonIndex, 0) << "S went to the row, not the menu";
  }
  EXPECT_EQ(row->keys_Text->text, "S  (LB)");
  // Stored as control names separated by a space, the key before the gamepad button.
  EXPECT_EQ(engine.prefs().GetString("input.interact"), "S PadLeftShoulder");

  // After a restart the stored binding is back; a corrupt neighbour falls back with a warning.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tapes_rebind_" + std::to_string(::getpid()) + ".json");
  {
    // A file of its own, with the process id in its name, so that parallel runs do not meet.
    eng::Preferences saved(file);
    map.Save(saved);
    // No control has this name. It damages one action only, to show that the others are still
    // read.
    saved.SetString("input.bag", "Banana");
    ASSERT_TRUE(saved.Save());
  }
  {
    // Reads the file while it is being built, so its map is already the stored one on the next
    // line.
    eng::Engine restarted{eng::EngineConfig{TAPES_TEST_DIR, file, 1}};
    // Case 3 made the last change, as Escape in case 4 only gave up, so S and the left shoulder
    // are expected.
    EXPECT_EQ(restarted.input().map().Controls(eng::Action::Interact), cases[3].bound);
    EXPECT_EQ(restarted.input().map().Controls(eng::Action::Bag), eng::InputMap::Defaults(eng::Action::Bag));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "input.bag"));
  }
  // Another engine has lived and ended in between, so the fixture's own is made current again
  // before its teardown.
  engine.MakeCurrent();
  std::filesystem::remove(file);
  // Saving may leave a backup beside the file; removing one that does not exist is no error.
  std::filesystem::remove(file.string() + ".bak");
}

}  // namespace
