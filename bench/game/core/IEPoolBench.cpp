// Starting and stepping many concurrent timed actions: the cost per action and frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "game/core/CoreTypes.h"
#include "game/core/IEPool_Manager.h"

// Arguments are the number of actions, then the number of frames to step. Building the engine,
// loading the scene and running one first frame happen with the timer paused, so the figures cover
// only starting and stepping.
static void BM_KeepTimeToDo_StartAndStep(benchmark::State& state) {
  eng::LogCapture quiet;
  eng::RegisterObjectTypes();
  RegisterCoreTypes();
  const int n = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  std::unique_ptr<eng::Engine> owner;
  for (auto _ : state) {
    state.PauseTiming();
    // Destroys the old engine first; assigning alone would build the new one while the old still
    // lived.
    owner.reset();
    owner = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1});
    eng::Engine& engine = *owner;
    engine.LoadSceneFromText("Bench", R"({"objects": [{"name": "Root"}]})", "bench");
    IEPool_Manager* pool = IEPool_Manager::instance();
    engine.Frame(0.01f);
    float sink = 0;
    state.ResumeTiming();
    // Each action lives for exactly `frames` steps.
    for (int i = 0; i < n; ++i)
      pool->KeepTimeToDo("", 0.01f * frames - 0.001f, nullptr, [&sink](float r) {
        sink += r;
        return true;
      });
    for (int f = 0; f < frames; ++f) engine.Frame(0.01f);
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * n);
  // The start counts as one more frame, so 10000 actions over 10 frames give 110000 units per
  // iteration, and a run with 0 frames still has a divisor.
  state.counters["ns_per_action_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n * (frames + 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeepTimeToDo_StartAndStep)->Args({10000, 10})->Args({10000, 0})->Args({1000, 10})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
