// The story base: trigger contract, controller look-up, timers, sounds, music and noise fades.
#include <gtest/gtest.h>

#include <any>

#include "StoryTestUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/presentation/Audio_Manager.h"

namespace {

using TT = StoryTriggerType;

// Makes a silent mono clip; the tests need only its name and length. Half a second takes half of
// kRate samples.
std::shared_ptr<eng::AudioClip> Clip(const std::string& name, float seconds) {
  std::vector<float> pcm(static_cast<size_t>(seconds * eng::AudioClip::kRate), 0.0f);
  return eng::AudioClip::FromPcm(name, 1, eng::AudioClip::kRate, std::move(pcm));
}

class StoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    storytest::RegisterAll();
    engine.MakeCurrent();
    engine.AddModule(std::make_unique<eng::AudioModule>())->Open(false);
  }
  // The object's name matters: the controller look-up searches for "GameManager" after the stored
  // instance has been cleared.
  Story_Test_Manager* MakeStory() {
    auto* gm = engine.CreateObject("GameManager");
    gm->AddComponent<GameManager>();
    return gm->AddComponent<Story_Test_Manager>();
  }
  // The source stays silent until the story starts it, and looping keeps the end of a clip from
  // being mistaken for a stop.
  eng::AudioSource* Source(const std::string& name) {
    auto* s = engine.CreateObject(name)->AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    s->loop = true;
    return s;
  }
  void RunFor(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / storytest::kDt + 0.5f); i < n; ++i) engine.Frame(storytest::kDt);
  }

  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
};

// The contract as the real door and item units keep it: tests/game/world/StoryContractTest.cpp.
TEST_F(StoryTest, ReportAnswerReachesTheOneCallerThatReadsIt) {
  auto* story = MakeStory();
  story->reportAnswer = false;
  // An empty optional does not equal false, so this passes only if the controller really answered,
  // and answered false.
  EXPECT_EQ(Story_Base<>::Report(TT::OnUse, nullptr, nullptr, "Key"), false);
  EXPECT_EQ(story->calls.back().sign, "Key");
}

TEST_F(StoryTest, WithoutAControllerNothingIsReported) {
  EXPECT_EQ(Story_Base<>::instance(), nullptr);
  // The empty result keeps "nobody answered" apart from a controller that answers false.
  EXPECT_EQ(Story_Base<>::AskBefore(TT::OnPeep, nullptr, nullptr), std::nullopt);
  EXPECT_EQ(Story_Base<>::Report(TT::OnPickUp, nullptr, nullptr, "Key"), std::nullopt);
}

TEST_F(StoryTest, ControllerIsFoundOnGameManagerAndBlockedAfterItsDestruction) {
  auto* story = MakeStory();
  EXPECT_EQ(GameManager::lastSceneName(), "_T");
  Story_Base<>::SetInstance(nullptr);  // forgotten: found again on the "GameManager" object
  EXPECT_EQ(Story_Base<>::instance(), story);
  EXPECT_EQ(Story_Test_Manager::main(), story);
  engine.Destroy(&story->gameObject());
  engine.Frame(storytest::kDt);
  EXPECT_TRUE(Story_Base<>::isDestroy());
  EXPECT_EQ(Story_Base<>::instance(), nullptr);
  EXPECT_EQ(Story_Test_Manager::main(), nullptr);
  // A new controller lifts the block: instance() returns it although the destroyed state was
  // reported just before.
  auto* next = MakeStory();
  EXPECT_EQ(Story_Base<>::instance(), next);
  EXPECT_EQ(Story_Test_Manager::main(), next);
}

TEST_F(StoryTest, CountdownsRunOnScaledTime) {
  auto* story = MakeStory();
  story->coolDownTime_Group.Upsert("Bell", 5);
  engine.SetTimeScale(0.5f);
  RunFor(5);
  // Five seconds at half speed take 2.5 from the 5. The frozen stretch takes nothing, and three
  // seconds at full speed then lead to -0.5.
  EXPECT_NEAR(story->coolDownTime_Group.Get("Bell")->value, 2.5f, 1e-3f);
  engine.SetTimeScale(0);
  RunFor(5);
  EXPECT_NEAR(story->coolDownTime_Group.Get("Bell")->value, 2.5f, 1e-3f);
  engine.SetTimeScale(1);
  RunFor(3);
  EXPECT_NEAR(story->coolDownTime_Group.Get("Bell")->value, -0.5f, 1e-3f);  // keeps going below zero
}

