#pragma once
// Placement of a UI object inside its parent's rectangle.
//
// Space: reference pixels of the 1920x1080 canvas, y up, origin at the canvas's bottom-left. Rects are
// {x, y, width, height} with (x, y) the lower-left corner. Anchors, pivot and positions follow that
// convention: anchor (0, 0) is the parent's bottom-left, (1, 1) its top-right; a positive
// anchoredPosition.y moves up. The object's Transform contributes only its localScale (x, y), applied
// about the pivot; its position and rotation are ignored.
#include <optional>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace eng {
struct ScreenTransform;
}

namespace eng::ui {

// Maps a point of an object's local rect space (origin at its pivot) to canvas reference pixels.
struct UiXform {
  Vec2 offset;
  Vec2 scale{1, 1};
  Vec2 Apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
  Rect ApplyRect(const Rect& r) const;  // normalised: a negative scale still gives a positive size
  UiXform Then(const UiXform& inner) const {  // this after inner
    return {Apply(inner.offset), {scale.x * inner.scale.x, scale.y * inner.scale.y}};
  }
};

// Canvas reference pixels (y up) to window pixels (y down), through the renderer's letterbox.
Vec2 CanvasToScreen(const ScreenTransform& st, Vec2 p);
Rect CanvasToScreen(const ScreenTransform& st, const Rect& r);
Vec2 ScreenToCanvas(const ScreenTransform& st, Vec2 windowPx);
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b);

class RectTransform : public Component {
  TAPES_COMPONENT(RectTransform, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("anchorMin", &RectTransform::anchorMin);
    r.Field("anchorMax", &RectTransform::anchorMax);
    r.Field("pivot", &RectTransform::pivot);
    r.Field("anchoredPosition", &RectTransform::anchoredPosition);
    r.Field("sizeDelta", &RectTransform::sizeDelta);
  }

  // The rect in this object's own space: origin at the pivot, unscaled.
  Rect rect() const;
  // Corners in canvas reference px: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  Rect canvasRect() const;                             // canvas reference px, scale applied
  Rect ScreenRect(const ScreenTransform& st) const;    // window px, y down, top-left origin
  UiXform localToCanvas() const;

  // Places this rect given the parent's local rect and mapping; the layout pass and queries share it.
  void Compute(const Rect& parentLocal, const UiXform& parentToCanvas, Rect& outLocal, UiXform& outToCanvas) const;
  // Sets the size along one axis (0 x, 1 y) keeping the anchors, as a layout does.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The local rect and mapping of any UI object: a root canvas is the full reference area; an object
  // without a RectTransform takes its parent's.
  static void Resolve(const SceneObject& obj, Rect& local, UiXform& toCanvas);
};

}  // namespace eng::ui
