/*
 * Closes a popup; a singleton keeps its object and can be shown again.
 */
#include "game/ui/UI_Popup_Base.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(UI_Popup_Base<>)

void UI_Popup_Base<>::OnExit() {
  if (isSingleton()) gameObject().SetActive(false);
  else engine().Destroy(&gameObject());
}
