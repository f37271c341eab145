// Frame sequences: timing, looping, frame actions, switching sequences and real time.
#include <gtest/gtest.h>

#include "PresentationTestUtil.h"
#include "engine/ui/Image.h"
#include "game/presentation/FrameAnimation_Ctrl.h"

namespace {

// Each sprite is named after the sequence and its frame index, such as Blink_3, so a test can tell
// the visible frame from the sprite's name.
std::shared_ptr<FrameAnimationData_Scriptable> Sequence(const std::string& name, int frames, float interval, bool loop,
                                                         float speed = 1) {
  auto d = std::make_shared<FrameAnimationData_Scriptable>();
  d->name = name;
  d->intervalTime = interval;
  d->isLoop = loop;
  d->speed = speed;
  for (int i = 0; i < frames; ++i) {
    eng::AssetRef<eng::Sprite> s;
    s.asset = std::make_shared<eng::Sprite>();
    s.asset->name = name + "_" + std::to_string(i);
    d->frames.push_back(s);
  }
  return d;
}

class FrameAnimationTest : public ::testing::Test, public prestest::Fixture {
 protected:
  // The image sits on the same object as the animation and is never handed to it; the animation
  // finds it there.
  void SetUp() override {
    auto* obj = engine.CreateObject("Screen");
    image = obj->AddComponent<eng::ui::Image>();
    anim = obj->AddComponent<FrameAnimation_Ctrl>();
  }
  void AddSequence(std::shared_ptr<FrameAnimationData_Scriptable> d) {
    FrameAnimation_Ctrl::DataRef ref;
    ref.asset = std::move(d);
    // The name is read through ref because d is empty after the move. The group can then be
    // addressed by this name or by insertion index.
    anim->animationGroup().objects.emplace_back(ref.asset->name, ref);
  }
  // The dash stands for no sprite, so tests can call this before anything is shown.
  std::string Shown() const { return image->sprite.asset ? image->sprite.asset->name : "-"; }

  eng::ui::Image* image = nullptr;
  FrameAnimation_Ctrl* anim = nullptr;
};

TEST_F(FrameAnimationTest, OnceThroughStopsOnTheLastFrame) {
  anim->SetFrameAnimationData(Sequence("Blink", 5, 0.1f, false));
  anim->Play();
  // Play shows frame 0 at once, before the engine runs a frame, so the list starts with it. After
  // that only changes are added.
  std::vector<std::string> seen{Shown()};
  for (int i = 0; i < 30; ++i) {
    engine.Frame(0.02f);
    if (Shown() != seen.back()) seen.push_back(Shown());
    // frame i ends at 0.02 * (i + 1) s
    if (i == 3) {
      EXPECT_EQ(Shown(), "Blink_0") << "0.08 s";
    }
    if (i == 4) {
      EXPECT_EQ(Shown(), "Blink_1") << "0.1 s";
    }
    // The last frame keeps its full interval: 5 frames of 0.1 s end at 0.5 s, not when Blink_4
    // appears at 0.4 s.
    if (i == 23) {
      EXPECT_TRUE(anim->isPlaying) << "0.48 s";
    }
    if (i == 24) {
      EXPECT_FALSE(anim->isPlaying) << "0.5 s";
    }
  }
  // Proves that no frame was skipped and that the sequence did not wrap.
  EXPECT_EQ(seen, (std::vector<std::string>{"Blink_0", "Blink_1", "Blink_2", "Blink_3", "Blink_4"}));
  EXPECT_EQ(Shown(), "Blink_4");
}

TEST_F(FrameAnimationTest, LoopWrapsAndCallsFrameZeroAgain) {
  AddSequence(Sequence("Flicker", 3, 0.1f, true));
  int zero = 0, last = 0;
  // The first two arguments are the sequence index and the frame index; the end action below finds
  // its sequence by name instead.
  anim->AddFrameAction(0, 0, "start", [&] { ++zero; });
  anim->AddEndFrameAction("Flicker", "end", [&] { ++last; });
  anim->Play(0, false);
  EXPECT_EQ(zero, 1);  // Play shows frame 0 and calls its action
  RunFor(0.08f);
  EXPECT_EQ(zero, 1);  // not again while frame 0 stays
  RunFor(0.28f);       // 0.36 s: 0, 1, 2, then 0 again at 0.3
  EXPECT_EQ(last, 1);
  EXPECT_EQ(zero, 2);
  EXPECT_EQ(Shown(), "Flicker_0");
  EXPECT_TRUE(anim->isPlaying);
}

TEST_F(FrameAnimationTest, PlayingTheCurrentSequenceAgainNeedsIsReal) {
  AddSequence(Sequence("A", 4, 0.1f, true));
  AddSequence(Sequence("B", 4, 0.1f, true));
  AddSequence(Sequence("C", 4, 0.1f, true));
  anim->Play(2, false);
  // Runs 13 whole frames of 0.02 s, so the clock stands at 0.26 s, not 0.25 s.
  RunFor(0.25f);
  EXPECT_EQ(Shown(), "C_2");
  anim->Play(2, false);
  EXPECT_EQ(Shown(), "C_2");
  // The clock has kept its value, so the repeated Play without the flag left the running sequence
  // alone.
  EXPECT_NEAR(anim->time, 0.26f, 1e-4f);
  anim->Play("C", true);
  EXPECT_EQ(Shown(), "C_0");
  EXPECT_EQ(anim->time, 0);
  anim->Play("Missing", true);  // ignored
  EXPECT_EQ(anim->currentAnimationName(), "C");
}

TEST_F(FrameAnimationTest, RealTimeRunsWhileTheGameIsPaused) {
  anim->SetFrameAnimationData(Sequence("Tv", 10, 0.1f, true));
  anim->Play();
  // A scale of 0 freezes game time, so the animation holds its first frame until it is switched to
  // unscaled time.
  engine.SetTimeScale(0);
  RunFor(0.3f);
  EXPECT_EQ(Shown(), "Tv_0");
  anim->isUnsacleTime = true;
  RunFor(0.3f);
  // Three intervals, from the second run alone; had the paused run counted, the frame would be
  // Tv_6.
  EXPECT_EQ(Shown(), "Tv_3");
}

TEST_F(FrameAnimationTest, ComponentSpeedTimesSequenceSpeed) {
  anim->SetFrameAnimationData(Sequence("Slow", 10, 0.1f, true, 0.5f));
  // 2 * 0.5 = 1, so the two speeds cancel out and 0.4 s of running reaches frame 4.
  anim->speed = 2;
  anim->Play();
  RunFor(0.4f);
  EXPECT_NEAR(anim->time, 0.4f, 1e-4f);
  EXPECT_EQ(Shown(), "Slow_4");
}

TEST_F(FrameAnimationTest, FrameActionsReplaceByFrameAndRebindByName) {
  AddSequence(Sequence("Door", 4, 0.1f, false));
  std::string calls;
  anim->AddFrameAction(0, 2, "knock", [&] { calls += "a"; });
  anim->AddFrameAction(0, 2, "knock", [&] { calls += "b"; });  // same frame: replaces
  anim->Play(0, false);
  // Rebinding works during play, as long as it happens before frame 2 comes up at 0.2 s.
  anim->SetFrameAction("knock", [&] { calls += "c"; });
  // An unknown name changes nothing and is only logged, with the object's name in the prefix.
  anim->SetFrameAction("nothing", [] {});
  RunFor(0.5f);
  // A single c shows that neither earlier callback was left behind on the frame.
  EXPECT_EQ(calls, "c");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "]找不到当前事件:nothing"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "[Screen_"));
}

