#pragma once
// The story trigger kinds. Their names double as event-bus names and as keys of unit sounds, so the
// enum lives apart from the story base for the sound data to use.
#include <string>

#include "engine/object/TypeInfo.h"

enum class StoryTriggerType {
  OnTriggerEnter = 0,
  OnTriggerExit = 1,
  OnPickUp = 2,
  OnInteract = 3,
  OnInto = 4,
  OnUse = 5,
  OnPeep = 6,
  OnExitPeep = 7,
  OnSwitch = 8,
  OnSwitchOn = 9,
  OnSwitchOff = 10,
  OnExit = 11,
  OnAttacking = 12,
  OnGround = 13,
  Other = 14,
};

TAPES_ENUM_NAMES(StoryTriggerType, "OnTriggerEnter", "OnTriggerExit", "OnPickUp", "OnInteract", "OnInto", "OnUse",
                 "OnPeep", "OnExitPeep", "OnSwitch", "OnSwitchOn", "OnSwitchOff", "OnExit", "OnAttacking", "OnGround",
                 "Other");

// "OnInto" for StoryTriggerType::OnInto; the bus and unit sounds use these names.
inline const std::string& TriggerTypeName(StoryTriggerType t) {
  const auto& names = eng::EnumNames<StoryTriggerType>::names();
  auto i = static_cast<size_t>(t);
  return i < names.size() ? names[i] : names.back();
}
