// Rules every real scene keeps, proven in the shipped scenes with their real templates: screens that
// exist only as templates are built when the story needs them, and looking a screen up never opens it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "app/testrooms/Story_TestRooms_Manager.h"
#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "game/ui/UI_Panel_Handles.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/PlayerActionHint_Manager.h"
#include "game/chapters/chapter3/Story_3_Manager.h"
#include "game/chapters/chapter3/_3_StoneDoor_Ctrl.h"
#include "game/chapters/chapter3/_3_Value_Ctrl.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Achievement.h"
#include "game/world/BiologyUnit_Ctrl.h"

namespace {

constexpr float kDt = 0.02f;

class SceneRules : public playtest::PlayTest {
 protected:
  SceneRules() : PlayTest(3, kDt) {}
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(AttachGame()); }
  void Tap(eng::Key key) { PlayTest::Tap(key, 1); }
  // A finger on the centre of a shown widget.
  void Touch(const eng::SceneObject* o) { PlayTest::Tap(o, 0, 1); }
  // Hint icons drawn now: enabled renderers of the hint sprites anywhere, the surviving service included.
  int HintsDrawn() {
    int n = 0;
    for (eng::SpriteRenderer* r : engine.FindObjectsOfType<eng::SpriteRenderer>())
      if (r->isActiveAndEnabled() && r->sprite.path.find("ui_keys#") != std::string::npos) ++n;
    return n;
  }
  // Holds a walk key until the player stands within a few centimetres of x.
  void WalkTo(float x) {
    eng::Transform& p = engine.Find("Player")->transform();
    eng::Key key = x > p.position().x ? eng::Key::D : eng::Key::A;
    engine.input().QueueKey(key, true);
    for (int i = 0; i < 2000 && std::abs(p.position().x - x) > 0.05f; ++i) Frames(1);
    engine.input().QueueKey(key, false);
    Frames(2);
  }
  // The frame as drawn now, in window pixels.
  eng::Image Picture() {
    auto* render = engine.module<eng::RenderModule>();
    // One file per process: the tests (and other checkouts' runs) draw frames at the same time.
    std::string file = ::testing::TempDir() + "scene_rules_frame_" + std::to_string(::getpid()) + ".png";
    eng::Image image;
    EXPECT_TRUE(render && render->SaveScreenshot(file));
    EXPECT_TRUE(eng::LoadPng(file, image, nullptr));
    return image;
  }
  // The brightest and darkest pixel (R + G + B) of a widget's window rectangle, shrunk by `inset` px.
  std::pair<int, int> Brightness(const eng::Image& image, const eng::ui::RectTransform& widget, float topPart = 1,
                                 int inset = 6) {
    auto* events = engine.module<eng::ui::UIEventSystem>();
    eng::Rect r = widget.ScreenRect(events->screenTransform());
    int lo = 1000, hi = 0;
    int y1 = static_cast<int>(r.y + r.height * topPart) - inset;
    for (int y = static_cast<int>(r.y) + inset; y < y1; ++y)
      for (int x = static_cast<int>(r.x) + inset; x < static_cast<int>(r.x + r.width) - inset; ++x) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        const uint8_t* p = image.at(x, y);
        int v = p[0] + p[1] + p[2];
        lo = std::min(lo, v), hi = std::max(hi, v);
      }
    return {lo, hi};
  }
  static eng::SceneObject* Options() {
    auto& popups = UI_Manager::popup_Dictionary();
    auto it = popups.find("GameOption");
    return it == popups.end() || !it->second ? nullptr : &it->second->gameObject();
  }
  // Every shown object of the scene carrying T.
  template <class T>
  int CountShown() {
    int n = 0;
    for (eng::SceneObject* root : engine.roots()) {
      std::vector<eng::SceneObject*> stack{root};
      while (!stack.empty()) {
        eng::SceneObject* o = stack.back();
        stack.pop_back();
        if (o->activeInHierarchy() && o->GetComponent<T>()) ++n;
        for (eng::Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
      }
    }
    return n;
  }
  static nlohmann::json ReadScene(const std::string& name) {
    std::ifstream in(std::string(TAPES_SOURCE_ASSETS) + "/scenes/" + name + ".scene.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
  }
};

}  // namespace

