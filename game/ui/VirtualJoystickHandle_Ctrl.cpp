/*
 * Turns pointer positions into a stick vector and a knob position. Press, drag and release all go
 * through Follow, and isDown makes drags count only after a press on this control.
 */
#include "game/ui/VirtualJoystickHandle_Ctrl.h"

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(VirtualJoystickHandle_Ctrl)

eng::ui::RectTransform* VirtualJoystickHandle_Ctrl::selfRect() {
  if (!_selfRectTransform) _selfRectTransform = GetComponent<eng::ui::RectTransform>();
  return _selfRectTransform.get();
}

float VirtualJoystickHandle_Ctrl::clampDistance() {
  eng::ui::RectTransform* r = selfRect();
  // Half the width times the multiple: width 200 and multiple 1 give a radius of 100.
  return r ? clampDistanceMultiple * r->rect().width / 2 : 0;
}

eng::Vec3 VirtualJoystickHandle_Ctrl::Follow(eng::Vec2 p, bool moveKnob) {
  eng::ui::RectTransform* r = selfRect();
  if (!r) return {};
  // Canvas point to this rect's own space (origin at its pivot).
  eng::ui::UiXform x = r->localToCanvas();
  eng::Vec2 local{x.scale.x != 0 ? (p.x - x.offset.x) / x.scale.x : 0, x.scale.y != 0 ? (p.y - x.offset.y) / x.scale.y : 0};
  float c = clampDistance();
  eng::Vec2 knob = local;
  // Only the knob is clamped. With radius 100, a finger at (150, 0) puts the knob at (100, 0) but
  // reports (1.5, 0, 0).
  if (knob.Length() > c) knob = knob.Normalized() * c;
  if (virtualPoint && moveKnob) virtualPoint->anchoredPosition = knob;
  return c > 0 ? eng::Vec3{local.x / c, local.y / c, 0} : eng::Vec3{};
}

void VirtualJoystickHandle_Ctrl::OnPointerDown(const eng::ui::PointerEventData& e) {
  isDown = true;
  downEvent.Invoke(Follow(e.position, true));
}

void VirtualJoystickHandle_Ctrl::OnDrag(const eng::ui::PointerEventData& e) {
  if (isDown) dragEvent.Invoke(Follow(e.position, true));
}

void VirtualJoystickHandle_Ctrl::OnPointerUp(const eng::ui::PointerEventData& e) {
  eng::Vec3 v = Follow(e.position, false);
  // The knob is centred before the listeners run, while isDown is still true for them.
  if (virtualPoint) virtualPoint->anchoredPosition = {};
  upEvent.Invoke(v);
  isDown = false;
}

void VirtualJoystickHandle_Ctrl::OnDisable() {
  isDown = false;
  if (virtualPoint) virtualPoint->anchoredPosition = {};
}
