#pragma once
// A noise bed: a named clip with the scene sound source that plays it.
#include "engine/audio/AudioSource.h"
#include "engine/object/Handle.h"
#include "game/presentation/AudioPack.h"

class AudioSourcePack : public AudioPack {
 public:
  using AudioPack::AudioPack;
  eng::Ref<eng::AudioSource> audioSource;

  template <class R>
  static void Reflect(R& r) {
    AudioPack::Reflect(r);
    r.Field("audioSource", &AudioSourcePack::audioSource);
  }
};
