/*
 * Pointer presses, drags and Step() all go through SetValue, which snaps the number, moves the
 * fill and tells listeners. Code that assigns value directly skips all three until the next set or
 * enable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ReflectImpl.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(Slider)

float Slider::Snapped(float v) const {
  // The bounds may be given in either order, and steps are counted from the lower one. The clamp
  // comes last because rounding can overshoot: with 0..10 and a step of 4, 10 rounds to 12 and is
  // cut back to 10.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  if (step > 0) v = lo + std::round((v - lo) / step) * step;
  return std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  return span == 0 ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void Slider::ShowFill() {
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = normalizedValue();
  }
}

void Slider::SetValueWithoutNotify(float v) {
  value = Snapped(v);
  ShowFill();
}

void Slider::SetValue(float v) {
  // Compared after snapping, so a drag that stays within one step does not notify again.
  float before = value;
  SetValueWithoutNotify(v);
  if (value != before) onValueChanged.Invoke(value);
}

void Slider::Step(int steps) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A continuous slider moves by a tenth of its range per step.
  float by = step > 0 ? step : (maxValue - minValue) / 10;
  SetValue(value + by * static_cast<float>(steps));
}

void Slider::SetFromPointer(Vec2 canvasPos) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->canvasRect();
  if (r.width <= 0) return;
  float t = std::clamp((canvasPos.x - r.x) / r.width, 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  ShowFill();
}

}  // namespace eng::ui
