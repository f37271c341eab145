/*
 * Expands the component definitions of both test types once, for the tests that share their
 * header.
 */
#include "StoryTestUtil.h"

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(Story_Test_Manager)
TAPES_DEFINE_COMPONENT(Test_StoryScreens)
