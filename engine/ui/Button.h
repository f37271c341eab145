#pragma once
// Calls onClick when a pointer goes down and up on it while it is interactable.
#include "engine/object/Event.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Button : public Selectable {
  TAPES_COMPONENT(Button, Selectable)
 public:
  Event onClick;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("onClick", &Button::onClick);
    r.Method("Press", &Button::Press);
  }

  void OnPointerClick(const PointerEventData& e) override;
  void Press();  // a click from code (keyboard, tests); ignored when not interactable
};

}  // namespace eng::ui
