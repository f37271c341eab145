// The night watch: one frame of a night with all four creatures awake and the
// monitor on, logic and physics alone (no renderer attached); the same frame
// drawn by the headless renderer, so the chapter's art is kept cheap; and
// loading the chapter's scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSetup.h"
#include "bench/BenchSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/render/RenderModule.h"
#include "game/chapters/nights/Story_2_Manager.h"

namespace {

struct Night {
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
  Story_2_Manager* story = nullptr;

  explicit Night(bool drawn = false) {
    game::RegisterAllTypes();
    if (drawn) {
      auto r = eng::RenderModule::CreateHeadless(1280, 720);
      if (r) engine.AddModule(std::move(r));
    }
    bench::AttachLogicModules(engine);
    engine.MakeCurrent();
  }
  bool Load() { return engine.LoadSceneNow("_2"); }
  void StartLastNight() {
    engine.Frame(0.02f);
    story = Story_2_Manager::main();
    story->storyEventList.insert("FirstGame");
    story->storyEventList.insert("PlayerHide");  // nobody is caught: the night keeps running
    story->StoryInit(3);
    story->gameStateType = GameStateType::Ready;
    story->realGameTime = 0;
    for (auto& [unit, come] : story->enemyComeDatas) come.first = 0;
    for (int i = 0; i < 200; ++i) engine.Frame(0.02f);
    story->electryValue = 1e6f;
    story->OpenWebCam();
  }
};

void BM_NightFrameAllCreaturesMonitorOn(benchmark::State& state) {
  Night night;
  night.Load();
  night.StartLastNight();
  for (auto _ : state) {
    // Keep the night running: the clock stays mid-night.
    if (night.story->realGameTime > 200) night.story->realGameTime = 20;
    night.engine.Frame(0.02f);
  }
  state.counters["creaturesAwake"] = static_cast<double>(night.story->enemyComeDatas.size());
}
BENCHMARK(BM_NightFrameAllCreaturesMonitorOn)->Unit(benchmark::kMicrosecond);

// The office with the monitor on the first corridor's camera, drawn at 1280x720
// with the chapter's lights and post effects.
void BM_NightDrawnFrameMonitorOn(benchmark::State& state) {
  Night night(true);
  night.Load();
  night.StartLastNight();
  night.story->SetWebCam(1);
  for (auto _ : state) {
    if (night.story->realGameTime > 200) night.story->realGameTime = 20;
    night.engine.Frame(0.02f);
  }
}
BENCHMARK(BM_NightDrawnFrameMonitorOn)->Unit(benchmark::kMillisecond);

void BM_LoadNightsScene(benchmark::State& state) {
  Night night;
  for (auto _ : state) benchmark::DoNotOptimize(night.Load());
}
BENCHMARK(BM_LoadNightsScene)->Unit(benchmark::kMillisecond);

}  // namespace
