/*
 * Gives service tests a live engine without a window. The constructor registers the object and
 * component types and makes the engine current; a test then calls Install to put simulated
 * services in place and load a scene, and from there moves time itself through Frames, Seconds and
 * Press. No frame runs between those calls, so a test knows how much time has passed when it
 * checks. The network, account and check accessors reach past the platform interfaces to the
 * simulated objects, whose settings and counters tests read.
 */
#pragma once
// The real templates and the simulated services in a small scene, stepped with fixed frame times.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/core/CoreTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/services/PlatformServices.h"
#include "game/services/ServicesTypes.h"
#include "game/services/SimulatedServices.h"
#include "game/story/StoryRegistration.h"
#include "game/ui/GameUiTypes.h"

class ServicesTestBase : public ::testing::Test {
 protected:
  static constexpr int kScreenW = 960, kScreenH = 540;
  ServicesTestBase() {
    eng::RegisterObjectTypes();
    eng::RegisterUiTypes();
    eng::RegisterRenderTypes();
    eng::RegisterAudioTypes();
    eng::RegisterAnimTypes();
    eng::RegisterPhysicsTypes();
    RegisterCoreTypes();
    RegisterPresentationTypes();
    RegisterStoryTypes();
    RegisterGameUiTypes();
    RegisterServicesTypes();
    RegisterHomeTypes();
    engine.MakeCurrent();
    std::string error;
    auto r = eng::RenderModule::CreateHeadless(kScreenW, kScreenH, &error);
    // Without a headless renderer, render stays null and the tests still run; Screenshot then
    // returns an empty path.
    if (r) render = engine.AddModule(std::move(r));
    if (render) render->SetDrawEveryFrame(false);  // only the screenshots are drawn
    events = engine.AddModule(std::make_unique<eng::ui::UIEventSystem>());
    events->SetScreenSize(kScreenW, kScreenH);
  }
  // Installs the simulated services with `settings` ("key=value,..."), then loads an empty scene.
  void Install(const std::string& flag = "", const std::string& scene = R"({"objects": []})") {
    SimulatedServiceSettings s;
    s.hour = 12;
    std::string error;
    // A fatal assertion leaves only this helper: the failure is recorded, but the calling test
    // carries on.
    ASSERT_TRUE(s.ApplyFlag(flag, error)) << error;
    InstallSimulatedServices(s);
    ASSERT_TRUE(engine.LoadSceneFromText("Test", scene, "test scene"));
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Adding one half rounds to the nearest frame count: 2.5 s at 0.02 gives 125 frames even if the
  // division lands just below.
  void Seconds(float s, float dt = 0.02f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
  // Down and up go into separate frames, so one press also advances the scene by 0.04 s.
  void Press(eng::Key k) {
    engine.input().QueueKey(k, true);
    Frames(1);
    engine.input().QueueKey(k, false);
    Frames(1);
  }
  std::string Screenshot(const std::string& name) {
    std::filesystem::path dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    std::string file = (dir / (name + ".png")).string();
    engine.Frame(0.02f);
    if (!render || !render->SaveScreenshot(file)) return {};
    return file;
  }
  // The cast gives null when the installed service is of another type.
  SimulatedAdNetwork* network(AdProvider p) { return dynamic_cast<SimulatedAdNetwork*>(PlatformServices::adNetwork(p)); }
  SimulatedAccountService* account() { return dynamic_cast<SimulatedAccountService*>(PlatformServices::account()); }
  SimulatedAntiAddictionService* check() {
    return dynamic_cast<SimulatedAntiAddictionService*>(PlatformServices::antiAddiction());
  }

  // Declared before the engine, so it outlives the engine's teardown.
  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  eng::RenderModule* render = nullptr;
  eng::ui::UIEventSystem* events = nullptr;
};
