/*
 * Registers two types with the engine: the default Story_Base and the achievement table.
 */
#include "game/story/StoryRegistration.h"

#include "engine/object/Registry.h"
#include "game/core/Achievement_Scriptable.h"
#include "game/story/Story_Base.h"

void RegisterStoryTypes() {
  eng::RegisterType<Story_Base<>>();
  eng::RegisterType<Achievement_Scriptable>();
}
