/*
 * Passes the interface's types to the engine registry in one call: the shared item, panel and
 * popup bases, the two list assets, the manager, then the individual controls and screens. The
 * function keeps no state, and a type goes through it only if it has its own line in the body.
 */
#include "game/ui/GameUiTypes.h"

#include "engine/object/Registry.h"
#include "game/ui/GridLoopScroll_Ctrl.h"
#include "game/ui/ImageHandle_Ctrl.h"
#include "game/ui/UI_Panel_Handles.h"
#include "game/ui/UI_Panel_Bag.h"
#include "game/ui/UI_Panel_Achievement.h"
#include "game/ui/VirtualJoystickHandle_Ctrl.h"
#include "game/ui/PanelLists.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_QTE.h"
#include "game/ui/UI_KeyRebind_Ctrl.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/ui/UI_Popup_Execute.h"
#include "game/ui/UI_GameOption_Popup.h"
#include "game/ui/UI_Popup_Settings.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/ui/UI_Popup_WorkProgress.h"
#include "game/ui/UI_Popup_Test.h"

void RegisterGameUiTypes() {
  eng::RegisterType<UI_Item_Base>();
  eng::RegisterType<UI_Panel_Base<>>();
  // The empty brackets pick the template's default argument, so this line and the next register
  // the common bases themselves; a concrete panel or popup still needs a line of its own.
  eng::RegisterType<UI_Popup_Base<>>();
  eng::RegisterType<PanelListAsset>();
  eng::RegisterType<PopupListAsset>();
  eng::RegisterType<UI_Manager>();
  eng::RegisterType<GridLoopScroll_Ctrl>();
  eng::RegisterType<ImageHandle_Ctrl>();
  eng::RegisterType<UI_Panel_Handles>();
  eng::RegisterType<UI_Panel_Bag>();
  eng::RegisterType<UI_Panel_Achievement>();
  eng::RegisterType<VirtualJoystickHandle_Ctrl>();
  eng::RegisterType<UI_Pane_Talk>();
  eng::RegisterType<UI_Panel_QTE>();
  eng::RegisterType<UI_Popup_ConfirmCase>();
  eng::RegisterType<UI_KeyRebind_Ctrl>();
  eng::RegisterType<UI_Popup_Execute>();
  eng::RegisterType<UI_GameOption_Popup>();
  eng::RegisterType<UI_Popup_Settings>();
  eng::RegisterType<UI_Popup_VideoContinue>();
  eng::RegisterType<UI_Popup_WorkProgress>();
  eng::RegisterType<UI_Popup_Test>();
}
