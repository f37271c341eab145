#pragma once
// Software mixer on SDL's audio callback: sources with clip, volume, pitch, pan and loop.
// The game thread calls the API; the device thread only mixes. With no device the mixer runs
// silent and Update() advances playback so the game behaves the same.
// Every source plays in one of kGroups groups, chosen by its clip's name (SetClipGroup; group 0
// otherwise). A group has a level of its own and may be held: a held group neither sounds nor
// moves on. Meters report each group's peak and RMS in the mixed output.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Checked handle: a destroyed source's id never matches a later source in the same slot.
struct SourceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued
  constexpr bool operator==(const SourceId&) const = default;
  constexpr bool IsNull() const { return generation == 0; }
};

class Mixer {
 public:
  static constexpr int kRate = AudioClip::kRate;
  static constexpr int kChannels = 2;  // output is interleaved stereo float

  using LogFn = std::function<void(std::string_view)>;
  explicit Mixer(LogFn log = {});
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the default device when wantDevice. Returns true when sound is audible; false means
  // silent mode (not requested, no device, or a dummy driver), which is reported once through the log.
  bool Open(bool wantDevice);
  void Close();
  bool HasDevice() const { return device_ != 0; }
  // For the app going to the background; no effect without a device.
  void SetDevicePaused(bool paused);

  SourceId CreateSource();
  void DestroySource(SourceId id);  // unknown or destroyed ids are ignored
  bool IsValid(SourceId id) const;
  int SourceCount() const;

  // Every per-source call ignores a stale id; getters then return defaults.
  void SetClip(SourceId id, std::shared_ptr<AudioClip> clip);  // stops the source
  std::shared_ptr<AudioClip> Clip(SourceId id) const;
  std::string ClipName(SourceId id) const;
  void SetVolume(SourceId id, float volume);  // clamped to 0..1
  float Volume(SourceId id) const;
  void SetPitch(SourceId id, float pitch);  // playback rate; <= 0 holds the source silent in place
  float Pitch(SourceId id) const;
  void SetLoop(SourceId id, bool loop);
  bool Loop(SourceId id) const;
  void SetPan(SourceId id, float pan);  // -1 left .. 1 right
  float Pan(SourceId id) const;

  void Play(SourceId id);  // from the start
  void Stop(SourceId id);  // rewinds
  void Pause(SourceId id);
  void UnPause(SourceId id);
  bool IsPlaying(SourceId id) const;  // true while playing, also when paused by pitch <= 0
  bool IsPaused(SourceId id) const;
  float Time(SourceId id) const;  // playback position in the clip, s
  void SetTime(SourceId id, float seconds);

  void SetMasterVolume(float volume);  // clamped to 0..1
  float MasterVolume() const;

  static constexpr int kGroups = 8;
  // Clips of this name play in `group` from the next SetClip on; out-of-range groups are ignored.
  void SetClipGroup(const std::string& clipName, int group);
  int GroupOfClip(const std::string& clipName) const;
  int Group(SourceId id) const;  // -1 for a stale id
  void SetGroupGain(int group, float gain);  // 0..4: a quiet group may be lifted above its clips
  float GroupGain(int group) const;
  void SetGroupHeld(int group, bool held);
  bool GroupHeld(int group) const;
  // Each clip of the group plays brought to this RMS (its own RMS measured once), so that beds and
  // music made at different levels sound alike; the lift stays within 1/8..8 and keeps the clip's
  // peak under 0.9. 0 plays clips as they are. Takes effect from the next SetClip.
  void SetGroupLoudness(int group, float targetRms);
  float ClipGain(SourceId id) const;  // the lift of the source's clip, 1 when none

  struct Meter {
    float peak = 0;  // largest sample magnitude
    double sumSquares = 0;
    int64_t samples = 0;  // counted per channel
    float Rms() const { return samples > 0 ? static_cast<float>(std::sqrt(sumSquares / static_cast<double>(samples))) : 0.0f; }
  };
  // Measured after the group's level and the master volume, before the final clip to -1..1.
  // group kGroups is the whole output (after the clip).
  void ResetMeters();
  Meter GroupMeter(int group) const;

  // Overwrites `frames` interleaved stereo frames. The device callback calls this; tests and headless
  // runs may call it when no device is open.
  void Mix(float* out, int frames);
  // Without a device: advances every playing source by dt seconds of wall time. No-op with a device.
  void Update(float dtSeconds);

 private:
  struct Source {
    uint32_t generation = 1;
    bool alive = false;
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f, pitch = 1.0f, pan = 0.0f;
    bool loop = false, playing = false, paused = false;
    double pos = 0.0;  // frames into the clip
    float gainL = 0.0f, gainR = 0.0f;  // last block's channel gains, ramped from to avoid zipper noise
    int group = 0;
    float clipGain = 1.0f;
  };

  Source* Find(SourceId id);
  const Source* Find(SourceId id) const;
  void MixLocked(float* out, int frames);
  static void Advance(Source& s, double frames);
  static void TargetGains(const Source& s, float& l, float& r);
  static void Callback(void* self, uint8_t* stream, int len);
  void Say(std::string_view msg);

  LogFn log_;
  mutable std::mutex mutex_;
  std::vector<Source> sources_;
  std::vector<uint32_t> free_;
  float master_ = 1.0f;
  std::map<std::string, int, std::less<>> clipGroups_;
  float groupGain_[kGroups] = {1, 1, 1, 1, 1, 1, 1, 1};
  bool groupHeld_[kGroups] = {};
  float groupLoudness_[kGroups] = {};
  std::vector<float> groupMix_[kGroups];
  Meter meters_[kGroups + 1];
  uint32_t device_ = 0;
  bool sdlAudioInited_ = false;
  bool saidSilent_ = false;
};

}  // namespace eng
