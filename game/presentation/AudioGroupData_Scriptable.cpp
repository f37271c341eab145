/*
 * Looks up a clip by position, testing the signed index before the cast, which would turn -1 into
 * a huge number.
 */
#include "game/presentation/AudioGroupData_Scriptable.h"

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_DATA_ASSET(AudioGroupData_Scriptable)

std::shared_ptr<eng::AudioClip> AudioGroupData_Scriptable::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return audioClips[static_cast<size_t>(index)].asset;
}
