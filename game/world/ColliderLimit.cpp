#include "game/world/ColliderLimit.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

TAPES_DEFINE_COMPONENT(ColliderLimit)

void ColliderLimit::Update() {
  if (!target || !collider) return;
  // The velocity is added as it is, not scaled by the frame time: a look-ahead of one second.
  eng::Vec2 candidate = target->position() + target->velocity();
  if (!collider->OverlapPoint(candidate)) {
    target->SetVelocity({0, 0});
    candidate = collider->ClosestPoint(candidate);
  }
  target->transform().SetPosition({candidate.x, candidate.y, 0});
}
