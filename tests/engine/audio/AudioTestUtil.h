/*
 * Measures one channel of an interleaved float buffer and generates sine tones to feed into the
 * audio code. Frame i of a channel is read at s[i * channels + channel] without a bounds check, so
 * the caller must keep end within the buffer and channel below channels.
 */
#pragma once
// Signal measurements shared by the audio tests.
#include <algorithm>
#include <cmath>
#include <vector>

namespace audiotest {

// Sign changes of one channel of interleaved samples in [begin, end) frames.
inline int ZeroCrossings(const std::vector<float>& s, int channels, int channel, int begin, int end) {
  int count = 0;
  float prev = 0.0f;
  for (int i = begin; i < end; ++i) {
    float v = s[static_cast<size_t>(i) * channels + channel];
    // Exact zeros are skipped and prev keeps the last nonzero sign, so 1, 0, -1 counts as one
    // change and 1, 0, 1 as none.
    if (v == 0.0f) continue;
    if (prev != 0.0f && (v > 0.0f) != (prev > 0.0f)) ++count;
    prev = v;
  }
  return count;
}

inline float Peak(const std::vector<float>& s, int channels, int channel, int begin, int end) {
  float p = 0.0f;
  for (int i = begin; i < end; ++i) p = std::max(p, std::fabs(s[static_cast<size_t>(i) * channels + channel]));
  return p;
}

inline float Rms(const std::vector<float>& s, int channels, int channel, int begin, int end) {
  double sum = 0.0;
  for (int i = begin; i < end; ++i) {
    double v = s[static_cast<size_t>(i) * channels + channel];
    sum += v * v;
  }
  // An empty range gives 0 instead of dividing by zero.
  return end > begin ? static_cast<float>(std::sqrt(sum / (end - begin))) : 0.0f;
}

inline std::vector<float> Sine(float hz, float seconds, float amp, int rate = 48000) {
  // A fractional frame count is cut off: 0.5 s at 22050 Hz gives 11025 samples.
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amp * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
  return s;
}

}  // namespace audiotest
