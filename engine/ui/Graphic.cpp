/*
 * Holds the component definition for Graphic, the abstract drawable base.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/ReflectImpl.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(Graphic)

}  // namespace eng::ui
