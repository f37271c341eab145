#pragma once
// Finds the route with the shortest walking distance between two points of the route graph, honouring
// locked doors and door scopes. One per scene that has creatures.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "game/navigation/RouteNodePath.h"

class RouteNode_Scene_Ctrl;

class RoutePathFindManager : public eng::Component {
  TAPES_COMPONENT(RoutePathFindManager, eng::Component)
 public:
  static eng::Ref<RoutePathFindManager> Instance;

  using Tags = std::vector<std::string>;

  // Null tags ignore door scopes. Null when either point lies outside every room or no route exists.
  std::shared_ptr<RouteNodePath> FindRoutePath(eng::Vec3 initPos, eng::Vec3 targetPos, const Tags* tags) const;
  // The room whose collider on the "PathFind" layer holds the point, or null.
  static RouteNode_Scene_Ctrl* RoomAt(eng::Vec3 pos);

  // The search between two known rooms: best first over partial routes, bounded below by a Dijkstra over
  // the graph, so it returns the route that listing every route and keeping the first shortest would
  // return, ties included.
  static std::shared_ptr<RouteNodePath> FindBetween(RouteNode_Scene_Ctrl* startRoom, RouteNode_Scene_Ctrl* targetRoom,
                                                    eng::Vec3 initPos, eng::Vec3 targetPos, const Tags* tags);
  // Every route without repeated nodes, in the order the depth-first walk finds them.
  static std::vector<std::shared_ptr<RouteNodePath>> EnumerateRoutes(RouteNode_Scene_Ctrl* startRoom,
                                                                     RouteNode_Scene_Ctrl* targetRoom, eng::Vec3 initPos,
                                                                     eng::Vec3 targetPos, const Tags* tags);
  // The first shortest of EnumerateRoutes.
  static std::shared_ptr<RouteNodePath> FindBetweenByListing(RouteNode_Scene_Ctrl* startRoom,
                                                             RouteNode_Scene_Ctrl* targetRoom, eng::Vec3 initPos,
                                                             eng::Vec3 targetPos, const Tags* tags);

  void Awake() override;
};
