/*
 * Each collider holds its own dimensions, lists them in Reflect after the base class fields, and
 * describes itself as a ShapeDef through LocalShape. A dimension left out of Reflect would be
 * missing from whatever works through reflection.
 */
#pragma once
// The concrete 2D colliders: box, circle, capsule and polygon.
#include <vector>

#include "engine/object/TypeInfo.h"
#include "engine/physics/Collider2D.h"

TAPES_ENUM_NAMES(eng::CapsuleDirection, "Vertical", "Horizontal");

namespace eng {

class BoxCollider2D : public Collider2D {
  TAPES_COMPONENT(BoxCollider2D, Collider2D)
 public:
  Vec2 size{1, 1};
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("size", &BoxCollider2D::size);
  }
  ShapeDef LocalShape() const override;
};

class CircleCollider2D : public Collider2D {
  TAPES_COMPONENT(CircleCollider2D, Collider2D)
 public:
  float radius = 0.5f;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("radius", &CircleCollider2D::radius);
  }
  ShapeDef LocalShape() const override;
};

class CapsuleCollider2D : public Collider2D {
  TAPES_COMPONENT(CapsuleCollider2D, Collider2D)
 public:
  // The default, standing vertically, has caps of radius 0.25 and a straight part 0.5 long between
  // them.
  Vec2 size{0.5f, 1};  // full width and height, caps included
  CapsuleDirection direction = CapsuleDirection::Vertical;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("size", &CapsuleCollider2D::size);
    r.Field("direction", &CapsuleCollider2D::direction);
  }
  ShapeDef LocalShape() const override;
};

class PolygonCollider2D : public Collider2D {
  TAPES_COMPONENT(PolygonCollider2D, Collider2D)
 public:
  // A unit square, counter-clockwise. BuildShapePieces also takes clockwise outlines and reverses
  // them, but rejects crossing edges.
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("points", &PolygonCollider2D::points);
  }
  ShapeDef LocalShape() const override;
};

}  // namespace eng
