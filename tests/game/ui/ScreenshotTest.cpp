// Draws each screen headless and writes a picture of it (build/dev/tests/game/ui/screens/*.png).
#include <filesystem>
#include <algorithm>
#include <functional>

#include "GameScreenTest.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UI_GameOption_Popup.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Achievement.h"
#include "game/ui/UI_Panel_Bag.h"
#include "game/ui/UI_Panel_QTE.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/ui/UI_Popup_Settings.h"
#include "game/ui/UI_Popup_VideoContinue.h"

namespace {

// Both values are sums of the three colour channels, so white is 765 and the limits in the tests,
// such as 150 and 600, are on that scale and not on 0..255.
struct Tone {
  double mean = 0;  // R + G + B, 0..765
  int brightest = 0;
};

class ScreenshotTest : public GameScreenTest {
 protected:
  // Writes the picture and keeps it for the checks below.
  void Shoot(const std::string& name) {
    Frames(2);
    std::string file = Screenshot(name);
    // An ASSERT here returns from Shoot alone and the calling test goes on, so the picture name is
    // added to show which step failed.
    ASSERT_FALSE(file.empty()) << name;
    ASSERT_TRUE(eng::LoadPng(file, shot, nullptr)) << name;
    // Of uses screen coordinates directly as pixel indexes, which holds only while the picture is
    // as wide as the screen.
    ASSERT_EQ(shot.width, kScreenW);
  }
  // The tone of a widget's rectangle in the last picture.
  Tone Of(const eng::ui::RectTransform* widget, int inset = 4) {
    Tone t;
    if (!widget) {
      ADD_FAILURE() << "no widget";
      return t;
    }
    // The rectangle is measured now but the pixels come from the last Shoot, so call this before
    // the widget moves again.
    eng::Rect r = widget->ScreenRect(events->screenTransform());
    long sum = 0, n = 0;
    // The inset keeps the widget's edge out of the sample: with y 100, height 50 and inset 4, rows
    // 104 to 145 are read. A rectangle no larger than twice the inset gives no pixels.
    for (int y = static_cast<int>(r.y) + inset; y < static_cast<int>(r.y + r.height) - inset; ++y)
      for (int x = static_cast<int>(r.x) + inset; x < static_cast<int>(r.x + r.width) - inset; ++x) {
        // Pixels outside the picture are left out of n as well, so a partly visible widget is
        // averaged over its visible part.
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
        const uint8_t* p = shot.at(x, y);
        int v = p[0] + p[1] + p[2];
        sum += v, ++n;
        t.brightest = std::max(t.brightest, v);
      }
    // With no pixel sampled both values stay 0, which reads as black: a check for light pixels
    // then fails, but a check for darkness passes.
    t.mean = n ? static_cast<double>(sum) / n : 0;
    return t;
  }
  // Null is passed on so that Of reports a missing widget as a test failure.
  static const eng::ui::RectTransform* Rt(const eng::Component* c) {
    return c ? c->GetComponent<eng::ui::RectTransform>() : nullptr;
  }
  eng::Image shot;
};

// The screens share one scene and are shown in turn. Each one that is opened is closed or broken
// off before the next, so that it does not stay in the later pictures.
TEST_F(ScreenshotTest, EveryScreen) {
  using Fn = std::function<void()>;
  LoadScene(R"({"template": "Templates/UI/UI_Panel_Handles"})");
  Shoot("handles");

  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  talk->Talk("Test_Plain");
  Seconds(2.4f);
  Shoot("talk");
  // A dark box at the bottom of the screen with light text in it; the box leaves the top of the screen.
  Tone box = Of(talk->talk_Case.get()), words = Of(Rt(talk->talkContent_Text.get()));
  // The mean judges the background, since thin text hardly moves it, while the brightest pixel
  // judges the text, since one light pixel is enough.
  EXPECT_LT(box.mean, 150) << "the box is dark";
  EXPECT_GT(words.brightest, 600) << "its text is written in light pixels";
  eng::Rect boxRect = talk->talk_Case->ScreenRect(events->screenTransform());
  // Y grows downwards, as rows do in the picture, so a larger y is lower on the screen.
  EXPECT_GT(boxRect.y, kScreenH / 2) << "the box sits in the lower half";
  EXPECT_LE(boxRect.y + boxRect.height, kScreenH + 1) << "and inside the screen";
  talk->Talk("Test_Choice");
  talk->OnContinue();
  Seconds(2.6f);
  talk->OnContinue();
  Frames(3);
  Shoot("talk_choice");
  talk->BreakTalk();

  for (int i = 0; i < 7; ++i) player->items.push_back("Item" + std::to_string(i));
  const char* pictures[] = {"sprites/tape", "sprites/lamp", "sprites/door", "sprites/figure"};
  // Seven items share four pictures, so items 4 to 6 reuse pictures 0 to 2. The keys must equal
  // the ids put in items, because details are looked up by id. Item 2 alone has the flag after its
  // picture set, and it is the one interacted with below.
  for (int i = 0; i < 7; ++i) {
    eng::AssetRef<eng::Sprite> pic{pictures[i % 4], engine.resources().Load<eng::Sprite>(pictures[i % 4])};
    player->table["Item" + std::to_string(i)] = BagItemInfo{"Thing", pic, i == 2, true, "", {}};
  }
  UI_Panel_Bag* bag = UI_Panel_Bag::main();
  Seconds(0.4f);
  bag->InteractItem(2);
  Shoot("bag");
  bag->Close();

  UI_Panel_QTE* qte = UI_Panel_QTE::main();
  qte->Init(6, 4, {});
  // The character is taken from the target itself, so it matches whatever Init chose.
  qte->Write(std::string(1, qte->target[0]));
  Shoot("qte");
  qte->Close();
  Frames(1);

  auto* ui = UI_Manager::instance();
  // Strings and callbacks are wrapped explicitly because a bare literal is not a std::string and a
  // lambda has a type of its own, not Fn.
  Objects confirm{std::string("The door"), std::string("Go down into the cellar?"), std::string(""), Fn([] {}),
                  std::string(""), Fn([] {})};
  auto* c = ui->OpenPopup<UI_Popup_ConfirmCase>(false, &confirm);
  Seconds(0.4f);
  Shoot("confirm");
  EXPECT_LT(Of(c->case_Transform.get()).mean, 150) << "a dark dialog";
  EXPECT_GT(Of(Rt(c->content_Text.get())).brightest, 600) << "with its question readable";
  eng::Rect dialog = c->case_Transform->ScreenRect(events->screenTransform());
  EXPECT_NEAR(dialog.x + dialog.width / 2, kScreenW / 2, 2) << "centred";
  c->OnExit();
  Frames(1);

  auto* o = ui->OpenPopup<UI_GameOption_Popup>("GameOption");
  Shoot("options");
  o->OnExit();
  Frames(1);

  Objects credits{Fn([] {}), Fn([] {})};
  auto* v = ui->OpenPopup<UI_Popup_VideoContinue>(false, &credits);
  v->InitMember({"<size=48>Tapes</size>", "<size=48>Sound</size>\r\nThe sea\r\nA door",
                 "<size=48>Thanks</size>\r\nEveryone who listened"});
  Shoot("credits_title");
  // The skip control shows its icon and label before anyone presses it.
  const auto* skip = v->skip_Progress->transform().parent()->gameObject().GetComponent<eng::ui::RectTransform>();
  EXPECT_GT(Of(skip).brightest, 450) << "the skip button is not an empty box";
  Seconds(6.5f);
  v->OnTriggerEnter();
  Seconds(0.5f);
  Shoot("credits");
  v->OnExit();

  UI_Panel_Achievement::main()->Show("test");
  Seconds(0.8f);
  Shoot("achievement");
  eng::Rect toast = UI_Panel_Achievement::main()->achievement_Case->ScreenRect(events->screenTransform());
  // A toast still sliding in from the left would have a negative x; one unit is allowed for
  // rounding.
  EXPECT_GE(toast.x, -1) << "slid fully in at the left edge";
  EXPECT_GT(Of(UI_Panel_Achievement::main()->achievement_Case.get()).brightest, 600) << "its text is light";
}

// The settings page in the three languages: every label in the language, never smaller than 28
// reference px, and every control a touch target of at least 120 px.
TEST_F(ScreenshotTest, SettingsPageInEachLanguage) {
  LoadScene("");
  auto* page = UI_Manager::instance()->OpenPopup<UI_Popup_Settings>("Settings");
  ASSERT_NE(page, nullptr);
  // Both arrays are indexed by the number given to OnLanguage, so their order must match it: 1
  // selects "總音量" and the picture settings_zh-HK.
  const char* masterLabel[] = {"总音量", "總音量", "Master volume"};
  const char* names[] = {"settings_zh-CN", "settings_zh-HK", "settings_en"};
  for (int l = 0; l < 3; ++l) {
    // Adds the language to every failure in this round, including those raised inside Shoot.
    SCOPED_TRACE(names[l]);
    page->OnLanguage(l);
    Frames(1);
    Shoot(names[l]);
    eng::SceneObject* label = engine.Find("Canvas/Popups/Settings/Panel/Pages/General/Rows/Master/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<eng::ui::Text>()->text, masterLabel[l]);
    EXPECT_GT(Of(Rt(label->GetComponent<eng::ui::Text>())).brightest, 600) << "written in light pixels";
    for (eng::ui::Text* t : page->gameObject().GetComponentsInChildren<eng::ui::Text>()) {
      EXPECT_FALSE(t->text.empty()) << t->gameObject().path();
      EXPECT_GE(t->fontSize, 28) << t->gameObject().path();
    }
  }
  for (int p = 0; p < 2; ++p) {
    page->ShowPage(p);
    Frames(1);
    for (eng::ui::Selectable* s : page->gameObject().GetComponentsInChildren<eng::ui::Selectable>()) {
      // The size is taken in canvas units, unlike the screen rectangles used for sampling pixels.
      eng::Rect r = s->GetComponent<eng::ui::RectTransform>()->canvasRect();
      EXPECT_GE(r.height, 120) << s->gameObject().path();
      EXPECT_GE(r.width, 120) << s->gameObject().path();
    }
  }
  // The loop ended on page 1, so that is the page in this picture.
  Shoot("settings_controls");
}

}  // namespace