TEST_F(FrameAnimationTest, LinkedAnimationsRunOnTheSameClock) {
  auto* other = engine.CreateObject("Lamp");
  auto* otherImage = other->AddComponent<eng::ui::Image>();
  auto* linked = other->AddComponent<FrameAnimation_Ctrl>();
  // Play is never called on this one; its frames come from the time of the animation it is linked
  // to.
  linked->SetFrameAnimationData(Sequence("Lamp", 5, 0.1f, true));
  anim->SetFrameAnimationData(Sequence("Screen", 5, 0.1f, true));
  anim->linkAnimation.push_back(linked);
  anim->Play();
  RunFor(0.25f);
  EXPECT_EQ(otherImage->sprite.asset->name, "Lamp_2");
  EXPECT_FALSE(linked->isPlaying);  // driven, not playing by itself
}

// Without a sequence the component falls back on its own sprite list and interval, here 3 * 0.1 =
// 0.3 s, and has no animation name to report.
TEST_F(FrameAnimationTest, SpritesWithoutASequence) {
  for (int i = 0; i < 3; ++i) {
    eng::AssetRef<eng::Sprite> s;
    s.asset = std::make_shared<eng::Sprite>();
    s.asset->name = "S" + std::to_string(i);
    anim->sprites.push_back(s);
  }
  anim->_intervalTime = 0.1f;
  engine.Frame(0.02f);  // first frame computes the length
  EXPECT_NEAR(anim->length(), 0.3f, 1e-6f);
  anim->Play();
  RunFor(0.22f);
  // 0.22 s falls in the third interval; the next 0.1 s passes the end at 0.3 s, and playback stops
  // because it does not loop.
  EXPECT_EQ(Shown(), "S2");
  RunFor(0.1f);
  EXPECT_FALSE(anim->isPlaying);
  EXPECT_EQ(anim->currentAnimationName(), std::nullopt);
}

}  // namespace

#include "engine/render/SpriteRenderer.h"

namespace {

TEST(FrameAnimationRenderer, FramesReachAWorldSpriteRenderer) {
  // A local fixture supplies the engine, since this test has no fixture class; the objects below
  // are used only while it lives.
  prestest::Fixture f;
  auto* obj = f.engine.CreateObject("Lamp");
  auto* sr = obj->AddComponent<eng::SpriteRenderer>();
  auto* anim = obj->AddComponent<FrameAnimation_Ctrl>();
  anim->SetFrameAnimationData(Sequence("Lamp", 3, 0.1f, true));
  anim->Play();
  f.RunFor(0.12f);
  // Must be fatal, because the next line reads through the asset.
  ASSERT_TRUE(sr->sprite.asset);
  EXPECT_EQ(sr->sprite.asset->name, "Lamp_1");
  EXPECT_EQ(anim->image(), nullptr);  // no image: only the renderer shows frames
}

}  // namespace
