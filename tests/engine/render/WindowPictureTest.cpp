// The window's shader picture pass against SDL's own passes: the same frame must come out the same,
// and the screen-space drawing after it must not notice it ran. Needs a display with SDL's OpenGL
// renderer; tools/test.sh runs these under Xvfb. Skipped everywhere else.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/render/Renderer.h"

using namespace eng;

namespace {

std::shared_ptr<Sprite> Pattern(int w, int h, uint32_t (*pixel)(int, int)) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, pixel(x, y));
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(std::move(img));
  s->sourceRect = {0, 0, float(w), float(h)};
  s->pivot = {0.5f, 0.5f};
  return s;
}

struct WindowPicture : testing::Test {
  SDL_Window* window = nullptr;
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (SDL_VideoInit("x11") != 0) GTEST_SKIP() << "no X11 video: " << SDL_GetError();
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, nullptr);
    SDL_VideoQuit();
  }

  // One frame in a fresh renderer (so both paths start from the same grain seed), read back.
  Image Render(const char* driver, int width, int height, bool unlitOnTop, bool shader, bool* hadShader,
               Rect* viewport, float brightness = 1) {
    if (!window) window = SDL_CreateWindow("picture", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window) return {};
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    // Naming a driver turns SDL's batching off unless asked for; the game runs batched.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    std::string err;
    auto r = Renderer::CreateForWindow(window, &err);
    if (!r) return {};
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(SDL_GetRenderer(window), &info) != 0 || std::string(info.name) != driver) return {};
    *hadShader = r->HasShaderPicturePass();
    r->UseShaderPicturePass(shader);
    r->SetBrightness(brightness);
    static auto backdrop = Pattern(64, 36, [](int x, int y) {
      return uint32_t(40 + x * 2) << 24 | uint32_t(60 + y * 3) << 16 | uint32_t(90 + (x ^ y) % 64) << 8 | 0xFFu;
    });
    static auto bright = Pattern(8, 8, [](int, int) { return 0xF0F8FFFFu; });
    static auto panel = Pattern(4, 4, [](int x, int y) { return (x + y) % 2 ? 0x2040C0FFu : 0xE0E0E0FFu; });
    r->post().bloom = {true, 0.9f};
    r->post().lensDistortion = {true, 0.35f};
    r->post().chromaticAberration = {true, 0.6f};
    r->post().whiteBalance = {true, 25, -10};
    r->post().filmGrain.enabled = true;
    r->post().filmGrain.type = FilmGrainType::Thin2;
    r->post().filmGrain.intensity = 0.5f;
    r->BeginFrame({{0, 0}, 1.0f, Color(0.1f, 0.1f, 0.12f)});
    r->DrawSprite({.sprite = backdrop.get(), .world = Mat4::TRS({0, 0, 0}, Quat::Identity(), {5.6f, 3.2f, 1})});
    r->DrawSprite({.sprite = bright.get(), .world = Mat4::TRS({0.6f, 0.3f, 0}, Quat::Identity(), {3, 3, 1})});
    r->DrawSprite({.sprite = bright.get(), .world = Mat4::TRS({-1.1f, -0.5f, 0}, Quat::Identity(), {2, 2, 1})});
    // An unlit item over lit ones has the light map applied before it, in the scene; without one the
    // shader multiplies the light in.
    if (unlitOnTop)
      r->DrawSprite({.sprite = bright.get(), .world = Mat4::TRS({-0.2f, 0.6f, 0}, Quat::Identity(), {2, 1, 1}),
                     .lit = false});
    r->AddLight({.type = LightDraw::Global, .intensity = 0.5f});
    r->AddLight({.type = LightDraw::Point, .position = {0.4f, 0.2f}, .color = Color(1, 0.85f, 0.6f), .intensity = 1.2f,
                 .radius = 1.2f, .innerRadius = 0.2f});
    // Screen-space drawing after the picture pass, textured and plain.
    Rect vp = r->viewportPixels();
    *viewport = vp;
    r->DrawScreenSprite({.sprite = panel.get(), .rect = {vp.x + 10, vp.y + 10, 64, 64}});
    r->DrawScreenQuad({.rect = {vp.x + 90, vp.y + 10, 40, 20}, .color = Color(1, 0, 0, 0.5f)});
    r->CaptureNextFrame();
    r->EndFrame();
    return r->ReadPixels();
  }
};

}  // namespace

