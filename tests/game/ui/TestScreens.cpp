/*
 * Pairs a macro definition with a registration call for each of the six test components; a new
 * component needs both, and registration happens only when RegisterTestScreens is called.
 */
#include "TestScreens.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"

TAPES_DEFINE_COMPONENT(Test_Panel)
TAPES_DEFINE_COMPONENT(Test_ObstructPanel)
TAPES_DEFINE_COMPONENT(Test_Popup)
TAPES_DEFINE_COMPONENT(Test_SingletonPopup)
TAPES_DEFINE_COMPONENT(Test_Player)
TAPES_DEFINE_COMPONENT(Test_Story)

void RegisterTestScreens() {
  eng::RegisterType<Test_Panel>();
  eng::RegisterType<Test_ObstructPanel>();
  eng::RegisterType<Test_Popup>();
  eng::RegisterType<Test_SingletonPopup>();
  eng::RegisterType<Test_Player>();
  eng::RegisterType<Test_Story>();
}
