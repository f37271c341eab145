/*
 * Renders small sound descriptions to float samples and judges them by measurement (peak, RMS,
 * zero crossings, first against last sample) instead of by stored waveforms. The rendering tests
 * mostly build a one-layer SynthDesc, change the layer fields under test and hand it to
 * RenderSynth, which returns the samples and reports the channel count through a pointer. The
 * parsing tests give JSON text to ParseSynthJson and look at the resulting fields or at the error
 * text. The last test runs real sound files through LoadClipFile and applies the same measurements
 * to the clips.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <filesystem>
#include <set>

#include "engine/audio/AudioAssets.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace eng {
namespace {

using audiotest::Peak;
using audiotest::Rms;
using audiotest::ZeroCrossings;

// Chosen lengths come out as whole frame counts at this rate: 0.25 s is 12000 frames and 50 ms is
// 2400.
constexpr int kRate = 48000;

// Takes the layer by value, so a test can go on changing its own layer and render again without
// touching a description built earlier.
SynthDesc OneLayer(SynthLayer l, float duration = 1.0f, uint32_t seed = 1) {
  SynthDesc d;
  d.duration = duration;
  d.seed = seed;
  d.layers.push_back(l);
  return d;
}

TEST(Synth, NoiseIsDeterministicForASeed) {
  for (SynthWave w : {SynthWave::Noise, SynthWave::Pink, SynthWave::Brown}) {
    SynthLayer l;
    l.wave = w;
    int ch = 0;
    auto a = RenderSynth(OneLayer(l, 0.2f, 7), kRate, &ch);
    auto b = RenderSynth(OneLayer(l, 0.2f, 7), kRate, &ch);
    auto c = RenderSynth(OneLayer(l, 0.2f, 8), kRate, &ch);
    // Compares the two buffers sample for sample, with no tolerance. The cast is there because a
    // scoped enum does not convert to a number by itself when streamed.
    EXPECT_EQ(a, b) << static_cast<int>(w);
    EXPECT_NE(a, c) << static_cast<int>(w);
    EXPECT_GT(Rms(a, 1, 0, 0, static_cast<int>(a.size())), 0.05f) << static_cast<int>(w);
  }
}

TEST(Synth, LengthAndChannels) {
  SynthLayer l;
  int ch = 0;
  auto mono = RenderSynth(OneLayer(l, 0.25f), kRate, &ch);
  EXPECT_EQ(ch, 1);
  EXPECT_EQ(mono.size(), 12000u);

  // A centred layer rendered to one channel above; a pan away from the centre is what makes the
  // result stereo.
  l.pan = -1.0f;  // hard left
  auto stereo = RenderSynth(OneLayer(l, 0.25f), kRate, &ch);
  ASSERT_EQ(ch, 2);
  // 0.25 s is still 12000 frames, now with two samples each. This is an ASSERT because the Peak
  // calls below read all 12000 frames of both channels.
  ASSERT_EQ(stereo.size(), 24000u);
  EXPECT_GT(Peak(stereo, 2, 0, 0, 12000), 0.9f);
  EXPECT_EQ(Peak(stereo, 2, 1, 0, 12000), 0.0f);
}

TEST(Synth, OscillatorFrequencyAndSweep) {
  SynthLayer l;
  l.freq = 440.0f;
  int ch = 0;
  auto s = RenderSynth(OneLayer(l, 1.0f), kRate, &ch);
  // A sine crosses zero twice per cycle, so 440 Hz over one second gives 880; the tolerance covers
  // crossings at the two ends.
  EXPECT_NEAR(ZeroCrossings(s, 1, 0, 0, kRate), 880, 3);

  // An exponential sweep 200 -> 800 Hz is near 400 Hz at its midpoint and near 800 at its end.
  l.freq = 200.0f;
  l.freqEnd = 800.0f;
  s = RenderSynth(OneLayer(l, 1.0f), kRate, &ch);
  // Twenty windows fit in a second and each cycle has two crossings, so crossings times 20 / 2 =
  // 10 gives Hz. A 400 Hz tone gives 40 crossings, and one crossing more or less shifts the result
  // by 10 Hz.
  const int w = kRate / 20;  // 50 ms windows
  EXPECT_NEAR(ZeroCrossings(s, 1, 0, kRate / 2 - w / 2, kRate / 2 + w / 2) * 10.0f, 400.0f, 15.0f);
  // The window averages the last 50 ms, whose centre is at 0.975 s: 200 * 4^0.975 is about 773 Hz,
  // hence 775 and not 800.
  EXPECT_NEAR(ZeroCrossings(s, 1, 0, kRate - w, kRate) * 10.0f, 775.0f, 25.0f);

  l.sweep = SynthSweep::Linear;  // linear midpoint is 500 Hz
  s = RenderSynth(OneLayer(l, 1.0f), kRate, &ch);
  EXPECT_NEAR(ZeroCrossings(s, 1, 0, kRate / 2 - w / 2, kRate / 2 + w / 2) * 10.0f, 500.0f, 15.0f);
}

TEST(Synth, EnvelopeShape) {
  SynthLayer l;
  // One cycle is 48 frames, so the 96-frame window used below spans two cycles and its peak
  // reaches the envelope's height wherever the window sits.
  l.freq = 1000.0f;
  l.attack = 0.1f;
  l.hold = 0.1f;
  l.decay = 0.1f;
  l.sustain = 0.5f;
  // The release is counted back from the end of the sound: attack to 0.1 s, hold to 0.2, decay to
  // 0.3, sustain at 0.5 until 0.8, then release to 1.0.
  l.release = 0.2f;
  int ch = 0;
  auto s = RenderSynth(OneLayer(l, 1.0f), kRate, &ch);
  auto at = [&](float t) {  // peak over 2 ms around t
    int c = static_cast<int>(t * kRate);
    return Peak(s, 1, 0, c - 48, c + 48);
  };
  EXPECT_NEAR(at(0.05f), 0.5f, 0.03f);   // halfway up the attack
  EXPECT_NEAR(at(0.15f), 1.0f, 0.02f);   // hold
  EXPECT_NEAR(at(0.25f), 0.75f, 0.03f);  // halfway down the decay
  EXPECT_NEAR(at(0.5f), 0.5f, 0.02f);    // sustain
  EXPECT_NEAR(at(0.9f), 0.25f, 0.03f);   // halfway through the release
  // In the last millisecond the release has at most 0.5 * 0.001 / 0.2 = 0.0025 left, so the sound
  // ends without a click.
  EXPECT_LT(Peak(s, 1, 0, kRate - 48, kRate), 0.01f);
}

TEST(Synth, FiltersShapeTheSpectrum) {
  struct Case {
    // A cutoff of 0 leaves that filter out. The gains are ratios to an unfiltered full-scale sine,
    // where 1 means unchanged; a tone at ten times the low-pass cutoff should keep roughly a
    // tenth.
    float freq, lowpass, highpass, minGain, maxGain;
  } cases[] = {
      {100, 500, 0, 0.95f, 1.01f},   // low-pass passes the lows
      {5000, 500, 0, 0.05f, 0.2f},   // ...and cuts the highs
      {50, 0, 2000, 0.0f, 0.05f},    // high-pass cuts the lows
      {8000, 0, 500, 0.9f, 1.01f},   // ...and passes the highs
  };
  for (const Case& c : cases) {
    SynthLayer l;
    l.freq = c.freq;
    l.attack = 0.0f;
    l.lowpass = c.lowpass;
    l.highpass = c.highpass;
    int ch = 0;
    auto s = RenderSynth(OneLayer(l, 0.5f), kRate, &ch);
    // Skips the first 100 ms so that the filter has settled, and divides by the RMS of a
    // full-scale sine, the square root of 0.5.
    float gain = Rms(s, 1, 0, kRate / 10, kRate / 2) / std::sqrt(0.5f);
    EXPECT_GE(gain, c.minGain) << c.freq << " Hz lp " << c.lowpass << " hp " << c.highpass;
    EXPECT_LE(gain, c.maxGain) << c.freq << " Hz lp " << c.lowpass << " hp " << c.highpass;
  }
}

TEST(Synth, BitCrushQuantises) {
  SynthLayer l;
  l.wave = SynthWave::Sine;
  l.attack = 0.0f;
  l.bits = 2;
  int ch = 0;
  auto s = RenderSynth(OneLayer(l, 0.1f), kRate, &ch);
  std::set<float> values(s.begin(), s.end());
  // Two bits give steps of 0.5, so the possible values are -1, -0.5, 0, 0.5 and 1. The set counts
  // 0 and -0 as one value.
  EXPECT_LE(values.size(), 5u);
  for (float v : values) EXPECT_FLOAT_EQ(v * 2.0f, std::round(v * 2.0f));
}

TEST(Synth, StartOffsetAndRepeatsPlaceTheHits) {
  SynthLayer l;
  l.wave = SynthWave::Noise;
  l.attack = 0.0f;
  // Hits begin at start + n * interval, and repeat counts the first one: 0.05, 0.15 and 0.25 s,
  // each 0.02 s long.
  l.start = 0.05f;
  l.length = 0.02f;
  l.repeat = 3;
  l.interval = 0.1f;
  int ch = 0;
  auto s = RenderSynth(OneLayer(l, 0.4f), kRate, &ch);
  // The cast truncates, so a time can land a frame early; the silence checks keep 1 ms (48 frames)
  // away from each hit for that reason.
  auto frame = [](float t) { return static_cast<int>(t * kRate); };
  EXPECT_EQ(Peak(s, 1, 0, 0, frame(0.049f)), 0.0f);
  for (float hit : {0.05f, 0.15f, 0.25f}) {
    EXPECT_GT(Rms(s, 1, 0, frame(hit), frame(hit + 0.02f)), 0.3f) << hit;
    // Exact silence is required between hits. The last gap ends at 0.349 s, still inside the 0.4 s
    // sound.
    EXPECT_EQ(Peak(s, 1, 0, frame(hit + 0.021f), frame(hit + 0.099f)), 0.0f) << hit;
  }
}

TEST(Synth, LoopingSoundJoinsWithoutAJump) {
  SynthLayer l;
  l.freq = 100.0f;
  l.attack = 0.0f;
  SynthDesc d = OneLayer(l, 0.1025f);  // 10.25 cycles: a plain render ends at the sine's peak
  int ch = 0;
  auto plain = RenderSynth(d, kRate, &ch);
  EXPECT_GT(std::fabs(plain.back() - plain.front()), 0.9f);
  d.loop = true;
  auto looped = RenderSynth(d, kRate, &ch);
  // Looping must not change the length; the comparison of the two middles below relies on equal
  // sizes.
  ASSERT_EQ(looped.size(), plain.size());
  // That step is at most 2 * pi * 100 / 48000, about 0.013.
  EXPECT_LT(std::fabs(looped.back() - looped.front()), 0.02f);  // about one sample's step of a 100 Hz sine
  EXPECT_EQ(looped[looped.size() / 2], plain[plain.size() / 2]);  // the middle is untouched
}

TEST(Synth, ParsesEveryField) {
  std::string err;
  // Unknown names are refused by the parser, so a successful result also shows that each name in
  // this text is recognised.
  auto d = ParseSynthJson(R"({"name":"X","duration":0.5,"seed":9,"gain":0.5,"loop":true,"layers":[
      {"wave":"square","freq":100,"freqEnd":50,"sweep":"linear","duty":0.25,"vibratoRate":5,"vibratoDepth":1,
       "tremoloRate":2,"tremoloDepth":0.5,"attack":0.01,"hold":0.02,"decay":0.03,"sustain":0.4,"release":0.05,
       "gain":0.7,"pan":-0.5,"start":0.1,"length":0.2,"repeat":2,"interval":0.15,"lowpass":3000,"highpass":40,
       "bits":8,"crushRate":11025}]})",
                          &err);
  ASSERT_TRUE(d) << err;
  EXPECT_EQ(d->name, "X");
  EXPECT_EQ(d->seed, 9u);
  EXPECT_TRUE(d->loop);
  ASSERT_EQ(d->layers.size(), 1u);
  const SynthLayer& l = d->layers[0];
  EXPECT_EQ(l.wave, SynthWave::Square);
  EXPECT_EQ(l.sweep, SynthSweep::Linear);
  EXPECT_FLOAT_EQ(l.freqEnd, 50.0f);
  EXPECT_FLOAT_EQ(l.sustain, 0.4f);
  EXPECT_FLOAT_EQ(l.pan, -0.5f);
  EXPECT_EQ(l.repeat, 2);
  EXPECT_EQ(l.bits, 8);
  EXPECT_FLOAT_EQ(l.crushRate, 11025.0f);
}

TEST(Synth, ParseErrorsNameTheField) {
  struct Case {
    const char* json;
    // Text that must occur somewhere in the error. Fields inside a layer are named by path with a
    // zero-based index, so layers[1] is the second layer.
    const char* expect;
  } cases[] = {
      {R"({"duration": 1, "layers": [)", "invalid JSON"},
      {R"([1, 2])", "top"},
      {R"({"layers": [{"wave": "sine"}]})", "duration: missing"},
      {R"({"duration": -1, "layers": [{"wave": "sine"}]})", "duration: out of range"},
      {R"({"duration": 1})", "layers: expected a non-empty array"},
      {R"({"duration": 1, "layers": []})", "layers: expected a non-empty array"},
      {R"({"duration": 1, "seed": -3, "layers": [{"wave": "sine"}]})", "seed"},
      {R"({"duration": 1, "lopo": true, "layers": [{"wave": "sine"}]})", "lopo: unknown field"},
      {R"({"duration": 1, "layers": [{"freq": 3}]})", "layers[0].wave: missing"},
      {R"({"duration": 1, "layers": [{"wave": "sine"}, {"wave": "sinus"}]})", "layers[1].wave: unknown waveform 'sinus'"},
      {R"({"duration": 1, "layers": [{"wave": "sine", "atack": 0.1}]})", "layers[0].atack: unknown field"},
      {R"({"duration": 1, "layers": [{"wave": "sine", "gain": "loud"}]})", "layers[0].gain: expected a number"},
      {R"({"duration": 1, "layers": [{"wave": "square", "duty": 2}]})", "layers[0].duty: out of range"},
      {R"({"duration": 1, "layers": [{"wave": "sine", "bits": 1.5}]})", "layers[0].bits: expected an integer"},
      {R"({"duration": 1, "layers": [{"wave": "sine", "sweep": "log"}]})", "layers[0].sweep: unknown sweep"},
      {R"({"duration": 1, "layers": [3]})", "layers[0]: expected an object"},
      // Repeats whose frame index would no longer fit wrapped round and wrote before the buffer.
      {R"({"duration": 1, "layers": [{"wave": "sine", "start": 3000, "repeat": 3, "interval": 400}]})",
       "layers[0].interval: the last repeat starts after 3600 s"},
      {R"({"duration": 1, "layers": [{"wave": "sine", "gain": 1e400}]})", "invalid JSON"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(ParseSynthJson(c.json, &err)) << c.json;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.json << " gave: " << err;
  }
}

TEST(Synth, TheWrappingIntervalRegressionIsRefused) {
  std::ifstream in(std::string(TAPES_TEST_DIR) + "/../../fuzz/regressions/synth/interval-wraps.json");
  std::stringstream ss;
  ss << in.rdbuf();
  // A file that could not be opened also reads as empty, and the parser would then refuse it for a
  // different reason than the one tested here.
  ASSERT_FALSE(ss.str().empty());
  std::string err;
  EXPECT_FALSE(ParseSynthJson(ss.str(), &err));
  EXPECT_NE(err.find("layers[0].interval"), std::string::npos) << err;
  // Far repeats that still pass the parser render nothing outside the sound, and nothing before it.
  SynthDesc d;
  d.duration = 0.1f;
  SynthLayer l;
  l.wave = SynthWave::Noise;
  l.start = 3000;
  l.repeat = 2;
  // The second and last hit starts at 3000 + 600 = 3600 s, exactly on the limit, while the sound
  // itself is 0.1 s long.
  l.interval = 600;
  d.layers.push_back(l);
  // The channel count is optional: null is passed when the caller does not need it.
  auto pcm = RenderSynth(d, 48000, nullptr);
  for (float x : pcm) ASSERT_EQ(x, 0.0f);
}

// Content check: every shipped sound loads, is audible, does not clip, and loops cleanly when meant to.
TEST(Synth, ShippedSoundsLoad) {
  const std::filesystem::path dir = std::filesystem::path(TAPES_SOURCE_ASSETS) / "sounds";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string file = entry.path().filename().string();
    // The whole suffix is compared because the path's own extension would be just ".json".
    if (!file.ends_with(".sfx.json")) continue;
    ++count;
    std::string err;
    auto clip = LoadClipFile(entry.path(), &err);
    ASSERT_TRUE(clip) << err;
    // A clip's name has to equal its file name without the suffix.
    EXPECT_EQ(clip->Name() + ".sfx.json", file);
    const auto& s = clip->Samples();
    const int frames = clip->Frames();
    EXPECT_GT(frames, 0) << file;
    EXPECT_GT(Peak(s, clip->Channels(), 0, 0, frames), 0.05f) << file;
    // The bound lies just under full scale, so samples that were clamped to 1.0 are reported.
    for (int c = 0; c < clip->Channels(); ++c) EXPECT_LT(Peak(s, clip->Channels(), c, 0, frames), 0.999f) << file << " clips";
    if (clip->LoopHint()) {
      for (int c = 0; c < clip->Channels(); ++c)
        EXPECT_LT(std::fabs(clip->Sample(frames - 1, c) - clip->Sample(0, c)), 0.05f) << file << " clicks at the loop";
    }
  }
  // Without this, a folder with no matching files would pass with nothing checked.
  EXPECT_GT(count, 0) << "no sounds in " << dir;
}

}  // namespace
}  // namespace eng
