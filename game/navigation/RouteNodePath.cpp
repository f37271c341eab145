/*
 * Measures a found route and tells its walker where to go next. Everything reads the waypoint
 * list; the walker's place in it is currentIndex, which nothing here advances.
 */
#include "game/navigation/RouteNodePath.h"

#include <cmath>

#include "game/navigation/RouteNodes.h"

// currentIndex, targetPos and _length keep their defaults, so a copy starts again at the first
// waypoint.
RouteNodePath::RouteNodePath(const RouteNodePath& other) : node_Bases(other.node_Bases) {}

// The walker's start and the target carry no node, so legs touching them count.
bool RouteNodePath::IsCountedLeg(const Waypoint& a, const Waypoint& b) {
  RouteNode_Base* na = a.second.get();
  RouteNode_Base* nb = b.second.get();
  if (!na || !nb) return true;
  return na->parentNode.get() == nb->parentNode.get();
}

float RouteNodePath::length() {
  float sum = 0;
  // Adding to i, not subtracting from the unsigned size, keeps an empty list from wrapping around.
  for (size_t i = 0; i + 1 < node_Bases.size(); ++i)
    if (IsCountedLeg(node_Bases[i], node_Bases[i + 1])) sum += std::fabs(node_Bases[i].first.x - node_Bases[i + 1].first.x);
  _length = sum;
  return sum;
}

float RouteNodePath::GetLengthLessIndexPoint(int index, bool) const {
  // No leg starts at the last waypoint: with four waypoints, index 2 gives the last leg and 3
  // gives 0.
  if (node_Bases.empty() || index < 0 || index >= Count() - 1) return 0;
  float sum = 0;
  for (size_t i = static_cast<size_t>(index); i + 1 < node_Bases.size(); ++i)
    if (IsCountedLeg(node_Bases[i], node_Bases[i + 1]))
      sum += eng::Vec3::Distance(node_Bases[i].first, node_Bases[i + 1].first);
  return sum;
}

float RouteNodePath::GetRemainingLength(eng::Vec3 sourcePos) const {
  auto next = GetNextPos();
  float toNext = next ? eng::Vec3::Distance(sourcePos, *next) : 0.0f;
  return toNext + GetLengthLessIndexPoint(currentIndex + 1);
}

std::optional<eng::Vec3> RouteNodePath::GetNextPos() const {
  if (currentIndex < 0 || currentIndex >= Count()) return std::nullopt;
  return node_Bases[static_cast<size_t>(currentIndex)].first;
}

RouteNode_Base* RouteNodePath::GetNextNode() const {
  if (currentIndex < 0 || currentIndex >= Count()) return nullptr;
  return node_Bases[static_cast<size_t>(currentIndex)].second.get();
}
