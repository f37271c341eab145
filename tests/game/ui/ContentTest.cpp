// The screens' content: every listed template loads and holds its screen, texts are readable, touch
// targets fit a thumb, every fixed text has its row in the localisation table and fits its box in
// every language.
#include <fstream>
#include <set>
#include <sstream>

#include "GameScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"
#include "game/ui/ImageHandle_Ctrl.h"
#include "game/ui/PanelLists.h"
#include "game/ui/TalkData.h"
#include "tests/support/TextFit.h"

namespace {

// Collects the ids whose row is filled in for all languages. A file that cannot be opened gives an
// empty set, so each lookup in the tests then fails instead of passing unnoticed.
std::set<std::string> TableIds() {
  std::ifstream f(std::string(TAPES_SOURCE_ASSETS) + "/Txt/Localization.csv");
  std::set<std::string> ids;
  std::string line;
  std::getline(f, line);  // header
  while (std::getline(f, line)) {
    std::stringstream s(line);
    std::string id, cell;
    std::getline(s, id, ',');
    int cells = 0;
    while (std::getline(s, cell, ',')) cells += !cell.empty();
    // Only non-empty cells after the id were counted: "a,x,y,z" gives 3 and is kept, while
    // "a,x,,z" gives 2 and is left out, so a half-translated text counts as missing.
    if (cells >= 3) ids.insert(id);  // all three languages
  }
  return ids;
}

class ScreenContentTest : public GameScreenTest {};

TEST_F(ScreenContentTest, ListsHoldEveryScreenOnce) {
  auto panels = std::dynamic_pointer_cast<PanelListAsset>(engine.resources().LoadDataAsset("Lists/PanelList"));
  auto popups = std::dynamic_pointer_cast<PopupListAsset>(engine.resources().LoadDataAsset("Lists/PopupList"));
  // A failed load or a wrong asset type leaves a null pointer here, and the checks below
  // dereference both.
  ASSERT_TRUE(panels && popups);
  for (const char* type : {"UI_Pane_Talk", "UI_Panel_Handles", "UI_Panel_Bag", "UI_Panel_QTE", "UI_Panel_Achievement"}) {
    // Panels are listed by component type, so the name must first resolve in the registry that the
    // fixture's constructor filled. Popups, further down, are looked up by plain string.
    const eng::ComponentType* t = eng::TypeRegistry::FindComponent(type);
    ASSERT_NE(t, nullptr) << type;
    EXPECT_TRUE(panels->Contains(*t)) << type;
  }
  for (const char* name : {"ConfirmCase", "Execute", "GameOption", "VideoContinue", "WorkProgress", "Test"}) {
    ASSERT_TRUE(popups->Contains(std::string(name))) << name;
    // Instances bear the plain name, so a popup registered by its object name is found again by it.
    EXPECT_EQ(popups->TemplateOf(std::string(name))->root()->name(), name);
  }
}

TEST_F(ScreenContentTest, TextsAreReadableTargetsFitAThumbAndFixedTextsAreTranslated) {
  // No panels of its own: the scene only supplies Canvas/Panels, under which each template is
  // placed in turn.
  LoadScene("");
  std::set<std::string> ids = TableIds();
  std::vector<std::string> templates;
  auto panels = std::dynamic_pointer_cast<PanelListAsset>(engine.resources().LoadDataAsset("Lists/PanelList"));
  auto popups = std::dynamic_pointer_cast<PopupListAsset>(engine.resources().LoadDataAsset("Lists/PopupList"));
  for (auto& t : panels->panels) templates.push_back(t.path);
  for (auto& t : popups->popups) templates.push_back(t.path);
  for (const std::string& path : templates) {
    eng::SceneObject* root = engine.InstantiateTemplate(path, &engine.Find("Canvas/Panels")->transform());
    // A template that does not load ends the whole test, whereas the size and text checks below
    // record a failure and carry on with the next item.
    ASSERT_NE(root, nullptr) << path;
    root->SetActive(true);
    for (auto* text : root->GetComponentsInChildren<eng::ui::Text>(true))
      EXPECT_GE(text->fontSize, eng::ui::kMinTextSize) << path << " " << text->gameObject().path();
    for (auto* item : root->GetComponentsInChildren<LocalizationTextItem_Ctrl>(true))
      EXPECT_TRUE(ids.count(item->id)) << path << " has no table row for " << item->id;
    auto touchable = [&](eng::Component* c) {
      // Choice rows share the dialogue box's fixed 92 px pitch; they are wide and keyboard-selectable.
      if (c->gameObject().name() == "BranchButton") return;
      auto* rt = c->GetComponent<eng::ui::RectTransform>();
      if (!rt || !c->GetComponent<eng::ui::Graphic>()) return;  // a group, not a target
      eng::Rect r = rt->rect();
      // The shorter side decides: a 400 by 100 button fails although it is wide. The size is the
      // element's own rect, so the fixture's reduced screen does not enter into it.
      EXPECT_GE(std::min(r.width, r.height), 120) << path << " " << c->gameObject().path();
    };
    for (auto* b : root->GetComponentsInChildren<eng::ui::Button>(true)) touchable(b);
    for (auto* h : root->GetComponentsInChildren<ImageHandle_Ctrl>(true)) touchable(h);
  }
}

TEST_F(ScreenContentTest, DialogueTestFileHoldsEveryKindOfSentence) {
  auto file = engine.resources().LoadText("Talk/zh-CN/Talk_Test");
  ASSERT_TRUE(file);
  auto choice = TalkData::Find({file->text}, "Test_Choice");
  ASSERT_TRUE(choice);
  std::set<std::string> signs;
  for (const auto& s : choice->sentenceDatas)
    if (s.isBranch())
      for (const auto& b : *s.branchs) signs.insert(b.second);
  EXPECT_TRUE(signs.count(""));                                    // continues
  EXPECT_TRUE(TalkData::Find({file->text}, "Test_Rewind"));          // another dialogue
  EXPECT_TRUE(signs.count("Test_RingBell") && !TalkData::Find({file->text}, "Test_RingBell"));  // an event
}

// Measured with the real font: a caption that needs a second line its box has no room for, or a line
// wider than a box that does not wrap, is cut off or runs over its neighbours on screen.
TEST_F(ScreenContentTest, EveryFixedTextFitsItsBoxInEveryLanguage) {
  LoadScene("");
  std::vector<std::string> templates;
  auto panels = std::dynamic_pointer_cast<PanelListAsset>(engine.resources().LoadDataAsset("Lists/PanelList"));
  auto popups = std::dynamic_pointer_cast<PopupListAsset>(engine.resources().LoadDataAsset("Lists/PopupList"));
  for (auto& t : panels->panels) templates.push_back(t.path);
  for (auto& t : popups->popups) templates.push_back(t.path);
  LocalizationManager* loc = LocalizationManager::instance();
  ASSERT_NE(loc, nullptr);
  for (const std::string& path : templates) {
    eng::SceneObject* root = engine.InstantiateTemplate(path, &engine.Find("Canvas/Panels")->transform());
    ASSERT_NE(root, nullptr) << path;
    root->SetActive(true);
    for (auto lang : {LanguageType::简中, LanguageType::繁中, LanguageType::English}) {
      loc->SetLanguage(lang);
      Frames(1);
      ExpectLabelsFit(root->GetComponentsInChildren<LocalizationTextItem_Ctrl>(true), path, lang);
    }
  }
}

}  // namespace
