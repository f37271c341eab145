// A creature's voice: when it speaks up on its own, what a turn or a leap sounds like, and that none of it
// draws on the game's seeded random numbers (a voice must not change which floor a recorded run meets).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Random.h"
#include "game/creatures/CreatureVoice_Ctrl.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

namespace {

class CreatureVoiceTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    audio = engine.AddModule(std::make_unique<eng::AudioModule>());
    audio->Open(false);
  }
  eng::AudioSource* Source(const std::string& name, eng::Transform* parent) {
    auto* s = Make(name, {0, 0}, parent)->AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    std::vector<float> pcm(static_cast<size_t>(0.3f * eng::AudioClip::kRate), 0.0f);
    s->SetClip(eng::AudioClip::FromPcm(name, 1, eng::AudioClip::kRate, std::move(pcm)));
    return s;
  }
  // The frames (from 0) on which `s` starts to play.
  std::vector<int> Starts(eng::AudioSource* s, int frames, const std::function<void(int)>& each = {}) {
    std::vector<int> starts;
    bool was = s->isPlaying();
    for (int i = 0; i < frames; ++i) {
      if (each) each(i);
      Step();
      if (s->isPlaying() && (!was || s->time() < 0.03f)) starts.push_back(i);
      was = s->isPlaying();
    }
    return starts;
  }
  eng::AudioModule* audio = nullptr;
};

TEST_F(CreatureVoiceTest, SpeaksUpEveryFewSecondsOnItsOwnDraws) {
  auto* voice = Make("Voice", {0, 0})->AddComponent<CreatureVoice_Ctrl>();
  voice->nowMinTime = 2;
  voice->nowMaxTime = 3;
  voice->now_AudioSource = Source("Cough", &voice->transform());
  const auto before = engine.random().state();
  std::vector<int> starts = Starts(voice->now_AudioSource.get(), 1000);  // 20 s
  EXPECT_EQ(engine.random().state(), before) << "the game's random numbers were drawn";
  ASSERT_GE(starts.size(), 6u);
  ASSERT_LE(starts.size(), 10u);
  std::vector<int> gaps;
  for (size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 99) << "sooner than 2 s";
    EXPECT_LE(starts[i] - starts[i - 1], 151) << "later than 3 s";
    gaps.push_back(starts[i] - starts[i - 1]);
  }
  EXPECT_NE(*std::min_element(gaps.begin(), gaps.end()), *std::max_element(gaps.begin(), gaps.end()))
      << "always the same wait";
}

TEST_F(CreatureVoiceTest, SoundsOnEachTurnAndLeapButNotOnComingOut) {
  BiologyUnit_Ctrl* actor = MakeActor("Walker", {0, 0});
  auto* voice = Make("Voice", {0, 0.8f}, &actor->transform())->AddComponent<CreatureVoice_Ctrl>();
  voice->unit = actor;
  voice->jumpDistance = 0.5f;
  voice->turn_AudioSource = Source("Scrape", &voice->transform());
  eng::AudioSource* turn = voice->turn_AudioSource.get();
  std::vector<int> starts = Starts(turn, 120, [&](int i) {
    if (i == 20 || i == 60) actor->SetDirection(-actor->direction());  // turns round
    if (i == 40) actor->SetDirection(actor->direction());              // no turn
    if (i == 80) actor->transform().SetPosition({0.3f, 0, 0});         // a step, not a leap
    if (i == 100) actor->transform().SetPosition({4, 0, 0});           // a leap
  });
  EXPECT_EQ(starts, (std::vector<int>{20, 60, 100}));
  // Hidden and shown again facing the other way: it came out, it did not turn.
  actor->gameObject().SetActive(false);
  Step();
  actor->SetDirection(-actor->direction());
  actor->gameObject().SetActive(true);
  EXPECT_TRUE(Starts(turn, 20).empty());
}

}  // namespace
