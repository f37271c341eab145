/*
 * Behaviours that exercise the engine's per-frame updates, routines, object lookup, templates,
 * input and UI text. Most do their work in Update from the engine's clock, while Bobber hands its
 * motion to a routine and Spawner acts once in Start. PressCounter runs only when its reflected
 * method is called. The types become known to the engine through RegisterSandboxTypes.
 */
#include "app/sandbox/SandboxComponents.h"

#include <cmath>

#include "engine/data/Log.h"
#include "engine/data/Random.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/render/Light2D.h"
#include "engine/ui/Text.h"

namespace sandbox {

TAPES_DEFINE_COMPONENT(Spinner)
TAPES_DEFINE_COMPONENT(Bobber)
TAPES_DEFINE_COMPONENT(Spawner)
TAPES_DEFINE_COMPONENT(Wanderer)
TAPES_DEFINE_COMPONENT(LightFlicker)
TAPES_DEFINE_COMPONENT(PressCounter)

void Spinner::Update() {
  // Scaled by frame time, so the speed doesn't depend on frame rate: 90 degrees per second over
  // 0.02 s adds 1.8.
  eng::Vec3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * engine().time().deltaTime});
}

void Bobber::Start() { StartRoutine(Bob()); }

eng::Task Bobber::Bob() {
  // Each height is computed from this starting position, not from the last frame's, so rounding
  // errors don't build up.
  eng::Vec3 base = transform().localPosition();
  double t0 = engine().time().time;
  for (;;) {
    double t = engine().time().time - t0;
    // The remainder is taken in double before narrowing, which keeps the phase fine-grained in
    // long runs. With period 2 and t 5 the phase is 0.5.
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

void Wanderer::Update() {
  eng::Input& in = engine().input();
  float dir = 0;
  if (in.GetAction(eng::Action::WalkLeft)) dir -= 1;
  if (in.GetAction(eng::Action::WalkRight)) dir += 1;
  float dt = engine().time().deltaTime;
  eng::Vec3 p = transform().position();
  // Opposite keys cancel out. The random draw happens even with no key held, so each update
  // advances the engine's random sequence.
  p.x += dir * speed * dt + engine().random().Range(-jitter, jitter) * dt;
  transform().SetPosition(p);
}

void LightFlicker::Update() {
  auto* light = GetComponent<eng::Light2D>();
  if (!light) return;
  float t = static_cast<float>(engine().time().time) * speed;
  // Incommensurate sines never quite repeat; the cubed term gives the occasional sharp dip.
  float waver = 0.5f * std::sin(t * 7.3f) + 0.3f * std::sin(t * 13.1f + 1.7f);
  float dip = std::sin(t * 2.9f + 0.4f);
  // Only the sine's peak above 0.93 dips, rescaled to 0..1: 0.965 gives about 0.5.
  dip = dip > 0.93f ? (dip - 0.93f) / 0.07f : 0;
  // With amount 0.2, a full dip and no waver leave 70% of the base.
  light->intensity = baseIntensity * (1 + amount * (waver * 0.5f - dip * 1.5f));
}

void PressCounter::Pressed() {
  ++presses;
  std::string line = "按下 " + std::to_string(presses) + " 次 / pressed " + std::to_string(presses) + "x";
  // Without a label or its Text, the press is still counted and logged.
  if (label)
    if (auto* t = label->GetComponent<eng::ui::Text>()) t->text = line;
  eng::Log::Info("Sandbox: button " + line);
}

void RegisterSandboxTypes() {
  eng::RegisterType<PressCounter>();
  eng::RegisterType<Wanderer>();
  eng::RegisterType<Spinner>();
  eng::RegisterType<Bobber>();
  eng::RegisterType<Spawner>();
  eng::RegisterType<LightFlicker>();
}

}  // namespace sandbox
