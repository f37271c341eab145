/*
 * Hands ten sound, localisation and frame-animation types to the engine's registry, one call each,
 * and keeps no state. LocalizationTextItem_Ctrl, Animation_Base and AnimationData_Base have no
 * include named after them; they arrive through the other headers, so dropping one of those can
 * break this list.
 */
#include "game/presentation/PresentationTypes.h"

#include "engine/object/Registry.h"
#include "game/presentation/Audio2D_Ctrl.h"
#include "game/presentation/AudioGroupData_Scriptable.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/FrameAnimationData_Scriptable.h"
#include "game/presentation/FrameAnimation_Ctrl.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"

void RegisterPresentationTypes() {
  eng::RegisterType<Audio_Manager>();
  eng::RegisterType<Audio2D_Ctrl>();
  eng::RegisterType<AudioGroupData_Scriptable>();
  eng::RegisterType<LocalizationManager>();
  eng::RegisterType<LocalizationItem_Base>();
  eng::RegisterType<LocalizationTextItem_Ctrl>();
  eng::RegisterType<Animation_Base>();
  eng::RegisterType<FrameAnimation_Ctrl>();
  eng::RegisterType<AnimationData_Base>();
  eng::RegisterType<FrameAnimationData_Scriptable>();
}
