/*
 * Recorder appends its label and the callback's name to the vector behind Trace(), so the order of
 * calls across several components can be read from one list. Its Reflect names fields of several
 * kinds, plain values, object and component references, a list and an event, along with two
 * methods. Spinner writes no trace and changes its transform instead.
 */
#pragma once
// Small components that write what happens to them into a shared trace.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/SceneObject.h"

namespace testtypes {

// The vector lives until the process ends, so entries stay until a caller clears them.
std::vector<std::string>& Trace();

class Recorder : public eng::Component {
  TAPES_COMPONENT(Recorder, eng::Component)
 public:
  std::string label = "r";
  int counter = 0;
  float speed = 1;
  eng::Ref<eng::SceneObject> target;
  eng::Ref<Recorder> peer;
  std::vector<eng::Ref<eng::SceneObject>> list;
  eng::Event onPoke;

  template <class R>
  static void Reflect(R& r) {
    // The base's fields go through the same reflector before the ones added here.
    Super::Reflect(r);
    r.Field("label", &Recorder::label);
    r.Field("counter", &Recorder::counter);
    r.Field("speed", &Recorder::speed);
    r.Field("target", &Recorder::target);
    r.Field("peer", &Recorder::peer);
    r.Field("list", &Recorder::list);
    r.Field("onPoke", &Recorder::onPoke);
    r.Method("Poke", &Recorder::Poke);
    r.Method("Add", &Recorder::Add);
  }
  void Poke() { Trace().push_back(label + ".Poke"); }
  // Changes counter without a trace entry, so its effect is read from the field.
  void Add(int n) { counter += n; }

  void Awake() override { Trace().push_back(label + ".Awake"); }
  void OnEnable() override { Trace().push_back(label + ".OnEnable"); }
  void Start() override { Trace().push_back(label + ".Start"); }
  void Update() override { Trace().push_back(label + ".Update"); }
  void LateUpdate() override { Trace().push_back(label + ".LateUpdate"); }
  void FixedUpdate() override { Trace().push_back(label + ".FixedUpdate"); }
  void OnDisable() override { Trace().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Trace().push_back(label + ".OnDestroy"); }
};

class Spinner : public eng::Component {
  TAPES_COMPONENT(Spinner, eng::Component)
 public:
  // At 90, a frame of 0.5 s adds 45 degrees.
  float degreesPerSecond = 90;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("degreesPerSecond", &Spinner::degreesPerSecond);
  }
  void Update() override;
};

void RegisterTestTypes();

}  // namespace testtypes
