#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// A level's worth: 300 static trigger areas along a long floor, 30 actors walking through
// them (half kinematic, half dynamic on the floor).
void BM_StepWithTriggerPass(benchmark::State& state) {
  PhysicsWorld w;
  BodyDef floorDef;
  floorDef.type = BodyType::Static;
  floorDef.position = {150, -0.5f};
  w.AddShape(w.CreateBody(floorDef), ShapeDef::Box({320, 1}));
  for (int i = 0; i < 300; ++i) {
    BodyDef d;
    d.type = BodyType::Static;
    d.position = {float(i), 1 + float(i % 3) * 0.5f};
    ShapeDef area = ShapeDef::Box({0.8f, 1.5f});
    area.isTrigger = true;
    area.layer = 8;
    w.AddShape(w.CreateBody(d), area);
  }
  std::vector<BodyId> actors;
  for (int i = 0; i < 30; ++i) {
    BodyDef d;
    d.type = i % 2 ? BodyType::Dynamic : BodyType::Kinematic;
    d.position = {float(i * 10), 0.5f};
    d.fixedRotation = true;
    d.linearVelocity = {i % 4 < 2 ? 1.0f : -1.0f, 0};
    BodyId b = w.CreateBody(d);
    w.AddShape(b, ShapeDef::Capsule({0.4f, 1.0f}));
    actors.push_back(b);
  }
  size_t events = 0;
  int frame = 0;
  for (auto _ : state) {
    // Keep them walking back and forth like patrolling actors.
    if (++frame % 200 == 0)
      for (BodyId b : actors) {
        Vec2 v = w.GetLinearVelocity(b);
        w.SetLinearVelocity(b, {-v.x, v.y});
      }
    w.Step(0.02f);
    events += w.triggerEvents().size();
    benchmark::DoNotOptimize(w.contactEvents().data());
  }
  state.counters["triggerEvents/step"] = benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_StepWithTriggerPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng
