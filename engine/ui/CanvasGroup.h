#pragma once
// Fades and disables a whole UI subtree.
#include "engine/object/Component.h"

namespace eng::ui {

class CanvasGroup : public Component {
  TAPES_COMPONENT(CanvasGroup, Component)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("alpha", &CanvasGroup::alpha);
    r.Field("interactable", &CanvasGroup::interactable);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }
};

// Clips its children, for drawing and hit-testing, to its own rect.
class RectMask2D : public Component {
  TAPES_COMPONENT(RectMask2D, Component)
 public:
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
  }
};

}  // namespace eng::ui
