#pragma once
// An on/off switch: a click flips isOn; `graphic` (a check mark) shows only while on.
#include "engine/object/Event.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Toggle : public Selectable {
  TAPES_COMPONENT(Toggle, Selectable)
 public:
  bool isOn = false;
  Ref<Graphic> graphic;
  BasicEvent<bool> onValueChanged;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("isOn", &Toggle::isOn);
    r.Field("graphic", &Toggle::graphic);
    r.Field("onValueChanged", &Toggle::onValueChanged);
    r.Method("SetIsOn", &Toggle::SetIsOn);
  }

  void SetIsOn(bool on);                    // notifies when the value changes
  void SetIsOnWithoutNotify(bool on);
  void OnEnable() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ShowGraphic();
};

}  // namespace eng::ui
