#include "game/ui/GameUiTypes.h"

#include "engine/object/Registry.h"
#include "game/ui/GridLoopScroll_Ctrl.h"
#include "game/ui/PanelLists.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_QTE.h"

void RegisterGameUiTypes() {
  eng::RegisterType<UI_Item_Base>();
  eng::RegisterType<UI_Panel_Base<>>();
  eng::RegisterType<UI_Popup_Base<>>();
  eng::RegisterType<PanelListAsset>();
  eng::RegisterType<PopupListAsset>();
  eng::RegisterType<UI_Manager>();
  eng::RegisterType<GridLoopScroll_Ctrl>();
  eng::RegisterType<UI_Pane_Talk>();
  eng::RegisterType<UI_Panel_QTE>();
}
