#pragma once
// Decoded sound: float PCM at the mixer rate, mono or stereo, shared between sources.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace eng {

class AudioClip {
 public:
  static constexpr int kRate = 48000;  // every clip is stored at the mixer rate

  // Interleaved PCM at `sourceRate` (resampled linearly when it differs); channels must be 1 or 2.
  static std::shared_ptr<AudioClip> FromPcm(std::string name, int channels, int sourceRate,
                                            std::vector<float> samples);
  // 16-bit PCM or 32-bit float WAV (other depths SDL reads are accepted too), mono or stereo.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path, std::string* error);
  static std::shared_ptr<AudioClip> FromSynth(const SynthDesc& desc);
  static std::shared_ptr<AudioClip> FromSynthJson(std::string_view jsonText, std::string* error);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int SampleRate() const { return kRate; }
  int Channels() const { return channels_; }
  int Frames() const { return frames_; }
  float Length() const { return static_cast<float>(frames_) / kRate; }  // s
  // Content may mark a clip as meant to loop (drones, beds); sources decide.
  bool LoopHint() const { return loopHint_; }
  void SetLoopHint(bool loop) { loopHint_ = loop; }

  const std::vector<float>& Samples() const { return samples_; }  // interleaved
  // Over every sample of every channel; measured on first use.
  float Rms() const;
  float Peak() const;
  float Sample(int frame, int channel) const { return samples_[static_cast<size_t>(frame) * channels_ + channel]; }

  AudioClip(std::string name, int channels, std::vector<float> samples);

 private:
  std::string name_;
  int channels_ = 1;
  int frames_ = 0;
  bool loopHint_ = false;
  std::vector<float> samples_;
  mutable float rms_ = -1, peak_ = -1;
};

}  // namespace eng
