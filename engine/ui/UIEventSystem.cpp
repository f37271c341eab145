/*
 * Keeps the list of canvases, lays them out and draws them, and turns raw pointer input into calls
 * on IPointerHandler components. Render lays out first and then processes pointers, so hit tests
 * see this frame's rects. Draw stores the renderer's ScreenTransform in screen_, which later
 * pointer conversions use. Hover, press and drag targets are held per pointer in pointers_ between
 * frames, as Refs that are checked for null before use.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/RenderModule.h"

namespace eng::ui {

// Fits the largest kAspect area into the window and centres it. A 1920x1200 window is too tall for
// the 1920x1080 canvas, so the area is 1080 high, starts at y 60 and has scale 1. Sizes below 1
// are raised to 1 to avoid dividing by zero.
ScreenTransform LetterboxTransform(int width, int height) {
  float w = float(std::max(width, 1)), h = float(std::max(height, 1));
  Rect v;
  if (w / h > kAspect) {
    float vw = std::round(h * kAspect);
    v = {std::floor((w - vw) * 0.5f), 0, vw, h};
  } else {
    float vh = std::round(w / kAspect);
    v = {0, std::floor((h - vh) * 0.5f), w, vh};
  }
  return {{v.x, v.y}, v.height / kReferenceHeight};
}

void UIEventSystem::OnAttach(Engine& e) {
  engine_ = &e;
  // Canvases enabled before the module existed.
  for (Canvas* c : e.FindObjectsOfType<Canvas>()) AddCanvas(c);
}

void UIEventSystem::AddCanvas(Canvas* c) {
  // A canvas already listed keeps its place, so it is not drawn or hit-tested twice.
  for (const auto& r : canvases_)
    if (r.get() == c) return;
  canvases_.emplace_back(c);
}

void UIEventSystem::RemoveCanvas(Canvas* c) {
  // Also drops entries whose Ref has become null.
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [c](const Ref<Canvas>& r) { return !r || r.get() == c; }),
                  canvases_.end());
}

std::vector<Canvas*> UIEventSystem::canvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (const auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Stable, so canvases with equal sortingOrder keep the order in which they were added.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

Vec2 UIEventSystem::ScreenToReference(Vec2 p) const { return ScreenToCanvas(screen_, p); }

std::vector<Component*> UIEventSystem::RaycastAllReference(Vec2 p) const {
  std::vector<Component*> out;
  auto canvases = canvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<Graphic*> hits;
    (*it)->Raycast(p, hits);
    for (auto h = hits.rbegin(); h != hits.rend(); ++h) out.push_back(*h);
  }
  return out;
}

std::vector<Component*> UIEventSystem::RaycastAll(Vec2 screenPoint) const {
  return RaycastAllReference(ScreenToReference(screenPoint));
}

void UIEventSystem::UpdateLayout() {
  for (Canvas* c : canvasesInDrawOrder()) c->UpdateLayout();
}

void UIEventSystem::Draw(Renderer& r) {
  screen_ = r.ReferenceToScreen();
  for (Canvas* c : canvasesInDrawOrder()) c->Draw(r);
}

void UIEventSystem::Render() {
  // The pass is added once, on the first Render that finds a RenderModule; until then passId_
  // stays negative and each frame tries again.
  if (passId_ < 0 && engine_)
    if (auto* rm = engine_->module<RenderModule>())
      passId_ = rm->AddScreenPass(kScreenPassOrder, [this](Renderer& r) { Draw(r); });
  UpdateLayout();
  ProcessPointers();
}

void UIEventSystem::OnSceneUnloaded() { pointers_.clear(); }

namespace {

// The nearest component at or above the hit that takes this kind of event.
Component* FindHandler(Component* hit, uint32_t mask) {
  if (!hit) return nullptr;
  // A label inside a button takes no pointer events itself, so the walk goes on to the button
  // above it.
  for (Transform* t = &hit->gameObject().transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && (h->HandledPointerEvents() & mask)) return c.get();
    }
  }
  return nullptr;
}

IPointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<IPointerHandler*>(c) : nullptr; }

}  // namespace

void UIEventSystem::SetHover(PointerState& s, Component* target, const PointerEventData& e) {
  Component* old = s.hover.get();
  if (old == target) return;
  s.hover = target;
  if (auto* h = AsHandler(old)) h->OnPointerExit(e);
  if (auto* h = AsHandler(target)) h->OnPointerEnter(e);
}

void UIEventSystem::ProcessPointers() {
  if (!engine_) return;
  const auto& list = engine_->input().pointers();
  // Pointers gone without a release (a new frame dropped them): forget them.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present = std::any_of(list.begin(), list.end(), [&](const Pointer& p) { return p.id == it->first; });
    it = present ? std::next(it) : pointers_.erase(it);
  }
  for (const Pointer& p : list)
    ProcessPointer(p.id, p.position, p.delta, p.pressedThisFrame, p.held, p.releasedThisFrame, p.cancelled);
}

void UIEventSystem::ProcessPointer(int id, Vec2 windowPos, Vec2 windowDelta, bool pressed, bool held, bool released,
                                   bool cancelled) {
  PointerState& s = pointers_[id];
  Vec2 pos = ScreenToReference(windowPos);
  float scale = screen_.scale > 0 ? screen_.scale : 1;
  // Window y grows downward, so its sign flips: at scale 0.5 a window delta of (10, 10) becomes
  // (20, -20).
  PointerEventData e{id, pos, {windowDelta.x / scale, -windowDelta.y / scale}, s.pressPosition};
  auto hits = RaycastAllReference(pos);
  Component* top = hits.empty() ? nullptr : hits.front();
  // Negative ids are treated as the mouse, whose entry outlives a release.
  bool isMouse = id < 0;

  if (isMouse || held || pressed) SetHover(s, FindHandler(top, kPointerEnterExit), e);

  if (pressed) {
    s.pressPosition = e.pressPosition = pos;
    s.press = FindHandler(top, kPointerDownUp | kPointerClick);
    s.drag = FindHandler(top, kPointerDrag);
    s.dragging = false;
    s.eligibleForClick = s.press != nullptr;
    // The press target may take clicks only, so down is sent only if it asks for it.
    if (auto* h = AsHandler(s.press.get()); h && (h->HandledPointerEvents() & kPointerDownUp)) h->OnPointerDown(e);
  }

  // Release is checked too, so a fast swipe that crosses the threshold in its last frame still
  // drags. From (100, 100) to (108, 106) is exactly 10, enough at the default threshold.
  if ((held || released) && s.drag && !s.dragging && !cancelled && Vec2::Distance(pos, s.pressPosition) >= dragThreshold) {
    s.dragging = true;
    if (auto* h = AsHandler(s.drag.get())) h->OnBeginDrag(e);
    // The first drag step covers the way from the press, so dragged content stays under the finger.
    e.delta = pos - s.pressPosition;
    // A drag taken by something else (a scroll view around a button) ends the press: no click.
    if (s.press && s.press.get() != s.drag.get()) {
      if (auto* h = AsHandler(s.press.get()); h && (h->HandledPointerEvents() & kPointerDownUp)) h->OnPointerUp(e);
      s.press = nullptr;
      s.eligibleForClick = false;
    }
  }
  if (s.dragging && !(e.delta == Vec2{}))
    if (auto* h = AsHandler(s.drag.get())) h->OnDrag(e);

  if (released) {
    if (Component* press = s.press.get()) {
      auto* h = AsHandler(press);
      if (h->HandledPointerEvents() & kPointerDownUp) h->OnPointerUp(e);
      // The pointer must still be over the same handler, so sliding off a button before letting go
      // gives no click.
      if (!cancelled && s.eligibleForClick && (h->HandledPointerEvents() & kPointerClick) &&
          FindHandler(top, kPointerClick) == press)
        h->OnPointerClick(e);
    }
    if (s.dragging)
      if (auto* h = AsHandler(s.drag.get())) h->OnEndDrag(e);
    if (!isMouse) SetHover(s, nullptr, e);
    // The mouse entry is kept, so its targets are reset here. A touch entry is erased last,
    // because s refers into it.
    s.press = s.drag = nullptr;
    s.dragging = false;
    s.eligibleForClick = false;
    if (!isMouse) pointers_.erase(id);
  }
}

Component* UIEventSystem::pressTarget(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.press.get();
}

Component* UIEventSystem::dragTarget(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.drag.get();
}

}  // namespace eng::ui
