#pragma once
// The player's side as the screens see it. The player controller implements it and registers itself
// while it lives; without one, current() is null and the screens leave the player alone.
#include <string>

#include "engine/object/Component.h"

class UI_PlayerLink {
 public:
  virtual ~UI_PlayerLink() = default;
  // Every action type of the player's actor locked under `name`, with a refresh of the controls.
  virtual void AddActionLock(const std::string& name) = 0;
  virtual void RemoveActionLock(const std::string& name) = 0;

  static UI_PlayerLink* current();
  // `link` must be a component that also derives from UI_PlayerLink.
  static void Register(eng::Component* link);
  static void Unregister(eng::Component* link);
};
