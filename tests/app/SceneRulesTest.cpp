// Rules every real scene keeps, proven in the shipped scenes with their real templates: screens that
// exist only as templates are built when the story needs them, and looking a screen up never opens it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_Manager.h"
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
