#pragma once
// A found route: the walker's start, the entrance nodes of each door crossed (near side, far side), the
// target. The walker advances currentIndex as it reaches waypoints.
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Handle.h"

class RouteNode_Base;

class RouteNodePath {
 public:
  using Waypoint = std::pair<eng::Vec3, eng::Ref<RouteNode_Base>>;

  RouteNodePath() = default;
  RouteNodePath(const RouteNodePath& other);  // copies the waypoints only
  RouteNodePath& operator=(const RouteNodePath&) = delete;

  std::vector<Waypoint> node_Bases;
  int currentIndex = 0;
  eng::Vec3 targetPos;
  float _length = 0;

  const Waypoint& Item(int i) const { return node_Bases[static_cast<size_t>(i)]; }
  int Count() const { return static_cast<int>(node_Bases.size()); }
  void Clear() { node_Bases.clear(); }
  void Add(Waypoint w) { node_Bases.push_back(std::move(w)); }
  void CopyWith(const RouteNodePath& other) { node_Bases = other.node_Bases; }

  // Walking distance along x: door crossings are free, so only legs inside one room count.
  float length();
  // Full 3D distances of the counted legs from (index, index + 1) on.
  float GetLengthLessIndexPoint(int index, bool isDebug = false) const;
  float GetRemainingLength(eng::Vec3 sourcePos) const;
  std::optional<eng::Vec3> GetNextPos() const;
  RouteNode_Base* GetNextNode() const;

  // Whether the leg between two waypoints is walked inside one room (and so counts).
  static bool IsCountedLeg(const Waypoint& a, const Waypoint& b);
};
