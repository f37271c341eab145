#pragma once
// Sounds described by synthesis parameters (content: assets/sounds/*.sfx.json, see docs/audio-synth.md).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise, Pink, Brown };
enum class SynthSweep { Linear, Exponential };

struct SynthLayer {
  SynthWave wave = SynthWave::Sine;
  float freq = 440.0f;      // Hz at the layer's start
  float freqEnd = -1.0f;    // Hz at the layer's end; < 0 keeps freq
  SynthSweep sweep = SynthSweep::Exponential;
  float duty = 0.5f;        // square only, 0..1
  float vibratoRate = 0.0f;   // Hz
  float vibratoDepth = 0.0f;  // semitones
  float tremoloRate = 0.0f;   // Hz
  float tremoloDepth = 0.0f;  // 0..1 of the amplitude

  // Envelope in seconds: rise to 1, hold, fall to sustain, stay, fall to 0 over release at the end.
  float attack = 0.005f;
  float hold = 0.0f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.0f;

  float gain = 1.0f;
  float pan = 0.0f;        // -1 left .. 1 right; any non-zero pan makes the clip stereo
  float start = 0.0f;      // s from the start of the sound
  float length = -1.0f;    // s; < 0 runs to the end of the sound
  int repeat = 1;          // the layer is played this many times...
  float interval = 0.0f;   // ...this many seconds apart
  float lowpass = 0.0f;    // one-pole cutoff in Hz; 0 is off
  float highpass = 0.0f;   // one-pole cutoff in Hz; 0 is off
  int bits = 0;            // bit-crush depth (1..16); 0 is off
  float crushRate = 0.0f;  // sample-and-hold rate in Hz; 0 is off
};

struct SynthDesc {
  std::string name;
  float duration = 1.0f;  // s
  uint32_t seed = 1;      // same seed, same noise
  float gain = 1.0f;
  bool loop = false;      // a hint for sources that play it: drones and beds loop
  std::vector<SynthLayer> layers;
};

// Renders interleaved float PCM at `rate`; channels is 1, or 2 when any layer is panned.
std::vector<float> RenderSynth(const SynthDesc& desc, int rate, int* channels);

// Parses the JSON form. On failure returns nullopt and writes an error naming the field.
std::optional<SynthDesc> ParseSynthJson(std::string_view jsonText, std::string* error);

}  // namespace eng
