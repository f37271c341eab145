#pragma once
// Turns a shape definition into convex pieces the solver accepts. Internal to physics.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng::physics_detail {

struct ConvexPiece {
  bool isCircle = false;
  Vec2 center;               // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon, counter-clockwise, 3..maxVertices
};

// Pieces in the body's frame. False with a reason on bad geometry.
bool BuildShapePieces(const ShapeDef& def, int maxVertices, float minEdge, std::vector<ConvexPiece>& out,
                      std::string& error);

float SignedArea(const std::vector<Vec2>& pts);

}  // namespace eng::physics_detail
