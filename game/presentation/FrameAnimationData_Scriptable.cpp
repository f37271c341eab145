/*
 * Supplies the bounds-checked frame lookup, so callers may ask for a frame index outside the
 * sequence and get null.
 */
#include "game/presentation/FrameAnimationData_Scriptable.h"

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_DATA_ASSET(AnimationData_Base)
TAPES_DEFINE_DATA_ASSET(FrameAnimationData_Scriptable)

std::shared_ptr<eng::Sprite> FrameAnimationData_Scriptable::Item(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return frames[static_cast<size_t>(index)].asset;
}
