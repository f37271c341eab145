/*
 * Builds clips from three kinds of input and measures their level. WAV data is converted to float
 * by SDL and then passes through FromPcm, which validates it and resamples it to kRate. Synth
 * descriptions are rendered at kRate directly and skip that step. Samples stay unchanged after
 * construction, which lets RMS and peak be measured once and kept.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Each output frame blends the two input frames around its position. Going from 24000 to 48000, 3
// frames become 6 with a step of 0.5; output frame 5 falls at 2.5, where both indices clamp to 2,
// so the last frame is held rather than read past.
std::vector<float> ResampleLinear(const std::vector<float>& in, int channels, int from, int to) {
  const size_t inFrames = in.size() / channels;
  if (from == to || inFrames == 0) return in;
  const size_t outFrames = static_cast<size_t>(std::llround(static_cast<double>(inFrames) * to / from));
  std::vector<float> out(outFrames * channels);
  const double step = static_cast<double>(from) / to;
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = i * step;
    const size_t a = std::min(static_cast<size_t>(pos), inFrames - 1);
    const size_t b = std::min(a + 1, inFrames - 1);
    const float t = static_cast<float>(pos - static_cast<double>(a));
    for (int c = 0; c < channels; ++c)
      out[i * channels + c] = in[a * channels + c] + (in[b * channels + c] - in[a * channels + c]) * t;
  }
  return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
  frames_ = channels_ > 0 ? static_cast<int>(samples_.size() / channels_) : 0;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, int channels, int sourceRate,
                                              std::vector<float> samples) {
  if ((channels != 1 && channels != 2) || sourceRate <= 0) return nullptr;
  // Drops a trailing partial frame, so 5 stereo samples become 4 and every frame has both
  // channels.
  samples.resize(samples.size() - samples.size() % channels);
  return std::make_shared<AudioClip>(std::move(name), channels, ResampleLinear(samples, channels, sourceRate, kRate));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = path.string() + ": " + why;
    return nullptr;
  };
  SDL_AudioSpec fmt{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &fmt, &buf, &len)) return fail(SDL_GetError());
  if (fmt.channels != 1 && fmt.channels != 2) {
    SDL_FreeWAV(buf);
    return fail("only mono and stereo are supported, file has " + std::to_string(fmt.channels) + " channels");
  }

  // Convert the sample format only; the rate is resampled by us like every other clip.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, fmt.format, fmt.channels, fmt.freq, AUDIO_F32SYS, fmt.channels, fmt.freq) < 0) {
    SDL_FreeWAV(buf);
    return fail(SDL_GetError());
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000 input
  // bytes with a multiplier of 2 take 2000.
  std::vector<Uint8> work(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
  SDL_memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());
  // A conversion leaves its result length in len_cvt; without one the bytes are already floats and
  // len still holds.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;

  std::vector<float> samples(bytes / sizeof(float));
  SDL_memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return FromPcm(path.stem().string(), fmt.channels, fmt.freq, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromSynth(const SynthDesc& desc) {
  int channels = 1;
  std::vector<float> pcm = RenderSynth(desc, kRate, &channels);
  auto clip = std::make_shared<AudioClip>(desc.name, channels, std::move(pcm));
  clip->SetLoopHint(desc.loop);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSynthJson(std::string_view jsonText, std::string* error) {
  std::optional<SynthDesc> desc = ParseSynthJson(jsonText, error);
  return desc ? FromSynth(*desc) : nullptr;
}

}  // namespace eng

namespace eng {

float AudioClip::Rms() const {
  // A negative value means not measured yet, which no real RMS can be. The sum runs in double so
  // long clips don't lose small terms.
  if (rms_ < 0) {
    double sum = 0;
    for (float v : samples_) sum += static_cast<double>(v) * v;
    rms_ = samples_.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
  }
  return rms_;
}

float AudioClip::Peak() const {
  if (peak_ < 0) {
    peak_ = 0;
    for (float v : samples_) peak_ = std::max(peak_, std::fabs(v));
  }
  return peak_;
}

}  // namespace eng