// TestRooms lists the toast only as a template: the story's achievement must still appear, once.
TEST_F(SceneRules, AnAchievementBuildsTheToastFromItsTemplateAndSlidesItInAndOut) {
  ASSERT_TRUE(engine.LoadSceneNow("TestRooms"));
  Frames(5);
  ASSERT_EQ(CountShown<UI_Panel_Achievement>(), 0) << "the scene does not place the toast";
  Story_Base<>* story = Story_Base<>::instance();
  ASSERT_NE(story, nullptr);

  story->ShowAchievement("test");
  UI_Panel_Achievement* toast = UI_Panel_Achievement::main();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->transform().parent(), UI_Manager::instance()->panel_Case.get()) << "made under the panels";
  EXPECT_EQ(CountShown<UI_Panel_Achievement>(), 1);
  auto* content = toast->achievement_Case->transform().Find("Content_Text");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->gameObject().GetComponent<eng::ui::Text>()->text, "A tape that plays itself");
  const float width = toast->achievement_Case->rect().width;
  ASSERT_GT(width, 0);
  EXPECT_LT(toast->achievement_Case->anchoredPosition.x, 0) << "starts off-screen";
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(toast->achievement_Case->anchoredPosition.x, 0) << "slid in";
  Seconds(3.2f + 0.8f);
  EXPECT_FLOAT_EQ(toast->achievement_Case->anchoredPosition.x, -width) << "and out again";
  EXPECT_TRUE(story->achievementStorage.Contains("test"));

  story->ShowAchievement("test");  // once per installation
  Frames(5);
  EXPECT_FLOAT_EQ(toast->achievement_Case->anchoredPosition.x, -width);
}

// A scene without a dialogue panel: the player controller's per-frame look-ups must not create one,
// which would lock the player under "Talk" for good.
TEST_F(SceneRules, ASceneWithoutADialoguePanelKeepsThePlayerFree) {
  nlohmann::json scene = ReadScene("_3");
  bool removed = false;
  for (auto& o : scene["objects"]) {
    if (o.value("name", "") != "Canvas") continue;
    for (auto& c : o["components"])
      if (c.value("type", "") == "UI_Manager") {
        auto& list = c["panel_List"];
        for (auto it = list.begin(); it != list.end();)
          it = it->get<std::string>().find("UI_Pane_Talk") != std::string::npos ? list.erase(it) : it + 1;
      }
    for (auto& child : o["children"])
      if (child.value("name", "") == "Panels") {
        auto& kids = child["children"];
        for (auto it = kids.begin(); it != kids.end();)
          if (it->value("name", "") == "UI_Pane_Talk") {
            it = kids.erase(it);
            removed = true;
          } else {
            ++it;
          }
      }
  }
  ASSERT_TRUE(removed);
  ASSERT_TRUE(engine.LoadSceneFromText("_3", scene.dump(), "chapter 3 without its dialogue panel"));
  Frames(10);
  EXPECT_EQ(CountShown<UI_Pane_Talk>(), 0);
  EXPECT_FALSE(UI_Panel_Base<>::haveObstruct());
  auto* player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
  EXPECT_TRUE(player->canMove());
  float x = player->transform().position().x;
  engine.input().QueueKey(eng::Key::D, true);
  Frames(20);
  engine.input().QueueKey(eng::Key::D, false);
  Frames(2);
  EXPECT_GT(player->transform().position().x, x + 0.2f) << "D walks";
  engine.input().QueueKey(eng::Key::Space, true);
  Frames(1);
  engine.input().QueueKey(eng::Key::Space, false);
  Frames(2);
  EXPECT_EQ(CountShown<UI_Pane_Talk>(), 0) << "continue with no dialogue opens nothing";
}

