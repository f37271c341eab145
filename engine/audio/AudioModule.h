#pragma once
// The engine's audio: one mixer, the clip loaders, and the AudioSource components playing through it.
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/object/Engine.h"

namespace eng {

class AudioSource;
class Resources;

// ".sfx.json" (synthesised) and ".wav" files load as AudioClip.
void RegisterAudioAssetLoaders(Resources& resources);

class AudioModule : public EngineModule {
 public:
  AudioModule();
  ~AudioModule() override;

  void OnAttach(Engine& engine) override;
  // Headless runs pass false. Returns whether sound is audible; silent mode is logged once.
  bool Open(bool wantDevice);
  bool hasDevice() const { return mixer_.HasDevice(); }
  Mixer& mixer() { return mixer_; }

  // Pushes changed source settings to the mixer; without a device also advances playback by the
  // frame's unscaled time, so clips still end.
  void EndFrame() override;

  // Called by AudioSource while it is enabled.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  void SaySilent();

  Engine* engine_ = nullptr;
  std::string silentReason_;
  bool saidSilent_ = false;
  std::vector<AudioSource*> sources_;
  Mixer mixer_;
};

void RegisterAudioTypes();

}  // namespace eng
