// The sound service: replay guard, source pool, distance fading, and surviving scene loads.
#include <gtest/gtest.h>

#include "PresentationTestUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/presentation/Audio2D_Ctrl.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/TriggerAudioGroup.h"

namespace {

using prestest::Clip;

// Plays clips through the live service with short calls; a test names only the values it cares
// about.
class AudioManagerTest : public ::testing::Test, public prestest::Fixture {
 protected:
  Audio_Manager& audioManager() { return *Audio_Manager::instance(); }
  // The defaults place the sound at the origin with no listener, hence no fading. The last
  // argument is the replay guard of 0.1 s.
  eng::AudioSource* Play(const std::shared_ptr<eng::AudioClip>& clip, eng::Vec3 pos = {},
                         eng::Transform* target = nullptr, float volume = 1, float pitch = 1) {
    return audioManager().Play(clip, volume, pitch, pos, target, 0.1f);
  }
};

// The guard is timed like a scheduler wait of the same length started in the same frame: it ends on the
// frame that wait ends, and never inside the frame it started, even on a frame clamped to 0.1 s.
TEST_F(AudioManagerTest, SameClipTwiceInAFrameSoundsOnceUntilTheGuardEndsWithASchedulerWait) {
  struct Rate {
    float dt;
    int framesGuarded;  // frames after the starting one during which the clip stays refused
  };
  for (Rate rate : {Rate{0.1f, 1}, Rate{0.02f, 5}, Rate{1.0f / 128, 13}}) {
    SCOPED_TRACE(rate.dt);
    auto clip = Clip("Knock" + std::to_string(rate.dt), 1.0f);
    const std::string name = clip->Name();
    engine.Frame(rate.dt);
    bool waited = false;
    IEPool_Manager::instance()->WaitTimeToDo("", 0.1f, nullptr, [&] { waited = true; });
    EXPECT_NE(Play(clip), nullptr);
    EXPECT_EQ(Play(clip), nullptr) << "a burst in the starting frame sounds once";
    int frames = 0;
    for (; frames < 50 && Audio_Manager::queueList().count(name); ++frames) {
      EXPECT_FALSE(waited) << "the guard outlived nothing: frame " << frames;
      engine.Frame(rate.dt);
    }
    EXPECT_TRUE(waited) << "ends on the frame the wait ends";
    EXPECT_EQ(frames, rate.framesGuarded);
    EXPECT_NE(Play(clip), nullptr);
    RunFor(1.2f);
  }
}

// The guard blocks only the same clip, and a busy source is not taken over, so the second clip
// needs a source of its own.
TEST_F(AudioManagerTest, DifferentClipsInOneFramePlayOnTwoSources) {
  eng::AudioSource* a = Play(Clip("A", 0.5f));
  eng::AudioSource* b = Play(Clip("B", 0.5f));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  EXPECT_EQ(a->gameObject().name(), "AudioSource_A");
  EXPECT_EQ(b->gameObject().name(), "AudioSource_B");
  // Sources live under the service so they survive scene loads with it.
  EXPECT_EQ(a->transform().parent(), &audioManager().transform());
}

TEST_F(AudioManagerTest, FinishedSourceReturnsToThePoolAndIsReusedFirst) {
  eng::AudioSource* first = Play(Clip("Short", 0.1f));
  // Longer than the 0.1 s clip, which leaves frames for the source to be returned.
  RunFor(0.3f);
  EXPECT_FALSE(first->isPlaying());
  ASSERT_EQ(Audio_Manager::audioSourcePool().size(), 1u);
  EXPECT_EQ(first->gameObject().name(), "AudioSource_None");
  eng::AudioSource* next = Play(Clip("Other", 0.5f));
  // An idle source is taken out of the pool before a new one is made, which is why the pool is
  // empty again below.
  EXPECT_EQ(next, first);
  EXPECT_EQ(next->gameObject().name(), "AudioSource_Other");
  EXPECT_TRUE(Audio_Manager::audioSourcePool().empty());
}

TEST_F(AudioManagerTest, VolumeAndPitchReachTheMixer) {
  eng::AudioSource* s = Play(Clip("Hum", 1.0f), {}, nullptr, 0.4f, 1.5f);
  engine.Frame(prestest::kDt);
  EXPECT_FLOAT_EQ(audio->mixer().Volume(s->sourceId()), 0.4f);
  EXPECT_FLOAT_EQ(audio->mixer().Pitch(s->sourceId()), 1.5f);
  // At pitch 1.5 a 1 s clip ends after about 0.67 s.
  RunFor(0.6f);
  // 0.62 s have passed, short of the end at 0.67 s; the next run brings it to about 0.74 s.
  EXPECT_TRUE(s->isPlaying());
  RunFor(0.12f);
  EXPECT_FALSE(s->isPlaying());
}

// One point of the fade: full volume up to distance 2, silence from 6, and (6 - distance) / 4
// between them, so 3 gives 0.75 and 4 gives 0.5.
struct FadeCase {
  float distance;
  float factor;
};

class DistanceFade : public AudioManagerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(DistanceFade, VolumeFollowsTheListener) {
  auto* listener = engine.CreateObject("Listener");
  listener->transform().SetPosition({0, 0, 0});
  // Straight-line distance in three dimensions.
  eng::Vec3 pos{GetParam().distance * 0.6f, 0, GetParam().distance * 0.8f};
  // Splitting the distance into 0.6 and 0.8 keeps its length, as 0.36 + 0.64 = 1. Distance 3
  // becomes (1.8, 0, 2.4).
  eng::AudioSource* s = Play(Clip("Drip", 1.0f), pos, &listener->transform(), 0.8f);
  ASSERT_NE(s, nullptr);
  // The factor scales the requested volume, so distance 3 gives 0.6. It already applies when Play
  // returns, before a frame has run.
  EXPECT_NEAR(s->volume, 0.8f * GetParam().factor, 1e-5f);
  // The fade follows a moving listener on later frames.
  listener->transform().SetPosition(pos);
  engine.Frame(prestest::kDt);
  // Even a source that started silent at distance 9 comes back to its full 0.8.
  EXPECT_NEAR(s->volume, 0.8f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, DistanceFade,
                         ::testing::Values(FadeCase{0, 1}, FadeCase{2, 1}, FadeCase{3, 0.75f}, FadeCase{4, 0.5f},
                                           FadeCase{6, 0}, FadeCase{9, 0}));

TEST_F(AudioManagerTest, WithoutAListenerTheVolumeStaysConstant) {
  // At distance 50 a listener at the origin would hear nothing; without one, distance plays no
  // part.
  eng::AudioSource* s = Play(Clip("Far", 1.0f), {50, 0, 0}, nullptr, 0.7f);
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(s->volume, 0.7f);
}

TEST_F(AudioManagerTest, MissingClipIsLoggedAndPlaysNothing) {
  EXPECT_EQ(Play(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "音频为Null"));
  // A pack that holds no clip ends the same way through the other overload.
  AudioPack empty("Nothing", nullptr);
  EXPECT_EQ(audioManager().Play(empty, {}, nullptr, 0.1f), nullptr);
}

// A scene load clears the scheduler; the guard and the return to the pool must not depend on it.
TEST_F(AudioManagerTest, GuardAndPoolSurviveASceneLoad) {
  auto clip = Clip("Slam", 0.1f);
  eng::AudioSource* s = Play(clip);
  // The load falls between the start of the clip and its end, while both the guard and the return
  // are still outstanding.
  LoadScene_Manager::instance()->LoadScene("Next");
  RunFor(0.3f);
  EXPECT_EQ(engine.activeSceneName(), "Next");
  EXPECT_TRUE(Audio_Manager::queueList().empty());
  ASSERT_EQ(Audio_Manager::audioSourcePool().size(), 1u);
  // The very same source is back, so it was not destroyed with the old scene, and the next Play
  // can reuse it.
  EXPECT_EQ(Audio_Manager::audioSourcePool()[0].get(), s);
  EXPECT_EQ(Play(clip), s);
}

// Lookup by type stops at the first match in list order. A later pack of the same type stays
// reachable by name, and a type without a pack gives null.
TEST(TriggerAudioGroup, FirstPackOfATriggerTypeWins) {
  TriggerAudioGroup g;
  TriggerAudioPack a("Creak", nullptr), b("Thud", nullptr), c("Click", nullptr);
  a.triggerType = StoryTriggerType::OnInteract;
  b.triggerType = StoryTriggerType::OnInteract;
  c.triggerType = StoryTriggerType::OnInto;
  g.audioPacks = {a, b, c};
  ASSERT_NE(g.Item(StoryTriggerType::OnInteract), nullptr);
  EXPECT_EQ(g.Item(StoryTriggerType::OnInteract)->name, "Creak");
  EXPECT_EQ(g.Item(StoryTriggerType::OnInto)->name, "Click");
  EXPECT_FALSE(g.Contains(StoryTriggerType::OnPickUp));
  EXPECT_EQ(g.Item(StoryTriggerType::OnPickUp), nullptr);
  EXPECT_TRUE(g.Contains("Thud"));  // by name, from the keyed group
}

class Audio2DTest : public ::testing::Test, public prestest::Fixture {};

// Volume is minVolume plus the range up to maxVolume times the curve, read at distance /
// maxDistance and clamped to 0..1.
TEST_F(Audio2DTest, CurveMapsDistanceToVolumeAndIsClamped) {
  auto* listener = engine.CreateObject("Listener");
  auto* obj = engine.CreateObject("Sea");
  auto* source = obj->AddComponent<eng::AudioSource>();
  source->playOnAwake = false;
  auto* ctrl = obj->AddComponent<Audio2D_Ctrl>();
  ctrl->target = &listener->transform();
  ctrl->minVolume = 0.2f;
  ctrl->maxVolume = 0.6f;
  ctrl->maxDistance = 4;
  // The line is 1.5 - 3 * input, so it runs past both ends of the clamp range.
  ctrl->volume_Curve = eng::Curve::Linear(0, 1.5f, 1, -1.5f);
  obj->transform().SetPosition({0, 0, 0});
  engine.Frame(prestest::kDt);
  EXPECT_FLOAT_EQ(source->volume, 0.6f);  // curve 1.5 clamped to 1
  obj->transform().SetPosition({2, 0, 0});  // input 0.5, curve 0
  engine.Frame(prestest::kDt);
  EXPECT_FLOAT_EQ(source->volume, 0.2f);
  obj->transform().SetPosition({1, 0, 0});  // input 0.25, curve 0.75
  engine.Frame(prestest::kDt);
  // The range is 0.6 - 0.2 = 0.4, which gives 0.5.
  EXPECT_FLOAT_EQ(source->volume, 0.2f + 0.4f * 0.75f);
}

// A sound with no listener named (one made from a template) listens from the scene's camera, measured in the
// picture's plane although the camera stands off it; without a curve it fades linearly to maxDistance.
TEST_F(Audio2DTest, WithoutATargetTheCameraListensAndTheDefaultFadeIsLinear) {
  auto* cam = engine.CreateObject("Camera");
  cam->AddComponent<eng::Camera>();
  auto* obj = engine.CreateObject("Tube");
  auto* source = obj->AddComponent<eng::AudioSource>();
  source->playOnAwake = false;
  auto* ctrl = obj->AddComponent<Audio2D_Ctrl>();
  ctrl->maxVolume = 0.5f;
  ctrl->maxDistance = 6;
  struct Case {
    float cameraX;
    float volume;
  };
  for (Case c : {Case{0, 0.5f}, Case{3, 0.25f}, Case{-4.5f, 0.125f}, Case{6, 0}, Case{20, 0}, Case{1.5f, 0.375f}}) {
    cam->transform().SetPosition({c.cameraX, 0, -10});
    engine.Frame(prestest::kDt);
    EXPECT_NEAR(source->volume, c.volume, 1e-5f) << "camera at x " << c.cameraX;
  }
  // A camera that goes away leaves the volume where it was, and a new one is found.
  engine.Destroy(cam);
  RunFor(0.1f);
  EXPECT_NEAR(source->volume, 0.375f, 1e-5f);
  auto* again = engine.CreateObject("Camera2");
  again->AddComponent<eng::Camera>();
  again->transform().SetPosition({0, 0, -10});
  RunFor(1.2f);
  EXPECT_NEAR(source->volume, 0.5f, 1e-5f);
}

}  // namespace