// Desktop OpenGL, and OpenGL ES 2 as on phones.
TEST_F(WindowPicture, ShaderPassMatchesSdlPassesWithAndWithoutLetterbox) {
  struct Case {
    const char* driver;
    int w, h;
    bool unlitOnTop;
  } cases[] = {{"opengl", 640, 360, false}, {"opengl", 800, 360, false}, {"opengl", 640, 480, false},
               {"opengl", 640, 360, true},  {"opengles2", 640, 360, false}, {"opengles2", 800, 360, false},
               {"opengles2", 640, 360, true}};
  int compared = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.driver << " " << c.w << "x" << c.h << (c.unlitOnTop ? " unlit on top" : ""));
    if (window) SDL_DestroyWindow(window), window = nullptr;
    bool hadShader = false;
    Rect vp{};
    Image passes = Render(c.driver, c.w, c.h, c.unlitOnTop, false, &hadShader, &vp);
    Image shader = Render(c.driver, c.w, c.h, c.unlitOnTop, true, &hadShader, &vp);
    if (passes.empty() || !hadShader) continue;  // that renderer is not here
    ++compared;
    ASSERT_EQ(passes.width, shader.width);
    ASSERT_EQ(passes.height, shader.height);
    // The SDL passes bend the picture through a coarse mesh and the shader per pixel, so single edge
    // pixels may land one over; the picture as a whole must agree.
    double sum = 0;
    size_t far = 0, n = 0;
    for (size_t i = 0; i < passes.pixels.size(); i += 4)
      for (int ch = 0; ch < 3; ++ch, ++n) {
        int d = std::abs(int(passes.pixels[i + ch]) - int(shader.pixels[i + ch]));
        sum += d;
        if (d > 24) ++far;
      }
    EXPECT_LT(sum / double(n), 2.0);
    EXPECT_LT(double(far) / double(n), 0.01);
    // Letterbox bars stay black, and the screen-space panel drawn after the pass is intact.
    if (vp.x >= 2) {
      EXPECT_EQ(shader.GetColor(1, c.h / 2).r, 0.0f);
    }
    if (vp.y >= 2) {
      EXPECT_EQ(shader.GetColor(c.w / 2, 1).g, 0.0f);
    }
    for (const Image* img : {&passes, &shader}) {
      Color light = img->GetColor(int(vp.x) + 10 + 8, int(vp.y) + 10 + 8);     // a light checker cell
      Color dark = img->GetColor(int(vp.x) + 10 + 24, int(vp.y) + 10 + 8);     // the next, blue
      Color quad = img->GetColor(int(vp.x) + 110, int(vp.y) + 20);
      EXPECT_NEAR(light.r, 0xE0 / 255.0f, 0.02f);
      EXPECT_NEAR(dark.b, 0xC0 / 255.0f, 0.02f);
      EXPECT_GT(quad.r, quad.g + 0.2f);
    }
  }
  if (compared == 0) GTEST_SKIP() << "no OpenGL renderer with the picture shader here";
}

// The player's brightness is one gain on the finished picture, on both paths alike.
TEST_F(WindowPicture, BrightnessIsTheSameGainOnTheShaderAndTheSdlPasses) {
  int compared = 0;
  for (const char* driver : {"opengl", "opengles2"}) {
    if (window) SDL_DestroyWindow(window), window = nullptr;
    bool hadShader = false;
    Rect vp{};
    Image plain = Render(driver, 640, 360, false, false, &hadShader, &vp, 1.0f);
    if (plain.empty() || !hadShader) continue;
    ++compared;
    for (float gain : {0.7f, 1.4f}) {
      SCOPED_TRACE(testing::Message() << driver << " gain " << gain);
      Image passes = Render(driver, 640, 360, false, false, &hadShader, &vp, gain);
      Image shader = Render(driver, 640, 360, false, true, &hadShader, &vp, gain);
      // Over the picture (not the screen-space panel drawn after it), on pixels the gain does not clip.
      double sumPlain = 0, sumPasses = 0, sumShader = 0;
      for (int y = int(vp.y) + 90; y < int(vp.y + vp.height); y += 3)
        for (int x = int(vp.x); x < int(vp.x + vp.width); x += 3) {
          Color a = plain.GetColor(x, y), b = passes.GetColor(x, y), c = shader.GetColor(x, y);
          if (a.g * gain > 0.95f) continue;
          sumPlain += a.g;
          sumPasses += b.g;
          sumShader += c.g;
        }
      ASSERT_GT(sumPlain, 0);
      EXPECT_NEAR(sumPasses / sumPlain, gain, 0.06);
      EXPECT_NEAR(sumShader / sumPlain, gain, 0.06);
    }
  }
  if (compared == 0) GTEST_SKIP() << "no OpenGL renderer with the picture shader here";
}