TEST_F(StoryTest, PlayAudioUsesThePackVolumeAndPitchForZero) {
  auto* story = MakeStory();
  story->audioGroup.audioPacks.emplace_back("PickUp", Clip("PickUp_Clip", 0.5f), 0.3f, 1.2f);
  // Volume and pitch are left out here, so the pack's 0.3 and 1.2 apply.
  eng::AudioSource* s = story->PlayAudio("PickUp");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->volume, 0.3f);
  EXPECT_FLOAT_EQ(s->pitch, 1.2f);
  EXPECT_EQ(story->PlayAudio("PickUp"), nullptr);  // inside its 0.1 s guard
  RunFor(0.2f);
  // The 0.2 s wait has passed the guard, and the volume and pitch given here win over those of the
  // pack.
  eng::AudioSource* louder = story->PlayAudio("PickUp", {}, 0.9f, 0.8f);
  ASSERT_NE(louder, nullptr);
  EXPECT_FLOAT_EQ(louder->volume, 0.9f);
  EXPECT_FLOAT_EQ(louder->pitch, 0.8f);
  EXPECT_EQ(story->PlayAudio("Unlisted"), nullptr);
}

TEST_F(StoryTest, CreateCopiesANamedTemplateThroughThePool) {
  auto* story = MakeStory();
  auto* tpl = engine.CreateObject("Black_Particle_Template");
  // The template is inactive, so the check on activeSelf below shows that Create switches the copy
  // on rather than copying that state.
  tpl->SetActive(false);
  story->templates_Group.objects.emplace_back("Black_Particle", tpl);
  eng::SceneObject* made = story->Create("Black_Particle");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, tpl);
  EXPECT_TRUE(made->activeSelf());
  EXPECT_EQ(story->Create("Nothing"), nullptr);
}

class MusicTest : public StoryTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because MakeStory needs the registered types and the current
    // engine.
    StoryTest::SetUp();
    story = MakeStory();
    story->bgm_AudioSource_0 = Source("Bgm0");
    story->bgm_AudioSource_1 = Source("Bgm1");
    story->noise_AudioSource_0 = Source("Noise0");
    story->noise_AudioSource_1 = Source("Noise1");
    story->audioGroup.audioPacks.emplace_back("Calm", Clip("Calm", 30), 0.8f, 1);
    story->audioGroup.audioPacks.emplace_back("Chase", Clip("Chase", 30), 0, 1);  // volume 0: fades to 1
  }
  eng::AudioSource* bgm0() { return story->bgm_AudioSource_0.get(); }
  eng::AudioSource* bgm1() { return story->bgm_AudioSource_1.get(); }
  Story_Test_Manager* story = nullptr;
};

TEST_F(MusicTest, SwitchFadesTheCurrentSourceInAndTheOtherOut) {
  story->SwitchBGM("Calm", 1);  // counter 1: source 1 is current
  EXPECT_TRUE(bgm1()->isPlaying());
  EXPECT_EQ(bgm1()->clipName(), "Calm");
  // Running 0.1 s past the fade lets it reach its end, so the volumes can be compared with the
  // exact targets.
  RunFor(1.1f);
  EXPECT_FLOAT_EQ(bgm1()->volume, 0.8f);
  EXPECT_FLOAT_EQ(bgm0()->volume, 0);
  story->SwitchBGM("Chase", 0.5f);  // source 0 now, pack volume 0 means full
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(bgm0()->volume, 1);
  EXPECT_FLOAT_EQ(bgm1()->volume, 0);
  EXPECT_TRUE(bgm1()->isPlaying());  // faded out, not stopped
}

