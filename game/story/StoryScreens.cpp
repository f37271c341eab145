#include "game/story/StoryScreens.h"

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Engine.h"

namespace {
eng::Ref<eng::Component>& Current() {
  return eng::EngineState<eng::Ref<eng::Component>, StoryScreens>();
}
}  // namespace

StoryScreens* StoryScreens::current() { return dynamic_cast<StoryScreens*>(Current().get()); }

void StoryScreens::Register(eng::Component* screens) { Current() = screens; }

void StoryScreens::Unregister(eng::Component* screens) {
  if (Current().get() == screens) Current().reset();
}
