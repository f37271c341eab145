/*
 * Ties colliders to the physics module: enabling one registers it and disabling one removes it,
 * while its world shape is made later, when the module syncs. The geometric queries sync first and
 * then ask the world about shape_, so they see transform and field edits made since the last step.
 * The concrete colliders supply just their unscaled local shape.
 */
#include "engine/physics/Collider2D.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"

namespace eng {

TAPES_DEFINE_COMPONENT(Collider2D)
TAPES_DEFINE_COMPONENT(BoxCollider2D)
TAPES_DEFINE_COMPONENT(CircleCollider2D)
TAPES_DEFINE_COMPONENT(CapsuleCollider2D)
TAPES_DEFINE_COMPONENT(PolygonCollider2D)

PhysicsModule* Collider2D::module() const { return engine().module<PhysicsModule>(); }

void Collider2D::OnEnable() {
  if (auto* m = module()) m->Add(*this);
}

void Collider2D::OnDisable() {
  if (auto* m = module()) m->Remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Once bound, body_ is the module's own choice and is null for a static collider; before that
  // the walk below repeats the search BindCollider will make.
  if (!needsBind_) return body_;
  // Not in the world yet: the body it will join.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Rect Collider2D::bounds() const {
  auto* m = module();
  if (!m) return {};
  m->SyncTransforms();
  return m->world().GetShapeAABB(shape_);
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  auto* m = module();
  if (!m) return false;
  m->SyncTransforms();
  // Tested after the sync, since that sync may be what creates the shape.
  if (!m->world().IsValid(shape_)) return false;
  for (ShapeId s : m->world().OverlapPointAll(p))
    if (s == shape_) return true;
  return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 p) const {
  auto* m = module();
  if (!m) return p;
  m->SyncTransforms();
  return m->world().ClosestPoint(shape_, p);
}

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
  ColliderDistance2D d;
  auto* m = module();
  if (!m) return d;
  m->SyncTransforms();
  // Both shape ids are looked up in this collider's world, so other has to belong to the same
  // engine.
  auto r = m->world().ShapeDistance(shape_, other.shape_);
  d.isValid = r.isValid;
  d.isOverlapped = r.isOverlapped;
  d.distance = r.distance;
  d.pointA = r.pointA;
  d.pointB = r.pointB;
  d.normal = r.normal;
  return d;
}

ShapeDef BoxCollider2D::LocalShape() const { return ShapeDef::Box(size, offset); }
ShapeDef CircleCollider2D::LocalShape() const { return ShapeDef::Circle(radius, offset); }
ShapeDef CapsuleCollider2D::LocalShape() const { return ShapeDef::Capsule(size, direction, offset); }
ShapeDef PolygonCollider2D::LocalShape() const { return ShapeDef::Polygon(points, offset); }

}  // namespace eng
