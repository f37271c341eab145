#pragma once
// Screens built from the game's own templates, in a small scene with a story and a player.
#include <filesystem>
#include <string>

#include "UiTestBase.h"
#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIEventSystem.h"
#include "game/presentation/PresentationTypes.h"
#include "game/story/StoryRegistration.h"
#include "game/ui/UI_Manager.h"

class GameScreenTest : public ::testing::Test {
 protected:
  // A quarter of the reference area keeps the software renderer quick; the letterbox scales exactly.
  static constexpr int kScreenW = 960, kScreenH = 540;
  GameScreenTest() {
    eng::RegisterObjectTypes();
    eng::RegisterUiTypes();
    RegisterCoreTypes();
    RegisterPresentationTypes();
    RegisterStoryTypes();
    RegisterGameUiTypes();
    RegisterTestScreens();
    engine.MakeCurrent();
    // Sprites and fonts load through the render module; pointers reach the screens through the event system.
    std::string error;
    auto render = eng::RenderModule::CreateHeadless(kScreenW, kScreenH, &error);
    EXPECT_NE(render, nullptr) << error;
    if (render) this->render = engine.AddModule(std::move(render));
    events = engine.AddModule(std::make_unique<eng::ui::UIEventSystem>());
    events->SetScreenSize(kScreenW, kScreenH);
  }
  // Writes build/screens/<name>.png (next to the test binary's folder) for a person to look at.
  std::string Screenshot(const std::string& name) {
    std::filesystem::path dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    std::string file = (dir / (name + ".png")).string();
    std::string error;
    if (!render || !render->SaveScreenshot(file, &error)) return {};
    return file;
  }
  // `panels`: extra nodes placed under the panel container (JSON text, comma-separated).
  void LoadScene(const std::string& panels, bool withPlayer = true) {
    std::string scene = R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "panelConfig": "Lists/PanelList",
        "popupConfig": "Lists/PopupList", "achievementConfig": "Lists/Achievements"}, {"type": "Test_Story"}]},)" +
                        std::string(withPlayer ? R"({"name": "Player", "components": [{"type": "Test_Player"}]},)" : "") +
                        R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UI_Manager",
          "panel_Case": "Canvas/Panels", "popup_Case": "Canvas/Popups", "forwardPopup_Case": "Canvas/Forward",
          "blackMask_Image": "Canvas/BlackMask"}],
       "children": [
        {"name": "Panels", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [)" + panels + R"(]},
        {"name": "Popups", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
        {"name": "Forward", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
        {"name": "BlackMask", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": false}]}
       ]}
    ]})";
    ASSERT_TRUE(engine.LoadSceneFromText("Test", scene, "test scene"));
    Frames(1);
    player = engine.Find("Player") ? engine.Find("Player")->GetComponent<Test_Player>() : nullptr;
    story = engine.Find("GameManager")->GetComponent<Test_Story>();
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  void Seconds(float s, float dt = 0.02f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
  void Press(eng::Key k) {
    engine.input().QueueKey(k, true);
    Frames(1);
    engine.input().QueueKey(k, false);
  }

  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  eng::RenderModule* render = nullptr;
  eng::ui::UIEventSystem* events = nullptr;
  Test_Player* player = nullptr;
  Test_Story* story = nullptr;
};
