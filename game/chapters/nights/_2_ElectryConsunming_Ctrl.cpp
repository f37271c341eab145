/*
 * Registers a running cost and a one-time cost with the chapter's story on enable and withdraws
 * the entry on disable. Without a story, both do nothing.
 */
#include "game/chapters/nights/_2_ElectryConsunming_Ctrl.h"

#include <string>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/chapters/nights/Story_2_Manager.h"

TAPES_DEFINE_COMPONENT(_2_ElectryConsunming_Ctrl)

namespace {
// Built from the object's handle, so enabling and disabling arrive at the same entry.
std::string Key(const eng::Component& c) { return std::to_string(c.gameObject().handle().packed()); }
}  // namespace

void _2_ElectryConsunming_Ctrl::OnEnable() {
  if (Story_2_Manager* story = Story_2_Manager::main())
    story->AdditionElectrySpeed(Key(*this), electryAdditionSpeed, electrySubstruct);
}

void _2_ElectryConsunming_Ctrl::OnDisable() {
  if (Story_2_Manager* story = Story_2_Manager::main()) story->RemoveElectrySpeed(Key(*this));
}
