#pragma once
// Queries on the current engine's physics (Engine::Current()). With no engine or no physics
// module they find nothing.
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collision2D.h"

namespace eng {

class Collider2D;
class PhysicsModule;

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"
  static constexpr float kInfinity = 1e6f;                        // longest cast, in units

  // Every collider on the ray, nearest first; triggers included, colliders containing the
  // origin first at distance 0.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
  // angle in degrees
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle = 0,
                                                uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle = 0,
                                uint32_t layerMask = kDefaultRaycastLayers);

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

 private:
  static PhysicsModule* Module();  // synced, or null
};

}  // namespace eng
