/*
 * Holds a switch's value and sets its graphic's enabled state to match, whether the change comes
 * from a click, a setter call or OnEnable.
 */
#include "engine/ui/Toggle.h"

#include "engine/object/ReflectImpl.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(Toggle)

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // Raised last, so listeners find isOn and the graphic already updated.
  onValueChanged.Invoke(isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

}  // namespace eng::ui
