/*
 * Routes reads and writes to the physics body while its id is valid, and otherwise falls back to
 * pending values or the transform. The body itself is added and removed by PhysicsModule as the
 * component is enabled and disabled. Angles are degrees here and radians in the world.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/PhysicsModule.h"

namespace eng {

TAPES_DEFINE_COMPONENT(Rigidbody2D)

PhysicsModule* Rigidbody2D::module() const { return engine().module<PhysicsModule>(); }

void Rigidbody2D::OnEnable() {
  if (auto* m = module()) m->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (auto* m = module()) m->Remove(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (auto* m = module(); m && m->world().IsValid(body_)) return m->world().GetLinearVelocity(body_);
  return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  pendingVelocity_ = v;
  // Keeps the velocity held for after the sweep from being older than this one.
  if (sweeping_) restoreVelocity_ = v;
  if (auto* m = module(); m && m->world().IsValid(body_)) m->world().SetLinearVelocity(body_, v);
}

float Rigidbody2D::angularVelocity() const {
  if (auto* m = module(); m && m->world().IsValid(body_)) return m->world().GetAngularVelocity(body_) * kRad2Deg;
  return pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
  pendingAngular_ = degPerSecond;
  if (auto* m = module(); m && m->world().IsValid(body_))
    m->world().SetAngularVelocity(body_, degPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
  if (auto* m = module(); m && m->world().IsValid(body_)) return m->world().GetPosition(body_);
  return transform().position().xy();
}

float Rigidbody2D::rotation() const {
  if (auto* m = module(); m && m->world().IsValid(body_)) return m->world().GetAngle(body_) * kRad2Deg;
  Vec3 r = transform().right();
  return std::atan2(r.y, r.x) * kRad2Deg;
}

// Only records the target; a second call before it is used replaces the first.
void Rigidbody2D::MovePosition(Vec2 p) {
  hasMoveTarget_ = true;
  moveTarget_ = p;
}

// Without a valid body the impulse is dropped, not kept like a velocity.
void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (auto* m = module(); m && m->world().IsValid(body_)) m->world().ApplyLinearImpulse(body_, impulse);
}

// A force of 10 with a 0.02 s step becomes an impulse of 0.2.
void Rigidbody2D::AddForce(Vec2 force) { AddImpulse(force * engine().time().fixedDeltaTime); }

}  // namespace eng
