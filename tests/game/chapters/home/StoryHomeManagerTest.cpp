/*
 * Runs the tape hub in 0.01 s frames and checks the path from choosing a tape to its chapter and
 * back. Choosing slides the row, playing inserts the tape and loads its scene, and returning
 * ejects it. The hub's state is 0 at rest, 1 while a tape goes in or comes out, and 2 once it is
 * in with the lid closed. Tests begin with Enter, which sets the static entry data, loads the
 * scene and fills the hub pointer that the helpers use. Expected times are sums of the animation's
 * segments, with a few frames of tolerance.
 */
#include "game/chapters/home/Story_Home_Manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameManager.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/presentation/PresentationTypes.h"
#include "game/ui/GameUiTypes.h"
#include "game/ui/UI_Manager.h"

namespace {

constexpr float kDt = 0.01f;

// A hub with four tapes: "_A" and "_B" exist, the third has no scene, the fourth names a missing one.
class HubTest : public ::testing::Test {
 protected:
  // No scene is loaded here, because each test must first choose, through Enter, how the hub is
  // reached.
  HubTest() {
    eng::RegisterObjectTypes();
    eng::RegisterRenderTypes();
    eng::RegisterUiTypes();
    RegisterCoreTypes();
    RegisterPresentationTypes();
    RegisterGameUiTypes();
    RegisterHomeTypes();
    engine.MakeCurrent();
  }

  // Enters the hub as after boot (first) or as after a chapter whose scene was `last`.
  Story_Home_Manager* Enter(bool first, const std::string& last = {}) {
    // Both values are static and outlive a scene, and the hub acts on them as it starts, so they
    // must be set before the load. The hub clears the first-visit flag itself, which is why each
    // entry sets it again.
    Story_Home_Manager::isFirstEnter() = first;
    GameManager::lastSceneName() = last;
    if (auto* pool = IEPool_Manager::instance()) pool->Clear();
    EXPECT_TRUE(engine.LoadSceneNow("Hub"));
    engine.Frame(kDt);
    hub = Story_Home_Manager::instance();
    // A fatal assertion needs a function that returns void, so a missing hub is reported here
    // without stopping the test.
    EXPECT_NE(hub, nullptr);
    return hub;
  }

  // Steps until `done` holds; the scaled seconds it took, or -1 past `limit`.
  float StepUntil(const std::function<bool()>& done, float limit = 10) {
    float t = 0;
    // The condition is tested before the first frame, so one that already holds gives 0. A timeout
    // gives -1, which then fails the caller's time check.
    while (!done()) {
      if (t > limit) return -1;
      engine.Frame(kDt);
      t += kDt;
    }
    return t;
  }
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Frame(kDt);
  }
  // Press and release fall in separate frames, so the hub sees a full stroke and the next press
  // counts as new.
  void Key(eng::Key k) {
    engine.input().QueueKey(k, true);
    engine.Frame(kDt);
    engine.input().QueueKey(k, false);
    engine.Frame(kDt);
  }

  eng::Transform& Tape(int i) { return *hub->tapes[static_cast<size_t>(i)]; }
  float RowX() { return hub->tape_Case->localPosition().x; }
  float LidY() { return hub->cassettePlayer_Cap->localPosition().y; }
  std::string Scene() { return LoadScene_Manager::currentSceneName(); }

  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 1}};
  Story_Home_Manager* hub = nullptr;
};