// The options popup freezes time; leaving through it must leave time running in the scene it loads, by
// keyboard and by touch, for both ways out.
TEST_F(SceneRules, LeavingThroughTheOptionsLeavesTimeRunning) {
  struct Way {
    const char* button;
    int downPresses;  // from the first button
    bool byTouch;
  };
  for (Way way : {Way{"Restart", 1, false}, Way{"Restart", 1, true}, Way{"Home", 2, false}, Way{"Home", 2, true}}) {
    SCOPED_TRACE(std::string(way.button) + (way.byTouch ? " by touch" : " by keyboard"));
    ASSERT_TRUE(engine.LoadSceneNow("_3"));
    Frames(10);
    Story_3_Manager* chapter = Story_3_Manager::main();
    ASSERT_NE(chapter, nullptr);
    Tap(eng::Key::Escape);
    ASSERT_TRUE(Options() && Options()->activeInHierarchy());
    ASSERT_EQ(engine.time().timeScale, 0) << "the options freeze the chapter";
    if (way.byTouch) {
      eng::Transform* button = Options()->transform().Find(std::string("Menu/") + way.button);
      Touch(button ? &button->gameObject() : nullptr);
    } else {
      for (int i = 0; i < way.downPresses; ++i) Tap(eng::Key::S);
      Tap(eng::Key::U);
    }
    const bool home = std::string(way.button) == "Home";
    ASSERT_TRUE(Until([&] {
      return home ? LoadScene_Manager::currentSceneName() == "Home" && Story_Home_Manager::instance()
                  : Story_3_Manager::main() && Story_3_Manager::main() != chapter;
    }, 5));
    Frames(2);
    EXPECT_EQ(engine.time().timeScale, 1);
    if (home) {
      EXPECT_TRUE(Until([] { return Story_Home_Manager::instance()->state == 0; }, 8)) << "the chapter's tape comes out";
    } else {
      auto* player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
      Seconds(0.5f);
      float x = player->transform().position().x;
      engine.input().QueueKey(eng::Key::D, true);
      Frames(20);
      engine.input().QueueKey(eng::Key::D, false);
      Frames(1);
      EXPECT_GT(player->transform().position().x, x + 0.2f) << "the restarted chapter plays";
    }
  }
}

// Chapter 3's end question: both answers load a scene. Escape must choose neither; it opens the options
// over the question, and a second Escape closes them again with the question still waiting.
TEST_F(SceneRules, EscapeOverChapter3sEndQuestionOpensTheOptionsAndChoosesNothing) {
  ASSERT_TRUE(engine.LoadSceneNow("_3"));
  Frames(30);
  const int goalBefore = Brightness(Picture(), *engine.Find("Canvas/Goal")->GetComponent<eng::ui::RectTransform>()).second;
  ASSERT_GT(goalBefore, 300) << "the goal line is written in a light colour";
  Story_3_Manager* chapter = Story_3_Manager::main();
  engine.input().QueueKey(eng::Key::D, true);  // into the 5, bigger than us
  ASSERT_TRUE(Until([&] { return chapter->isOver(); }, 10));
  engine.input().QueueKey(eng::Key::D, false);
  UI_Popup_ConfirmCase* question = nullptr;
  ASSERT_TRUE(Until([&] {
    auto all = engine.FindObjectsOfType<UI_Popup_ConfirmCase>();
    question = all.empty() ? nullptr : all.front();
    return question != nullptr;
  }, 6));
  Frames(30);
  eng::Ref<UI_Popup_ConfirmCase> alive(question);

  // The question dims the world and everything drawn with it, the goal line included, and nothing of
  // the world (a figure's number) shows through its panel.
  eng::Image asked = Picture();
  eng::SceneObject* goal = engine.Find("Canvas/Goal");
  ASSERT_NE(goal, nullptr);
  EXPECT_LT(Brightness(asked, *goal->GetComponent<eng::ui::RectTransform>()).second, goalBefore / 2) << "the goal line is dimmed";
  auto [lo, hi] = Brightness(asked, *question->case_Transform, 0.4f);
  EXPECT_LE(hi - lo, 2) << "the top of the panel is plain: nothing shows through";

  Tap(eng::Key::Escape);
  Frames(5);
  ASSERT_TRUE(alive) << "no answer was chosen";
  EXPECT_EQ(Story_3_Manager::main(), chapter) << "the chapter was not reloaded";
  ASSERT_TRUE(Options() && Options()->activeInHierarchy()) << "Escape opened the options";
  EXPECT_GT(Options()->transform().GetSiblingIndex(), question->transform().GetSiblingIndex()) << "drawn over it";
  EXPECT_TRUE(Options()->GetComponent<UI_Item_Base>()->isTop());

  Tap(eng::Key::Escape);
  Frames(5);
  EXPECT_TRUE(!Options() || !Options()->activeInHierarchy()) << "the second Escape closed the options";
  ASSERT_TRUE(alive);
  EXPECT_TRUE(alive->isTop()) << "the question has the keys again";
  Tap(eng::Key::Escape);  // and once more: the options again, never an answer
  Frames(5);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(Options() && Options()->activeInHierarchy());

  // The keys reach the other answer as well: left to "play again", Enter presses it.
  Tap(eng::Key::Escape);
  Frames(5);
  ASSERT_TRUE(alive && alive->isTop());
  EXPECT_EQ(alive->selectedIndex(), 0) << "\"end game\" is chosen first";
  Tap(eng::Key::Left);
  Frames(2);
  EXPECT_EQ(alive->selectedIndex(), 1);
  eng::Ref<Story_3_Manager> before(chapter);
  Tap(eng::Key::Enter);
  ASSERT_TRUE(Until([&] { return !before && Story_3_Manager::main() && engine.activeSceneName() == "_3"; }, 6))
      << "the chapter starts again";
}

