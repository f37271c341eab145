// Chapter 0's busiest frame: the lit house monster hunting the player along the upper floor with every
// light of the house on, game logic and physics alone (no renderer); and loading the scene "_0".
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSetup.h"
#include "engine/anim/AnimAssets.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/ProjectSettings.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"

namespace {

void LogicModules(eng::Engine& e) {
  auto* physics = e.AddModule(std::make_unique<eng::PhysicsModule>());
  eng::LoadProjectSettings(e.config().assetsRoot / "project.json", physics);
  eng::RegisterAnimAssetLoaders(e.resources());
}

struct Hunt {
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
  Story_0_Manager* story = nullptr;
  BiologyUnit_Ctrl* player = nullptr;
  BiologyUnit_Ctrl* monster = nullptr;

  Hunt() {
    game::RegisterAllTypes();
    LogicModules(engine);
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

}  // namespace

BENCHMARK(BM_HouseHuntLogicAndPhysics)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_HouseSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(20);
