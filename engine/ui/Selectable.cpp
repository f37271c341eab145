/*
 * Tracks which pointers are over the control and which pressed it, and derives one state from
 * those sets plus the interactable flags. The state itself is not stored: ApplyTint works it out
 * again after each pointer event, on enable and in LateUpdate, and writes the matching colour to
 * the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/ReflectImpl.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(Selectable)

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &gameObject().transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A pressing pointer counts only while it is also inside, so sliding off drops Pressed and
  // sliding back before release restores it.
  for (int id : down_)
    if (inside_.count(id)) return SelectionState::Pressed;
  if (!inside_.empty()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::tintTarget() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* g = tintTarget();
  if (!g) return;
  switch (currentState()) {
    case SelectionState::Normal: g->stateTint = normalColor; break;
    case SelectionState::Highlighted: g->stateTint = highlightedColor; break;
    case SelectionState::Pressed: g->stateTint = pressedColor; break;
    case SelectionState::Disabled: g->stateTint = disabledColor; break;
  }
}

void Selectable::OnPointerEnter(const PointerEventData& e) {
  inside_.insert(e.pointerId);
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData& e) {
  inside_.erase(e.pointerId);
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  // A press made while not interactable is not recorded, so enabling the control mid-press does
  // not show Pressed.
  if (IsInteractable()) down_.insert(e.pointerId);
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  down_.erase(e.pointerId);
  ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  // Ids left in these sets would show as Highlighted or Pressed after the control is enabled
  // again.
  inside_.clear();
  down_.clear();
  if (Graphic* g = tintTarget()) g->stateTint = normalColor;
}

void Selectable::LateUpdate() { ApplyTint(); }

}  // namespace eng::ui
