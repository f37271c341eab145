#pragma once
// A value between minValue and maxValue in steps of `step`, set by pressing or
// dragging along its width, or by Step() from keys. The fill rect's right
// anchor follows the value (0 empty, 1 full).
#include "engine/object/Event.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class RectTransform;

class Slider : public Selectable {
  TAPES_COMPONENT(Slider, Selectable)
 public:
  float minValue = 0;
  float maxValue = 1;
  float step = 0.1f;  // <= 0: continuous
  float value = 0;
  Ref<RectTransform> fillRect;
  BasicEvent<float> onValueChanged;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("minValue", &Slider::minValue);
    r.Field("maxValue", &Slider::maxValue);
    r.Field("step", &Slider::step);
    r.Field("value", &Slider::value);
    r.Field("fillRect", &Slider::fillRect);
    r.Field("onValueChanged", &Slider::onValueChanged);
    r.Method("SetValue", &Slider::SetValue);
  }

  void SetValue(float v);  // snapped and clamped; notifies when it changes
  void SetValueWithoutNotify(float v);
  void Step(int steps);  // +1 one step up; ignored when not interactable
  float normalizedValue() const;

  uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerDrag; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEnable() override;

 private:
  float Snapped(float v) const;
  void SetFromPointer(Vec2 canvasPos);
  void ShowFill();
};

}  // namespace eng::ui
