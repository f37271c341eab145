/*
 * Enters the world's component and data-asset types in the engine's registry, after the navigation
 * types that actors depend on. A new world type needs its header above and a line in the function
 * below. PlaneUnit_Ctrl, ChildUnit_Ctrl, LimitCameraData_Ctrl and ShakeTool_Ctrl have no include
 * named after them, because their declarations arrive through the other headers.
 */
#include "game/world/WorldTypes.h"

#include "engine/object/Registry.h"
#include "game/navigation/RegisterNavigationTypes.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/CameraPointMove_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/ColliderLimit.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/Footsteps_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/core/ItemData_Scriptable.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/LineRenderer_Ctrl.h"
#include "game/world/PlayerActionHint_Manager.h"
#include "game/world/Player_Ctrl.h"
#include "game/world/SceneUnit_Ctrl.h"
#include "game/world/UnitCollider2DEvent_Ctrl.h"

void RegisterWorldTypes() {
  // Actors carry route paths and AI machines, so the route graph comes with the world.
  RegisterNavigationTypes();
  // Unit_Base leaves unitType() pure virtual, so no object can be made of it alone; it is
  // registered for the fields and methods its Reflect lists, which derived units share.
  eng::RegisterType<Unit_Base>();
  eng::RegisterType<BiologyUnit_Ctrl>();
  eng::RegisterType<Footsteps_Ctrl>();
  eng::RegisterType<EntranceUnit_Ctrl>();
  eng::RegisterType<InteractorUnit_Ctrl>();
  eng::RegisterType<ItemUnit_Ctrl>();
  eng::RegisterType<SceneUnit_Ctrl>();
  eng::RegisterType<PlaneUnit_Ctrl>();
  eng::RegisterType<ChildUnit_Ctrl>();
  eng::RegisterType<ItemData_Scriptable>();
  // UnitCollider2DEvent_Ctrl derives from this type, and its Reflect starts with the base's
  // fields.
  eng::RegisterType<Collider2DEvent_Ctrl>();
  eng::RegisterType<UnitCollider2DEvent_Ctrl>();
  eng::RegisterType<ColliderLimit>();
  eng::RegisterType<Camera_Ctrl>();
  eng::RegisterType<LimitCameraData_Ctrl>();
  eng::RegisterType<CameraPointMove_Ctrl>();
  eng::RegisterType<ShakeTool_Ctrl>();
  eng::RegisterType<Player_Ctrl>();
  eng::RegisterType<PlayerActionHint_Manager>();
  eng::RegisterType<LineRenderer_Ctrl>();
}
