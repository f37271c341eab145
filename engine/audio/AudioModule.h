#pragma once
// The engine's audio: one mixer, the clip loaders, and the AudioSource components playing through it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "engine/audio/Mixer.h"
#include "engine/object/Engine.h"

namespace eng {

class AudioSource;
class Resources;

// ".sfx.json" (synthesised, or read from the cache when given) and ".wav" files load as AudioClip.
void RegisterAudioAssetLoaders(Resources& resources, std::shared_ptr<const ClipCache> cache = nullptr);

class AudioModule : public EngineModule {
 public:
  // Synthesised clips come from the folder the build bakes them into, beside the executable.
  AudioModule();
  // Another cache folder; an empty path synthesises every clip on load.
  explicit AudioModule(std::filesystem::path clipCacheDir);
  ~AudioModule() override;

  void OnAttach(Engine& engine) override;
  // Headless runs pass false. Returns whether sound is audible; silent mode is logged once.
  bool Open(bool wantDevice);
  bool hasDevice() const { return mixer_.HasDevice(); }
  Mixer& mixer() { return mixer_; }

  // Pushes changed source settings to the mixer; without a device also advances playback by the
  // frame's unscaled time, so clips still end.
  void EndFrame() override;
  // Without a device, mix each frame's share of samples (and throw them away) instead of only moving
  // playback on, so the mixer's meters measure what a player would hear. For tests and measurements.
  void SetOfflineMix(bool on) { offlineMix_ = on; }

  // Called by AudioSource while it is enabled.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  void SaySilent();

  Engine* engine_ = nullptr;
  std::shared_ptr<const ClipCache> clipCache_;
  std::string silentReason_;
  bool saidSilent_ = false;
  bool offlineMix_ = false;
  double offlineCarry_ = 0;  // fraction of a sample frame not yet mixed
  std::vector<float> offlineBuffer_;
  std::vector<AudioSource*> sources_;
  Mixer mixer_;
};

void RegisterAudioTypes();

}  // namespace eng
