/*
 * Registers the route node types, the point holder and the path-find manager with the engine's
 * type registry, base node type first, then its derived types.
 */
#include "game/navigation/RegisterNavigationTypes.h"

#include "engine/object/Registry.h"
#include "game/navigation/RouteNodes.h"
#include "game/navigation/RoutePathFindManager.h"

void RegisterNavigationTypes() {
  eng::RegisterType<RouteNode_Base>();
  eng::RegisterType<RouteNode_Default_Ctrl>();
  eng::RegisterType<RouteNode_Scene_Ctrl>();
  eng::RegisterType<RouteNode_Entrance_Ctrl>();
  eng::RegisterType<RoutePointScene_Ctrl>();
  eng::RegisterType<RoutePathFindManager>();
}
