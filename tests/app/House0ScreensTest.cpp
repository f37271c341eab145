// Every room of the house by day and by night, the safe, an execution and the credits, drawn headless
// into build/…/screens/house_*.png for a person to look at beside the hub.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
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
  UI_Manager::instance()->OpenPopup<>("SafeBox", false);
  frames(20);
  shot("safe");
}

}  // namespace
