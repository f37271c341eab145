#pragma once
// A stone door: a slab that rises to open and sinks to close, wired to switches in the scene.
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "game/core/IEPool_Manager.h"

class _3_StoneDoor_Ctrl : public eng::Component {
  TAPES_COMPONENT(_3_StoneDoor_Ctrl, eng::Component)
 public:
  static constexpr float kOpenHeight = 0.8f;  // slab's local height when open; 0 closed
  static constexpr float kSpeed = 1;          // units per second

  eng::Ref<eng::Transform> doorLock;
  bool isDoorClose = true;  // where the door is heading
  bool isDoorClosed = true;  // whether it counts as closed now
  IEHandle doorMoveIE;
  eng::BasicEvent<bool> closedDoorAction;  // true when it starts to count as open, false as closed

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("doorLock", &_3_StoneDoor_Ctrl::doorLock);
    r.Field("isDoorClose", &_3_StoneDoor_Ctrl::isDoorClose);
    r.Field("closedDoorAction", &_3_StoneDoor_Ctrl::closedDoorAction);
    // One name per form: switches pass their state, plain buttons toggle.
    r.Method("Switch", static_cast<void (_3_StoneDoor_Ctrl::*)(bool)>(&_3_StoneDoor_Ctrl::Switch));
    r.Method("SwitchToggle", static_cast<void (_3_StoneDoor_Ctrl::*)()>(&_3_StoneDoor_Ctrl::Switch));
    r.Method("SwitchPerformance",
             static_cast<void (_3_StoneDoor_Ctrl::*)(bool)>(&_3_StoneDoor_Ctrl::SwitchPerformance));
    r.Method("SwitchPerformanceToggle",
             static_cast<void (_3_StoneDoor_Ctrl::*)()>(&_3_StoneDoor_Ctrl::SwitchPerformance));
  }

  void Switch(bool close);
  void Switch() { Switch(!isDoorClose); }
  void SwitchPerformance(bool close);
  void SwitchPerformance() { SwitchPerformance(!isDoorClose); }

  void Start() override;

 private:
  void SetHeight(float y);
  float Height() const;
};
