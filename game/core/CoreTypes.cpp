/*
 * Makes the core runtime's types known to the engine's type registry, with one RegisterType call
 * for each component or data asset that content files may use. A new core type needs its own line
 * in the function below.
 */
#include "game/core/CoreTypes.h"

#include "engine/object/Registry.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/DontDestroy_Tool.h"
#include "game/core/DrawParabola_Ctrl.h"
#include "game/core/EventPack_Ctrl.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralTool_Ctrl.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/InitManager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/core/ObjectPool_Manager.h"

void RegisterCoreTypes() {
  eng::RegisterType<IEPool_Manager>();
  eng::RegisterType<LoadScene_Manager>();
  eng::RegisterType<ObjectPool_Manager>();
  eng::RegisterType<GeneralTool_Ctrl>();
  // MainHandle_Ctrl and the four Scriptable types have no include of their own here; their
  // declarations arrive through the headers above.
  eng::RegisterType<MainHandle_Ctrl>();
  eng::RegisterType<DontDestroy_Tool>();
  eng::RegisterType<InitManager>();
  eng::RegisterType<GameManager>();
  eng::RegisterType<DebugPanel_Ctrl>();
  eng::RegisterType<EventPack_Ctrl>();
  eng::RegisterType<DrawParabola_Ctrl>();
  eng::RegisterType<TileSprite_Scriptable>();
  eng::RegisterType<ChatSprite__Scriptable>();
  eng::RegisterType<PanelList_Scriptable>();
  eng::RegisterType<PopupList_Scriptable>();
}
