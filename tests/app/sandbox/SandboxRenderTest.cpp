#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSetup.h"
#include "app/sandbox/SandboxComponents.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderModule.h"

using namespace eng;

// Renders the Sandbox room headless, checks the lamp lights it, and leaves the picture in
// build/sandbox.png to look at.
TEST(SandboxRender, LampLightsTheDarkRoomAndThePictureIsSaved) {
  game::RegisterAllTypes();
  LogCapture log;
  Engine engine{EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  game::AttachModules(engine, nullptr);
  auto* module = engine.module<RenderModule>();
  ASSERT_NE(module, nullptr);
  module->SetDrawEveryFrame(true);  // this test reads the picture after stepping
  ASSERT_TRUE(engine.LoadSceneNow("Sandbox"));
  for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Warn) << l.text;
  for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
  for (int i = 0; i < 30; ++i) engine.Frame(0.01f);

  Camera* cam = module->mainCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject().name(), "Main Camera");
  auto* glow = engine.Find("Room/Lamp/Glow");
  ASSERT_NE(glow, nullptr);
  float i0 = glow->GetComponent<Light2D>()->intensity;
  engine.Frame(0.07f);
  EXPECT_NE(glow->GetComponent<Light2D>()->intensity, i0) << "the lamp flickers";

  Image img = module->renderer().ReadPixels();
  auto luma = [&](Vec3 w) {
    Vec3 s = cam->WorldToScreenPoint(w);
    Color c = img.GetColor(int(s.x), int(s.y));
    return (c.r + c.g + c.b) / 3;
  };
  Vec3 lamp = glow->transform().position();
  // Wall beside the lamp against the wall on the far side of the room; averaged over a patch so grain washes out.
  float nearLamp = 0, farWall = 0;
  for (int k = 0; k < 9; ++k) {
    Vec3 d{0.03f * (k % 3), 0.03f * (k / 3), 0};
    nearLamp += luma(lamp + Vec3{0.3f, 0.3f, 0} + d);
    farWall += luma(Vec3{2.1f, 1.2f, 0} + d);
  }
  EXPECT_GT(nearLamp, farWall * 2);
  std::filesystem::create_directories(std::filesystem::path(TAPES_BUILD_DIR));
  std::string err;
  EXPECT_TRUE(module->SaveScreenshot(std::string(TAPES_BUILD_DIR) + "/sandbox.png", &err)) << err;
}
