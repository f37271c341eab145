/*
 * Connects the mixer to the engine. Attaching registers the clip loaders, and each frame end
 * pushes the settings of registered sources to the mixer, then moves playback on by hand if no
 * device is pulling samples.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Log.h"
#include "engine/object/Assets.h"
#include "engine/object/Registry.h"

namespace eng {

// The loader keeps its own share of the cache, so the cache lives as long as the loader does; a
// null cache means every synth file is rendered.
void RegisterAudioAssetLoaders(Resources& resources, std::shared_ptr<const ClipCache> cache) {
  resources.RegisterLoader<AudioClip>({".sfx.json", ".wav"},
                                      [cache](const std::filesystem::path& file, const std::string&, std::string* error) {
                                        return LoadClipFile(file, error, cache.get());
                                      });
}

AudioModule::AudioModule() : AudioModule(ClipCache::BesideExecutable()) {}

// The mixer reports why it is silent; the module turns that into its one line.
AudioModule::AudioModule(std::filesystem::path clipCacheDir)
    : clipCache_(clipCacheDir.empty() ? nullptr : std::make_shared<const ClipCache>(std::move(clipCacheDir))),
      mixer_([this](std::string_view why) { silentReason_ = std::string(why); }) {}

AudioModule::~AudioModule() = default;

void AudioModule::OnAttach(Engine& engine) {
  engine_ = &engine;
  RegisterAudioAssetLoaders(engine.resources(), clipCache_);
}

bool AudioModule::Open(bool wantDevice) {
  // The mixer reports its reason during this call, so silentReason_ is filled before SaySilent
  // builds the line.
  bool audible = mixer_.Open(wantDevice);
  if (!audible) SaySilent();
  return audible;
}

void AudioModule::SaySilent() {
  if (saidSilent_) return;
  saidSilent_ = true;
  std::string line = "no audio device, running silent";
  if (!silentReason_.empty()) line += " (" + silentReason_ + ")";
  Log::Info(line);
}

void AudioModule::EndFrame() {
  for (AudioSource* s : sources_) s->SyncToMixer();
  if (!mixer_.HasDevice()) {
    SaySilent();
    if (engine_ && offlineMix_) {
      // Only whole frames can be mixed, so the fraction carries over: at 48000 Hz a 1/144 s frame
      // is 333.33 frames, giving 333 now and 334 about every third time.
      offlineCarry_ += static_cast<double>(engine_->time().unscaledDeltaTime) * Mixer::kRate;
      const int frames = static_cast<int>(offlineCarry_);
      offlineCarry_ -= frames;
      offlineBuffer_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
      mixer_.Mix(offlineBuffer_.data(), frames);
    } else if (engine_) {
      mixer_.Update(engine_->time().unscaledDeltaTime);
    }
  }
}

// A repeated registration is ignored. The list holds plain pointers, so a source must unregister
// before it is destroyed.
void AudioModule::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioModule::Unregister(AudioSource* source) { std::erase(sources_, source); }

void RegisterAudioTypes() { RegisterType<AudioSource>(); }

}  // namespace eng
