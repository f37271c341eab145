/*
 * Declares the door's state, its scene bindings and two families of switching calls: immediate and
 * sliding. The versions without arguments flip isDoorClose, and the shorter sliding overloads all
 * end in the one taking isReal. Content sets the starting state through the reflected isDoorClose;
 * the other two flags are worked out at run time.
 */
#pragma once
// A sliding door that closes one of the security room's corridors. Its events
// lock and unlock the passage behind it (wired in the scene), so a closed door
// keeps creatures out.
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Handle.h"
#include "game/core/IEPool_Manager.h"

namespace eng {
class Light2D;
class Transform;
class SceneObject;
}  // namespace eng

class _2_Corridor_Door_Ctrl : public eng::Component {
  TAPES_COMPONENT(_2_Corridor_Door_Ctrl, eng::Component)
 public:
  static constexpr float kOpenHeight = 0.75f,
                         kClosedHeight = 0;  // panel's local y without the points
  // Seconds for each unit of height, so a larger value makes a slower door.
  static constexpr float kSecondsPerUnit = 2;

  eng::Ref<eng::Light2D> light;
  eng::Ref<eng::Transform> doorLock;
  eng::Ref<eng::SceneObject> doorShadow;
  // Only the local y of these points is used: init_Point marks the open height and target_Point
  // the closed one.
  eng::Ref<eng::Transform> init_Point, target_Point;
  // onEvent fires on opening and offEvent on closing.
  eng::Event onEvent, offEvent;
  bool isDoorMoving = false;
  // The state aimed at; it changes as soon as a request is accepted.
  bool isDoorClose = false;
  // The last state the panel has reached. During a slide it keeps the old value, so it stays true
  // while the door is still opening.
  bool isDoorClosed = false;
  IEHandle doorMoveIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("light", &_2_Corridor_Door_Ctrl::light);
    r.Field("doorLock", &_2_Corridor_Door_Ctrl::doorLock);
    r.Field("doorShadow", &_2_Corridor_Door_Ctrl::doorShadow);
    r.Field("init_Point", &_2_Corridor_Door_Ctrl::init_Point);
    r.Field("target_Point", &_2_Corridor_Door_Ctrl::target_Point);
    r.Field("onEvent", &_2_Corridor_Door_Ctrl::onEvent);
    r.Field("offEvent", &_2_Corridor_Door_Ctrl::offEvent);
    r.Field("isDoorClose", &_2_Corridor_Door_Ctrl::isDoorClose);
    // The casts pick one overload each, and the toggles get names of their own because content
    // looks methods up by name.
    r.Method("Switch", static_cast<void (_2_Corridor_Door_Ctrl::*)(bool)>(&_2_Corridor_Door_Ctrl::Switch));
    r.Method("SwitchToggle", static_cast<void (_2_Corridor_Door_Ctrl::*)()>(&_2_Corridor_Door_Ctrl::Switch));
    r.Method("SwitchPerformance",
             static_cast<void (_2_Corridor_Door_Ctrl::*)(bool)>(&_2_Corridor_Door_Ctrl::SwitchPerformance));
    r.Method("SwitchPerformanceToggle",
             static_cast<void (_2_Corridor_Door_Ctrl::*)()>(&_2_Corridor_Door_Ctrl::SwitchPerformance));
  }

  float initHeight() const;
  float targetHeight() const;
  void Switch(bool close);
  void Switch() { Switch(!isDoorClose); }
  void SwitchPerformance(bool close) { SwitchPerformance(close, false); }
  void SwitchPerformance() { SwitchPerformance(!isDoorClose, false); }
  // isReal lets a request through while the panel is moving; the shorter overloads pass false.
  void SwitchPerformance(bool close, bool isReal);

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowState(bool closed);
  float PanelY() const;
  void SetPanelY(float y);
};
