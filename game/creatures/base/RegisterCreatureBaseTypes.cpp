/*
 * Registers the six component types of the route graph with the engine's registry, the node base
 * type before the node types derived from it.
 */
#include "game/creatures/base/RegisterCreatureBaseTypes.h"

#include "engine/object/Registry.h"
#include "game/creatures/base/RouteNodes.h"
#include "game/creatures/base/RoutePathFindManager.h"

void RegisterCreatureBaseTypes() {
  eng::RegisterType<RouteNode_Base>();
  eng::RegisterType<RouteNode_Default_Ctrl>();
  eng::RegisterType<RouteNode_Scene_Ctrl>();
  eng::RegisterType<RouteNode_Entrance_Ctrl>();
  eng::RegisterType<RoutePointScene_Ctrl>();
  eng::RegisterType<RoutePathFindManager>();
}
