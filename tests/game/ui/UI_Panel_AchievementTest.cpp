/*
 * Steps simulated time and reads the horizontal position of the toast's case, which rests at -660
 * off-screen and at 0 when fully shown. The fixture loads a scene and looks the panel up before
 * each test, so no slide carries over. Most tests call Show directly; one goes through the story
 * object, and the last puts the toast over a running dialogue to check who receives the keys.
 */
#include "game/ui/UI_Panel_Achievement.h"

#include "GameScreenTest.h"
#include "game/ui/UI_Pane_Talk.h"
#include "engine/ui/Text.h"
#include "game/core/GeneralToolExtensionMethods.h"

namespace {

class AchievementTest : public GameScreenTest {
 protected:
  void SetUp() override {
    LoadScene("");
    toast = UI_Panel_Achievement::main();
    ASSERT_NE(toast, nullptr);
  }
  float x() const { return toast->achievement_Case->anchoredPosition.x; }
  std::string text() const {
    return GetChild<eng::ui::Text>(toast->achievement_Case->transform(), std::string_view("Content_Text"))->text;
  }
  UI_Panel_Achievement* toast = nullptr;
};

// The waits add up from Show: still sliding at 0.3 s, in place at 0.7 s, still there at 3.8 s and
// gone again by 4.7 s.
TEST_F(AchievementTest, SlidesInStaysAndSlidesOut) {
  EXPECT_FLOAT_EQ(x(), -660);
  toast->Show("test");
  EXPECT_EQ(text(), "A tape that plays itself");
  Seconds(0.3f);
  EXPECT_GT(x(), -660);
  EXPECT_LT(x(), 0);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(x(), 0);
  Seconds(3.1f);
  EXPECT_FLOAT_EQ(x(), 0);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(x(), -660);
  EXPECT_TRUE(toast->gameObject().activeSelf());  // only off-screen
}

TEST_F(AchievementTest, MissingIdLogsAndMovesNothing) {
  toast->Show("nope");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "找不到成就:nope"));
  Seconds(1);
  EXPECT_FLOAT_EQ(x(), -660);
}

TEST_F(AchievementTest, SecondToastTakesOverFromWhereTheFirstIs) {
  toast->Show("test");
  Seconds(0.3f);
  float mid = x();
  ASSERT_GT(mid, -660);
  toast->Show("second");
  EXPECT_EQ(text(), "Light in the dark");
  EXPECT_FLOAT_EQ(x(), mid);  // the new slide starts where the toast is
  Seconds(0.66f);
  EXPECT_FLOAT_EQ(x(), 0);
  // Now 3.96 s after the first Show but only 3.66 s after the second.
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(x(), 0);  // the first one's wait was replaced
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(x(), -660);
}

TEST_F(AchievementTest, FrozenTimeHoldsTheToast) {
  toast->Show("test");
  Seconds(0.2f);
  engine.SetTimeScale(0);
  Frames(1);
  float held = x();
  Seconds(2);
  EXPECT_FLOAT_EQ(x(), held);
}

TEST_F(AchievementTest, TheStoryShowsItsAchievementThroughTheInterfaceManager) {
  story->ShowAchievement("test");
  EXPECT_EQ(text(), "A tape that plays itself");
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(x(), 0);
}

}  // namespace

// The toast reads no keys: shown over a dialogue it must leave the dialogue its keys.
TEST_F(AchievementTest, AToastOverADialogueLeavesTheDialogueOnTop) {
  LoadScene(R"({"template": "Templates/UI/UI_Pane_Talk"})");
  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  ASSERT_NE(talk, nullptr);
  ASSERT_TRUE(talk->Talk("Test_FirstChoice"));
  Frames(2);
  ASSERT_EQ(talk->branch_Buttons.size(), 4u);
  // Looked up after the second LoadScene; it hides the fixture's pointer, which was taken before
  // that load.
  UI_Panel_Achievement* toast = UI_Panel_Achievement::main();
  toast->Show("test");
  Frames(1);
  EXPECT_EQ(UI_Item_Base::items().back(), toast) << "the toast is the newest screen";
  // Being last in items() does not make a screen top: the toast is last, yet the dialogue below it
  // still answers isTop().
  EXPECT_TRUE(talk->isTop());
  EXPECT_FALSE(toast->isTop());
  Press(eng::Key::S);
  Frames(1);
  EXPECT_EQ(talk->branchIndex, 1) << "S still moves the choice";
  talk->OnInteract();
  Frames(2);
  EXPECT_FALSE(UI_Pane_Talk::isTalking());
  EXPECT_FALSE(toast->isTop()) << "alone on screen, it still takes no keys";
}
