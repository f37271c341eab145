#pragma once
// What a component is told about a solid contact, and results of collider queries.
#include <string>

#include "engine/math/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

// Seen from the receiving side: every field names the other collider, and the normal
// points from the other collider towards this one.
struct Collision2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the other collider's body, null when static
  SceneObject* gameObject = nullptr;
  std::string tag;
  Vec2 normal;
  Vec2 point;
};

struct ColliderDistance2D {
  bool isValid = false;
  bool isOverlapped = false;  // distance is then 0
  float distance = 0;
  Vec2 pointA, pointB;  // on this collider, on the other one
  Vec2 normal;          // from this collider towards the other one
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
