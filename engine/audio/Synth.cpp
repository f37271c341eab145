/*
 * Turns a JSON description of a sound into PCM samples in two separate steps. ParseSynthJson reads
 * the fields through Reader, which checks types and ranges and keeps the first error, and yields a
 * SynthDesc. RenderSynth takes such a description, adds every repeat of every layer into one
 * buffer through RenderLayer, folds the tail of a looping sound over its start, and applies the
 * overall gain and clamp last. The random stream belongs to a layer and runs on through its
 * repeats, while phase, filters and crush state start afresh with each play.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/data/JsonRecord.h"
#include "engine/math/Math.h"

namespace eng {
namespace {

using nlohmann::json;

// Our own generator so a seed gives the same noise on every platform and library.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
    // Xorshift maps 0 to 0, so a seed that lands there would give constant noise without this
    // replacement.
    if (state == 0) state = 0x6D2B79F5u;
  }
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // The top 24 bits convert to float exactly, so the range is -1 up to just under 1: 0 gives -1
  // and 0xFFFFFF gives about 0.9999999.
  float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
};

struct NoiseState {
  float b0 = 0, b1 = 0, b2 = 0;  // pink filter poles
  float brown = 0;
};

// Level at t seconds into a play of len seconds. With attack 0.1, hold 0, decay 0.2 and sustain
// 0.5, t = 0.2 is halfway down the decay and gives 0.75. A stage of zero length fails its own
// test, so its division by zero is not reached.
float Envelope(const SynthLayer& l, float t, float len) {
  float e;
  if (t < l.attack) {
    e = t / l.attack;
  } else if (t < l.attack + l.hold) {
    e = 1.0f;
  } else if (t < l.attack + l.hold + l.decay) {
    e = 1.0f + (l.sustain - 1.0f) * (t - l.attack - l.hold) / l.decay;
  } else {
    e = l.sustain;
  }
  // Release multiplies whatever stage is running, so a play too short to finish its decay still
  // fades out towards 0.
  if (l.release > 0.0f && t > len - l.release) e *= std::max(0.0f, (len - t) / l.release);
  return e;
}

// Takes position twice: u is the fraction of the layer done and drives the sweep, t is in seconds
// and drives the vibrato. From 400 to 100 Hz at u = 0.5 an exponential sweep gives 200 and a
// linear one 250. The exponential form needs both ends above 0, otherwise the linear one is used.
float Frequency(const SynthLayer& l, float u, float t) {
  float f0 = l.freq;
  float f1 = l.freqEnd < 0.0f ? l.freq : l.freqEnd;
  float f;
  if (f0 == f1) {
    f = f0;
  } else if (l.sweep == SynthSweep::Exponential && f0 > 0.0f && f1 > 0.0f) {
    f = f0 * std::pow(f1 / f0, u);
  } else {
    f = f0 + (f1 - f0) * u;
  }
  // Depth is in semitones, so 12 swings the frequency between half and double.
  if (l.vibratoDepth != 0.0f && l.vibratoRate > 0.0f)
    f *= std::exp2(l.vibratoDepth * std::sin(2.0f * kPi * l.vibratoRate * t) / 12.0f);
  return f;
}

// Expects phase in 0..1. The noise waves ignore it, so frequency and vibrato do not affect them;
// each call draws one random number instead.
float Oscillator(SynthWave w, float phase, float duty, Rng& rng, NoiseState& n) {
  switch (w) {
    case SynthWave::Sine: return std::sin(2.0f * kPi * phase);
    case SynthWave::Square: return phase < duty ? 1.0f : -1.0f;
    case SynthWave::Triangle: return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    case SynthWave::Saw: return 2.0f * phase - 1.0f;
    case SynthWave::Noise: return rng.Bipolar();
    // Three one-pole filters with short to long memory are summed, which approximates a spectrum
    // falling evenly with frequency.
    case SynthWave::Pink: {
      float white = rng.Bipolar();
      n.b0 = 0.99765f * n.b0 + white * 0.0990460f;
      n.b1 = 0.96300f * n.b1 + white * 0.2965164f;
      n.b2 = 0.57000f * n.b2 + white * 1.0526913f;
      return (n.b0 + n.b1 + n.b2 + white * 0.1848f) * 0.25f;
    }
    // A random walk with a leak: dividing by 1.02 pulls it back towards 0, so it stays within
    // -1..1 before the final scaling.
    case SynthWave::Brown: {
      n.brown = (n.brown + 0.02f * rng.Bipolar()) / 1.02f;
      return n.brown * 3.5f;
    }
  }
  return 0.0f;
}

// Adds one play of a layer, starting at frame `first`, into the mono or stereo buffer.
void RenderLayer(const SynthLayer& l, float startSec, int rate, int channels, std::vector<float>& out,
                 Rng& rng) {
  const int totalFrames = static_cast<int>(out.size()) / channels;
  const double firstAt = std::round(static_cast<double>(startSec) * rate);
  // Tested as a double before the cast, since converting an out-of-range value to int is
  // undefined. The negated form also turns away NaN.
  if (!(firstAt >= 0.0) || firstAt >= totalFrames) return;
  const int first = static_cast<int>(firstAt);
  // An open length runs to the end of the buffer, which for a looping sound includes the tail that
  // RenderSynth folds back.
  float len = l.length < 0.0f ? static_cast<float>(totalFrames - first) / rate : l.length;
  // Only the frame count is cut at the buffer's end. Sweep and envelope still follow the full len,
  // so a play that is cut short may lose its release.
  const int frames = std::min(totalFrames - first, static_cast<int>(std::lround(len * rate)));
  if (frames <= 0) return;

  const float dt = 1.0f / rate;
  // One-pole smoothing factor: 1000 Hz at a rate of 48000 gives about 0.123. A factor of 1 makes
  // the filter output equal its input, which is how "off" works here.
  const float lpA = l.lowpass > 0.0f ? 1.0f - std::exp(-2.0f * kPi * l.lowpass / rate) : 1.0f;
  const float hpA = l.highpass > 0.0f ? 1.0f - std::exp(-2.0f * kPi * l.highpass / rate) : 0.0f;
  // Steps per unit of amplitude: 8 bits gives 128, and 1 bit gives 1, leaving only -1, 0 and 1 for
  // input in that range.
  const float levels = l.bits > 0 ? std::exp2(static_cast<float>(l.bits - 1)) : 0.0f;
  const float holdFrames = l.crushRate > 0.0f ? rate / l.crushRate : 0.0f;
  // Pan only lowers the far side: 0.5 gives left 0.5 and right 1, and the centre leaves both at 1.
  const float gl = l.pan > 0.0f ? 1.0f - l.pan : 1.0f;
  const float gr = l.pan < 0.0f ? 1.0f + l.pan : 1.0f;

  NoiseState noise;
  float phase = 0.0f, lp = 0.0f, hpLow = 0.0f, held = 0.0f, holdCount = 0.0f;
  for (int i = 0; i < frames; ++i) {
    const float t = i * dt;
    float x = Oscillator(l.wave, phase, l.duty, rng, noise);
    // Phase is accumulated rather than computed as frequency times t, so a changing frequency
    // bends the wave without jumps.
    phase += Frequency(l, t / len, t) * dt;
    phase -= std::floor(phase);

    lp += lpA * (x - lp);
    x = lp;
    // The high-pass is the signal minus its own low-passed copy.
    if (hpA > 0.0f) {
      hpLow += hpA * (x - hpLow);
      x -= hpLow;
    }
    if (holdFrames > 0.0f) {
      // Adding to the count instead of resetting it carries the fraction over. A hold of 2.4
      // frames lasts 3, 2, 3, 2, 2 frames in turn, which averages 2.4.
      if (holdCount <= 0.0f) {
        held = x;
        holdCount += holdFrames;
      }
      holdCount -= 1.0f;
      x = held;
    }
    if (levels > 0.0f) x = std::round(x * levels) / levels;

    // Applied after the crush steps, so fades stay smooth instead of being quantised.
    float amp = l.gain * Envelope(l, t, len);
    if (l.tremoloDepth > 0.0f && l.tremoloRate > 0.0f)
      amp *= 1.0f - l.tremoloDepth * 0.5f * (1.0f - std::cos(2.0f * kPi * l.tremoloRate * t));
    x *= amp;

    const size_t f = static_cast<size_t>(first + i);
    if (channels == 1) {
      out[f] += x;
    } else {
      out[f * 2] += x * gl;
      out[f * 2 + 1] += x * gr;
    }
  }
}

// Field-by-field reader that reports the first bad field by its path.
class Reader {
 public:
  // Keeps a reference to obj, so the JSON must outlive the reader. After the first failure the
  // field reads do nothing, which lets callers read a whole record and test ok() once.
  Reader(const json& obj, std::string path, std::string* error) : obj_(obj), path_(std::move(path)), error_(error) {}

  // Returns false in every case so that callers can return its result directly.
  bool Fail(std::string_view key, std::string_view what) {
    if (ok_ && error_) *error_ = Path(key) + ": " + std::string(what);
    ok_ = false;
    return false;
  }
  std::string Path(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  bool ok() const { return ok_; }

  bool OnlyKeys(std::initializer_list<const char*> known) {
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
      bool found = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
      if (!found) return Fail(it.key(), "unknown field");
    }
    return true;
  }

  void Num(const char* key, float& out, float lo, float hi) {
    // The contains test must come first: operator[] on a const object requires the key to exist.
    // An absent field leaves the caller's default in out.
    if (!ok_ || !obj_.contains(key)) return;
    const json& v = obj_[key];
    if (!v.is_number()) {
      Fail(key, "expected a number");
      return;
    }
    double d = v.get<double>();
    if (!(d >= lo && d <= hi)) {
      Fail(key, "out of range [" + Fmt(lo) + ", " + Fmt(hi) + "]");
      return;
    }
    out = static_cast<float>(d);
  }

  void Int(const char* key, int& out, int lo, int hi) {
    if (!ok_ || !obj_.contains(key)) return;
    const json& v = obj_[key];
    // A number written as 2.0 is stored as floating point and is refused here.
    if (!v.is_number_integer()) {
      Fail(key, "expected an integer");
      return;
    }
    int64_t n = v.get<int64_t>();
    if (n < lo || n > hi) {
      Fail(key, "out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
      return;
    }
    out = static_cast<int>(n);
  }

  void Bool(const char* key, bool& out) {
    if (!ok_ || !obj_.contains(key)) return;
    if (!obj_[key].is_boolean()) {
      Fail(key, "expected true or false");
      return;
    }
    out = obj_[key].get<bool>();
  }

  // True only when out was written. A missing optional field returns false without marking an
  // error, so ok() has to tell the two apart.
  bool Str(const char* key, std::string& out, bool required) {
    if (!ok_) return false;
    if (!obj_.contains(key)) return required ? Fail(key, "missing") : false;
    if (!obj_[key].is_string()) return Fail(key, "expected a string");
    out = obj_[key].get<std::string>();
    return true;
  }

 private:
  // Trims the six decimals of to_string for messages: 0.001000 becomes 0.001, and 120.000000
  // becomes 120.
  static std::string Fmt(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const json& obj_;
  std::string path_;
  std::string* error_;
  bool ok_ = true;
};

bool ParseWave(const std::string& s, SynthWave& w) {
  static const std::pair<const char*, SynthWave> kNames[] = {
      {"sine", SynthWave::Sine},   {"square", SynthWave::Square}, {"triangle", SynthWave::Triangle},
      {"saw", SynthWave::Saw},     {"noise", SynthWave::Noise},   {"pink", SynthWave::Pink},
      {"brown", SynthWave::Brown}};
  for (auto& [name, wave] : kNames) {
    if (s == name) {
      w = wave;
      return true;
    }
  }
  return false;
}

bool ParseLayer(const json& j, const std::string& path, SynthLayer& l, std::string* error) {
  if (!j.is_object()) {
    if (error) *error = path + ": expected an object";
    return false;
  }
  Reader r(j, path, error);
  r.OnlyKeys({"wave", "freq", "freqEnd", "sweep", "duty", "vibratoRate", "vibratoDepth", "tremoloRate",
              "tremoloDepth", "attack", "hold", "decay", "sustain", "release", "gain", "pan", "start", "length",
              "repeat", "interval", "lowpass", "highpass", "bits", "crushRate"});
  std::string s;
  if (r.Str("wave", s, true) && !ParseWave(s, l.wave))
    r.Fail("wave", "unknown waveform '" + s + "' (sine, square, triangle, saw, noise, pink, brown)");
  if (r.Str("sweep", s, false)) {
    if (s == "linear") l.sweep = SynthSweep::Linear;
    else if (s == "exp") l.sweep = SynthSweep::Exponential;
    else r.Fail("sweep", "unknown sweep '" + s + "' (linear, exp)");
  }
  constexpr float kMaxHz = 24000.0f, kLong = 3600.0f;
  r.Num("freq", l.freq, 0.0f, kMaxHz);
  // The default -1 for freqEnd and length means "not given". Their ranges start at 0, so only
  // leaving the field out selects it.
  r.Num("freqEnd", l.freqEnd, 0.0f, kMaxHz);
  r.Num("duty", l.duty, 0.0f, 1.0f);
  r.Num("vibratoRate", l.vibratoRate, 0.0f, 1000.0f);
  r.Num("vibratoDepth", l.vibratoDepth, 0.0f, 24.0f);
  r.Num("tremoloRate", l.tremoloRate, 0.0f, 1000.0f);
  r.Num("tremoloDepth", l.tremoloDepth, 0.0f, 1.0f);
  r.Num("attack", l.attack, 0.0f, kLong);
  r.Num("hold", l.hold, 0.0f, kLong);
  r.Num("decay", l.decay, 0.0f, kLong);
  r.Num("sustain", l.sustain, 0.0f, 1.0f);
  r.Num("release", l.release, 0.0f, kLong);
  r.Num("gain", l.gain, 0.0f, 8.0f);
  r.Num("pan", l.pan, -1.0f, 1.0f);
  r.Num("start", l.start, 0.0f, kLong);
  r.Num("length", l.length, 0.0f, kLong);
  r.Int("repeat", l.repeat, 1, 1000);
  r.Num("interval", l.interval, 0.0f, kLong);
  r.Num("lowpass", l.lowpass, 0.0f, kMaxHz);
  r.Num("highpass", l.highpass, 0.0f, kMaxHz);
  r.Int("bits", l.bits, 0, 16);
  r.Num("crushRate", l.crushRate, 0.0f, kMaxHz * 2);
  // The last repeat must start within the same bound as "start": further out, the frame index of a
  // repeat no longer fits and wraps into the buffer from the wrong side.
  if (r.ok() && l.repeat > 1 && static_cast<double>(l.start) + (l.repeat - 1) * static_cast<double>(l.interval) > kLong)
    r.Fail("interval", "the last repeat starts after " + std::to_string(static_cast<int>(kLong)) + " s");
  return r.ok();
}

}  // namespace

std::vector<float> RenderSynth(const SynthDesc& desc, int rate, int* channels) {
  const bool stereo = std::any_of(desc.layers.begin(), desc.layers.end(), [](const SynthLayer& l) { return l.pan != 0.0f; });
  const int ch = stereo ? 2 : 1;
  if (channels) *channels = ch;
  const int frames = std::max(0, static_cast<int>(std::lround(desc.duration * rate)));
  // A looping sound renders a little past its end and folds that tail over its start, so noise
  // and unfinished cycles join without a click.
  const int fold = desc.loop ? std::min(frames / 4, rate / 20) : 0;
  std::vector<float> out(static_cast<size_t>(frames + fold) * ch, 0.0f);
  for (size_t i = 0; i < desc.layers.size(); ++i) {
    const SynthLayer& l = desc.layers[i];
    // Mixing in the index gives each layer its own noise, so reordering layers changes how they
    // sound. Created outside the repeat loop, so repeats get fresh noise.
    Rng rng(desc.seed ^ static_cast<uint32_t>((i + 1) * 0x85EBCA6Bu));
    for (int rep = 0; rep < l.repeat; ++rep) RenderLayer(l, l.start + rep * l.interval, rate, ch, out, rng);
  }
  // At i = 0 the head becomes the tail's first frame, the one that naturally follows the loop's
  // last frame. With a fold of 2400, i = 600 mixes a quarter head with three quarters tail.
  for (int i = 0; i < fold; ++i) {
    const float w = static_cast<float>(i) / fold;
    for (int c = 0; c < ch; ++c) {
      float& head = out[static_cast<size_t>(i) * ch + c];
      head = head * w + out[static_cast<size_t>(frames + i) * ch + c] * (1.0f - w);
    }
  }
  out.resize(static_cast<size_t>(frames) * ch);
  // Layers may add up beyond 1 until here; clamping earlier would distort sums that a low gain
  // brings back into range.
  for (float& s : out) s = Clamp(s * desc.gain, -1.0f, 1.0f);
  return out;
}

std::optional<SynthDesc> ParseSynthJson(std::string_view jsonText, std::string* error) {
  json j;
  {
    std::string why;
    auto parsed = ParseUntrustedJson(jsonText, &why);
    if (!parsed) {
      if (error) *error = "invalid JSON: " + why;
      return std::nullopt;
    }
    j = std::move(*parsed);
  }
  if (!j.is_object()) {
    if (error) *error = "expected a JSON object at the top";
    return std::nullopt;
  }
  SynthDesc d;
  Reader r(j, "", error);
  r.OnlyKeys({"name", "duration", "seed", "gain", "loop", "layers"});
  r.Str("name", d.name, false);
  if (r.ok() && !j.contains("duration")) r.Fail("duration", "missing");
  r.Num("duration", d.duration, 0.001f, 120.0f);
  if (r.ok() && j.contains("seed")) {
    const json& s = j["seed"];
    if (!s.is_number_unsigned() || s.get<uint64_t>() > 0xFFFFFFFFu) r.Fail("seed", "expected an integer 0..4294967295");
    else d.seed = static_cast<uint32_t>(s.get<uint64_t>());
  }
  r.Num("gain", d.gain, 0.0f, 8.0f);
  r.Bool("loop", d.loop);
  // Each layer gets its own Reader, so going on after a failure could overwrite the first error.
  if (!r.ok()) return std::nullopt;
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
    r.Fail("layers", "expected a non-empty array of layers");
    return std::nullopt;
  }
  const json& layers = j["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    SynthLayer l;
    if (!ParseLayer(layers[i], "layers[" + std::to_string(i) + "]", l, error)) return std::nullopt;
    d.layers.push_back(l);
  }
  return d;
}

}  // namespace eng
