/*
 * Makes the hospital chapter's component classes known to the engine's type registry in one call.
 * The set is written out by hand: nothing here finds types by itself, so a component class added
 * to the chapter needs its own RegisterType line beside the others.
 */
#include "engine/object/Registry.h"
#include "game/chapters/hospital/RollingShutter_Ctrl.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/hospital/_1_FloorStory_Elevators.h"
#include "game/chapters/hospital/_1_FloorStory_Figures.h"
#include "game/chapters/hospital/_1_FloorStory_FindWeird_0.h"
#include "game/chapters/hospital/_1_FloorStory_StoneMan_0.h"

void RegisterHospitalTypes() {
  eng::RegisterType<Story_1_Manager>();
  eng::RegisterType<_1_FloorStory_CreateEnemy>();
  eng::RegisterType<_1_FloorStory_Default_0>();
  eng::RegisterType<_1_FloorStory_HeavenElevator_0>();
  eng::RegisterType<_1_FloorStory_WeirdElevator_0>();
  eng::RegisterType<_1_FloorStory_NurseScene_0>();
  eng::RegisterType<_1_FloorStory_ShyMan_0>();
  eng::RegisterType<_1_FloorStory_ShowerOldMan_0>();
  eng::RegisterType<_1_FloorStory_FindWeird_0>();
  eng::RegisterType<_1_WeirdUnit_Ctrl>();
  eng::RegisterType<_1_FloorStory_StoneMan_0>();
  eng::RegisterType<RollingShutter_Ctrl>();
}
