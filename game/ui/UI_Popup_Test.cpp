/*
 * Subscribes to the SwitchState event, then hides itself until an event naming its source panel
 * shows it; each enable moves it last among its siblings, so it draws over them.
 */
#include "game/ui/UI_Popup_Test.h"

#include <any>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/core/EventManager.h"

TAPES_DEFINE_COMPONENT(UI_Popup_Test)

void UI_Popup_Test::Start() {
  UI_Popup_Base<UI_Popup_Test>::Start();
  EventManager::Instance().Regist("SwitchState", *this, [this](const EventArgs& args) {
    if (args.size() < 2) return;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing.
    auto* name = std::any_cast<std::string>(&args[0]);
    auto* shown = std::any_cast<bool>(&args[1]);
    if (name && shown && *name == sourcePanelName) gameObject().SetActive(*shown);
  });
  gameObject().SetActive(false);
}

void UI_Popup_Test::OnEnable() {
  UI_Popup_Base<UI_Popup_Test>::OnEnable();
  transform().SetAsLastSibling();
}
