/*
 * Builds a pack from a loaded clip, reading its name before the pointer is moved away.
 */
#include "game/presentation/AudioPack.h"

AudioPack::AudioPack(std::string name, std::shared_ptr<eng::AudioClip> clip, float volume, float pitch)
    : name(std::move(name)), volume(volume), pitch(pitch) {
  if (clip) audioClip.path = clip->Name();
  audioClip.asset = std::move(clip);
}
