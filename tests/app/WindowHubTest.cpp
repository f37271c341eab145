// The hub in a 1280 × 720 window on SDL's OpenGL renderer against the same frames drawn headless: the
// window's picture shader and batching must not change what is drawn. Needs a display; tools/test.sh
// runs it under Xvfb. Skipped everywhere else.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/render/RenderModule.h"

namespace {

constexpr int kW = 1280, kH = 720;
constexpr int kCols = 32, kRows = 18;  // 40 × 40 pixel regions

struct GameRun {
  std::unique_ptr<eng::Engine> engine;
  eng::RenderModule* render = nullptr;

  explicit GameRun(SDL_Window* window) {
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 7});
    game::AttachModules(*engine, window);
    render = engine->module<eng::RenderModule>();
    if (render) render->SetDrawEveryFrame(true);
  }
  // Only the frames compared are read back: a read-back flushes SDL's queue mid-frame, which would
  // hide faults of the batching.
  eng::Image Frame(float dt, bool capture) {
    if (capture) render->renderer().CaptureNextFrame();
    engine->MakeCurrent();
    engine->Frame(dt);
    return capture ? render->renderer().ReadPixels() : eng::Image{};
  }
};

// Mean colour of each region, 0..255 per channel.
std::vector<float> Regions(const eng::Image& img) {
  std::vector<float> out(size_t(kCols) * kRows * 3, 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.at(x, y);
      size_t cell = (size_t(y * kRows / img.height) * kCols + size_t(x * kCols / img.width)) * 3;
      for (int c = 0; c < 3; ++c) out[cell + size_t(c)] += p[c];
    }
  float perCell = float(img.width / kCols) * float(img.height / kRows);
  for (float& v : out) v /= perCell;
  return out;
}

// The worst region difference over many frames, or a negative value when the driver is not here.
float WorstRegionDifference(const char* driver, std::string* where) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  // Naming a driver turns SDL's batching off unless asked for; the game runs batched.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Window* window = SDL_CreateWindow("hub", 0, 0, kW, kH, 0);
  float worst = -1;
  if (window) {
    auto windowed = std::make_unique<GameRun>(window);
    SDL_RendererInfo info;
    if (windowed->render && SDL_GetRendererInfo(SDL_GetRenderer(window), &info) == 0 &&
        std::string(info.name) == driver) {
      EXPECT_TRUE(windowed->render->renderer().HasShaderPicturePass()) << driver << ": the case this test is for";
      GameRun headless(nullptr);
      EXPECT_TRUE(windowed->engine->LoadSceneNow("Home"));
      EXPECT_TRUE(headless.engine->LoadSceneNow("Home"));
      int compared = 0;
      worst = 0;
      for (int frame = 0; frame < 96; ++frame) {
        bool compare = frame >= 8 && frame % 3 == 0;  // past the first fade; many frames, not all
        eng::Image w = windowed->Frame(0.02f, compare);
        eng::Image h = headless.Frame(0.02f, compare);
        if (!compare) continue;
        if (w.width != kW || h.width != kW || w.height != h.height) {
          ADD_FAILURE() << driver << ": frame sizes " << w.width << " and " << h.width;
          break;
        }
        std::vector<float> a = Regions(w), b = Regions(h);
        ++compared;
        for (size_t i = 0; i < a.size(); ++i) {
          float d = std::abs(a[i] - b[i]);
          if (d <= worst) continue;
          worst = d;
          std::ostringstream s;
          s << "frame " << frame << ", region (" << (i / 3) % kCols << ", " << (i / 3) / kCols << ") channel " << i % 3
            << ": window " << a[i] << ", headless " << b[i];
          *where = s.str();
        }
      }
      EXPECT_GT(compared, 20);
    }
    windowed.reset();
    SDL_DestroyWindow(window);
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, nullptr);
  return worst;
}

}  // namespace

// Desktop OpenGL, and OpenGL ES 2 as on phones.
TEST(WindowHub, WindowFramesMatchTheHeadlessFramesRegionByRegion) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  if (SDL_VideoInit("x11") != 0) GTEST_SKIP() << "no X11 video: " << SDL_GetError();
  eng::LogCapture quiet;
  game::RegisterAllTypes();
  int drivers = 0;
  for (const char* driver : {"opengl", "opengles2"}) {
    std::string where;
    float worst = WorstRegionDifference(driver, &where);
    if (worst < 0) continue;
    ++drivers;
    // Grain and the lens at the picture's edge differ by up to about 20 between the CPU and shader
    // passes; a sprite drawn with the wrong texture differs by well over 100.
    EXPECT_LT(worst, 50.0f) << driver << ": " << where;
  }
  SDL_VideoQuit();
  if (drivers == 0) GTEST_SKIP() << "no OpenGL renderer here";
}
