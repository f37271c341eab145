/*
 * Fills the engine's type registry with the creature components; run it before anything asks for
 * one of them by name, and give a new creature component its own line here.
 */
#include "game/creatures/CreatureTypes.h"

#include "engine/object/Registry.h"
#include "game/creatures/BiologyFollowTarget_Ctrl.h"
#include "game/creatures/CreatureVoice_Ctrl.h"
#include "game/creatures/FollowTarget_Ctrl.h"
#include "game/creatures/OldGod_2_Biology_Ctrl.h"
#include "game/creatures/OldGod_3_Biology_Ctrl.h"
#include "game/creatures/SmallDogBiology_Ctrl.h"
#include "game/creatures/StoneManBiology_Ctrl.h"
#include "game/navigation/RegisterNavigationTypes.h"

void RegisterCreatureTypes() {
  // Brings the navigation types along, so one call covers both groups.
  RegisterNavigationTypes();
  eng::RegisterType<FollowTarget_Ctrl>();
  eng::RegisterType<BiologyFollowTarget_Ctrl>();
  eng::RegisterType<OldGod_2_Biology_Ctrl>();
  eng::RegisterType<OldGod_3_Biology_Ctrl>();
  eng::RegisterType<SmallDogBiology_Ctrl>();
  eng::RegisterType<StoneManBiology_Ctrl>();
  eng::RegisterType<CreatureVoice_Ctrl>();
}
