// A cold load of every shipped scene: a fresh engine with the game's modules each time (so nothing is
// cached in memory), timing the scene load alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"

namespace {

// Directory iteration has no defined order, so the names are sorted to keep the benchmark list the
// same from run to run.
std::vector<std::string> ShippedScenes() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TAPES_SOURCE_ASSETS) / "scenes")) {
    std::string file = e.path().filename().string();
    const std::string ext = ".scene.json";
    // The strict size test drops a file named only ".scene.json"; "TestRooms.scene.json" gives
    // "TestRooms", 20 characters less 11.
    if (file.size() > ext.size() && file.ends_with(ext)) names.push_back(file.substr(0, file.size() - ext.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void BM_SceneLoadCold(benchmark::State& state, const std::string& scene) {
  eng::LogCapture quiet;
  game::RegisterAllTypes();
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1});
    game::AttachModules(*engine, nullptr);
    engine->MakeCurrent();
    state.ResumeTiming();
    bool ok = engine->LoadSceneNow(scene);
    state.PauseTiming();
    if (!ok) state.SkipWithError("scene did not load");
    // Destroyed while the clock is stopped, so teardown stays out of the load time.
    engine.reset();
    state.ResumeTiming();
  }
}

// The initializer runs the lambda before main, registering one benchmark per scene found on disk;
// the bool exists only to give it a place to run.
const bool registered = [] {
  for (const std::string& s : ShippedScenes())
    benchmark::RegisterBenchmark(("BM_SceneLoadCold/" + s).c_str(), BM_SceneLoadCold, s)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
  return true;
}();

}  // namespace
