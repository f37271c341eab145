#include "game/ui/UI_Pane_Talk.h"

#include <any>
#include <filesystem>

#include "GameScreenTest.h"
#include "engine/data/JsonRecord.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/world/WorldTalk.h"
#include "tests/support/Files.h"

namespace {

// Six no-break spaces that the panel puts before the typed text, so expected texts have to include
// them.
const std::string kIndent = "\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0";
constexpr float kDt = 1.0f / 128;  // exact in binary, so real-time waits end on predictable frames

class TalkTest : public GameScreenTest {
 protected:
  void SetUp() override {
    LoadScene(R"({"template": "Templates/UI/UI_Pane_Talk"})");
    // The manager's list is replaced by the one panel placed in this scene, before main() looks it
    // up.
    UI_Manager::instance()->panel_List = {engine.Find("Canvas/Panels/UI_Pane_Talk")->GetComponent<UI_Pane_Talk>()};
    talk = UI_Pane_Talk::main();
    ASSERT_NE(talk, nullptr);
  }
  std::string text() const { return talk->talkContent_Text->text; }
  bool indicatorShown() const { return talk->finish_Image->gameObject().activeSelf(); }
  // Runs until the current sentence waits for a press.
  void FinishSentence() {
    // Gives up after 500 frames, so a sentence that never completes fails a later check instead of
    // hanging the run.
    for (int i = 0; i < 500 && !indicatorShown(); ++i) Frames(1);
  }
  UI_Pane_Talk* talk = nullptr;
  int finished = 0;
};

TEST_F(TalkTest, TypesInRealTimeWhileFrozenAndEndsWithItsFinishAction) {
  // The last argument asks for time to be frozen during the dialogue.
  ASSERT_TRUE(talk->Talk("Test_Plain", "#FFFFFF", [&] { ++finished; }, {}, true));
  EXPECT_TRUE(UI_Pane_Talk::isTalking());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  EXPECT_TRUE(player->locked("Talk"));
  EXPECT_TRUE(UI_Panel_Base<>::haveObstruct());
  EXPECT_EQ(talk->talkName_Text->text, "Me");
  EXPECT_EQ(text(), kIndent + "T");  // the first character at once

  // Real time runs while scaled time stands still: one character per 0.1 s.
  Seconds(0.55f, kDt);
  // Characters appear at 0, 0.1 and so on up to 0.5 s, so six are out after 0.55 s.
  EXPECT_EQ(text(), kIndent + "The ta");
  float t = 0.55f;
  while (text() != kIndent + "The tape hisses." && t < 3) {
    Frames(1, kDt);
    t += kDt;
  }
  // The first of the 16 characters needs no wait, which leaves 15 waits of 0.1 s.
  EXPECT_NEAR(t, 1.5f, 0.05f);  // 16 characters, the first at once
  Seconds(0.3f, kDt);
  // The two waits add up to 0.1 + 0.32 = 0.42 s, so the indicator is still hidden at 0.3 s and is
  // out at 0.45 s.
  EXPECT_FALSE(indicatorShown());  // the last wait and the 0.32 s pause still run
  Seconds(0.15f, kDt);
  EXPECT_TRUE(indicatorShown());

  talk->OnContinue();
  Frames(2);
  EXPECT_EQ(talk->talkName_Text->text, "");
  FinishSentence();
  // Completing the last sentence is not the end of the talk. The finish action waits for the press
  // that closes the panel.
  EXPECT_EQ(finished, 0);
  talk->OnContinue();
  Frames(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(talk->gameObject().activeSelf());
  EXPECT_FALSE(UI_Pane_Talk::isTalking());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(player->locked("Talk"));
  EXPECT_FALSE(UI_Panel_Base<>::haveObstruct());
}

TEST_F(TalkTest, ContinueCompletesTypingThenAShortPauseSwallowsPresses) {
  talk->Talk("Test_Plain");
  Seconds(0.2f);
  // A press during typing fills in the rest of the sentence and does not go on to the next one.
  talk->OnContinue();
  Seconds(0.1f);
  EXPECT_EQ(text(), kIndent + "The tape hisses.");
  Seconds(0.2f);
  // This comes 0.1 + 0.2 = 0.3 s after the first press. The name "Me" checked below shows that the
  // press did not skip to the second sentence.
  talk->OnContinue();  // inside the 0.32 s after completion: discarded
  Seconds(0.2f);
  EXPECT_TRUE(indicatorShown());
  EXPECT_EQ(talk->talkName_Text->text, "Me");
  talk->OnContinue();
  Frames(2);
  EXPECT_EQ(talk->talkName_Text->text, "");  // the second sentence
}

TEST_F(TalkTest, FirstSentenceChoiceShowsButtonsAndTheBoxGrowsWithThem) {
  talk->Talk("Test_FirstChoice");
  EXPECT_TRUE(talk->branch_Case->gameObject().activeSelf());
  EXPECT_FALSE(talk->talkContent_Text->gameObject().activeSelf());
  ASSERT_EQ(talk->branch_Buttons.size(), 4u);
  // Four choices give 4 * 92 + 124 = 492.
  EXPECT_FLOAT_EQ(talk->talk_Case->rect().height, 492);
  auto label = [&](int i) {
    return talk->branch_Buttons[static_cast<size_t>(i)]->transform().children()[0]->gameObject().GetComponent<eng::ui::Text>()->text;
  };
  EXPECT_EQ(label(2), " • Three");

  // An index out of range is brought to the nearest end, 0 or 3 with four buttons, so a highlight
  // remains.
  talk->SetBranchIndex(-3);
  EXPECT_EQ(talk->branchIndex, 0);
  talk->SetBranchIndex(99);
  EXPECT_EQ(talk->branchIndex, 3);
  auto colour = [&](int i) { return talk->branch_Buttons[static_cast<size_t>(i)]->GetComponent<eng::ui::Image>()->color; };
  EXPECT_EQ(colour(3), talk->selectBranchColor);
  EXPECT_EQ(colour(0), talk->unselectBranchColor);

  Press(eng::Key::W);  // keys move the highlight while the panel is topmost
  EXPECT_EQ(talk->branchIndex, 2);
}

TEST_F(TalkTest, ChoiceWithEmptySignContinuesTheDialogue) {
  talk->Talk("Test_Choice", "#FFFFFF", [&] { ++finished; });
  FinishSentence();
  talk->OnContinue();
  Frames(2);
  ASSERT_EQ(talk->branch_Buttons.size(), 3u);
  EXPECT_FLOAT_EQ(talk->talk_Case->rect().height, 400);  // 92 per choice plus 124
  // An empty sign names nothing to run, so the same dialogue goes on with its next sentence and
  // its finish action still waits for the end.
  talk->OnInteract();  // the highlighted first choice: "Keep listening"
  Frames(2);
  EXPECT_TRUE(talk->talkContent_Text->gameObject().activeSelf());
  FinishSentence();
  EXPECT_EQ(text(), kIndent + "It says my name.");
  talk->OnContinue();
  Frames(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(TalkTest, ChoiceNamingADialogueRunsItUnfrozenAndFinishesOnce) {
  talk->Talk("Test_Choice", "#FFFFFF", [&] { ++finished; }, {}, true);
  FinishSentence();
  talk->OnContinue();
  Frames(2);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  // The finish action passes on to the chosen dialogue: it has not run after this call and runs
  // once when that dialogue ends.
  talk->SelectBranch(1);  // "Rewind it"
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(talk->gameObject().activeSelf());
  EXPECT_EQ(talk->talkName_Text->text, "Tape");
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);  // the second dialogue does not freeze
  EXPECT_TRUE(player->locked("Talk"));
  FinishSentence();
  talk->OnContinue();
  Frames(2);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(talk->gameObject().activeSelf());
}

TEST_F(TalkTest, ChoiceNamingNoDialogueIsDispatchedAsAnEvent) {
  int busCalls = 0, localCalls = 0;
  // The handler refers to locals of this test, so it is removed again under the number 5 as soon
  // as the choice is made.
  EventManager::Instance().Regist("Test_RingBell", 5, [&](const EventArgs& a) {
    EXPECT_TRUE(a.empty());
    ++busCalls;
  });
  talk->Talk("Test_Choice", "#FFFFFF", [&] { ++finished; });
  talk->AddEvent("Test_RingBell", [&] { ++localCalls; });
  FinishSentence();
  talk->OnContinue();
  Frames(2);
  // The sign matches no dialogue, so the failed look-up is logged, the talk ends through its
  // finish action, and the sign goes out on the event bus without arguments.
  talk->SelectBranch(2);
  EventManager::Instance().UnRegist("Test_RingBell", 5);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "找不到对话：Test_RingBell"));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(busCalls, 1);
  // Hiding the panel empties its local events before the sign is dispatched to them.
  EXPECT_EQ(localCalls, 0);
  EXPECT_FALSE(talk->gameObject().activeSelf());
}

TEST_F(TalkTest, NewTalkOrBreakEndsTheRunningOneThroughItsFinishAction) {
  int first = 0, second = 0;
  talk->Talk("Test_Plain", "#FFFFFF", [&] { ++first; });
  Seconds(0.3f);
  // The running talk is ended first, which calls its finish action before the new text begins.
  talk->Talk("Test_Rewind", "#FFFFFF", [&] { ++second; });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(text(), kIndent + ".");
  talk->BreakTalk();
  EXPECT_EQ(second, 1);
  // The first action is not called again, because it belonged to a talk that had already ended.
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(talk->gameObject().activeSelf());
}

TEST_F(TalkTest, MissingDialogueLogsRunsTheFinishAndDoesNotOpen) {
  // The finish action runs although Talk returns false, so a caller waiting for it is not left
  // hanging.
  EXPECT_FALSE(talk->Talk("No_Such_Talk", "#FFFFFF", [&] { ++finished; }));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "找不到对话：No_Such_Talk"));
  EXPECT_FALSE(talk->gameObject().activeSelf());
}

