/*
 * Defines WidgetProbe's component code once for the tests sharing its header.
 */
#include "CoreTestUtil.h"

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(WidgetProbe)
