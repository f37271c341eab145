#pragma once
// Base of the 2D colliders. A collider joins the nearest Rigidbody2D at or above its object with its
// offset relative to it; without one it is a static body of its own. Shapes follow the transform's
// lossy scale, mirrored x included. The object's layer is the collider's layer.
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsModule;
class Rigidbody2D;

class Collider2D : public Component {
  TAPES_COMPONENT(Collider2D, Component)
 public:
  bool isTrigger = false;
  Vec2 offset;  // in the object's frame, before scale
  float friction = 0.4f;
  float bounciness = 0;
  float density = 1;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("isTrigger", &Collider2D::isTrigger);
    r.Field("offset", &Collider2D::offset);
    r.Field("friction", &Collider2D::friction);
    r.Field("bounciness", &Collider2D::bounciness);
    r.Field("density", &Collider2D::density);
  }

  // The shape in the object's own frame, before scale.
  virtual ShapeDef LocalShape() const = 0;

  Rigidbody2D* attachedRigidbody() const;
  Rect bounds() const;  // world box; empty while the collider is not in the world
  bool OverlapPoint(Vec2 p) const;
  Vec2 ClosestPoint(Vec2 p) const;  // p itself when inside or not in the world
  ColliderDistance2D Distance(const Collider2D& other) const;
  ShapeId shapeId() const { return shape_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsModule;
  PhysicsModule* module() const;

  ShapeId shape_{};
  BodyId ownBody_{};  // when no Rigidbody2D carries it
  Rigidbody2D* body_ = nullptr;
  int slot_ = -1;
  bool needsBind_ = true;
  uint64_t syncedVersion_ = 0;
  ShapeDef builtLocal_;  // LocalShape() and materials as last built
  Vec3 builtScale_{1, 1, 1};
  Vec2 builtRelPos_;
  float builtRelAngle_ = 0;
  int builtLayer_ = 0;
};

}  // namespace eng