// An item entry with no explanation at all (picked up, or looked at in the bag) still completes.
TEST_F(TalkTest, AnItemWithoutAnyExplanationFinishesAtOnceWithAWarning) {
  EXPECT_TRUE(world_talk::Explain("", "Pebble", {}, [&] { ++finished; }, {}));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "item \"Pebble\" has neither an explainId nor explicates"));
  Frames(3);
  EXPECT_FALSE(UI_Pane_Talk::isTalking());
  EXPECT_FALSE(player->locked("Talk"));

  // A missing explainId dialogue is reported and the finish still runs.
  finished = 0;
  log.Clear();
  world_talk::Explain("NoSuchExplanation", "Pebble", {}, [&] { ++finished; }, {});
  Frames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "NoSuchExplanation"));
  EXPECT_FALSE(player->locked("Talk"));
}

// A dialogue file that does not parse is named with the reason once, not at every lookup.
TEST_F(TalkTest, ABrokenDialogueFileIsReportedOnceAcrossLookups) {
  auto broken = std::make_shared<eng::TextAsset>();
  broken->path = "Talk/Talk_Broken.json";
  broken->text = R"({"sentenceGroupDatas": [)";
  std::vector<eng::AssetRef<eng::TextAsset>> files{{"", broken}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(talk->Talk(files, "Anything", "#FFFFFF", [&] { ++finished; }));
  }
  EXPECT_EQ(finished, 3);
  size_t named = 0;
  for (const auto& l : log.lines())
    named += l.level == eng::LogLevel::Warn && l.text.find("Talk/Talk_Broken.json: not a dialogue file") != std::string::npos;
  EXPECT_EQ(named, 1u);
}

