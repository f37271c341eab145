// Every room of the house by day and by night, the safe, an execution and the credits, drawn headless
// into build/…/screens/house_*.png for a person to look at beside the hub; a dialogue, the safe and the
// credits once in each language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"

namespace {

TEST(House0Screens, EveryRoomByDayAndNightTheSafeAnExecutionAndTheCredits) {
  game::RegisterAllTypes();
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 3}};
  game::AttachModules(engine, nullptr);
  engine.MakeCurrent();
  ASSERT_TRUE(engine.LoadSceneNow("_0"));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  };
  Story_0_Manager* story = Story_0_Manager::main();
  auto* player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
  auto* render = engine.module<eng::RenderModule>();
  ASSERT_NE(render, nullptr);
  std::filesystem::path dir = std::filesystem::current_path() / "screens";
  std::filesystem::create_directories(dir);
  auto shot = [&](const std::string& name) {
    std::string error;
    EXPECT_TRUE(render->SaveScreenshot((dir / ("house_" + name + ".png")).string(), &error)) << name << error;
  };
  frames(400);
  if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->BreakTalk();
  frames(40);
  struct Room {
    const char* name;
    float x, y;
  } rooms[] = {{"f1", -2, 0}, {"f2", -6, 10}, {"bedroom", 24, 10}, {"study", 38, 10}, {"shower", 63, 10},
               {"broken_f2", 0, 20}, {"broken_shower", 23.5f, 20}, {"outside", -4, 30}};
  for (bool day : {false, true}) {
    story->SetDayOrNight(day);
    for (const char* light : {"F1/house_0_F1_Light", "F2/house_0_F2_Light"})
      engine.Find(light)->GetComponent<InteractorUnit_Ctrl>()->SwitchState(!day, false, nullptr);
    for (const Room& r : rooms) {
      player->transform().SetPosition({r.x, r.y + 0.05f, 0});
      frames(30);
      if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->BreakTalk();
      if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
      frames(5);
      shot(std::string(r.name) + (day ? "_day" : "_night"));
    }
  }

  // Caught by the lit monster upstairs, half-way through the execution.
  story->SetDayOrNight(false);
  auto* upstairs = engine.Find("F2/house_0_F2_Light")->GetComponent<InteractorUnit_Ctrl>();
  upstairs->SwitchState(false, false, nullptr);
  story->storyEventList.insert("See_HouseMonster");
  BiologyUnit_Ctrl* monster = story->houseMonster_Biology_Ctrl.get();
  monster->gameObject().SetActive(true);
  upstairs->OnInteract(player);  // the light shows the monster
  ASSERT_TRUE(story->isEnemyActive);
  player->transform().SetPosition({-3, 10.05f, 0});
  monster->transform().SetPosition({-1.6f, 10.02f, 0});
  monster->SetDirection(-1);
  frames(5);
  if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
  bool caught = false;
  for (int i = 0; i < 400 && !caught; ++i) {
    frames(1);
    caught = player->moveLocks.count("Execute") > 0;
  }
  EXPECT_TRUE(caught);
  frames(55);
  shot("execution");
  for (int i = 0; i < 400 && player->moveLocks.count("Execute"); ++i) frames(1);
  if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->BreakTalk();
  monster->gameObject().SetActive(false);
  frames(10);

  const std::pair<LanguageType, const char*> languages[] = {
      {LanguageType::简中, "zh-CN"}, {LanguageType::繁中, "zh-HK"}, {LanguageType::English, "en"}};
  for (auto [language, tag] : languages) {
    LocalizationManager::instance()->SetLanguage(language);
    player->transform().SetPosition({-2, 0.05f, 0});
    frames(5);
    if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
    ASSERT_TRUE(UI_Pane_Talk::main()->Talk("HouseChange_0", "#FFFFFF", {}, {}, false));
    frames(120);  // the line typed out
    shot(std::string("talk_") + tag);
    if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->BreakTalk();
    frames(5);
    UI_Popup_Base<>* safe = UI_Manager::instance()->OpenPopup<>("SafeBox", false);
    ASSERT_NE(safe, nullptr);
    frames(20);
    shot(std::string("safe_") + tag);
    safe->OnExit();
    frames(5);
  }

  // The way out in each language, from a new visit: the last scare on the shore, the title, the roll.
  for (auto [language, tag] : languages) {
    LocalizationManager::instance()->SetLanguage(language);
    ASSERT_TRUE(engine.LoadSceneNow("_0"));
    frames(400);  // past the wake-up
    if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->BreakTalk();
    frames(40);
    story = Story_0_Manager::main();
    player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    player->transform().SetPosition({-8.5f, 30.05f, 0});
    frames(5);
    story->PlayerExit();
    frames(178);  // sinking, black, then the figure crossing the shore as the mask clears
    if (language == LanguageType::English) shot("last_scare");
    bool rolling = false;
    for (int i = 0; i < 800 && !rolling; ++i) {
      frames(1);
      UI_Popup_VideoContinue* credits = UI_Popup_VideoContinue::main();
      rolling = credits && credits->gameObject().activeInHierarchy();
    }
    ASSERT_TRUE(rolling) << tag;
    // The studio, the people and the players thanked read in the credits' language and script.
    std::string roll;
    for (const auto& m : story->Credits()) roll += m + "\n";
    if (language == LanguageType::English) {
      EXPECT_NE(roll.find("Everyone who played it first"), std::string::npos) << roll;
      EXPECT_NE(roll.find("Zhou Yuan"), std::string::npos) << roll;
      // 0xE3..0xE9 lead the UTF-8 of U+3000..U+9FFF: Chinese characters and marks.
      EXPECT_FALSE(std::any_of(roll.begin(), roll.end(), [](unsigned char c) { return c >= 0xE3 && c <= 0xE9; }))
          << "Chinese in the English roll: " << roll;
    } else if (language == LanguageType::繁中) {
      for (const char* t : {"海岸線工作室", "周遠", "許一帆", "蘇晚", "所有試玩的朋友"}) EXPECT_NE(roll.find(t), std::string::npos) << roll;
    }
    EXPECT_EQ(roll.find("credits0_"), std::string::npos) << "an id shown instead of its text: " << roll;
    frames(50);
    shot(std::string("credits_title_") + tag);
    frames(420);
    shot(std::string("credits_") + tag);
  }
}

}  // namespace
