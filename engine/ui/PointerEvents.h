#pragma once
// Pointer events sent to UI components by the UIEventSystem.
//
// Coordinates: reference pixels of the 1920x1080 canvas, y up, origin at the bottom-left (the same
// space RectTransform rects live in).
#include <cstdint>

#include "engine/math/Math.h"

namespace eng::ui {

struct PointerEventData {
  int pointerId = 0;  // -1 the mouse, >= 0 touches
  Vec2 position;      // reference px
  Vec2 delta;         // reference px since the last event of this pointer
  Vec2 pressPosition; // where the pointer went down
};

enum PointerEventMask : uint32_t {
  kPointerEnterExit = 1u << 0,
  kPointerDownUp = 1u << 1,
  kPointerClick = 1u << 2,
  kPointerDrag = 1u << 3,  // begin drag, drag, end drag
};

// Implemented by components next to their Component base. Events bubble: a hit on a label goes to the
// nearest object up the hierarchy that handles that kind of event (the button around it; a scroll view
// gets the drag while the button inside it keeps the click).
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual uint32_t HandledPointerEvents() const = 0;
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace eng::ui
