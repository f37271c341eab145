/*
 * Holds the component definitions for CanvasGroup and RectMask2D, whose effects Canvas::WalkFrom
 * applies.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/ReflectImpl.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(CanvasGroup)
TAPES_DEFINE_COMPONENT(RectMask2D)

}  // namespace eng::ui
