// Frame cost of many updating components, template copies and scene file loads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"

namespace {

// Moves its object along x each frame. Update doesn't read target; the template fixture fills it,
// so that copying a template has object references to deal with.
class Drifter : public eng::Component {
  TAPES_COMPONENT(Drifter, eng::Component)
 public:
  float speed = 0.5f;
  eng::Ref<eng::SceneObject> target;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("speed", &Drifter::speed);
    r.Field("target", &Drifter::target);
  }
  void Update() override {
    eng::Vec3 p = transform().localPosition();
    p.x += speed * engine().time().deltaTime;
    transform().SetLocalPosition(p);
  }
};
class Counter : public eng::Component {
  TAPES_COMPONENT(Counter, eng::Component)
 public:
  int n = 0;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("n", &Counter::n);
  }
  void Update() override { ++n; }
};
TAPES_DEFINE_COMPONENT(Drifter)
TAPES_DEFINE_COMPONENT(Counter)

void Register() {
  // Called at the start of each benchmark, and the library may run a benchmark function several
  // times, so repeated registration must be harmless.
  eng::RegisterType<Drifter>();
  eng::RegisterType<Counter>();
}

// Writes both fixture files under the temp folder, replacing those of an earlier call, and returns
// the folder to use as the engine's asset root.
std::filesystem::path WriteFixtures() {
  auto dir = std::filesystem::temp_directory_path() / "tapes_bench_object";
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "Templates");
  // A 50-object template: a root with 49 children in a chain of 7 groups of 7.
  std::string t = R"({"root": {"name": "Rig", "components": [{"type": "Drifter", "target": "Rig/G0/L0"}], "children": [)";
  // Each group is one Counter object with six Drifter leaves, so the total is 1 + 7 × (1 + 6) = 50
  // objects.
  for (int g = 0; g < 7; ++g) {
    if (g) t += ",";
    t += R"({"name": "G)" + std::to_string(g) + R"(", "components": [{"type": "Counter"}], "children": [)";
    for (int l = 0; l < 6; ++l) {
      if (l) t += ",";
      // A leaf targets its own group, so those under G3 name "Rig/G3", a path inside the template
      // itself.
      t += R"({"name": "L)" + std::to_string(l) + R"(", "position": [1, 0, 0], "components": [{"type": "Drifter", "target": "Rig/G)" +
           std::to_string(g) + R"("}]})";
    }
    t += "]}";
  }
  t += "]}}";
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it.
  std::ofstream(dir / "Templates" / "Rig.template.json") << t;
  std::string s = R"({"objects": [)";
  for (int i = 0; i < 1000; ++i) {
    if (i) s += ",";
    // The x position repeats every 40 objects: O39 is at 39, O40 back at 0.
    s += R"({"name": "O)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 40) + R"(, 0, 0], "components": [{"type": "Drifter", "speed": 1.5}, {"type": "Counter"}]})";
  }
  s += "]}";
  std::ofstream(dir / "scenes" / "Thousand.scene.json") << s;
  return dir;
}

void BM_Frame2000Objects(benchmark::State& state) {
  Register();
  eng::Engine engine{eng::EngineConfig{}};
  for (int i = 0; i < 2000; ++i) {
    eng::SceneObject* o = engine.CreateObject("O" + std::to_string(i));
    o->AddComponent<Drifter>();
    o->AddComponent<Counter>();
  }
  // One untimed frame first, so work done only on the first frame is not measured.
  engine.Frame(0.01f);
  for (auto _ : state) engine.Frame(0.01f);
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

// Tearing down a scene of many root objects: removal from the root list used to be linear per root.
void BM_TearDownRoots(benchmark::State& state) {
  Register();
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<eng::Engine>(eng::EngineConfig{});
    for (int64_t i = 0; i < state.range(0); ++i) engine->CreateObject("r" + std::to_string(i));
    state.ResumeTiming();
    // The only timed step: creating the engine and its roots happens with the clock paused.
    engine.reset();
  }
  // Gives Complexity() the N for its growth estimate across the 5000 and 50000 root runs.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TearDownRoots)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  Register();
  auto dir = WriteFixtures();
  eng::Engine engine{eng::EngineConfig{dir, {}, 1}};
  auto tpl = engine.resources().LoadTemplate("Templates/Rig");
  if (!tpl) {
    state.SkipWithError("template did not load");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    eng::SceneObject* o = engine.Instantiate(*tpl);
    benchmark::DoNotOptimize(o);
    // Copies pile up to 200 × 50 = 10,000 objects, then the roots are destroyed and a zero-length
    // frame runs, all off the clock. Without this the scene would keep growing with the iteration
    // count.
    if (++n % 200 == 0) {
      state.PauseTiming();
      for (eng::SceneObject* r : engine.roots()) engine.Destroy(r);
      engine.Frame(0);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Load1000ObjectScene(benchmark::State& state) {
  Register();
  auto dir = WriteFixtures();
  eng::Engine engine{eng::EngineConfig{dir, {}, 1}};
  // One engine serves the whole loop, so only the first pass loads into a newly built engine.
  for (auto _ : state) {
    if (!engine.LoadSceneNow("Thousand")) state.SkipWithError("scene did not load");
  }
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
