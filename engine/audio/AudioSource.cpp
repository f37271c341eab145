/*
 * Mirrors a component's public fields into a mixer source that it addresses by id. MixerIfReady
 * finds the module and creates the mixer source on demand; SyncToMixer then sends only what
 * differs from the last sent values. Playback calls go straight to the mixer, and the const
 * queries never create a source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioModule.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"

namespace eng {

TAPES_DEFINE_COMPONENT(AudioSource)

Mixer* AudioSource::MixerIfReady() {
  if (!module_) module_ = engine().module<AudioModule>();
  if (!module_) return nullptr;
  Mixer& m = module_->mixer();
  if (!m.IsValid(id_)) {
    id_ = m.CreateSource();
    // A new mixer source has default settings, so the cached values no longer describe it and must
    // be sent again.
    sent_ = false;
    sentClip_ = nullptr;
  }
  return &m;
}

const Mixer* AudioSource::mixer() const { return module_ && module_->mixer().IsValid(id_) ? &module_->mixer() : nullptr; }

void AudioSource::Awake() { MixerIfReady(); }

void AudioSource::OnEnable() {
  if (!MixerIfReady()) return;
  module_->Register(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (!module_) return;
  Stop();
  module_->Unregister(this);
}

void AudioSource::OnDestroy() {
  if (!module_) return;
  module_->Unregister(this);
  // Disabling only stops the mixer source, so its id lasts until here and can be reused on the
  // next enable.
  module_->mixer().DestroySource(id_);
  id_ = {};
}

void AudioSource::SyncToMixer() {
  Mixer* m = MixerIfReady();
  if (!m) return;
  // Mixer::SetClip stops and rewinds, so sending an unchanged clip every frame would cut off
  // playback.
  if (clip.get() != sentClip_) {
    m->SetClip(id_, clip.asset);
    sentClip_ = clip.get();
  }
  // Mute is sent as volume 0, which leaves the volume field intact for unmuting.
  float v = mute ? 0.0f : volume;
  if (!sent_ || v != sentVolume_) m->SetVolume(id_, sentVolume_ = v);
  if (!sent_ || pitch != sentPitch_) m->SetPitch(id_, sentPitch_ = pitch);
  if (!sent_ || loop != sentLoop_) m->SetLoop(id_, sentLoop_ = loop);
  sent_ = true;
}

void AudioSource::Play() {
  Mixer* m = MixerIfReady();
  if (!m || !clip) return;
  // Must come before Play: a clip change sent afterwards, at the end of the frame, would stop the
  // sound just started.
  SyncToMixer();
  m->Play(id_);
}

void AudioSource::Stop() {
  if (Mixer* m = MixerIfReady()) m->Stop(id_);
}

void AudioSource::Pause() {
  if (Mixer* m = MixerIfReady()) m->Pause(id_);
}

void AudioSource::UnPause() {
  if (Mixer* m = MixerIfReady()) m->UnPause(id_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
  clip.asset = std::move(c);
  clip.path.clear();
  SyncToMixer();
}

bool AudioSource::isPlaying() const {
  const Mixer* m = mixer();
  return m && m->IsPlaying(id_);
}

float AudioSource::time() const {
  const Mixer* m = mixer();
  return m ? m->Time(id_) : 0.0f;
}

std::string AudioSource::clipName() const { return clip ? clip->Name() : std::string(); }

}  // namespace eng
