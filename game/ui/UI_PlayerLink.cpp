/*
 * Stores one player link per engine as a component reference; current() casts it on lookup and
 * gives null when none is registered.
 */
#include "game/ui/UI_PlayerLink.h"
#include "engine/object/Engine.h"

#include "engine/object/Handle.h"

namespace {
eng::Ref<eng::Component>& Current() {
  return eng::EngineState<eng::Ref<eng::Component>, UI_PlayerLink>();
}
}  // namespace

UI_PlayerLink* UI_PlayerLink::current() { return dynamic_cast<UI_PlayerLink*>(Current().get()); }

void UI_PlayerLink::Register(eng::Component* link) { Current() = link; }

void UI_PlayerLink::Unregister(eng::Component* link) {
  // Leaves a link that registered later in place.
  if (Current().get() == link) Current().reset();
}
