// The hospital's costs on its real scene, without a renderer: moving to a new floor (the old one destroyed,
// a row drawn, the template copied and woken), and one frame of logic and physics on the busiest floors;
// then a whole frame drawn headless (sprites, 2D lights, post effects) with the player walking a floor.
// Loading "_1" itself is BM_SceneLoadCold/_1.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"
#include "game/chapters/hospital/_1_FloorStory_StoneMan_0.h"
#include "game/creatures/StoneManBiology_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {

constexpr float kDt = 0.01f;

std::unique_ptr<eng::Engine> Hospital() {
  game::RegisterAllTypes();
  auto e = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 7});
  game::AttachModulesWithoutRenderer(*e);
  e->MakeCurrent();
  e->LoadSceneNow("_1");
  for (int i = 0; i < 5; ++i) e->Frame(kDt);
  return e;
}

void BM_HospitalNewFloor(benchmark::State& state) {
  eng::LogCapture quiet;
  auto engine = Hospital();
  Story_1_Manager* story = Story_1_Manager::main();
  for (auto _ : state) {
    for (auto& p : story->floorCreateRateGroup.floorCreateRatePacks)
      if (p.timesCount >= 0) p.timesCount = 1;
    if (_1_FloorStory_Base* old = story->currentFloor_Ctrl()) engine->Destroy(&old->gameObject());  // gone at the end of the frame below
    _1_FloorStory_Base* f = story->RandomCreateFloorStory(3);
    story->SetCurrentFloor(f);
    engine->Frame(kDt);  // its first frame: parts looked up, lights collected, locks set, anomaly drawn
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_HospitalNewFloor)->Unit(benchmark::kMillisecond);

// One frame on a floor with its figures at work, the player walking through it.
void BM_HospitalFloorFrame(benchmark::State& state, const std::string& row) {
  eng::LogCapture quiet;
  auto engine = Hospital();
  Story_1_Manager* story = Story_1_Manager::main();
  BiologyUnit_Ctrl* actor = Player_Ctrl::instance()->targetBiology_Ctrl.get();
  eng::Ref<_1_FloorStory_Base> floor;
  // The floor afresh, the player at its left end; a catch (the nurse) ends it, and it is made again untimed.
  auto make = [&] {
    FloorCreateRatePack* p = story->floorCreateRateGroup.GetFloor(row);
    eng::SceneObject* o = engine->Instantiate(*p->floor.get(), story->floor_Case.get());
    auto* f = o->GetComponent<_1_FloorStory_Base>();
    f->floorIndex = 3;
    f->RefreshFloor();
    story->SetCurrentFloor(f);
    floor = f;
    actor->UnlockAllActions("Story");
    actor->transform().SetPosition(f->transform().position() + eng::Vec3{-8, 0.05f, 0});
    for (int i = 0; i < 5; ++i) engine->Frame(kDt);
    while (UI_Pane_Talk::isTalking()) {
      UI_Pane_Talk::main()->OnInteract();
      engine->Frame(kDt);
    }
    if (auto* stone = dynamic_cast<_1_FloorStory_StoneMan_0*>(f)) {
      stone->state = 1;  // bells drop and the blind doctor patrols
      if (StoneManBiology_Ctrl* s = stone->currentEnemy_Ctrl()) {
        s->isActive = true;
        s->ai_Ctrl->SetState("Patrol");
      }
    }
  };
  make();
  int dir = 1;
  for (auto _ : state) {
    if (!floor || floor.get() != story->currentFloor_Ctrl()) {
      state.PauseTiming();
      if (floor) engine->Destroy(&floor->gameObject());
      make();
      state.ResumeTiming();
    }
    float x = actor->transform().position().x - floor->transform().position().x;
    if (x > 8) dir = -1;
    if (x < -8) dir = 1;
    actor->Move(dir, true);
    engine->Frame(kDt);
  }
}
BENCHMARK_CAPTURE(BM_HospitalFloorFrame, StoneMan, std::string("StoneMan"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HospitalFloorFrame, Shower, std::string("Shower"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HospitalFloorFrame, Nurse, std::string("Nurse"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HospitalFloorFrame, FindWeird, std::string("FindWeird"))->Unit(benchmark::kMicrosecond);

// The frame a player sees, drawn into the headless 1280x720 picture: logic, the floor's sprites and lights,
// grain, aberration, distortion and bloom. The player walks the corridor so every part of it is drawn.
void BM_HospitalDrawnFrame(benchmark::State& state, const std::string& row) {
  eng::LogCapture quiet;
  game::RegisterAllTypes();
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 7}};
  game::AttachModules(engine, nullptr);
  engine.MakeCurrent();
  engine.LoadSceneNow("_1");
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  auto* render = engine.module<eng::RenderModule>();
  Story_1_Manager* story = Story_1_Manager::main();
  if (!render || !story) {
    state.SkipWithError("no hospital");
    return;
  }
  render->SetDrawEveryFrame(true);  // headless games draw only for screenshots
  BiologyUnit_Ctrl* actor = Player_Ctrl::instance()->targetBiology_Ctrl.get();
  FloorCreateRatePack* p = story->floorCreateRateGroup.GetFloor(row);
  eng::SceneObject* o = engine.Instantiate(*p->floor.get(), story->floor_Case.get());
  auto* f = o->GetComponent<_1_FloorStory_Base>();
  f->floorIndex = 3;
  f->RefreshFloor();
  story->SetCurrentFloor(f);
  actor->transform().SetPosition(f->transform().position() + eng::Vec3{-8, 0.05f, 0});
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  while (UI_Pane_Talk::isTalking()) {
    UI_Pane_Talk::main()->OnInteract();
    engine.Frame(kDt);
  }
  eng::Ref<_1_FloorStory_Base> floor(f);
  int dir = 1;
  for (auto _ : state) {
    if (!floor) {
      state.SkipWithError("the floor ended while drawing");
      break;
    }
    float x = actor->transform().position().x - floor->transform().position().x;
    if (x > 8) dir = -1;
    if (x < -8) dir = 1;
    actor->Move(dir, true);
    engine.Frame(kDt);
  }
  state.counters["drawn"] = static_cast<double>(render->framesRendered());
}
BENCHMARK_CAPTURE(BM_HospitalDrawnFrame, FindWeird, std::string("FindWeird"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HospitalDrawnFrame, Shower, std::string("Shower"))->Unit(benchmark::kMillisecond);

}  // namespace
