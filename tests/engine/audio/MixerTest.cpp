/*
 * Checks the audio mixer by pulling its output into buffers and comparing single samples, peaks
 * and playback times with values worked out by hand. Most tests create a source, give it a clip,
 * set its controls, play it, then advance it with Mix, which yields sound, or with Update, which
 * only moves time. Constant clips make a sample equal to the gain applied, while sines serve
 * pitch, peak and loudness checks. Output is interleaved stereo, so frame i has its left sample at
 * 2 * i and its right one after it. The last tests cover device-less opening, editing during
 * mixing, and groups of clips.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/engine/audio/AudioTestUtil.h"

namespace eng {
namespace {

using audiotest::Peak;
using audiotest::ZeroCrossings;

constexpr int kRate = Mixer::kRate;

std::shared_ptr<AudioClip> ToneClip(float hz, float seconds, float amp = 0.8f) {
  return AudioClip::FromPcm("Tone", 1, kRate, audiotest::Sine(hz, seconds, amp));
}

// A flat level makes each output sample readable as value times gain, whatever the position in the
// clip.
std::shared_ptr<AudioClip> ConstClip(float value, float seconds) {
  return AudioClip::FromPcm("Const", 1, kRate, std::vector<float>(static_cast<size_t>(seconds * kRate), value));
}

// Pulls `seconds` of output, block by block, the way the device callback does.
std::vector<float> Pull(Mixer& m, float seconds, int block = 512) {
  // The last block is cut to what remains: 1200 frames are mixed as 512, 512 and 176.
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int done = 0; done < frames; done += block) m.Mix(out.data() + static_cast<size_t>(done) * 2, std::min(block, frames - done));
  return out;
}

// Frames mixed until the source stops.
int FramesUntilStopped(Mixer& m, SourceId id, int block = 256) {
  std::vector<float> buf(static_cast<size_t>(block) * 2);
  int frames = 0;
  // The cap of ten seconds of output ends the loop if a source never stops. The result counts
  // whole blocks, so it can overshoot the true end by almost one block.
  while (m.IsPlaying(id) && frames < kRate * 10) {
    m.Mix(buf.data(), block);
    frames += block;
  }
  return frames;
}

class MixerTest : public ::testing::Test {
 protected:
  Mixer mixer;
};

TEST_F(MixerTest, PitchResamplesDurationAndFrequency) {
  struct Case {
    float pitch;
  } cases[] = {{1.0f}, {2.0f}, {0.5f}, {1.5f}};
  for (const Case& c : cases) {
    SourceId id = mixer.CreateSource();
    mixer.SetClip(id, ToneClip(1000.0f, 0.5f));
    mixer.SetPitch(id, c.pitch);
    mixer.Play(id);
    auto out = Pull(mixer, 0.1f);
    // 1000 Hz played at pitch p has 2000 * p sign changes per second, on both channels.
    EXPECT_NEAR(ZeroCrossings(out, 2, 0, 0, kRate / 10), 200.0f * c.pitch, 2.0f) << c.pitch;
    EXPECT_NEAR(ZeroCrossings(out, 2, 1, 0, kRate / 10), 200.0f * c.pitch, 2.0f) << c.pitch;
    // Time is measured in the clip, not in output: 0.1 s heard at pitch 2 is 0.2 s of clip.
    EXPECT_NEAR(mixer.Time(id), 0.1f * c.pitch, 1e-3f) << c.pitch;

    int rest = FramesUntilStopped(mixer, id);
    const float played = 0.1f + static_cast<float>(rest) / kRate;
    // The 0.5 s clip lasts 1 s at pitch 0.5 and 0.25 s at pitch 2. The tolerance is one block,
    // since the end is only noticed between blocks, plus a millisecond.
    EXPECT_NEAR(played, 0.5f / c.pitch, 256.0f / kRate + 1e-3f) << c.pitch;
    mixer.DestroySource(id);
  }
}

TEST_F(MixerTest, PitchInterpolatesBetweenSamples) {
  SourceId id = mixer.CreateSource();
  mixer.SetClip(id, AudioClip::FromPcm("Steps", 1, kRate, {0.2f, 0.4f, 0.8f, 0.4f}));
  mixer.SetPitch(id, 0.5f);
  mixer.Play(id);
  std::vector<float> out(8 * 2);
  mixer.Mix(out.data(), 8);
  // Pitch 0.5 reads positions 0, 0.5, 1 and so on, so the second value is midway between 0.2 and
  // 0.4. The eighth, at 3.5, lies between 0.4 and nothing. The position then reaches 4, the clip's
  // end, and the source stops.
  const float expected[] = {0.2f, 0.3f, 0.4f, 0.6f, 0.8f, 0.6f, 0.4f, 0.2f};  // the last fades to silence
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i * 2], expected[i], 1e-6f) << i;
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, VolumePanAndMasterScaleTheOutput) {
  struct Case {
    // Pan only lowers the opposite side: at 0.5 the left is 0.8 * (1 - 0.5) = 0.4 and the right
    // stays 0.8. Volume and master multiply, so 0.5 and 0.5 give 0.2.
    float volume, pan, master, left, right;
  } cases[] = {
      {1.0f, 0.0f, 1.0f, 0.8f, 0.8f},   {0.5f, 0.0f, 1.0f, 0.4f, 0.4f},  {0.25f, 0.0f, 1.0f, 0.2f, 0.2f},
      {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},   {1.0f, -1.0f, 1.0f, 0.8f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f, 0.8f},
      {1.0f, 0.5f, 1.0f, 0.4f, 0.8f},   {0.5f, 0.0f, 0.5f, 0.2f, 0.2f},  {2.0f, 0.0f, 1.0f, 0.8f, 0.8f},  // clamped to 1
  };
  for (const Case& c : cases) {
    SourceId id = mixer.CreateSource();
    mixer.SetClip(id, ToneClip(440.0f, 0.2f));
    mixer.SetVolume(id, c.volume);
    mixer.SetPan(id, c.pan);
    mixer.SetMasterVolume(c.master);
    mixer.Play(id);
    auto out = Pull(mixer, 0.1f);
    // The peak is taken from the very first frame, so levels set before Play must hold at once. A
    // glide down from the previous case's master would show as too high a peak.
    EXPECT_NEAR(Peak(out, 2, 0, 0, kRate / 10), c.left, 0.005f) << c.volume << " " << c.pan << " " << c.master;
    EXPECT_NEAR(Peak(out, 2, 1, 0, kRate / 10), c.right, 0.005f) << c.volume << " " << c.pan << " " << c.master;
    mixer.DestroySource(id);
  }
}

TEST_F(MixerTest, VolumeChangesGlideAcrossABlock) {
  SourceId id = mixer.CreateSource();
  mixer.SetClip(id, ConstClip(0.5f, 1.0f));
  mixer.Play(id);
  auto out = Pull(mixer, 0.01f);
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);  // no ramp in from silence on Play

  mixer.SetVolume(id, 0.0f);
  std::vector<float> block(100 * 2);
  // The change spreads evenly over this 100-frame block, 0.005 a frame with the first step already
  // applied at frame 0: 0.495 there, 0.5 * (1 - 51/100) = 0.245 at frame 50, and 0 at frame 99.
  mixer.Mix(block.data(), 100);
  EXPECT_NEAR(block[0], 0.495f, 1e-4f);
  EXPECT_NEAR(block[2 * 50], 0.245f, 1e-4f);
  EXPECT_NEAR(block[2 * 99], 0.0f, 1e-6f);
  // The glide is over after one block, so the next one is wholly silent.
  mixer.Mix(block.data(), 100);
  EXPECT_EQ(Peak(block, 2, 0, 0, 100), 0.0f);
}

TEST_F(MixerTest, LoopKeepsPlayingAndOneShotEnds) {
  SourceId loop = mixer.CreateSource();
  SourceId once = mixer.CreateSource();
  mixer.SetClip(loop, ConstClip(0.1f, 0.1f));
  mixer.SetClip(once, ConstClip(0.2f, 0.1f));
  mixer.SetLoop(loop, true);
  mixer.Play(loop);
  mixer.Play(once);

  auto out = Pull(mixer, 0.5f);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_NEAR(out[2 * 100], 0.3f, 1e-6f);                 // both while the one-shot lasts
  EXPECT_NEAR(out[2 * (kRate / 2 - 1)], 0.1f, 1e-6f);     // the loop alone at the end
  EXPECT_NEAR(mixer.Time(loop), 0.0f, 1e-3f);              // 0.5 s is five whole loops
  // A one-shot that has run out reports time 0, not its length.
  EXPECT_EQ(mixer.Time(once), 0.0f);

  // A one-shot ends exactly after its last frame, with nothing after it in the same block.
  mixer.Stop(loop);
  // Playing a source that ended starts it again from the beginning, with its clip still set.
  mixer.Play(once);
  // The buffer is 100 frames longer than the clip, so the end falls inside a single block.
  std::vector<float> buf(static_cast<size_t>(kRate / 10 + 100) * 2);
  mixer.Mix(buf.data(), kRate / 10 + 100);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_NEAR(buf[2 * (kRate / 10 - 2)], 0.2f, 1e-6f);
  EXPECT_EQ(Peak(buf, 2, 0, kRate / 10, kRate / 10 + 100), 0.0f);
}

TEST_F(MixerTest, HeadlessUpdateAdvancesPlayback) {
  SourceId id = mixer.CreateSource();
  mixer.SetClip(id, ToneClip(440.0f, 1.0f));
  mixer.SetPitch(id, 2.0f);
  mixer.Play(id);
  mixer.Update(0.4f);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_NEAR(mixer.Time(id), 0.8f, 1e-4f);
  // 0.4 s and 0.11 s at pitch 2 make 1.02 s, just past the one-second clip.
  mixer.Update(0.11f);
  EXPECT_FALSE(mixer.IsPlaying(id));

  mixer.SetLoop(id, true);
  mixer.Play(id);
  mixer.Update(2.6f);  // 5.2 s of clip at pitch 2
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_NEAR(mixer.Time(id), 0.2f, 1e-3f);
}

TEST_F(MixerTest, ZeroOrNegativePitchHoldsInPlace) {
  SourceId id = mixer.CreateSource();
  mixer.SetClip(id, ConstClip(0.5f, 1.0f));
  mixer.Play(id);
  Pull(mixer, 0.25f);
  // At these pitches the source is silent and stands still under both Mix and Update, but still
  // counts as playing, unlike a paused one.
  for (float pitch : {0.0f, -1.0f}) {
    mixer.SetPitch(id, pitch);
    auto out = Pull(mixer, 0.1f);
    mixer.Update(1.0f);
    EXPECT_EQ(Peak(out, 2, 0, 0, kRate / 10), 0.0f) << pitch;
    EXPECT_TRUE(mixer.IsPlaying(id)) << pitch;
    EXPECT_NEAR(mixer.Time(id), 0.25f, 1e-3f) << pitch;
  }
  mixer.SetPitch(id, 1.0f);
  auto out = Pull(mixer, 0.1f);
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
  // Playback resumes from the held 0.25 s, so 0.1 s more gives 0.35.
  EXPECT_NEAR(mixer.Time(id), 0.35f, 1e-3f);
}

TEST_F(MixerTest, PlayRestartsStopRewindsPauseKeepsPosition) {
  SourceId id = mixer.CreateSource();
  mixer.SetClip(id, ToneClip(440.0f, 1.0f));
  mixer.Play(id);
  mixer.Update(0.3f);
  mixer.Pause(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_TRUE(mixer.IsPaused(id));
  // While paused, neither Mix nor Update may move the position.
  auto out = Pull(mixer, 0.1f);
  mixer.Update(0.5f);
  EXPECT_EQ(Peak(out, 2, 0, 0, kRate / 10), 0.0f);
  EXPECT_NEAR(mixer.Time(id), 0.3f, 1e-4f);
  mixer.UnPause(id);
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.Update(0.2f);
  EXPECT_NEAR(mixer.Time(id), 0.5f, 1e-4f);

  // Play on a source that is already playing starts it over, whereas UnPause above continued from
  // 0.3 s.
  mixer.Play(id);
  EXPECT_EQ(mixer.Time(id), 0.0f);
  mixer.Update(0.4f);
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(mixer.Time(id), 0.0f);

  // Without a clip there is nothing to play.
  SourceId empty = mixer.CreateSource();
  mixer.Play(empty);
  EXPECT_FALSE(mixer.IsPlaying(empty));
  EXPECT_EQ(mixer.ClipName(empty), "");
  // Stop rewinds the source but leaves its clip attached.
  EXPECT_EQ(mixer.ClipName(id), "Tone");
}

TEST_F(MixerTest, DestroyedIdsAreIgnored) {
  SourceId old = mixer.CreateSource();
  mixer.SetClip(old, ConstClip(0.5f, 1.0f));
  mixer.Play(old);
  mixer.DestroySource(old);
  EXPECT_FALSE(mixer.IsValid(old));
  EXPECT_FALSE(mixer.IsPlaying(old));

  SourceId fresh = mixer.CreateSource();  // reuses the slot with a new generation
  EXPECT_EQ(fresh.index, old.index);
  EXPECT_NE(fresh, old);
  mixer.SetClip(fresh, ConstClip(0.25f, 1.0f));
  mixer.SetLoop(fresh, true);
  mixer.Play(fresh);

  // Three kinds of dead id: one whose slot now belongs to another source, the default one, and one
  // with an index far beyond those in use. Each call passes a value that would be heard or seen on
  // the fresh source if the generation were not compared.
  for (SourceId stale : {old, SourceId{}, SourceId{999, 1}}) {
    mixer.SetClip(stale, ConstClip(0.9f, 1.0f));
    mixer.SetVolume(stale, 0.0f);
    mixer.SetPitch(stale, 3.0f);
    mixer.SetLoop(stale, false);
    mixer.SetPan(stale, 1.0f);
    mixer.SetTime(stale, 0.5f);
    mixer.Pause(stale);
    mixer.Stop(stale);
    mixer.Play(stale);
    mixer.DestroySource(stale);
    EXPECT_FALSE(mixer.IsPlaying(stale));
    EXPECT_EQ(mixer.Time(stale), 0.0f);
    EXPECT_EQ(mixer.ClipName(stale), "");
    EXPECT_EQ(mixer.Clip(stale), nullptr);
  }
  EXPECT_TRUE(mixer.IsValid(fresh));
  EXPECT_TRUE(mixer.IsPlaying(fresh));
  EXPECT_EQ(mixer.SourceCount(), 1);
  auto out = Pull(mixer, 0.01f);
  // Clip, volume and pan are untouched: the stale 0.9 clip, zero volume or full right pan would
  // each change these two samples.
  EXPECT_NEAR(out[0], 0.25f, 1e-6f);
  EXPECT_NEAR(out[1], 0.25f, 1e-6f);
}

TEST_F(MixerTest, ManySourcesMixTogether) {
  std::vector<SourceId> ids;
  auto clip = ConstClip(0.01f, 0.5f);
  for (int i = 0; i < 80; ++i) {
    ids.push_back(mixer.CreateSource());
    mixer.SetClip(ids.back(), clip);
    mixer.Play(ids.back());
  }
  auto out = Pull(mixer, 0.05f);
  // Index 200 is the left sample of frame 100. Eighty sources at 0.01 add up to 0.8, and the forty
  // left after the removal to 0.4.
  EXPECT_NEAR(out[200], 0.8f, 1e-4f);
  for (int i = 0; i < 80; i += 2) mixer.DestroySource(ids[i]);
  out = Pull(mixer, 0.05f);
  EXPECT_NEAR(out[200], 0.4f, 1e-4f);
  EXPECT_EQ(mixer.SourceCount(), 40);

  // The sum is clipped rather than wrapping or blowing up.
  for (int i = 0; i < 40; ++i) mixer.SetClip(mixer.CreateSource(), ConstClip(0.5f, 0.5f));
  mixer.SetMasterVolume(1.0f);
  SourceId loud = mixer.CreateSource();
  mixer.SetClip(loud, ConstClip(1.0f, 0.5f));
  // The forty sources added just above have clips but were not played, so they add nothing. This
  // one brings the sum to 1.0 + 0.4, which is cut to 1.
  mixer.Play(loud);
  out = Pull(mixer, 0.01f);
  EXPECT_EQ(out[0], 1.0f);
}

TEST(MixerDevice, SilentModeIsReportedOnceAndStillMixes) {
  // With the dummy driver even a request for a device ends in silent mode, so both rounds expect
  // the same result.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (bool wantDevice : {false, true}) {
    std::vector<std::string> lines;
    Mixer m([&](std::string_view s) { lines.emplace_back(s); });
    EXPECT_FALSE(m.Open(wantDevice));
    EXPECT_FALSE(m.Open(wantDevice));
    EXPECT_FALSE(m.HasDevice());
    // The second Open must not report again.
    ASSERT_EQ(lines.size(), 1u) << wantDevice;
    EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];

    SourceId id = m.CreateSource();
    m.SetClip(id, ConstClip(0.5f, 0.2f));
    m.Play(id);
    m.Update(0.1f);
    EXPECT_TRUE(m.IsPlaying(id));
    // 0.21 s in total passes the end of the 0.2 s clip, so time runs without a device.
    m.Update(0.11f);
    EXPECT_FALSE(m.IsPlaying(id));
    m.Close();
  }
}

// The game thread edits sources while the device thread mixes; run under the sanitizer preset.
TEST(MixerThreads, EditingWhileMixingIsSafe) {
  Mixer m;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> buf(512 * 2);
    while (!done) {
      m.Mix(buf.data(), 512);
      std::this_thread::sleep_for(std::chrono::microseconds(100));  // a device asks every few ms
    }
  });
  std::vector<SourceId> ids;
  for (int i = 0; i < 1000; ++i) {
    SourceId id = m.CreateSource();
    m.SetClip(id, ConstClip(0.01f, 0.01f));
    // Pitches cycle from 0.5 to 2.0 in steps of 0.25, and every other source loops, so some
    // sources end on their own while others are cut off.
    m.SetPitch(id, 0.5f + (i % 7) * 0.25f);
    m.SetLoop(id, i % 2 == 0);
    m.Play(id);
    ids.push_back(id);
    if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));  // let the mixer in
    // The 49th source pushes out the oldest, so 48 live sources remain at the end.
    if (ids.size() > 48) {
      // Dropping the clip and then the source puts both removals in the way of a mix that may be
      // reading them.
      m.SetClip(ids.front(), nullptr);
      m.DestroySource(ids.front());
      ids.erase(ids.begin());
    }
  }
  // The flag must be set before the join, or the audio thread would loop forever. It is atomic
  // because both threads use it.
  done = true;
  audio.join();
  EXPECT_EQ(m.SourceCount(), 48);
}

// Groups: a clip's name picks its group; each group has a level, may be held, and is metered.
TEST_F(MixerTest, GroupsScaleHoldAndMeterTheirSources) {
  mixer.SetClipGroup("Bed", 2);
  auto bed = AudioClip::FromPcm("Bed", 1, kRate, std::vector<float>(kRate, 0.25f));
  SourceId a = mixer.CreateSource(), b = mixer.CreateSource();
  mixer.SetClip(a, bed);
  mixer.SetClip(b, ConstClip(0.1f, 1.0f));
  EXPECT_EQ(mixer.Group(a), 2);
  EXPECT_EQ(mixer.Group(b), 0) << "unnamed clips play in group 0";
  mixer.Play(a);
  mixer.Play(b);
  // The output is master * (0.25 * gain2 + 0.1), without the first term while held. The third row
  // gives 0.5 * (0.125 + 0.05) = 0.0875 + 0.025 = 0.1125 only when split as 0.0625 + 0.05, the
  // group's meter being taken after the master.
  struct Case {
    float gain2, master;
    bool held2;
    float out, meter2;  // one output sample, group 2's peak
  } cases[] = {
      {1.0f, 1.0f, false, 0.35f, 0.25f},
      {2.0f, 1.0f, false, 0.6f, 0.5f},   // a quiet group lifted above its clips
      {0.5f, 0.5f, false, 0.1125f, 0.0625f},
      {1.0f, 1.0f, true, 0.1f, 0.0f},
      {9.0f, 1.0f, false, 1.0f, 1.0f},   // gain clamped to 4; the output to 1
  };
  for (const Case& c : cases) {
    mixer.SetGroupGain(2, c.gain2);
    mixer.SetGroupHeld(2, c.held2);
    mixer.SetMasterVolume(c.master);
    Pull(mixer, 0.01f);  // let the volume ramps settle
    // The meter keeps its highest peak, so without a reset the ramp and the previous row would
    // still count.
    mixer.ResetMeters();
    auto out = Pull(mixer, 0.01f);
    EXPECT_NEAR(out[100], c.out, 1e-4f) << c.gain2 << " " << c.held2;
    EXPECT_NEAR(mixer.GroupMeter(2).peak, c.meter2, 1e-4f) << c.gain2 << " " << c.held2;
    // For a constant signal the RMS equals the peak.
    EXPECT_NEAR(mixer.GroupMeter(2).Rms(), c.meter2, 1e-4f);
  }
  // A held group stands still: its source keeps its place.
  mixer.SetGroupGain(2, 1.0f);
  mixer.SetGroupHeld(2, true);
  const float at = mixer.Time(a);
  // Both ways of advancing time are tried against the hold.
  Pull(mixer, 0.1f);
  mixer.Update(0.1f);
  EXPECT_FLOAT_EQ(mixer.Time(a), at);
  EXPECT_GT(mixer.Time(b), 0.1f);
  mixer.SetGroupHeld(2, false);
  Pull(mixer, 0.1f);
  EXPECT_NEAR(mixer.Time(a), at + 0.1f, 0.002f);
  mixer.SetClipGroup("Bed", Mixer::kGroups);  // out of range: ignored
  // The refused call leaves the earlier assignment in place.
  EXPECT_EQ(mixer.GroupOfClip("Bed"), 2);
}

// Beds made at different levels come out alike; a lift never pushes a clip's peak past 0.9.
TEST_F(MixerTest, AGroupsLoudnessBringsEachClipToItsTarget) {
  mixer.SetGroupLoudness(1, 0.1f);
  // The gain is the target over the clip's RMS: amplitude 0.02 has RMS 0.01414, hence 7.07, and
  // 0.6 has 0.424, hence 0.236. Whisper would need about 141 and stops at the limit.
  struct Case {
    const char* name;
    float amp;     // of a sine: RMS amp / sqrt(2)
    float rms;     // heard
    float gain;
  } cases[] = {
      {"Quiet", 0.02f, 0.1f, 7.07f},
      {"Loud", 0.6f, 0.1f, 0.236f},
      {"Whisper", 0.001f, 0.001f * 8 / 1.41421f, 8.0f},  // the lift stops at 8
  };
  for (const Case& c : cases) {
    mixer.SetClipGroup(c.name, 1);
    SourceId id = mixer.CreateSource();
    mixer.SetClip(id, AudioClip::FromPcm(c.name, 1, kRate, audiotest::Sine(220.0f, 1.0f, c.amp)));
    mixer.SetLoop(id, true);
    mixer.Play(id);
    // Clears what the previous clip left in the group's meter.
    mixer.ResetMeters();
    Pull(mixer, 0.5f);
    EXPECT_NEAR(mixer.ClipGain(id), c.gain, 0.02f * c.gain) << c.name;
    EXPECT_NEAR(mixer.GroupMeter(1).Rms(), c.rms, 0.03f * c.rms) << c.name;
    EXPECT_LE(mixer.GroupMeter(1).peak, 0.9f + 1e-3f) << c.name;
    mixer.DestroySource(id);
  }
  // Clicks in silence: the RMS asks for 8, the peak allows 0.9 / 0.5.
  std::vector<float> clicks(kRate, 0.0f);
  // One sample in 4800 at 0.5 has an RMS of about 0.0072, which would call for nearly 14 and so
  // hit the limit of 8. The peak rule is stricter: 0.9 / 0.5 = 1.8.
  for (size_t i = 0; i < clicks.size(); i += 4800) clicks[i] = 0.5f;
  mixer.SetClipGroup("Clicks", 1);
  SourceId c = mixer.CreateSource();
  mixer.SetClip(c, AudioClip::FromPcm("Clicks", 1, kRate, clicks));
  // The gain is known once the clip is set; the source has not been played.
  EXPECT_NEAR(mixer.ClipGain(c), 1.8f, 1e-4f);
  // Other groups play their clips as they are.
  SourceId id = mixer.CreateSource();
  mixer.SetClip(id, ToneClip(220.0f, 0.5f, 0.02f));
  // The same 0.02 amplitude that was lifted about sevenfold in group 1 stays at gain 1, because
  // this clip's name has no group assigned.
  EXPECT_FLOAT_EQ(mixer.ClipGain(id), 1.0f);
}

}  // namespace
}  // namespace eng
