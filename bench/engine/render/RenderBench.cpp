#include <benchmark/benchmark.h>

#include "engine/render/Renderer.h"

using namespace eng;

// A 1280x720 headless frame: 400 sprites, 8 point lights, every post effect on.
static void BM_HeadlessFrame(benchmark::State& state) {
  auto r = Renderer::CreateHeadless(1280, 720);
  std::string err;
  SpriteSheet sheet = LoadSpriteFile(std::string(TAPES_SOURCE_ASSETS) + "/sprites/figure.sprite", &err);
  SpriteSheet lamp = LoadSpriteFile(std::string(TAPES_SOURCE_ASSETS) + "/sprites/lamp.sprite", &err);
  auto frames = sheet.Sequence("Figure_Walk");
  PostEffects& p = r->post();
  if (state.range(0)) p.bloom = {true, 0.8f};
  if (state.range(1)) p.chromaticAberration = {true, 0.5f};
  if (state.range(1)) p.lensDistortion = {true, 0.32f};
  p.whiteBalance = {true, 20, 5};
  p.filmGrain.enabled = state.range(0) != 0;
  p.filmGrain.type = FilmGrainType::Thin2;
  p.filmGrain.intensity = 0.5f;
  int frame = 0;
  for (auto _ : state) {
    r->BeginFrame({{0, 0}, 1.35f, Color(0.04f, 0.05f, 0.08f)});
    for (int i = 0; i < (state.range(2) ? 400 : 0); ++i) {
      float x = -2.2f + (i % 40) * 0.11f, y = -1.2f + (i / 40) * 0.25f;
      const Sprite* s = (i % 5 == 0) ? lamp.sprites()[0].get() : frames[(i + frame) % frames.size()].get();
      r->DrawSprite({.sprite = s, .world = Mat4::TRS({x, y, 0}, Quat::Identity(), {1, 1, 1}), .orderInLayer = i % 7});
    }
    r->AddLight({.type = LightDraw::Global, .intensity = 0.15f});
    for (int l = 0; l < 8; ++l)
      r->AddLight({.type = LightDraw::Point, .position = {-2.0f + l * 0.6f, 0.2f * (l % 3)}, .color = Color(1, 0.8f, 0.55f),
                   .intensity = 1, .radius = 0.9f, .innerRadius = 0.1f});
    r->EndFrame();
    ++frame;
  }
}
// Args: bloom and grain, lens and aberration, sprites. The full frame is {1, 1, 1}.
BENCHMARK(BM_HeadlessFrame)->Args({1, 1, 1})->Args({0, 0, 1})->Args({1, 0, 0})->Args({0, 1, 0})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
