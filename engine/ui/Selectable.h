#pragma once
// Base of the pointer-driven controls: interactable flag and colour tint states on a target graphic.
#include <set>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace eng::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public IPointerHandler {
  TAPES_COMPONENT(Selectable, Component)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // null: the Graphic on this object, if any
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("interactable", &Selectable::interactable);
    r.Field("targetGraphic", &Selectable::targetGraphic);
    r.Field("normalColor", &Selectable::normalColor);
    r.Field("highlightedColor", &Selectable::highlightedColor);
    r.Field("pressedColor", &Selectable::pressedColor);
    r.Field("disabledColor", &Selectable::disabledColor);
  }

  // Its own flag and every CanvasGroup above it.
  bool IsInteractable() const;
  SelectionState currentState() const;

  uint32_t HandledPointerEvents() const override { return kPointerEnterExit | kPointerDownUp | kPointerClick; }
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // keeps the tint in step with interactable changed by code

 protected:
  void ApplyTint();
  Graphic* tintTarget() const;

 private:
  std::set<int> inside_, down_;  // pointer ids
};

}  // namespace eng::ui
