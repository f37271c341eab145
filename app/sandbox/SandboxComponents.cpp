#include "app/sandbox/SandboxComponents.h"

#include <cmath>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"

namespace sandbox {

TAPES_DEFINE_COMPONENT(Spinner)
TAPES_DEFINE_COMPONENT(Bobber)
TAPES_DEFINE_COMPONENT(Spawner)

void Spinner::Update() {
  eng::Vec3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * engine().time().deltaTime});
}

void Bobber::Start() { StartRoutine(Bob()); }

eng::Task Bobber::Bob() {
  eng::Vec3 base = transform().localPosition();
  double t0 = engine().time().time;
  for (;;) {
    double t = engine().time().time - t0;
    float phase = static_cast<float>(std::fmod(t, static_cast<double>(period)) / period);
    transform().SetLocalPosition({base.x, base.y + height * std::sin(phase * 2 * eng::kPi), base.z});
    int done = static_cast<int>(t / period);
    if (done != bobs) bobs = done;
    co_await eng::NextFrame();
  }
}

void Spawner::Start() {
  if (!childPath.empty()) {
    eng::Transform* t = transform().Find(childPath);
    foundChild = t ? &t->gameObject() : nullptr;
    eng::Log::Info(std::string("Sandbox: child \"") + childPath + (t ? "\" found" : "\" missing"));
  }
  if (!templatePath.empty()) {
    spawned = engine().InstantiateTemplate(templatePath);
    if (spawned) spawned->transform().SetPosition(transform().position() + spawnOffset);
  }
}

void RegisterSandboxTypes() {
  eng::RegisterType<Spinner>();
  eng::RegisterType<Bobber>();
  eng::RegisterType<Spawner>();
}

}  // namespace sandbox
