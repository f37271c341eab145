/*
 * Walks a canvas's objects from parent to child, handing down rect, clip, alpha and input flags.
 * UpdateLayout, Draw and Raycast share the WalkFrom recursion, so hits are tested against the same
 * geometry that is drawn. Only UpdateLayout applies layout groups, so it must run first for the
 * other two to see current positions.
 */
#include "engine/ui/Canvas.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(Canvas)

void Canvas::OnEnable() {
  if (auto* es = engine().module<UIEventSystem>()) es->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (auto* es = engine().module<UIEventSystem>()) es->RemoveCanvas(this);
}

bool Canvas::isRootCanvas() const {
  // Disabled canvases above are ignored, so a canvas below one can still be a root.
  for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

namespace {

// A scroll view's viewport clips what lies inside it.
bool ClipsChildren(const SceneObject& obj) {
  if (auto* m = obj.GetComponent<RectMask2D>(); m && m->enabled()) return true;
  auto* rt = obj.GetComponent<RectTransform>();
  // Without an assigned viewport the scroll view's own object clips; otherwise the viewport does,
  // and the next test finds it only as a direct child of the scroll view.
  if (auto* sr = obj.GetComponent<ScrollRect>(); sr && sr->enabled() && (!sr->viewport || sr->viewport.get() == rt))
    return true;
  if (Transform* p = obj.transform().parent())
    if (auto* sr = p->gameObject().GetComponent<ScrollRect>(); sr && sr->enabled() && rt && sr->viewport.get() == rt)
      return true;
  return false;
}

}  // namespace

void Canvas::WalkFrom(SceneObject& obj, const UiNode& parent, bool layout,
                      const std::function<void(const UiNode&)>& visit) const {
  UiNode n = parent;
  n.object = &obj;
  // The canvas object already has its rect from Resolve; computing it again would apply its
  // anchors and scale twice.
  if (&obj != &gameObject()) {
    if (auto* rt = obj.GetComponent<RectTransform>()) rt->Compute(parent.local, parent.toCanvas, n.local, n.toCanvas);
  }
  if (layout)
    if (auto* lg = obj.GetComponent<VerticalLayoutGroup>(); lg && lg->enabled()) {
      lg->Apply(n.local);
      // The group may have resized itself to its content.
      if (auto* rt = obj.GetComponent<RectTransform>(); rt && &obj != &gameObject())
        rt->Compute(parent.local, parent.toCanvas, n.local, n.toCanvas);
    }
  n.canvasRect = n.toCanvas.ApplyRect(n.local);
  if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) {
    // Groups multiply: 0.5 inside 0.5 gives 0.25. The flags are and-ed, so an inner group cannot
    // re-enable what an outer one turned off.
    n.alpha *= Clamp01(g->alpha);
    n.interactable = n.interactable && g->interactable;
    n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
  }
  visit(n);
  UiNode forChildren = n;
  // Only the copy for the children is narrowed, so a mask does not clip its own object's graphics.
  // Nested masks shrink the clip further.
  if (ClipsChildren(obj)) forChildren.clip = Intersect(n.clip, n.canvasRect);
  // Copy: a visitor may reparent or create objects.
  std::vector<Transform*> children = obj.transform().children();
  for (Transform* c : children)
    if (c->gameObject().activeInHierarchy()) WalkFrom(c->gameObject(), forChildren, layout, visit);
}

void Canvas::Walk(const std::function<void(const UiNode&)>& visit) const {
  UiNode root;
  RectTransform::Resolve(gameObject(), root.local, root.toCanvas);
  WalkFrom(gameObject(), root, false, visit);
}

void Canvas::UpdateLayout() {
  UiNode root;
  RectTransform::Resolve(gameObject(), root.local, root.toCanvas);
  WalkFrom(gameObject(), root, true, [](const UiNode&) {});
}

void Canvas::Draw(Renderer& r) const {
  ScreenTransform st = r.ReferenceToScreen();
  Walk([&](const UiNode& n) {
    // Skips this object's graphics only; the walk still goes on to its children.
    if (n.alpha <= 0) return;
    std::optional<Rect> clip;
    if (n.clip) clip = CanvasToScreen(st, *n.clip);
    std::vector<Graphic*> gs;
    n.object->GetComponents(gs);
    for (Graphic* g : gs)
      if (g->enabled()) g->Draw(UiDrawContext{r, st, n, clip});
  });
}

void Canvas::Raycast(Vec2 p, std::vector<Graphic*>& hits) const {
  Walk([&](const UiNode& n) {
    // Each object is tested alone, so a child reaching outside its parent's rect can still be hit
    // unless a clip cuts it off. Alpha plays no part; blocksRaycasts turns hits off.
    if (!n.blocksRaycasts || !n.canvasRect.Contains(p) || (n.clip && !n.clip->Contains(p))) return;
    std::vector<Graphic*> gs;
    n.object->GetComponents(gs);
    for (Graphic* g : gs)
      if (g->enabled() && g->raycastTarget) hits.push_back(g);
  });
}

}  // namespace eng::ui
