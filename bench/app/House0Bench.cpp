// Chapter 0's busiest frame: the lit house monster hunting the player along the upper floor with every
// light of the house on, game logic and physics alone (no renderer); the same frame drawn in a window
// with its lights and post effects (needs a display, e.g. under Xvfb); and loading the scene "_0".
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <memory>

#include "app/GameSetup.h"
#include "bench/BenchSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Light2D.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderModule.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"

namespace {

double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

struct Hunt {
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
  Story_0_Manager* story = nullptr;
  BiologyUnit_Ctrl* player = nullptr;
  BiologyUnit_Ctrl* monster = nullptr;

  explicit Hunt(SDL_Window* window = nullptr) {
    game::RegisterAllTypes();
    if (window)
      game::AttachModules(engine, window);
    else
      bench::AttachLogicModules(engine);
    engine.MakeCurrent();
    engine.LoadSceneNow("_0");
    for (int i = 0; i < 300; ++i) engine.Frame(0.02f);
    story = Story_0_Manager::main();
    player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    monster = story->houseMonster_Biology_Ctrl.get();
    for (InteractorUnit_Ctrl* i : engine.FindObjectsOfType<InteractorUnit_Ctrl>(true))
      if (i->interactType == InteractType::SwitchState && i->unitName.find("Light") != std::string::npos)
        i->SwitchState(true, false, nullptr);
    story->isEnemyActive = true;
    monster->gameObject().SetActive(true);
    Reset();
  }
  // The monster across the corridor, running at the player; before it reaches him both start again.
  void Reset() {
    player->transform().SetPosition({-8, 10.05f, 0});
    monster->transform().SetPosition({1, 10.02f, 0});
    monster->SetDirection(-1);
    story->houseMonster_Ai_Ctrl->SetState("Hunt");
  }
  void Step() {
    if (monster->transform().position().x < -6) Reset();
    engine.Frame(0.02f);
  }
};

void BM_HouseHuntLogicAndPhysics(benchmark::State& state) {
  Hunt hunt;
  for (auto _ : state) hunt.Step();
  state.counters["hunting"] = hunt.story->houseMonster_Ai_Ctrl->currentStateName() == "Hunt";
}

// The whole frame as a player's window shows it: logic, physics, sprites, 2D lights, grain, aberration
// and bloom, presented. Its time per frame gives the frame rate. The variants take parts away to show
// where the time goes: 1 without post effects, 2 without 2D lights, 3 with nothing drawn in the world
// (the window's own cost: clear, picture pass, interface, present), 4 with none of these (clear, the
// interface and present: what the rasteriser costs before the game draws anything).
void BM_HouseHuntWindowFrame(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, 0);
  if (!window) {
    state.SkipWithError("no window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  {
    Hunt hunt(window);
    auto* render = hunt.engine.module<eng::RenderModule>();
    const int part = int(state.range(0));
    if (part == 1 || part == 4)
      for (auto* v : hunt.engine.FindObjectsOfType<eng::PostProcessVolume>(true)) v->SetEnabled(false);
    if (part == 2 || part == 4)
      for (auto* l : hunt.engine.FindObjectsOfType<eng::Light2D>(true)) l->SetEnabled(false);
    if (part == 3 || part == 4)
      for (auto* r : hunt.engine.FindObjectsOfType<eng::RenderComponent>(true)) r->SetEnabled(false);
    double items = 0, layers = 0;
    double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
      hunt.Step();
      if (render) items += render->renderer().stats().worldItems, layers += render->renderer().stats().litLayers;
    }
    double n = double(state.iterations());
    // Every thread's time, the GL driver's rasteriser threads included: the frame's cost in work, which
    // a busy machine stretches in wall time but not in this.
    state.counters["cpu_all_ms"] = (ProcessCpuMs() - cpu0) / n;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["drawn"] = render ? static_cast<double>(render->framesRendered()) : 0;
    state.counters["items"] = items / n;
    state.counters["layers"] = layers / n;
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_HouseSceneLoad(benchmark::State& state) {
  game::RegisterAllTypes();
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
  game::AttachModules(engine, nullptr);
  engine.MakeCurrent();
  engine.LoadSceneNow("_0");  // assets cached, as on a second visit
  for (auto _ : state) {
    engine.LoadSceneNow("_0");
    engine.Frame(0.02f);
  }
}

// A first visit: a new engine with nothing cached loads "_0" (files, sprites, baked sounds, templates)
// and runs its first frame.
void BM_HouseSceneFirstLoad(benchmark::State& state) {
  game::RegisterAllTypes();
  eng::LogCapture quiet;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5});
    game::AttachModules(*engine, nullptr);
    engine->MakeCurrent();
    state.ResumeTiming();
    engine->LoadSceneNow("_0");
    engine->Frame(0.02f);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_HouseHuntLogicAndPhysics)->Unit(benchmark::kMicrosecond)->Iterations(3000);
// Wall time: the GL driver's own threads do much of the drawing.
BENCHMARK(BM_HouseHuntWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime()->DenseRange(0, 4);
BENCHMARK(BM_HouseSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HouseSceneFirstLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
