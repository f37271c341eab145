#pragma once
// A virtual stick: the knob follows the finger inside a circle; events carry the offset in units of
// that circle's radius (unclamped, so they can exceed 1).
#include "engine/math/Math.h"
#include "engine/object/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class VirtualJoystickHandle_Ctrl : public eng::Component, public eng::ui::IPointerHandler {
  TAPES_COMPONENT(VirtualJoystickHandle_Ctrl, eng::Component)
 public:
  float clampDistanceMultiple = 1;
  bool isDown = false;
  eng::Ref<eng::ui::RectTransform> virtualPoint;
  eng::BasicEvent<eng::Vec3> downEvent, dragEvent, upEvent;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("clampDistanceMultiple", &VirtualJoystickHandle_Ctrl::clampDistanceMultiple);
    r.Field("virtualPoint", &VirtualJoystickHandle_Ctrl::virtualPoint);
    r.Field("downEvent", &VirtualJoystickHandle_Ctrl::downEvent);
    r.Field("dragEvent", &VirtualJoystickHandle_Ctrl::dragEvent);
    r.Field("upEvent", &VirtualJoystickHandle_Ctrl::upEvent);
  }

  float clampDistance();

  uint32_t HandledPointerEvents() const override { return eng::ui::kPointerDownUp | eng::ui::kPointerDrag; }
  void OnPointerDown(const eng::ui::PointerEventData& e) override;
  void OnDrag(const eng::ui::PointerEventData& e) override;
  void OnPointerUp(const eng::ui::PointerEventData& e) override;
  void OnDisable() override;

 private:
  eng::ui::RectTransform* selfRect();
  eng::Vec3 Follow(eng::Vec2 canvasPoint, bool moveKnob);  // the event vector; places the knob when asked
  eng::Ref<eng::ui::RectTransform> _selfRectTransform;
};
