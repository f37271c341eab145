// One frame of the TestRooms level with 20 creatures following the walking player along the route
// graph: the whole frame headless, and game logic with physics alone (no renderer attached).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSetup.h"
#include "bench/BenchSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "game/creatures/BiologyFollowTarget_Ctrl.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {

constexpr int kFollowers = 20;

struct Level {
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
  Player_Ctrl* player = nullptr;
  int frame = 0;
  int dir = 1;

  explicit Level(bool withRenderer) {
    game::RegisterAllTypes();
    if (withRenderer) {
      game::AttachModules(engine, nullptr);
    } else {
      bench::AttachLogicModules(engine);
    }
    engine.MakeCurrent();
    engine.LoadSceneNow("TestRooms");
    eng::SceneObject* shade = engine.Find("Shade");
    for (int i = 1; i < kFollowers; ++i) {
      eng::SceneObject* copy = engine.Instantiate(*shade);
      copy->transform().SetPosition({-5.0f + 0.5f * static_cast<float>(i), i % 2 ? 0.0f : 3.0f, 0});
      // Spread the replans over the second instead of all on one frame.
      copy->GetComponent<BiologyFollowTarget_Ctrl>()->timeCountDown = 0.05f * static_cast<float>(i);
    }
    player = Player_Ctrl::instance();
    player->OnPressMove(dir);
    for (int i = 0; i < 50; ++i) Step();
  }

  // The player walks back and forth across the hall.
  void Step() {
    if (++frame % 400 == 0) {
      player->OnUpMove(dir);
      dir = -dir;
      player->OnPressMove(dir);
    }
    engine.Frame(0.02f);
  }
};

void Run(benchmark::State& state, bool withRenderer) {
  Level level(withRenderer);
  for (auto _ : state) level.Step();
}

void BM_TestRoomsFrame(benchmark::State& state) { Run(state, true); }
void BM_TestRoomsLogicAndPhysics(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_TestRoomsFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_TestRoomsLogicAndPhysics)->Unit(benchmark::kMicrosecond)->Iterations(2000);