// A group without sentences (a file being written, a typo in content) must not take the game down.
TEST_F(TalkTest, EmptyGroupRunsItsFinishAtOnceWithAWarningNamingIt) {
  auto file = std::make_shared<eng::TextAsset>();
  file->text = R"({"sentenceGroupDatas": [{"name": "Hollow", "sentenceDatas": []}]})";
  std::vector<eng::AssetRef<eng::TextAsset>> files{{"", file}};

  EXPECT_TRUE(talk->Talk(files, "Hollow", "#FFFFFF", [&] { ++finished; }));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "dialogue \"Hollow\" has no sentences"));
  Frames(3);
  EXPECT_FALSE(talk->gameObject().activeSelf());
  EXPECT_FALSE(player->locked("Talk"));
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);

  // A dialogue built in code with nothing in it.
  talk->Talk(TalkData(), "#FFFFFF", [&] { ++finished; });
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(talk->gameObject().activeSelf());
}

TEST_F(TalkTest, NameColourAndFreezingFollowTheCallerAndTheStory) {
  story->freezeWhenTalk = false;
  talk->Talk("Test_Plain", "#2AB8FF", {}, {}, true);
  // The caller asked for a freeze, but the story forbids it, so time keeps running.
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
  EXPECT_EQ(talk->talkName_Text->color, (eng::Color{0x2A / 255.0f, 0xB8 / 255.0f, 1, 1}));
  // Text that is not a colour gives a white name instead of keeping the blue from the talk before.
  talk->Talk("Test_Plain", "not a colour");
  EXPECT_EQ(talk->talkName_Text->color, eng::Color::White());
}

