/*
 * Sends pointer clicks and presses from code through one enabled-and-interactable check before
 * raising onClick.
 */
#include "engine/ui/Button.h"

#include "engine/object/ReflectImpl.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(Button)

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng::ui
