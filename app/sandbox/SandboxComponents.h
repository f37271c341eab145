#pragma once
// Small behaviours for the Sandbox scene, where the engine's features can be seen working together.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"

namespace sandbox {

// Turns its object about z.
class Spinner : public eng::Component {
  TAPES_COMPONENT(Spinner, eng::Component)
 public:
  float degreesPerSecond = 90;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("degreesPerSecond", &Spinner::degreesPerSecond);
  }
  void Update() override;
};

// Bobs up and down in a routine, and counts its bobs.
class Bobber : public eng::Component {
  TAPES_COMPONENT(Bobber, eng::Component)
 public:
  float height = 0.25f;
  float period = 1.0f;
  int bobs = 0;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("height", &Bobber::height);
    r.Field("period", &Bobber::period);
    r.Field("bobs", &Bobber::bobs);
  }
  void Start() override;

 private:
  eng::Task Bob();
};

// At start: finds a child by path and copies a template beside itself.
class Spawner : public eng::Component {
  TAPES_COMPONENT(Spawner, eng::Component)
 public:
  std::string childPath;
  std::string templatePath;
  eng::Vec3 spawnOffset{2, 0, 0};
  eng::Ref<eng::SceneObject> foundChild;
  eng::Ref<eng::SceneObject> spawned;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("childPath", &Spawner::childPath);
    r.Field("templatePath", &Spawner::templatePath);
    r.Field("spawnOffset", &Spawner::spawnOffset);
  }
  void Start() override;
};

// Walks with the arrow keys (or A/D) and drifts by a seeded random jitter, so a replay with a seed
// reproduces its path exactly.
class Wanderer : public eng::Component {
  TAPES_COMPONENT(Wanderer, eng::Component)
 public:
  float speed = 1;
  float jitter = 0.05f;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("speed", &Wanderer::speed);
    r.Field("jitter", &Wanderer::jitter);
  }
  void Update() override;
};

// Makes the Light2D on its object flicker like a tired bulb: a slow waver with short dips.
class LightFlicker : public eng::Component {
  TAPES_COMPONENT(LightFlicker, eng::Component)
 public:
  float baseIntensity = 1;
  float amount = 0.2f;  // fraction of the base the light wavers by
  float speed = 1;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("baseIntensity", &LightFlicker::baseIntensity);
    r.Field("amount", &LightFlicker::amount);
    r.Field("speed", &LightFlicker::speed);
  }
  void Update() override;
};

// A button's counter: each press changes the label and logs a line.
class PressCounter : public eng::Component {
  TAPES_COMPONENT(PressCounter, eng::Component)
 public:
  eng::Ref<eng::SceneObject> label;  // carries a UI Text
  int presses = 0;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("label", &PressCounter::label);
    r.Method("Pressed", &PressCounter::Pressed);
  }
  void Pressed();
};

void RegisterSandboxTypes();

}  // namespace sandbox