// The panel reads each listed file in the current language first, then in simplified Chinese.
TEST_F(TalkTest, CurrentLanguageFirstThenSimplifiedChinese) {
  auto file = [](const std::string& groups) {
    auto t = std::make_shared<eng::TextAsset>();
    t->text = R"({"sentenceGroupDatas":[)" + groups + "]}";
    return t;
  };
  auto group = [](const std::string& name, const std::string& line) {
    return R"({"name":")" + name + R"(","sentenceDatas":[{"isBranch":false,"name":"","sentence":")" + line + R"("}]})";
  };
  engine.resources().Put("Talk/zh-CN/Lang", file(group("Both", "cn") + "," + group("OnlyCn", "cn only")));
  engine.resources().Put("Talk/en/Lang", file(group("Both", "en")));
  talk->textAssets = {"Talk/Lang"};
  struct Case {
    LanguageType language;
    const char* group;
    const char* shown;
  };
  for (const Case& c : {Case{LanguageType::English, "Both", "en"}, Case{LanguageType::English, "OnlyCn", "cn only"},
                        Case{LanguageType::简中, "Both", "cn"}, Case{LanguageType::繁中, "Both", "cn"}}) {
    LocalizationManager::instance()->languageType = c.language;
    ASSERT_TRUE(talk->Talk(c.group)) << c.group;
    Seconds(2);
    EXPECT_EQ(text(), kIndent + c.shown) << c.group;
    talk->BreakTalk();
  }
  EXPECT_FALSE(talk->Talk("Test_Plain"));  // files not in the list are not searched
  EXPECT_EQ(UI_Pane_Talk::LocalePath("Talk/Talk_House", "zh-HK"), "Talk/zh-HK/Talk_House");
}

class TalkWithoutPlayerTest : public GameScreenTest {};

TEST_F(TalkWithoutPlayerTest, PanelClosesItselfWithoutAPlayer) {
  // The false argument loads the scene without the player.
  LoadScene(R"({"template": "Templates/UI/UI_Pane_Talk"})", false);
  UI_Manager::instance()->panel_List = {engine.Find("Canvas/Panels/UI_Pane_Talk")->GetComponent<UI_Pane_Talk>()};
  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  // Talk reports true because the dialogue exists, yet the panel is already closed when the call
  // returns.
  EXPECT_TRUE(talk->Talk("Test_Plain"));
  EXPECT_FALSE(talk->gameObject().activeSelf());
  EXPECT_FALSE(UI_Pane_Talk::isTalking());
}

// Every line of every dialogue file, in each language, measured with the real font in the box it is
// typed into: a line too long for the box runs out under its bottom edge. Speakers' names stay on one
// line, and so does each choice on its row.
TEST_F(TalkTest, EveryLineOfEveryDialogueFitsTheDialogueBox) {
  ASSERT_TRUE(talk->Talk("Test_Plain", "#FFFFFF", {}, {}, true));
  Frames(2);  // the box takes its sentence size
  auto* content = talk->talkContent_Text.get();
  auto* name = talk->talkName_Text.get();
  auto* choice = talk->branch_Button_Prefab->transform().Find("Text")->gameObject().GetComponent<eng::ui::Text>();
  ASSERT_TRUE(content && name && choice);
  const eng::Rect box = content->GetComponent<eng::ui::RectTransform>()->rect();
  const eng::Rect nameBox = name->GetComponent<eng::ui::RectTransform>()->rect();
  const eng::Rect choiceBox = choice->GetComponent<eng::ui::RectTransform>()->rect();
  ASSERT_GT(box.height, 0);
  int lines = 0;
  namespace fs = std::filesystem;
  for (const char* locale : {"zh-CN", "zh-HK", "en"}) {
    for (const auto& e : fs::directory_iterator(fs::path(TAPES_SOURCE_ASSETS) / "Talk" / locale)) {
      auto j = eng::ParseJson(ReadFile(e.path()));
      if (!j || !j->contains("sentenceGroupDatas")) continue;
      for (const auto& g : (*j)["sentenceGroupDatas"]) {
        std::string where = std::string(locale) + "/" + e.path().stem().string() + " " + g.value("name", "");
        for (const auto& sd : g.value("sentenceDatas", eng::JsonRecord::array())) {
          name->text = sd.value("name", "");
          EXPECT_LE(name->preferredWidth(), nameBox.width + 1) << where << ": the name \"" << name->text << "\"";
          if (sd.contains("sentence") && sd["sentence"].is_string()) {
            content->text = kIndent + sd["sentence"].get<std::string>();
            EXPECT_LE(content->preferredHeight(), box.height + 1) << where << ": \"" << content->text << "\"";
            ++lines;
          }
          for (const auto& b : sd.value("branchs", eng::JsonRecord::array())) {
            choice->text = " • " + b.value("content", "");
            EXPECT_LE(choice->preferredWidth(), choiceBox.width + 1) << where << ": the choice \"" << choice->text << "\"";
          }
        }
      }
    }
  }
  EXPECT_GT(lines, 100);  // the files were found and read
}

}  // namespace