TEST_F(HubTest, FirstStartOpensIdleOnTheFirstTapeWithTheRowLaidOut) {
  Enter(true);
  EXPECT_FALSE(Story_Home_Manager::isFirstEnter());
  EXPECT_EQ(hub->state, 0);
  EXPECT_EQ(hub->currentIndex, 0);
  EXPECT_FALSE(hub->isCassetteState);
  // The authored row offset (3, 0.5, 1) keeps its height only; tapes stand 6.4 apart in front.
  EXPECT_FLOAT_EQ(RowX(), 0);
  EXPECT_FLOAT_EQ(hub->tape_Case->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(hub->tape_Case->localPosition().z, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Tape(i).localPosition().x, 6.4f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(Tape(i).localPosition().z, -4);
  }
  EXPECT_FLOAT_EQ(LidY(), 0.168f);
  EXPECT_EQ(hub->tapeTitle_Text->text, "甲");
  EXPECT_EQ(hub->powerLight_Renderer->color.r, 1);  // orange: no tape in
  EXPECT_TRUE(hub->leftHandle->gameObject().activeSelf());
}

TEST_F(HubTest, ReturningFromAChapterChoosesItsTapeAndEjectsIt) {
  Enter(false, "_B");
  EXPECT_EQ(hub->currentIndex, 1);
  EXPECT_FLOAT_EQ(RowX(), -6.4f);
  // In at once, and the eject already running.
  EXPECT_EQ(hub->state, 1);
  EXPECT_FALSE(hub->isCassetteState);
  EXPECT_TRUE(hub->isPlayingCassetteStatePerformance);
  // The slide runs between -4, in front of the machine, and 0.1, inside it. That is the 4.1 in the
  // durations.
  EXPECT_NEAR(Tape(1).localPosition().z, 0.1f, 1e-5f);
  EXPECT_FALSE(hub->leftHandle->gameObject().activeSelf());

  // 0.5 + 0.24 s of keys, the lid (0.108 × 3), the slide out (4.1 × 0.32), the tilt back (√2 × 0.16).
  float expected = 0.5f + 0.24f + 0.108f * 3 + 4.1f * 0.32f + std::sqrt(2.0f) * 0.16f;
  // The parts add up to about 2.60 s. The tolerance of eight frames leaves room for segments that
  // end on whole frames.
  float t = StepUntil([&] { return hub->state == 0; });
  EXPECT_NEAR(t, expected, 0.08f);
  EXPECT_FLOAT_EQ(Tape(1).localPosition().z, -4);
  EXPECT_FLOAT_EQ(LidY(), 0.168f);
  // Only the up direction is checked, as it shows the tilt is gone. A sway about the vertical may
  // have begun again and would leave it unchanged.
  EXPECT_NEAR((Tape(1).localRotation() * eng::Vec3{0, 1, 0}).y, 1, 1e-3f);
  EXPECT_FALSE(hub->isPlayingCassetteStatePerformance);
  EXPECT_TRUE(hub->leftHandle->gameObject().activeSelf());
  EXPECT_EQ(hub->powerLight_Renderer->color.g, hub->powerLight_Orange.g);
}

TEST_F(HubTest, AChapterNotInTheTapeListOpensOnTheFirstTape) {
  Enter(false, "Elsewhere");
  EXPECT_EQ(hub->currentIndex, 0);
  EXPECT_EQ(hub->state, 1);  // still not the first visit, so the tape in the machine comes out
}

// Time grows with distance: one tape is 6.4 units, 6.4 × 0.16 = 1.024 s, and three are 19.2 units,
// 3.072 s. The index changes at once, before the row has moved.
TEST_F(HubTest, SlideTakesPointSixteenSecondsPerUnit) {
  struct Case {
    int target;
    float seconds;
  };
  for (Case c : {Case{1, 1.024f}, Case{3, 3.072f}}) {
    Enter(true);
    hub->SetTapePerformance(c.target);
    EXPECT_EQ(hub->currentIndex, c.target);
    float target = -6.4f * static_cast<float>(c.target);
    float t = StepUntil([&] { return std::abs(RowX() - target) < 1e-5f; });
    EXPECT_NEAR(t, c.seconds, 0.03f) << "to tape " << c.target;
  }
}

TEST_F(HubTest, SwipesClampToTheRowAndTheFirstTapeOnlyRestartsTheSway) {
  Enter(true);
  hub->SwipeTapePerformance(-1);
  Step(0.5f);
  EXPECT_EQ(hub->currentIndex, 0);
  EXPECT_FLOAT_EQ(RowX(), 0);
  // Turning the forward vector by the tape's rotation gives an x of 0 when it faces straight
  // ahead, so any sideways part is sway.
  eng::Vec3 f = Tape(0).localRotation() * eng::Vec3{0, 0, 1};
  EXPECT_GT(std::abs(f.x), 0.01f) << "the chosen tape sways";

  hub->SetTapePerformance(3);
  // Longer than the 3.072 s slide, so the row is at rest on the last tape before the swipe past
  // the end.
  Step(3.2f);
  hub->SwipeTapePerformance(1);
  Step(0.1f);
  EXPECT_EQ(hub->currentIndex, 3);
  EXPECT_FLOAT_EQ(RowX(), -6.4f * 3);
}

TEST_F(HubTest, LeavingATapeTurnsItBackToFacingFront) {
  Enter(true);
  Step(1);  // let the first tape sway away from straight ahead
  hub->SetTapePerformance(1);
  // The turn back is done well before the row arrives, which takes 1.024 s.
  Step(0.33f);
  eng::Vec3 f = Tape(0).localRotation() * eng::Vec3{0, 0, 1};
  EXPECT_NEAR(f.x, 0, 1e-4f);
  EXPECT_NEAR(f.z, 1, 1e-4f);
}

TEST_F(HubTest, LeftAndAChooseThePreviousTapeRightAndDTheNext) {
  Enter(true);
  hub->SetTape(2);
  struct Case {
    eng::Key key;
    int expected;
  };
  // Each case goes on from the tape the last one reached: 2, 1, 0, 1, 2. The 1.2 s wait lets the
  // slide finish before the next key.
  for (Case c : {Case{eng::Key::Left, 1}, Case{eng::Key::A, 0}, Case{eng::Key::Right, 1}, Case{eng::Key::D, 2}}) {
    Key(c.key);
    EXPECT_EQ(hub->currentIndex, c.expected) << eng::KeyName(c.key);
    Step(1.2f);
  }
}

TEST_F(HubTest, TheOnScreenButtonsChooseAndPlay) {
  Enter(true);
  // The click events are invoked directly, so this covers what the buttons are wired to, not how a
  // pointer hits them.
  hub->rightHandle->clickEvent.Invoke(eng::ui::PointerEventData{});
  EXPECT_EQ(hub->currentIndex, 1);
  Step(1.1f);
  hub->leftHandle->clickEvent.Invoke(eng::ui::PointerEventData{});
  EXPECT_EQ(hub->currentIndex, 0);
  Step(1.1f);
  hub->upHandle->clickEvent.Invoke(eng::ui::PointerEventData{});
  EXPECT_EQ(hub->state, 1);
}

TEST_F(HubTest, PlayingShowsTheChapterOnlyAfterTheWholeAnimation) {
  Enter(true);
  hub->OnCassetteStatePerformance();
  EXPECT_EQ(hub->state, 1);
  EXPECT_FALSE(hub->leftHandle->gameObject().activeSelf());
  // Tilt (√2 × 0.16), insert (4.1 × 0.48), lid (0.108 × 4), then 0.16 + 0.32 + 0.64 + 0.24.
  float animation = std::sqrt(2.0f) * 0.16f + 4.1f * 0.48f + 0.108f * 4 + 0.16f + 0.32f + 0.64f + 0.24f;
  // The parts above add up to about 3.99 s. Both times start at -1, meaning not seen, so a real
  // time of 0 or more proves the moment was reached.
  float loadedAt = -1, doneAt = -1, t = 0;
  while (Scene() == "Hub" && t < 8) {
    engine.Frame(kDt);
    t += kDt;
    // The hub belongs to the scene just left, so the loop must end before anything reads it again.
    if (Scene() != "Hub") break;
    if (loadedAt < 0 && hub->isSceneLoaded()) loadedAt = t;
    if (doneAt < 0 && hub->isPlayAnimationDone()) doneAt = t;
    if (hub->state == 2) {
      EXPECT_FALSE(hub->tapes[0]->gameObject().activeSelf());
    }
  }
  EXPECT_EQ(Scene(), "_A");
  ASSERT_GE(loadedAt, 0);
  EXPECT_LT(loadedAt, animation) << "the load finished early and was held at the gate";
  EXPECT_NEAR(doneAt, animation, 0.1f);
  EXPECT_GE(t, doneAt);
  EXPECT_LT(t, doneAt + 0.1f);
}

TEST_F(HubTest, PlayingTwiceDoesNotRestartTheChain) {
  Enter(true);
  hub->OnCassetteStatePerformance();
  Step(1);
  // After 1 s the tilt, about 0.23 s, is over and the insert is under way. A restarted chain would
  // show up as a tape that is no longer moving inwards from here.
  float zBefore = Tape(0).localPosition().z;
  hub->OnCassetteStatePerformance();
  engine.Frame(kDt);
  EXPECT_EQ(hub->state, 1);
  EXPECT_GT(Tape(0).localPosition().z, zBefore) << "the insert goes on";
  float t = StepUntil([&] { return hub->state == 2; });
  hub->OnCassetteStatePerformance();
  EXPECT_EQ(hub->state, 2);
  // Still on the single run's schedule: 1 s + the rest of the insert and lid, 0.16 s.
  float toStateTwo = std::sqrt(2.0f) * 0.16f + 4.1f * 0.48f + 0.108f * 4 + 0.16f;
  // One run reaches state 2 after about 2.79 s. A chain begun again at the second call would take
  // about a second longer.
  EXPECT_NEAR(1 + kDt + t, toStateTwo, 0.08f);
}

TEST_F(HubTest, ChoosingIsIgnoredWhileTheMachineWorks) {
  Enter(true);
  hub->OnCassetteStatePerformance();
  // Keys and swipes are separate ways in, and both must be refused while state is 1.
  Key(eng::Key::Right);
  hub->SwipeTapePerformance(1);
  EXPECT_EQ(hub->currentIndex, 0);
}

TEST_F(HubTest, ATapeWithoutAChapterSaysSoAndStaysOut) {
  // Tape 2 has no scene and tape 3 names one that does not exist. Both must end in the same
  // notice, with the machine still at rest.
  for (int index : {2, 3}) {
    Enter(true);
    hub->SetTape(index);
    hub->OnCassetteStatePerformance();
    EXPECT_EQ(hub->state, 0) << index;
    EXPECT_FALSE(hub->isCassetteState);
    EXPECT_TRUE(hub->notice_Text->gameObject().activeSelf());
    EXPECT_EQ(hub->notice_Text->text, "还没有");
    Step(2.1f);
    EXPECT_FALSE(hub->notice_Text->gameObject().activeSelf());
    EXPECT_EQ(Scene(), "Hub");
  }
}

TEST_F(HubTest, EjectTakesOverAnInsertThatIsStillRunning) {
  Enter(true);
  hub->OnCassetteStatePerformance();
  // At 0.8 s the tape is part of the way in, as the insert ends only after about 2.19 s. The eject
  // has to start from that position.
  Step(0.8f);
  hub->OffCassetteStatePerformance();
  float t = StepUntil([&] { return hub->state == 0; });
  EXPECT_GT(t, 0);
  EXPECT_FLOAT_EQ(Tape(0).localPosition().z, -4);
  EXPECT_FALSE(hub->isCassetteState);
  // Longer than the whole 3.99 s of playing, so an insert chain still alive would have changed the
  // scene by now.
  Step(6);
  EXPECT_EQ(Scene(), "Hub") << "the cut insert never loads its chapter";
}

TEST_F(HubTest, LampBlinksFromItsClock) {
  Enter(true);
  Step(0.3f);
  // The clock is read after the last frame, so it is the same value the lamp's colour was computed
  // from.
  float v = hub->powerLight_Value;
  EXPECT_NEAR(hub->powerLight_Renderer->color.a, std::sin(5 * v) + 0.32f, 1e-4f);
}

}  // namespace
