#pragma once
// A screen-space UI root: its objects fill the 1920x1080 reference area, scaled into the window's 16:9
// letterbox. Canvases draw in ascending sortingOrder (ties: the one enabled first below); inside a
// canvas, objects draw in hierarchy order, so later siblings and children are on top.
// A canvas below another canvas is laid out and drawn as part of its parent.
#include <functional>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class Renderer;
}

namespace eng::ui {

class Graphic;

// One object met while walking a canvas: its rect and the state inherited from above.
struct UiNode {
  SceneObject* object = nullptr;
  Rect local;            // own space, origin at the pivot
  UiXform toCanvas;
  Rect canvasRect;       // canvas reference px
  std::optional<Rect> clip;  // canvas reference px; set inside a mask or a scroll view's viewport
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class Canvas : public Component {
  TAPES_COMPONENT(Canvas, Component)
 public:
  int sortingOrder = 0;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("sortingOrder", &Canvas::sortingOrder);
  }

  void OnEnable() override;
  void OnDisable() override;

  bool isRootCanvas() const;
  // Pre-order walk of the active objects below (and including) the canvas object.
  void Walk(const std::function<void(const UiNode&)>& visit) const;
  // Runs the layout groups top-down so later rect queries see their results.
  void UpdateLayout();
  void Draw(Renderer& r) const;
  // Raycast targets under a canvas point, in draw order (bottom first).
  void Raycast(Vec2 canvasPoint, std::vector<Graphic*>& hits) const;

 private:
  void WalkFrom(SceneObject& obj, const UiNode& parent, bool layout, const std::function<void(const UiNode&)>& visit) const;
};

}  // namespace eng::ui
