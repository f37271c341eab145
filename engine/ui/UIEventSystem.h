#pragma once
// Routes the pointers (mouse and touches) to UI components and draws every root canvas.
//
// Each frame (the module's Render step, after late update) it runs the canvases' layout, then for every
// pointer in engine.input().pointers(): converts window pixels to canvas reference pixels, hit-tests,
// and sends enter/exit, down/up, click and drag events (see PointerEvents.h). Every pointer keeps its own
// pressed and dragged targets, so a thumb on a joystick does not disturb a tap on a button. A click is
// a down and an up on the same handler without a drag in between; a cancelled pointer (focus loss) never
// clicks. Touches hover only while held; the mouse hovers all the time.
//
// With a RenderModule attached, canvases are drawn in its screen pass; otherwise call Draw yourself.
#include <map>
#include <vector>

#include "engine/object/Engine.h"
#include "engine/object/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerEvents.h"

namespace eng::ui {

class Canvas;

// The renderer's letterbox for a window of w x h pixels.
ScreenTransform LetterboxTransform(int width, int height);

class UIEventSystem : public EngineModule {
 public:
  static constexpr int kScreenPassOrder = 1000;  // above world overlays
  float dragThreshold = 10;                      // reference px a pointer moves before a drag begins

  void OnAttach(Engine& e) override;
  void Render() override;
  void OnSceneUnloaded() override;

  // Window size used for pointer conversion until a draw reports the renderer's own.
  void SetScreenSize(int width, int height) { screen_ = LetterboxTransform(width, height); }
  const ScreenTransform& screenTransform() const { return screen_; }
  Vec2 ScreenToReference(Vec2 windowPx) const;

  // Raycast targets at a window point, top first: canvases by descending sortingOrder, inside a canvas
  // later siblings and children before earlier ones.
  std::vector<Component*> RaycastAll(Vec2 screenPoint) const;
  std::vector<Component*> RaycastAllReference(Vec2 canvasPoint) const;

  void UpdateLayout();
  void ProcessPointers();
  void Draw(Renderer& r);

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  std::vector<Canvas*> canvasesInDrawOrder() const;  // root canvases only

  // The handler a pointer pressed (null when none or released); for tests and debugging.
  Component* pressTarget(int pointerId) const;
  Component* dragTarget(int pointerId) const;

 private:
  struct PointerState {
    Ref<Component> hover, press, drag;
    Vec2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  void ProcessPointer(int id, Vec2 windowPos, Vec2 windowDelta, bool pressed, bool held, bool released, bool cancelled);
  void SetHover(PointerState& s, Component* target, const PointerEventData& e);

  Engine* engine_ = nullptr;
  ScreenTransform screen_ = LetterboxTransform(1920, 1080);
  std::vector<Ref<Canvas>> canvases_;  // enable order
  std::map<int, PointerState> pointers_;
  int passId_ = -1;
};

}  // namespace eng::ui
