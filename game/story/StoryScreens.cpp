/*
 * Holds one checked reference to the registered interface component and casts it to StoryScreens
 * on request.
 */
#include "game/story/StoryScreens.h"

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "game/core/EngineBound.h"

namespace {
eng::Ref<eng::Component>& Current() {
  static EngineBound<eng::Ref<eng::Component>> s;
  return s.get();
}
}  // namespace

StoryScreens* StoryScreens::current() { return dynamic_cast<StoryScreens*>(Current().get()); }

void StoryScreens::Register(eng::Component* screens) { Current() = screens; }

void StoryScreens::Unregister(eng::Component* screens) {
  // A late unregister from an older interface leaves a newer registration alone.
  if (Current().get() == screens) Current().reset();
}
