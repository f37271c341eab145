// AudioSource components playing through the AudioModule of a headless engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "AudioTestUtil.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"

namespace eng {
namespace {

constexpr float kDt = 0.02f;

// Made at the mixer's own rate, so no resampling alters the length the tests count on.
std::shared_ptr<AudioClip> Tone(float seconds) {
  return AudioClip::FromPcm("Tone", 1, AudioClip::kRate, audiotest::Sine(440, seconds, 0.5f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypes();
    RegisterAudioTypes();
  }

  // The engine owns the module; the returned pointer is for looking into the mixer. Open(false)
  // asks for no sound device, so playback advances with the engine's frames and not with real
  // time.
  AudioModule* Attach() {
    AudioModule* m = engine.AddModule(std::make_unique<AudioModule>());
    m->Open(false);
    return m;
  }

  // A source that does not start by itself, holding a clip of the given length.
  AudioSource* MakeSource(float seconds) {
    auto* s = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    // Cleared before the clip is assigned, so the source never has both a clip and permission to
    // start by itself.
    s->playOnAwake = false;
    s->SetClip(Tone(seconds));
    return s;
  }

  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count. Without it, a quotient that came out just
    // under 20 for 0.4 s would be cut to 19.
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) engine.Frame(kDt);
  }

  // Constructed before the engine and destroyed after it, so it also captures what the engine logs
  // while starting and shutting down.
  LogCapture log;
  Engine engine{EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
  Attach();
  AudioSource* s = MakeSource(0.5f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  Run(0.4f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.4f, 0.005f);
  EXPECT_EQ(s->clipName(), "Tone");
  // 0.52 s have now passed, just beyond the 0.5 s clip.
  Run(0.12f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopAndPitchDecideWhenPlaybackEnds) {
  struct Case {
    const char* label;
    float pitch;
    bool loop;
    float after;  // s of frames
    bool playing;
  };
  // A source ends after length / pitch: 0.25 s at pitch 2 and 1 s at pitch 0.5. The times sit on
  // either side of those ends by more than one frame.
  const Case cases[] = {
      {"plain, before the end", 1, false, 0.46f, true},
      {"loop, after three lengths", 1, true, 1.5f, true},
      {"pitch 2, before half the length", 2, false, 0.2f, true},
      {"pitch 2, after half the length", 2, false, 0.3f, false},
      {"pitch 0.5, after the length", 0.5f, false, 0.6f, true},
  };
  Attach();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AudioSource* s = MakeSource(0.5f);
    s->pitch = c.pitch;
    s->loop = c.loop;
    s->Play();
    Run(c.after);
    EXPECT_EQ(s->isPlaying(), c.playing);
    if (c.loop) {
      EXPECT_LT(s->time(), 0.5f) << "a looping source wraps";
    }
    engine.Destroy(&s->gameObject());
    // Destroy is completed by a frame. A zero time step provides one without moving playback on,
    // and the next case starts with the old source gone.
    engine.Frame(0);
  }
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingReachTheMixer) {
  AudioModule* m = Attach();
  AudioSource* s = MakeSource(2);
  s->volume = 0.8f;
  s->Play();
  EXPECT_FLOAT_EQ(m->mixer().Volume(s->sourceId()), 0.8f) << "Play sends the current settings";
  s->volume = 0.3f;
  s->pitch = 1.5f;
  s->loop = true;
  // The fields are plain data, so assigning them sends nothing by itself. The frame carries the
  // new values to the mixer.
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(m->mixer().Volume(s->sourceId()), 0.3f);
  EXPECT_FLOAT_EQ(m->mixer().Pitch(s->sourceId()), 1.5f);
  EXPECT_TRUE(m->mixer().Loop(s->sourceId()));
  // Muting sends a volume of 0 but leaves the volume field alone, which is how 0.3 comes back
  // afterwards. The source keeps playing throughout.
  s->mute = true;
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(m->mixer().Volume(s->sourceId()), 0);
  s->mute = false;
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(m->mixer().Volume(s->sourceId()), 0.3f);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsPositionAndDisableStops) {
  Attach();
  AudioSource* s = MakeSource(1);
  s->Play();
  Run(0.2f);
  s->Pause();
  Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 0.005f);
  s->UnPause();
  Run(0.1f);
  EXPECT_NEAR(s->time(), 0.3f, 0.005f);

  // Deactivating stops the source immediately, with no frame needed. Reactivating starts it from
  // 0, not from the 0.3 s reached before.
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->playOnAwake = true;
  s->gameObject().SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake plays again when re-enabled";
  EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, DestroyedSourceFreesItsMixerSource) {
  AudioModule* m = Attach();
  // Compared against a baseline, so the test does not depend on the module starting with no
  // sources.
  int before = m->mixer().SourceCount();
  AudioSource* s = MakeSource(1);
  s->Play();
  // Copied while the component still exists, since s must not be used after the destroy.
  SourceId id = s->sourceId();
  EXPECT_EQ(m->mixer().SourceCount(), before + 1);
  engine.Destroy(&s->gameObject());
  engine.Frame(kDt);
  EXPECT_EQ(m->mixer().SourceCount(), before);
  EXPECT_FALSE(m->mixer().IsValid(id));
}

TEST_F(AudioSourceTest, WithoutModuleEverythingIsASafeNoOp) {
  // Attach is not called here, so there is no mixer behind the component. The source id stays null
  // and the time 0, while the clip name still comes from the clip the component holds.
  AudioSource* s = MakeSource(0.5f);
  s->Play();
  s->volume = 0.2f;
  Run(0.1f);
  s->Pause();
  s->UnPause();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  EXPECT_TRUE(s->sourceId().IsNull());
  EXPECT_EQ(s->clipName(), "Tone");
  engine.Destroy(&s->gameObject());
  engine.Frame(kDt);
}

TEST_F(AudioSourceTest, SandboxDroneLoadsAndLoopsAtItsVolume) {
  AudioModule* m = Attach();
  SceneObject* o = engine.InstantiateTemplate("Templates/SandboxAudio");
  ASSERT_NE(o, nullptr);
  auto* s = o->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clipName(), "Drone_Low");
  EXPECT_TRUE(s->isPlaying()) << "plays on awake";
  // Running one second past the clip's length tells a loop from a long one-shot.
  Run(s->clip->Length() + 1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(m->mixer().Volume(s->sourceId()), 0.4f);
}

TEST_F(AudioSourceTest, SilentModeIsLoggedOnce) {
  Attach();
  // Several frames run so that a message repeated per frame would be counted more than once.
  Run(0.1f);
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.text.find("no audio device, running silent") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace eng
