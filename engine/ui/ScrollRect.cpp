/*
 * Turns drags and position requests into shifts of the content's anchoredPosition. Both routes
 * read viewport and content as canvas-space rects through Bounds, work out a limited shift, apply
 * it with MoveContent and let Notify raise onValueChanged if the normalized position differs.
 * Without content nothing moves.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/object/ReflectImpl.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(ScrollRect)

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& v, Rect& c) const {
  RectTransform* vr = view();
  RectTransform* cr = content.get();
  if (!vr || !cr) return false;
  v = vr->canvasRect();
  c = cr->canvasRect();
  return true;
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect v, c;
  if (!Bounds(v, c)) return {};
  // hx and hy are the scrollable distances: content 500 wide in a viewport 300 wide gives 200, so
  // content starting 50 left of the viewport reads 0.25.
  float hx = c.width - v.width, hy = c.height - v.height;
  return {hx > 0 ? (v.x - c.x) / hx : 0.0f, hy > 0 ? (v.y - c.y) / hy : 0.0f};
}

void ScrollRect::MoveContent(Vec2 d) {
  RectTransform* cr = content.get();
  if (!cr) return;
  // The content's anchoredPosition lives in its parent's space, which may be scaled.
  Vec2 s{1, 1};
  if (Transform* p = cr->gameObject().transform().parent()) {
    Rect l;
    UiXform x;
    RectTransform::Resolve(p->gameObject(), l, x);
    s = x.scale;
  }
  if (s.x != 0) cr->anchoredPosition.x += d.x / s.x;
  if (s.y != 0) cr->anchoredPosition.y += d.y / s.y;
}

void ScrollRect::Notify(Vec2 before) {
  Vec2 now = normalizedPosition();
  if (!(now == before)) onValueChanged.Invoke(now);
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Rect v, c;
  if (!Bounds(v, c)) return;
  Vec2 before = normalizedPosition();
  float hx = c.width - v.width, hy = c.height - v.height;
  Vec2 d{};
  // Finds where the content's edge should be, then subtracts where it is now. The horizontal and
  // vertical flags are not consulted here.
  if (hx > 0) d.x = (v.x - Clamp01(n.x) * hx) - c.x;
  if (hy > 0) d.y = (v.y - Clamp01(n.y) * hy) - c.y;
  MoveContent(d);
  Notify(before);
}

void ScrollRect::ScrollBy(Vec2 d) {
  Rect v, c;
  if (!Bounds(v, c)) return;
  Vec2 before = normalizedPosition();
  if (!horizontal || c.width <= v.width) d.x = 0;
  if (!vertical || c.height <= v.height) d.y = 0;
  // Keep the viewport inside the content.
  if (d.x != 0) d.x = Clamp(c.x + d.x, v.xMax() - c.width, v.x) - c.x;
  // For a viewport from 0 to 300 and content 500 high at -150, a shift of -100 is clamped at -200,
  // leaving -50.
  if (d.y != 0) d.y = Clamp(c.y + d.y, v.yMax() - c.height, v.y) - c.y;
  MoveContent(d);
  Notify(before);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  ScrollBy(e.delta);
}

}  // namespace eng::ui
