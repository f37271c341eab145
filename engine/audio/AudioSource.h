#pragma once
// Plays a clip through the AudioModule's mixer. Without the module every call is a safe no-op and the
// source reports that nothing plays.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/object/Assets.h"
#include "engine/object/Component.h"

namespace eng {

class AudioModule;

class AudioSource : public Component {
  TAPES_COMPONENT(AudioSource, Component)
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate; 2 plays an octave up in half the time
  bool loop = false;
  bool playOnAwake = true;  // plays each time the source becomes enabled
  bool mute = false;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("clip", &AudioSource::clip);
    r.Field("volume", &AudioSource::volume);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("loop", &AudioSource::loop);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("mute", &AudioSource::mute);
    r.Method("Play", &AudioSource::Play);
    r.Method("Stop", &AudioSource::Stop);
    r.Method("Pause", &AudioSource::Pause);
    r.Method("UnPause", &AudioSource::UnPause);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;  // stops
  void OnDestroy() override;

  void Play();  // from the start, with the current settings
  void Stop();
  void Pause();
  void UnPause();
  void SetClip(std::shared_ptr<AudioClip> c);  // stops

  bool isPlaying() const;  // false while paused
  float time() const;      // position in the clip, s
  std::string clipName() const;
  SourceId sourceId() const { return id_; }  // null without a module

  // Sends settings changed since the last call to the mixer. The module calls it every frame.
  void SyncToMixer();

 private:
  Mixer* MixerIfReady();
  const Mixer* mixer() const;

  AudioModule* module_ = nullptr;
  SourceId id_{};
  const AudioClip* sentClip_ = nullptr;
  float sentVolume_ = -1, sentPitch_ = -1;
  bool sentLoop_ = false, sent_ = false;
};

}  // namespace eng
