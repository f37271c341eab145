// Draws each screen headless and writes a picture of it (build/dev/tests/game/ui/screens/*.png).
#include <filesystem>
#include <functional>

#include "GameScreenTest.h"
#include "game/ui/UI_GameOption_Popup.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Achievement.h"
#include "game/ui/UI_Panel_Bag.h"
#include "game/ui/UI_Panel_QTE.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/ui/UI_Popup_VideoContinue.h"

namespace {

// Walks through the screens in one scene, closing each before the next so that they do not overlap
// in the pictures.
class ScreenshotTest : public GameScreenTest {
 protected:
  // Runs two frames so that recent changes are drawn, then saves. A failed save ends only this
  // helper, so the remaining screens are still attempted. The size check catches a file that is
  // there but next to empty; it does not judge what the picture shows.
  void Shoot(const std::string& name) {
    Frames(2);
    std::string file = Screenshot(name);
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
  }
};

TEST_F(ScreenshotTest, EveryScreen) {
  using Fn = std::function<void()>;
  LoadScene(R"({"template": "Templates/UI/UI_Panel_Handles"})");
  Shoot("handles");

  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  // Starts without a callback, as only the look matters here.
  talk->Talk("Test_Plain");
  Seconds(2.4f);
  Shoot("talk");
  talk->Talk("Test_Choice");
  talk->OnContinue();
  Seconds(2.6f);
  talk->OnContinue();
  Frames(3);
  Shoot("talk_choice");
  talk->BreakTalk();

  // The bag needs both halves: the player's list of names, and a table entry under the same name
  // for picture and text.
  for (int i = 0; i < 7; ++i) player->items.push_back("Item" + std::to_string(i));
  const char* pictures[] = {"sprites/tape", "sprites/lamp", "sprites/door", "sprites/figure"};
  for (int i = 0; i < 7; ++i) {
    // Seven items share four pictures, so item 4 shows the first one again.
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
  // Enters just the first expected character, so the picture shows a sequence partly done.
  qte->Write(std::string(1, qte->target[0]));
  Shoot("qte");
  qte->Close();
  // Lets the closed panel go before the next popup opens.
  Frames(1);

  auto* ui = UI_Manager::instance();
  // The labels are empty, but both actions are given, unlike the single-button case in the popup
  // tests.
  Objects confirm{std::string("The door"), std::string("Go down into the cellar?"), std::string(""), Fn([] {}),
                  std::string(""), Fn([] {})};
  auto* c = ui->OpenPopup<UI_Popup_ConfirmCase>(false, &confirm);
  Seconds(0.4f);
  Shoot("confirm");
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
  // Long past the three-second title, so the roll has had time to climb into view.
  Seconds(6.5f);
  v->OnTriggerEnter();
  // Half of the one-second hold, so the skip progress is caught midway and the skip does not fire.
  Seconds(0.5f);
  Shoot("credits");
  v->OnExit();

  UI_Panel_Achievement::main()->Show("test");
  // Photographed 0.8 s after Show, while the toast is up.
  Seconds(0.8f);
  Shoot("achievement");
}

}  // namespace
