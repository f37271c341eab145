#pragma once
// Value types of the physics world: checked ids, definitions, events and query results.
// Lengths in world units, angles in radians, times in seconds.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

// An id is a slot index plus a generation. Generation 0 is the null id; a destroyed
// object's id never matches a later object that reuses the slot.
template <typename Tag>
struct PhysicsId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const PhysicsId&) const = default;
  constexpr uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
};
using BodyId = PhysicsId<struct BodyTag>;
using ShapeId = PhysicsId<struct ShapeTag>;
using JointId = PhysicsId<struct JointTag>;

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position;
  float angle = 0;
  Vec2 linearVelocity;
  float angularVelocity = 0;
  float linearDamping = 0;
  float angularDamping = 0;
  float gravityScale = 1;
  bool fixedRotation = false;
  bool bullet = false;  // continuous collision against other dynamic bodies
  bool enabled = true;
  uint64_t userData = 0;
};

enum class ShapeType { Box, Circle, Capsule, Polygon };
enum class CapsuleDirection { Vertical, Horizontal };

constexpr int kPhysicsLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Geometry is in the body's frame and already scaled: the shape is rotated by `angle`
// about its own origin, then moved by `offset`.
struct ShapeDef {
  ShapeType type = ShapeType::Box;
  Vec2 size{1, 1};           // box; capsule's full width and height, caps included
  float radius = 0.5f;       // circle
  Vec2 offset;
  float angle = 0;           // box, capsule and polygon
  CapsuleDirection capsuleDirection = CapsuleDirection::Vertical;
  std::vector<Vec2> points;  // polygon, either winding; concave is split into triangles
  bool isTrigger = false;
  int layer = 0;             // 0..31
  uint32_t tag = 0;          // small id chosen by the caller
  float friction = 0.4f;
  float restitution = 0;
  float density = 1;
  bool enabled = true;
  uint64_t userData = 0;

  static ShapeDef Box(Vec2 size, Vec2 offset = {}, float angle = 0);
  static ShapeDef Circle(float radius, Vec2 offset = {});
  static ShapeDef Capsule(Vec2 size, CapsuleDirection dir = CapsuleDirection::Vertical, Vec2 offset = {});
  static ShapeDef Polygon(std::vector<Vec2> points, Vec2 offset = {});

  // The same shape under an object scale. A negative component mirrors offsets, angles
  // and polygon points (polygon order is reversed so the winding stays counter-clockwise).
  // Polygons scale exactly; a rotated box or capsule under unequal scale keeps its
  // rectangle (the true result would be a parallelogram); circles take the larger scale.
  ShapeDef Scaled(Vec2 scale) const;
};

enum class ContactPhase { Enter, Stay, Exit };

// One event per pair and phase; it concerns both shapes alike. User data is copied at the
// time of the event, so it stays readable for a shape that has since been destroyed.
struct TriggerEvent {
  ShapeId a, b;
  ContactPhase phase = ContactPhase::Enter;
  uint64_t userDataA = 0, userDataB = 0;
};

struct ContactEvent {
  ShapeId a, b;
  ContactPhase phase = ContactPhase::Enter;
  Vec2 normal;  // from a towards b; on Exit, the last one seen
  Vec2 point;   // world point of contact (mean of the manifold points)
  uint64_t userDataA = 0, userDataB = 0;
};

struct RayHit {
  ShapeId shape;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // distance / cast length
};

}  // namespace eng

template <typename Tag>
struct std::hash<eng::PhysicsId<Tag>> {
  size_t operator()(const eng::PhysicsId<Tag>& id) const noexcept { return std::hash<uint64_t>{}(id.Packed()); }
};