TEST_F(MusicTest, SecondSwitchStartsFromTheVolumesReached) {
  bgm0()->volume = 0;
  bgm1()->volume = 0;
  story->SwitchBGM("Calm", 1);
  RunFor(0.1f);
  // A tenth of an even one-second fade towards 0.8 is about 0.08, which the bounds of 0.05 and 0.2
  // enclose loosely.
  const float reached = bgm1()->volume;
  EXPECT_GT(reached, 0.05f);
  EXPECT_LT(reached, 0.2f);
  story->SwitchBGM("", 1);  // silence: both fade to 0 from where they are
  // No frame has run since the switch, so a jump to the old target or to zero would show here.
  EXPECT_NEAR(bgm1()->volume, reached, 0.03f);
  // Halfway through the new fade the volume must lie strictly between its start and zero; the next
  // 0.6 s complete it.
  RunFor(0.5f);
  EXPECT_LT(bgm1()->volume, reached);
  EXPECT_GT(bgm1()->volume, 0);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(bgm1()->volume, 0);
  EXPECT_FLOAT_EQ(bgm0()->volume, 0);
}

TEST_F(MusicTest, SwitchingToTheClipAlreadyPlayingDoesNotRestartIt) {
  story->SwitchBGM("Calm", 0.2f);  // source 1
  // Each switch changes sources even when the name is the same, so the third call comes back to
  // source 1.
  story->SwitchBGM("Calm", 0.2f);  // source 0
  RunFor(1);
  story->SwitchBGM("Calm", 0.2f);  // source 1 again, still playing Calm
  // Source 1 has played for about a second since the first switch, though faded out for most of
  // it. A restart would put its time near zero.
  EXPECT_GT(bgm1()->time(), 0.9f);
}

TEST_F(MusicTest, NoiseBedAlreadyInFrontOnlyFadesIn) {
  auto* rain = Source("Rain");
  rain->SetClip(Clip("Rain", 30));
  auto* hum = Source("Hum");
  hum->SetClip(Clip("Hum", 30));
  AudioSourcePack rainPack("Rain", nullptr, 0.6f), humPack("Hum", nullptr, 0.5f);
  // Each noise bed plays through its own source, set on the pack here, and not through the
  // noise_AudioSource pair that SwitchNoise uses.
  rainPack.audioSource = rain;
  humPack.audioSource = hum;
  story->whiteNoise_Bgms.audioPacks = {rainPack, humPack};

  story->PlayNoiseBgm("Rain", 0.32f);
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(rain->volume, 0.6f);
  // If the bed in front were also treated as the one to fade out, Rain would end at 0 instead of
  // staying at 0.6.
  story->PlayNoiseBgm("Rain", 0.32f);  // same bed: nothing fades out
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(rain->volume, 0.6f);
  story->PlayNoiseBgm("Hum", 1);
  RunFor(1.1f);
  EXPECT_FLOAT_EQ(hum->volume, 0.5f);
  EXPECT_FLOAT_EQ(rain->volume, 0);
  EXPECT_TRUE(rain->isPlaying());
  // Switching beds left Rain playing at volume 0, but this call also stops the source once its
  // fade has ended.
  story->StopBgm(0.5f, true);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(hum->volume, 0);
  EXPECT_FALSE(hum->isPlaying());
  story->PlayNoiseBgm("Unknown", 1);  // ignored
  // An unknown name leaves currentBgm as it was, still pointing at Hum even though that source has
  // stopped.
  EXPECT_EQ(story->currentBgm.get(), hum);
}

TEST_F(MusicTest, NoiseSwitchFadesThePairAndHoldsWhileTimeIsFrozen) {
  story->noise_AudioSource_0->volume = 0.5f;
  story->noise_AudioSource_1->volume = 0;
  story->SwitchNoise("Calm", 1);  // noise source 1 in, source 0 out
  RunFor(0.5f);
  engine.SetTimeScale(0);
  engine.Frame(storytest::kDt);  // the step after the last scaled frame still applies that frame's time
  const float half = story->noise_AudioSource_1->volume;
  // Half of a one-second fade to 0.8 gives 0.4; the tolerance allows for the extra step above.
  EXPECT_NEAR(half, 0.4f, 0.02f);
  // These frames pass with scale 0, so the volume must not move at all. The fade then resumes from
  // there and needs only its remaining half second.
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(story->noise_AudioSource_1->volume, half);
  engine.SetTimeScale(1);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(story->noise_AudioSource_1->volume, 0.8f);
  EXPECT_FLOAT_EQ(story->noise_AudioSource_0->volume, 0);
}

}  // namespace
