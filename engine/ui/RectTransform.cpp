/*
 * Turns anchors, pivot, size and scale into a local rect around the pivot plus a transform to
 * canvas space, and converts between canvas and window pixels. Resolve recurses up to the root and
 * calls Compute on the way back down; the rect getters repeat that on each call and cache nothing.
 * Canvas y points up and window y down, so the conversions flip y about kReferenceHeight.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(RectTransform)

Rect UiXform::ApplyRect(const Rect& r) const {
  Vec2 a = Apply({r.x, r.y}), b = Apply({r.x + r.width, r.y + r.height});
  // A negative scale swaps the corners; min and max keep the width and height from going negative.
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Vec2 CanvasToScreen(const ScreenTransform& st, Vec2 p) {
  return {st.offset.x + p.x * st.scale, st.offset.y + (kReferenceHeight - p.y) * st.scale};
}

Rect CanvasToScreen(const ScreenTransform& st, const Rect& r) {
  // The rect's top edge becomes its window y, hence the extra height: y 100 and height 50 give
  // 1080 - 150 = 930 at scale 1 with no offset.
  return {st.offset.x + r.x * st.scale, st.offset.y + (kReferenceHeight - r.y - r.height) * st.scale, r.width * st.scale,
          r.height * st.scale};
}

Vec2 ScreenToCanvas(const ScreenTransform& st, Vec2 w) {
  float s = st.scale > 0 ? st.scale : 1;
  return {(w.x - st.offset.x) / s, kReferenceHeight - (w.y - st.offset.y) / s};
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  // No clip means unlimited. Rects that do not meet give a zero-sized rect rather than an empty
  // optional, which would read as unclipped.
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void RectTransform::Compute(const Rect& pr, const UiXform& parentToCanvas, Rect& outLocal, UiXform& outToCanvas) const {
  Vec2 refMin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vec2 refMax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  // Anchors 0.25 to 0.75 in a 400 wide parent span 200, so a sizeDelta of 20 gives 220. Equal
  // anchors leave sizeDelta as the whole size.
  Vec2 size = refMax - refMin + sizeDelta;
  Vec2 pivotPos{refMin.x + (refMax.x - refMin.x) * pivot.x + anchoredPosition.x,
                refMin.y + (refMax.y - refMin.y) * pivot.y + anchoredPosition.y};
  // The pivot is the local origin: width 220 with pivot 0.5 runs from -110 to 110, so scaling
  // happens about the pivot.
  outLocal = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Vec3 s = gameObject().transform().localScale();
  outToCanvas = parentToCanvas.Then(UiXform{pivotPos, {s.x, s.y}});
}

void RectTransform::Resolve(const SceneObject& obj, Rect& local, UiXform& toCanvas) {
  Transform* parent = obj.transform().parent();
  auto* rt = obj.GetComponent<RectTransform>();
  // A root canvas ignores its own RectTransform and parents and fills the whole reference area.
  if (auto* c = obj.GetComponent<Canvas>(); c && c->isRootCanvas()) rt = nullptr, parent = nullptr;
  if (!parent) {
    local = {0, 0, kReferenceWidth, kReferenceHeight};
    toCanvas = {};
    if (!rt) return;
  } else {
    Resolve(parent->gameObject(), local, toCanvas);
    // An object without a RectTransform passes its parent's rect and transform on unchanged.
    if (!rt) return;
  }
  // Copies keep Compute's inputs apart from the outputs it writes by reference.
  Rect pl = local;
  UiXform px = toCanvas;
  rt->Compute(pl, px, local, toCanvas);
}

Rect RectTransform::rect() const {
  Rect l;
  UiXform x;
  Resolve(gameObject(), l, x);
  return l;
}

UiXform RectTransform::localToCanvas() const {
  Rect l;
  UiXform x;
  Resolve(gameObject(), l, x);
  return x;
}

Rect RectTransform::canvasRect() const {
  Rect l;
  UiXform x;
  Resolve(gameObject(), l, x);
  return x.ApplyRect(l);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Rect l;
  UiXform x;
  Resolve(gameObject(), l, x);
  // Order in local space: bottom-left, top-left, top-right, bottom-right. The results are canvas
  // reference pixels.
  out[0] = x.Apply({l.x, l.y});
  out[1] = x.Apply({l.x, l.yMax()});
  out[2] = x.Apply({l.xMax(), l.yMax()});
  out[3] = x.Apply({l.xMax(), l.y});
}

Rect RectTransform::ScreenRect(const ScreenTransform& st) const { return CanvasToScreen(st, canvasRect()); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Transform* parent = gameObject().transform().parent();
  Rect pl{0, 0, kReferenceWidth, kReferenceHeight};
  UiXform px;
  if (parent) Resolve(parent->gameObject(), pl, px);
  // Solves Compute's size formula for sizeDelta: size 220 in a 400 wide parent with an anchor span
  // of 0.5 needs 220 - 200 = 20.
  float parentSize = axis == 0 ? pl.width : pl.height;
  float span = axis == 0 ? anchorMax.x - anchorMin.x : anchorMax.y - anchorMin.y;
  (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - parentSize * span;
}

}  // namespace eng::ui
