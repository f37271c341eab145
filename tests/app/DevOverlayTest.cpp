// The --dev frame-time overlay, set up the way the app sets up its engine. A fake clock moved by a
// busy component and module stands in for the frame's work, so the overlay's figures are known.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/platform/App.h"
#include "engine/render/FrameTimeOverlay.h"
#include "engine/render/RenderModule.h"
#include "game/world/Player_Ctrl.h"
#include "app/testrooms/Story_TestRooms_Manager.h"

namespace fs = std::filesystem;

namespace {

double g_now = 0;

class BusyUpdate : public eng::Component {
 public:
  double seconds = 0.002;
  void Update() override { g_now += seconds; }
};

class BusyModule : public eng::EngineModule {
 public:
  void FixedStep(float) override { g_now += 0.003; }
  void Render() override { g_now += 0.005; }
};

// One app set-up as the game does it, with or without --dev, on the sandbox scene.
struct GameRun {
  explicit GameRun(bool dev) : app(Options(dev)) {
    fs::path dir = fs::temp_directory_path() / ("tapes_overlay_" + std::to_string(dev) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    game::SetUpApp(app);
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_SOURCE_ASSETS, dir / "prefs.json", 5});
    app.onEngineCreated(app, *engine);
    engine->SetFrameClock([] { return g_now; });
    engine->AddModule(std::make_unique<BusyModule>());
    engine->module<eng::RenderModule>()->SetDrawEveryFrame(true);
    EXPECT_TRUE(engine->LoadSceneNow("Sandbox"));
    busy = engine->CreateObject("Busy")->AddComponent<BusyUpdate>();
  }
  ~GameRun() {
    engine.reset();
    Player_Ctrl::developerKeys = false;  // process-wide: later tests play without --dev
    Story_TestRooms_Manager::logTriggers = false;
  }
  static eng::AppOptions Options(bool dev) {
    eng::AppOptions o;
    o.headless = true;
    o.dev = dev;
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(0.02f);  // one physics step a frame
  }
  void PressF3() {
    engine->input().QueueKey(eng::Key::F3, true);
    Frames(1);
    engine->input().QueueKey(eng::Key::F3, false);
  }
  eng::Image Picture() const { return engine->module<eng::RenderModule>()->renderer().ReadPixels(); }

  eng::LogCapture quiet;
  eng::App app;
  std::unique_ptr<eng::Engine> engine;
  BusyUpdate* busy = nullptr;
};

// Pixels that differ between two pictures, inside and outside the top-left corner the overlay uses.
std::pair<int, int> Differences(const eng::Image& a, const eng::Image& b) {
  int inside = 0, outside = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.Get(x, y) != b.Get(x, y)) ++(x < a.width / 2 && y < a.height / 4 ? inside : outside);
  return {inside, outside};
}

}  // namespace

TEST(DevOverlayTest, F3ShowsTheMeasuredFrameOnlyInDeveloperRuns) {
  GameRun dev(true), player(false);
  ASSERT_NE(dev.engine->module<eng::FrameTimeOverlay>(), nullptr);
  EXPECT_EQ(player.engine->module<eng::FrameTimeOverlay>(), nullptr);
  auto* overlay = dev.engine->module<eng::FrameTimeOverlay>();
  EXPECT_FALSE(overlay->visible()) << "hidden until asked for";

  for (GameRun* r : {&dev, &player}) {
    r->Frames(3);
    r->PressF3();
    r->Frames(eng::FrameTimeOverlay::kWindow + 1);
  }
  ASSERT_TRUE(overlay->visible());
  // update 2 ms, one physics step of 3 ms, drawing 5 ms: what the fake clock was moved by.
  std::string expected = "frame 10.00 ms (slowest 10.00)\nupdate 2.00  physics 3.00  render 5.00\nobjects " +
                         std::to_string(dev.engine->objectCount());
  EXPECT_EQ(overlay->text(), expected);
  auto [inside, outside] = Differences(dev.Picture(), player.Picture());
  EXPECT_GT(inside, 500) << "the overlay is drawn in the corner";
  EXPECT_EQ(outside, 0) << "and nowhere else";

  // Slower updates show in the next window's figures.
  dev.busy->seconds = 0.004;
  // Two windows, so the last one holds only the slower frames.
  for (GameRun* r : {&dev, &player}) r->Frames(2 * eng::FrameTimeOverlay::kWindow + 1);
  EXPECT_NE(overlay->text().find("frame 12.00 ms"), std::string::npos) << overlay->text();
  EXPECT_NE(overlay->text().find("update 4.00"), std::string::npos) << overlay->text();
  dev.busy->seconds = 0.002;

  // F3 again hides it: the developer's picture is the player's again.
  for (GameRun* r : {&dev, &player}) {
    r->PressF3();
    r->Frames(2);
  }
  EXPECT_FALSE(overlay->visible());
  auto [insideAfter, outsideAfter] = Differences(dev.Picture(), player.Picture());
  EXPECT_EQ(insideAfter + outsideAfter, 0);
}