// The hint service survives loads; its icons must not: after F1 from TestRooms nothing of them is drawn
// over the hub, and a scene that brings no icons of its own (chapter 3) still shows them at its lever.
TEST_F(SceneRules, ActionHintsGoWithTheirSceneAndEveryPlayedSceneHasThem) {
  ASSERT_TRUE(engine.LoadSceneNow("TestRooms"));
  Frames(20);
  WalkTo(-1.5f);  // the locked door
  ASSERT_GE(HintsDrawn(), 1) << "the W hint at the door";
  engine.input().QueueKey(eng::Key::F1, true);
  Frames(1);
  engine.input().QueueKey(eng::Key::F1, false);
  ASSERT_TRUE(Until([] { return LoadScene_Manager::currentSceneName() == "Home"; }, 5));
  Frames(5);
  EXPECT_EQ(HintsDrawn(), 0) << "nothing of TestRooms' hints over the hub";

  ASSERT_TRUE(engine.LoadSceneNow("_3"));
  Frames(30);
  EXPECT_EQ(HintsDrawn(), 0) << "nothing in reach yet";
  WalkTo(-5.2f);  // eats the 1 and the 3 on the way to the lever
  ASSERT_EQ(engine.Find("Player")->GetComponent<_3_Value_Ctrl>()->value(), 6);
  EXPECT_EQ(HintsDrawn(), 1) << "the lever shows the interact hint";
  auto* hints = PlayerActionHint_Manager::instance();
  ASSERT_TRUE(hints->interact_Renderer);
  EXPECT_NEAR(hints->interact_Renderer->transform().position().x, -5.2f, 0.01f);
  engine.input().QueueKey(eng::Key::U, true);
  Frames(1);
  engine.input().QueueKey(eng::Key::U, false);
  Frames(2);
  eng::SceneObject* lever = engine.Find("Lever");
  EXPECT_TRUE(lever->GetComponent<InteractorUnit_Ctrl>()->isSwitch) << "pulled";
  EXPECT_EQ(lever->GetComponent<eng::SpriteRenderer>()->sprite.get(),
            lever->GetComponent<InteractorUnit_Ctrl>()->activeSprite.get()) << "and drawn down";
}

