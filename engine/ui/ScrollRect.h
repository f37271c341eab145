#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this object's rect when unset), which
// clips the content for drawing and hit-testing. The content stops at its edges (no overscroll).
// normalizedPosition: (0, 0) shows the content's bottom-left corner, (1, 1) its top-right; an axis
// on which the content fits inside the viewport reads 0 and does not move.
#include "engine/object/Event.h"
#include "engine/object/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class ScrollRect : public Component, public IPointerHandler {
  TAPES_COMPONENT(ScrollRect, Component)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  BasicEvent<Vec2> onValueChanged;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("content", &ScrollRect::content);
    r.Field("viewport", &ScrollRect::viewport);
    r.Field("horizontal", &ScrollRect::horizontal);
    r.Field("vertical", &ScrollRect::vertical);
    r.Field("onValueChanged", &ScrollRect::onValueChanged);
    r.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    r.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  }

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
  // Moves the content by a canvas-space distance (reference px), kept inside its limits.
  void ScrollBy(Vec2 canvasDelta);

  uint32_t HandledPointerEvents() const override { return kPointerDrag; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  RectTransform* view() const;
  bool Bounds(Rect& viewRect, Rect& contentRect) const;
  void MoveContent(Vec2 canvasDelta);
  void Notify(Vec2 before);
};

}  // namespace eng::ui
