#pragma once
// Named sounds: a clip with its volume and pitch, and the same keyed by story trigger for units.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/object/Assets.h"
#include "game/core/StoryTriggerType.h"

class AudioPack {
 public:
  AudioPack() = default;
  AudioPack(std::string name, std::shared_ptr<eng::AudioClip> clip, float volume = 1, float pitch = 1);

  std::string name;
  eng::AssetRef<eng::AudioClip> audioClip;  // may be empty: the pack only names a story sound
  float volume = 1;  // 0..1
  float pitch = 1;

  template <class R>
  static void Reflect(R& r) {
    r.Field("name", &AudioPack::name);
    r.Field("audioClip", &AudioPack::audioClip);
    r.Field("volume", &AudioPack::volume);
    r.Field("pitch", &AudioPack::pitch);
  }
};

class TriggerAudioPack : public AudioPack {
 public:
  using AudioPack::AudioPack;
  StoryTriggerType triggerType = StoryTriggerType::OnTriggerEnter;

  template <class R>
  static void Reflect(R& r) {
    AudioPack::Reflect(r);
    r.Field("triggerType", &TriggerAudioPack::triggerType);
  }
};
