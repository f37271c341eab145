/*
 * Times a physics step for the same kind of level at two depths: directly on a PhysicsWorld, and
 * through scene objects, colliders and the PhysicsModule. Both build the floor, areas and actors
 * before timing, turn the actors round every 200 steps, and report trigger traffic per step as a
 * counter. Kinematic actors move by velocity in the first and by their transforms in the second,
 * so the two runs are close but not identical.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"

namespace eng {
namespace {

// A level's worth: 300 static trigger areas along a long floor, 30 actors walking through
// them (half kinematic, half dynamic on the floor).
void BM_StepWithTriggerPass(benchmark::State& state) {
  PhysicsWorld w;
  BodyDef floorDef;
  floorDef.type = BodyType::Static;
  // A box 1 high centred at -0.5 has its top at y = 0, and a width of 320 around x = 150 reaches
  // from -10 to 310, past the outermost areas and actors.
  floorDef.position = {150, -0.5f};
  w.AddShape(w.CreateBody(floorDef), ShapeDef::Box({320, 1}));
  for (int i = 0; i < 300; ++i) {
    BodyDef d;
    d.type = BodyType::Static;
    // Centre heights cycle through 1, 1.5 and 2. The areas are 1.5 high, so the third kind starts
    // at 1.25, above the heads of actors that reach up to 1.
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
    // The pattern repeats every four actors, so both the kinematic and the dynamic ones have
    // walkers going each way.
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
        // Only x is reversed; the vertical speed from falling or contacts is kept.
        w.SetLinearVelocity(b, {-v.x, v.y});
      }
    w.Step(0.02f);
    events += w.triggerEvents().size();
    benchmark::DoNotOptimize(w.contactEvents().data());
  }
  // This is set after the loop, when the iteration count is final.
  state.counters["triggerEvents/step"] = benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_StepWithTriggerPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Enter, stay and exit all raise one count, so it measures callbacks delivered rather than
// distinct visits. Areas and actors both carry a Listener, so one overlap can be counted on both
// sides.
class Listener : public Component {
  TAPES_COMPONENT(Listener, Component)
 public:
  int notices = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++notices; }
  void OnTriggerStay2D(Collider2D&) override { ++notices; }
  void OnTriggerExit2D(Collider2D&) override { ++notices; }
};
TAPES_DEFINE_COMPONENT(Listener)

// The same level through the components: transform sync, step, write-back and notices.
void BM_ModuleStepWithComponents(benchmark::State& state) {
  Engine engine{EngineConfig{}};
  auto* physics = engine.AddModule(std::make_unique<PhysicsModule>());
  SceneObject* floor = engine.CreateObject("Floor");
  floor->transform().SetPosition({150, -0.5f});
  floor->AddComponent<BoxCollider2D>()->size = {320, 1};
  for (int i = 0; i < 300; ++i) {
    SceneObject* a = engine.CreateObject("Area");
    a->transform().SetPosition({float(i), 1 + float(i % 3) * 0.5f});
    a->SetLayer(8);
    auto* box = a->AddComponent<BoxCollider2D>();
    box->size = {0.8f, 1.5f};
    box->isTrigger = true;
    a->AddComponent<Listener>();
  }
  std::vector<SceneObject*> walkers;
  std::vector<Rigidbody2D*> dynamics;
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = engine.CreateObject("Actor");
    o->transform().SetPosition({float(i * 10), 0.5f});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->freezeRotation = true;
    auto* cap = o->AddComponent<CapsuleCollider2D>();
    cap->size = {0.4f, 1.0f};
    o->AddComponent<Listener>();
    if (i % 2) {
      rb->SetVelocity({i % 4 < 2 ? 1.0f : -1.0f, 0});
      dynamics.push_back(rb);
    } else {
      // Even-numbered actors go into walkers and share one direction, unlike the dynamic ones,
      // which start out both ways.
      rb->bodyType = RigidbodyType2D::Kinematic;  // walked by its transform, as actors are
      walkers.push_back(o);
    }
  }
  float dt = engine.time().fixedDeltaTime;
  // This untimed step takes the first-time work for the new components out of the measurement.
  physics->FixedStep(dt);
  int frame = 0;
  float dir = 1;
  for (auto _ : state) {
    if (++frame % 200 == 0) {
      dir = -dir;
      for (Rigidbody2D* rb : dynamics) rb->SetVelocity({-rb->velocity().x, rb->velocity().y});
    }
    // Moving by dir * dt gives 1 unit per second, the speed the dynamic actors start with.
    for (SceneObject* o : walkers) o->transform().Translate({dir * dt, 0, 0});
    physics->FixedStep(dt);
  }
  int notices = 0;
  for (Listener* l : engine.FindObjectsOfType<Listener>()) notices += l->notices;
  // The extra one stands for the untimed first step, whose notices the listeners counted too.
  state.counters["notices/step"] = benchmark::Counter(double(notices) / double(state.iterations() + 1));
}
BENCHMARK(BM_ModuleStepWithComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng
