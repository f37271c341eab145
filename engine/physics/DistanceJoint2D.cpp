/*
 * Registers the joint with the physics module while it is enabled; the module makes the world
 * joint at a later sync, once its bodies exist, and destroys it on Remove.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

TAPES_DEFINE_COMPONENT(DistanceJoint2D)

void DistanceJoint2D::OnEnable() {
  if (auto* m = engine().module<PhysicsModule>()) m->Add(*this);
}

void DistanceJoint2D::OnDisable() {
  if (auto* m = engine().module<PhysicsModule>()) m->Remove(*this);
}

}  // namespace eng
