/*
 * Times 1280x720 frames drawn by a headless Renderer, by a Renderer on a hidden window, and by a
 * RenderModule from scene objects. The first two share DrawFrames, whose four arguments choose the
 * effects and the numbers of sprites and lights. The component version builds one fixed scene, and
 * its single argument picks the mode. Renderers, images and scene objects are set up before the
 * timed loops, so the results cover frames only.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/object/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

// A 1280x720 frame: 400 sprites, 8 point lights, every post effect on.
static void DrawFrames(benchmark::State& state, Renderer* r) {
  std::string err;
  SpriteSheet sheet = LoadSpriteFile(std::string(TAPES_SOURCE_ASSETS) + "/sprites/figure.sprite", &err);
  SpriteSheet lamp = LoadSpriteFile(std::string(TAPES_SOURCE_ASSETS) + "/sprites/lamp.sprite", &err);
  // The sequence must not be empty when sprites are drawn, since its size is used as a divisor
  // below.
  auto frames = sheet.Sequence("Figure_Walk");
  // This is a reference to the renderer's own settings, so setting them once here covers all the
  // frames that follow.
  PostEffects& p = r->post();
  // First argument: 1 bloom and grain, 2 bloom alone, 3 grain alone.
  if (state.range(0) == 1 || state.range(0) == 2) p.bloom = {true, 0.8f};
  if (state.range(1)) p.chromaticAberration = {true, 0.5f};
  if (state.range(1)) p.lensDistortion = {true, 0.32f};
  // White balance depends on no argument, so it is part of every result, including the fixed cost
  // measured with {0, 0, 0, 0}.
  p.whiteBalance = {true, 20, 5};
  p.filmGrain.enabled = state.range(0) == 1 || state.range(0) == 3;
  p.filmGrain.type = FilmGrainType::Thin2;
  p.filmGrain.intensity = 0.5f;
  int frame = 0;
  for (auto _ : state) {
    r->BeginFrame({{0, 0}, 1.35f, Color(0.04f, 0.05f, 0.08f)});
    for (int i = 0; i < state.range(2); ++i) {
      // Sprites fill rows of 40, with integer division giving the row: i = 85 is column 5 of row
      // 2, at x = -1.65, y = -0.7.
      float x = -2.2f + (i % 40) * 0.11f, y = -1.2f + (i / 40) * 0.25f;
      // Every fifth sprite is a lamp. The others move on by one walk frame per drawn frame, so the
      // picture changes as it would in play.
      const Sprite* s = (i % 5 == 0) ? lamp.sprites()[0].get() : frames[(i + frame) % frames.size()].get();
      // Orders cycle from 0 to 6, so sprites arrive out of drawing order and the renderer has to
      // arrange them.
      r->DrawSprite({.sprite = s, .world = Mat4::TRS({x, y, 0}, Quat::Identity(), {1, 1, 1}), .orderInLayer = i % 7});
    }
    // Sprites and lights are handed over again for each frame, between BeginFrame and EndFrame.
    r->AddLight({.type = LightDraw::Global, .intensity = 0.15f});
    for (int l = 0; l < state.range(3); ++l)
      r->AddLight({.type = LightDraw::Point, .position = {-2.0f + l * 0.6f, 0.2f * (l % 3)}, .color = Color(1, 0.8f, 0.55f),
                   .intensity = 1, .radius = 0.9f, .innerRadius = 0.1f});
    r->EndFrame();
    ++frame;
  }
}

static void BM_HeadlessFrame(benchmark::State& state) {
  auto r = Renderer::CreateHeadless(1280, 720);
  DrawFrames(state, r.get());
}
// Args: bloom and grain, lens and aberration, sprites, point lights. The full frame is {1, 1, 400, 8};
// {1, 1, 100, 3} is a typical room; {0, 0, 0, 0} is the fixed cost of a frame, {0, 0, 400, 0} sprites alone.
#define FRAME_ARGS Args({0, 0, 0, 0})->Args({0, 0, 0, 8})->Args({0, 0, 400, 0})->Args({1, 1, 400, 8})->Args({1, 1, 100, 3})->Args({0, 0, 400, 8})->Args({1, 0, 0, 8})->Args({2, 0, 0, 8})->Args({3, 0, 0, 8})->Args({0, 1, 0, 8})
BENCHMARK(BM_HeadlessFrame)->FRAME_ARGS->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The same frames in a window (needs a display, e.g. under Xvfb).
static void WindowFrames(benchmark::State& state, bool shaderPass) {
  // SDL counts subsystem initialisations, so each window benchmark can call this again.
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
  std::unique_ptr<Renderer> r = w ? Renderer::CreateForWindow(w) : nullptr;
  if (!r) {
    state.SkipWithError("no window");
    return;
  }
  r->UseShaderPicturePass(shaderPass);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(SDL_GetRenderer(w), &info);
  // The label names the SDL driver, and mentions the shader only if it was both asked for and
  // available, so a result shows which path was measured.
  state.SetLabel(std::string(info.name) + (shaderPass && r->HasShaderPicturePass() ? " + picture shader" : ""));
  DrawFrames(state, r.get());
  // The renderer draws to this window, so it has to go before the window does.
  r.reset();
  SDL_DestroyWindow(w);
}
static void BM_WindowFrame(benchmark::State& state) { WindowFrames(state, true); }
// SDL_Renderer's passes alone, as on renderers without the picture shader.
static void BM_WindowFrameSdlPasses(benchmark::State& state) { WindowFrames(state, false); }
// Both argument sets have all effects on; they differ in the number of sprites and lights.
BENCHMARK(BM_WindowFrameSdlPasses)->Args({1, 1, 400, 8})->Args({1, 1, 100, 3})->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_WindowFrame)->FRAME_ARGS->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The same frame built from scene objects and components, drawn by the RenderModule.
static void BM_ComponentFrame(benchmark::State& state) {
  RegisterRenderTypes();
  Engine engine{EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  RenderModule* module = nullptr;
  // Modes 1 and 2 both open a window and differ only in the post effects, further down.
  if (state.range(0)) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    module = w ? engine.AddModule(RenderModule::CreateForWindow(w)) : nullptr;
    if (module) {
      SDL_RendererInfo info;
      SDL_GetRendererInfo(SDL_GetRenderer(w), &info);
      state.SetLabel(info.name);
    }
  } else {
    module = engine.AddModule(RenderModule::CreateHeadless(1280, 720));
    state.SetLabel("headless");
  }
  if (!module) {
    state.SkipWithError("no renderer");
    return;
  }
  // Loading comes after the module is added, because the renderer brings the sprite loaders.
  auto sheet = engine.resources().Load<SpriteSheet>("sprites/figure");
  auto lamp = engine.resources().Load<Sprite>("sprites/lamp");
  auto frames = sheet->Sequence("Figure_Walk");
  SceneObject* cam = engine.CreateObject("Camera");
  cam->AddComponent<Camera>()->backgroundColor = Color(0.04f, 0.05f, 0.08f);
  for (int i = 0; i < 400; ++i) {
    SceneObject* o = engine.CreateObject("S");
    o->transform().SetPosition({-2.2f + (i % 40) * 0.11f, -1.2f + (i / 40) * 0.25f, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    // Each object keeps the walk frame it gets here, whereas DrawFrames advances it.
    s->SetSprite(i % 5 == 0 ? lamp : frames[i % frames.size()]);
    s->sortingOrder = i % 7;
  }
  auto* g = engine.CreateObject("Ambient")->AddComponent<Light2D>();
  g->lightType = LightDraw::Global;
  g->intensity = 0.15f;
  for (int l = 0; l < 8; ++l) {
    SceneObject* o = engine.CreateObject("L");
    o->transform().SetPosition({-2.0f + l * 0.6f, 0.2f * (l % 3), 0});
    // Positions, colour and radii match the point lights in DrawFrames, so this scene can be
    // compared with its {1, 1, 400, 8} case.
    auto* p = o->AddComponent<Light2D>();
    p->color = Color(1, 0.8f, 0.55f);
    p->pointLightOuterRadius = 0.9f;
    p->pointLightInnerRadius = 0.1f;
  }
  auto* v = engine.CreateObject("Post")->AddComponent<PostProcessVolume>();
  // The effect values are also those of DrawFrames with everything on.
  v->filmGrain = {true, FilmGrainType::Thin2, 0.5f};
  v->chromaticAberration = {true, 0.5f};
  v->lensDistortion = {true, 0.32f};
  v->whiteBalance = {true, 20, 5};
  v->bloom = {true, 0.8f};
  // Disabling the volume leaves the rest of the scene as it was, so the gap between modes 1 and 2
  // is the cost of the post effects.
  if (state.range(0) == 2) v->SetEnabled(false);
  // A whole engine frame is timed, so the cost of running objects and components is included with
  // the drawing.
  for (auto _ : state) engine.Frame(0.01f);
}
// Arg: 0 headless, 1 window (needs a display, e.g. under Xvfb), 2 window without post effects.
BENCHMARK(BM_ComponentFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
