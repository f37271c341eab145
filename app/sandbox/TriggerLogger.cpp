/*
 * Counts and logs the colliders that enter and leave this object's trigger area.
 */
#include "app/sandbox/TriggerLogger.h"

#include "engine/data/Log.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/physics/Collider2D.h"

namespace sandbox {

TAPES_DEFINE_COMPONENT(TriggerLogger)

void TriggerLogger::OnTriggerEnter2D(eng::Collider2D& other) {
  ++enters;
  eng::Log::Info(gameObject().name() + ": " + other.gameObject().name() + " entered");
}

void TriggerLogger::OnTriggerExit2D(eng::Collider2D& other) {
  // Exits have their own total instead of lowering enters, so neither handler undoes the other's
  // count.
  ++exits;
  eng::Log::Info(gameObject().name() + ": " + other.gameObject().name() + " left");
}

void RegisterSandboxPhysicsTypes() { eng::RegisterType<TriggerLogger>(); }

}  // namespace sandbox