// The slab rises into the wall above the door: once open, none of it is left in view above the frame,
// where only wall is drawn.
TEST_F(SceneRules, Chapter3sOpenSlabIsHiddenInTheWallAboveItsDoor) {
  ASSERT_TRUE(engine.LoadSceneNow("_3"));
  Frames(10);
  engine.Find("StoneDoor")->GetComponent<_3_StoneDoor_Ctrl>()->SwitchPerformance(false);
  Seconds(2);
  eng::SceneObject* slab = engine.Find("StoneDoor/Rail/Slab/Sprite");
  eng::SceneObject* lintel = engine.Find("StoneDoor/Lintel");
  ASSERT_TRUE(slab && lintel);
  auto* slabR = slab->GetComponent<eng::SpriteRenderer>();
  auto* lintelR = lintel->GetComponent<eng::SpriteRenderer>();
  eng::Rect s = slabR->bounds(), l = lintelR->bounds();
  EXPECT_GE(s.y, l.y) << "the slab's foot is inside the wall";
  EXPECT_GE(s.x, l.x - 0.001f);
  EXPECT_LE(s.x + s.width, l.x + l.width + 0.001f);
  const float viewTop = 0.9f + 1.35f;  // the camera's limit height plus half its view
  EXPECT_GE(std::min(l.y + l.height, viewTop), std::min(s.y + s.height, viewTop)) << "covered up to the top of the view";
  EXPECT_GT(lintelR->sortingOrder, slabR->sortingOrder) << "drawn in front of it";
}

// Every scene speaks the stored language: TestRooms' controls and the boot caption take the current
// language's row of the table, and only that row.
TEST_F(SceneRules, TestRoomsAndTheBootCaptionFollowTheStoredLanguage) {
  struct Case {
    const char* language;
    const char* menu;
    const char* caption;
  };
  for (const Case& c : {Case{"English", "Menu", "Headphones on. Lights off."}, Case{"简中", "菜单", "戴上耳机，关掉灯"},
                        Case{"繁中", "選單", "戴上耳機，關掉燈"}}) {
    SCOPED_TRACE(c.language);
    eng::Engine run{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 3}};
    game::AttachModules(run, nullptr);
    run.MakeCurrent();
    run.prefs().SetString("Language", c.language);
    ASSERT_TRUE(run.LoadSceneNow("TestRooms"));
    for (int i = 0; i < 3; ++i) run.Frame(kDt);
    // With no finger seen yet the controls are the key hints.
    auto handles = run.FindObjectsOfType<UI_Panel_Handles>();
    ASSERT_EQ(handles.size(), 1u);
    ASSERT_TRUE(handles[0]->hint_Text);
    const std::string& hints = handles[0]->hint_Text->text;
    EXPECT_NE(hints.find(std::string("Esc ") + c.menu), std::string::npos) << hints;

    ASSERT_TRUE(run.LoadSceneNow("Boot"));
    run.Frame(kDt);
    eng::SceneObject* caption = run.Find("Canvas/Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<eng::ui::Text>()->text, c.caption);
  }
  engine.MakeCurrent();
}

// TestRooms' trigger record is capped like the debug log, and reaches the host log only when asked.
TEST_F(SceneRules, TestRoomsTriggerRecordIsCappedAndQuietUnlessAsked) {
  ASSERT_TRUE(engine.LoadSceneNow("TestRooms"));
  Frames(2);
  auto* story = engine.Find("GameManager")->GetComponent<Story_TestRooms_Manager>();
  eng::LogCapture log;
  for (int i = 0; i < 1000; ++i)
    story->UnitTriggerEvent(StoryTriggerType::Other, nullptr, nullptr, "n" + std::to_string(i));
  EXPECT_EQ(story->triggerLog.size(), Story_TestRooms_Manager::kMaxLines);
  EXPECT_EQ(story->triggerLog.back(), "trigger Other none -> none [n999]");
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "trigger Other")) << "quiet without --dev";
  Story_TestRooms_Manager::logTriggers = true;
  story->UnitTriggerEvent(StoryTriggerType::Other, nullptr, nullptr, "loud");
  Story_TestRooms_Manager::logTriggers = false;
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "trigger Other none -> none [loud]"));
}
