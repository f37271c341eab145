/*
 * Times how long the mixer needs for one second of sound from 32 looping sources, all set up
 * before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

// One second of output from 32 sources at mixed pitches, in device-sized blocks.
void BM_Mix32SourcesOneSecond(benchmark::State& state) {
  eng::Mixer mixer;
  std::vector<float> tone(eng::Mixer::kRate);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(2.0f * 3.14159265f * 220.0f * static_cast<float>(i) / 48000.0f);
  auto mono = eng::AudioClip::FromPcm("Tone", 1, eng::Mixer::kRate, tone);
  std::vector<float> st(tone.size() * 2);
  // Stereo samples are interleaved, so mono sample i fills both 2i and 2i + 1.
  for (size_t i = 0; i < tone.size(); ++i) st[2 * i] = st[2 * i + 1] = tone[i];
  auto stereo = eng::AudioClip::FromPcm("ToneStereo", 2, eng::Mixer::kRate, st);
  for (int i = 0; i < 32; ++i) {
    eng::SourceId id = mixer.CreateSource();
    mixer.SetClip(id, i % 4 == 0 ? stereo : mono);
    // Pitches run from 0.5 to 2.05, so the sources read their clips at different speeds.
    mixer.SetPitch(id, 0.5f + 0.05f * i);
    mixer.SetPan(id, (i % 5 - 2) * 0.4f);
    mixer.SetVolume(id, 0.5f);
    // The clips last one second, so without looping the sources would run out as the iterations go
    // on.
    mixer.SetLoop(id, true);
    mixer.Play(id);
  }
  constexpr int kBlock = 1024;
  std::vector<float> out(kBlock * 2);
  for (auto _ : state) {
    // The last block is cut to what remains: at a rate of 48000, 46 full blocks leave 896 frames.
    for (int done = 0; done < eng::Mixer::kRate; done += kBlock) mixer.Mix(out.data(), std::min(kBlock, eng::Mixer::kRate - done));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Mix32SourcesOneSecond)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
