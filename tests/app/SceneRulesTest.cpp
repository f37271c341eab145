// Rules every real scene keeps, proven in the shipped scenes with their real templates: screens that
// exist only as templates are built when the story needs them, and looking a screen up never opens it.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/chapters/chapter3/Story_3_Manager.h"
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

class SceneRules : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    game::AttachModules(engine, nullptr);
    engine.MakeCurrent();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  bool Until(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kDt) Frames(1);
    return done();
  }
  void Tap(eng::Key key) {
    engine.input().QueueKey(key, true);
    Frames(1);
    engine.input().QueueKey(key, false);
    Frames(1);
  }
  // A finger on the centre of a shown widget, in window pixels.
  void Touch(const eng::SceneObject* o) {
    ASSERT_TRUE(o && o->activeInHierarchy());
    auto* events = engine.module<eng::ui::UIEventSystem>();
    eng::Vec2 at = o->GetComponent<eng::ui::RectTransform>()->ScreenRect(events->screenTransform()).center();
    engine.input().QueuePointer(0, eng::PointerPhase::Down, at);
    Frames(1);
    engine.input().QueuePointer(0, eng::PointerPhase::Up, at);
    Frames(1);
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

  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 3}};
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
}
