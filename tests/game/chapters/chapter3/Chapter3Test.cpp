/*
 * Plays chapter 3's number contest and its stone door on the "Eat" fixture scene, advancing the
 * engine by hand in fixed frames. The fixture registers the types, loads the scene and fetches the
 * story object; tests then set numbers on figures and either report a touch to the story directly
 * or walk the player into a figure. The results are read back from the figures, their pooled
 * labels, the camera and the story. The door tests extend the same fixture with a listener that
 * records each report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiTypes.h"
#include "game/chapters/chapter3/Story_3_Manager.h"
#include "game/chapters/chapter3/_3_StoneDoor_Ctrl.h"
#include "game/chapters/chapter3/_3_Value_Ctrl.h"
#include "game/core/CoreTypes.h"
#include "game/core/IEPool_Manager.h"
#include "game/creatures/CreatureTypes.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/presentation/PresentationTypes.h"
#include "game/story/StoryRegistration.h"
#include "game/ui/GameUiTypes.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/WorldTypes.h"

namespace {

constexpr float kDt = 0.02f;

// The player (5) between a walking figure "Big" (5, body size 1.5) and a stone figure "Stone" (49999).
class Chapter3Test : public ::testing::Test {
 protected:
  // Types are registered before the scene that uses them is loaded, and the physics module exists
  // before the project settings are applied to it.
  void SetUp() override {
    eng::RegisterObjectTypes();
    eng::RegisterPhysicsTypes();
    eng::RegisterRenderTypes();
    eng::RegisterAnimTypes();
    eng::RegisterUiTypes();
    RegisterCoreTypes();
    RegisterPresentationTypes();
    RegisterStoryTypes();
    RegisterGameUiTypes();
    RegisterWorldTypes();
    RegisterCreatureTypes();
    RegisterChapter3Types();
    engine.MakeCurrent();
    auto* physics = engine.AddModule(std::make_unique<eng::PhysicsModule>());
    eng::LoadProjectSettings(TAPES_SOURCE_ASSETS "/project.json", physics);
    Reload();
  }
  // Gives a fresh scene, also in the middle of a test. The pool is emptied before the load, and
  // one frame runs before the story is fetched. Pointers taken from the earlier scene must be
  // looked up again afterwards.
  void Reload() {
    if (auto* pool = IEPool_Manager::instance()) pool->Clear();
    ASSERT_TRUE(engine.LoadSceneNow("Eat"));
    engine.Frame(kDt);
    story = Story_3_Manager::main();
    ASSERT_NE(story, nullptr);
  }
  // Runs whole frames, rounding up: 0.45 s takes 23 frames, or 0.46 s. The small margin keeps
  // accumulated float error from adding a frame to exact spans, so 0.4 s stays at 20.
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Frame(kDt);
  }
  eng::SceneObject* Obj(const char* path) { return engine.Find(path); }
  // Null means either that the object is missing or that it lacks the component.
  template <class T>
  T* Get(const char* path) {
    eng::SceneObject* o = Obj(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  _3_Value_Ctrl* Value(const char* path) { return Get<_3_Value_Ctrl>(path); }

  // Declared before the engine, so it is built first and outlives the engine's teardown.
  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 3}};
  Story_3_Manager* story = nullptr;
};

// A tie goes to the player: 5 against 5 wins and makes 10, while 4 against 5 loses and the
// player's number stays 4. The winner adds the other's number to its own.
TEST_F(Chapter3Test, TheLargerNumberEats) {
  struct Case {
    int player, other;
    bool playerWins;
    int playerAfter;
  };
  for (Case c : {Case{5, 5, true, 10}, Case{4, 5, false, 4}, Case{6, 5, true, 11}}) {
    // A touch leaves one of the two inactive, so each case needs a new scene.
    Reload();
    auto* player = Get<BiologyUnit_Ctrl>("Player");
    auto* big = Get<BiologyUnit_Ctrl>("Big");
    _3_Value_Ctrl* mine = Value("Player");
    mine->SetValue(c.player);
    Value("Big")->SetValue(c.other);
    story->OnPlayerTouch(big);
    EXPECT_EQ(mine->value(), c.playerAfter) << c.player << " meets " << c.other;
    EXPECT_EQ(player->isActive, c.playerWins);
    EXPECT_EQ(big->isActive, !c.playerWins);
    EXPECT_EQ(Camera_Ctrl::instance()->isFollowTarget, c.playerWins) << "the camera lets a loser go";
    EXPECT_EQ(story->isOver(), !c.playerWins) << "Stone is still left when Big is eaten";
    if (c.playerWins) {
      EXPECT_EQ(mine->text->text, std::to_string(c.playerAfter));
    } else {
      EXPECT_NE(engine.Find("Player_Case"), nullptr);
    }
  }
}

TEST_F(Chapter3Test, LabelsComeFromThePoolAndRideAboveTheHead) {
  eng::TextMesh* big = Value("Big")->text.get();
  ASSERT_NE(big, nullptr);
  EXPECT_NE(big, Value("Player")->text.get());
  EXPECT_EQ(big->text, "5");
  EXPECT_TRUE(big->gameObject().activeSelf());
  EXPECT_FALSE(Obj("Labels/Label")->activeSelf()) << "the template itself stays hidden";
  // Labels hang under the shared holder rather than under the figure, and keep their place through
  // the follow component checked next.
  EXPECT_EQ(big->transform().parent(), &Obj("Labels")->transform());
  FollowTarget_Ctrl* follow = Value("Big")->follow_Ctrl.get();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.get(), engine.Find("Big/Head") ? &engine.Find("Big/Head")->transform() : nullptr);
  EXPECT_NEAR(follow->offset.y, 0.2f * 1.5f, 1e-5f) << "scaled by the actor's body size";
  // Without a head the label follows the figure itself.
  EXPECT_EQ(Value("Stone")->follow_Ctrl->target.get(), &Obj("Stone")->transform());
  EXPECT_NEAR(Value("Stone")->follow_Ctrl->offset.y, 0.2f, 1e-5f);
}

TEST_F(Chapter3Test, FromFiftyThousandTheLabelShowsInfinityAtDoubleSize) {
  _3_Value_Ctrl* p = Value("Player");
  p->SetValue(49999);
  EXPECT_EQ(p->text->text, "49999");
  EXPECT_FLOAT_EQ(p->text->fontSize, 12);
  story->OnPlayerTouch(Get<Unit_Base>("Stone"));  // 49999 + 49999
  // Equal numbers again, so the player wins. Only the label changes to the sign; the value remains
  // the exact sum.
  EXPECT_EQ(p->value(), 99998);
  EXPECT_EQ(p->text->text, "∞");
  EXPECT_FLOAT_EQ(p->text->fontSize, 24);
  // The limit is inclusive: 49999 still shows digits and 50000 does not. Setting a second large
  // value must not double the font again, which the return to 12 below confirms.
  p->SetValue(50000);
  EXPECT_EQ(p->text->text, "∞");
  p->SetValue(3);
  EXPECT_EQ(p->text->text, "3");
  EXPECT_FLOAT_EQ(p->text->fontSize, 12);
}

TEST_F(Chapter3Test, AFigureThatDoesNotWalkIsHiddenAtOnce) {
  Value("Player")->SetValue(50000);
  // Fetched before the touch, because the figure's own reference to its label is null afterwards.
  eng::TextMesh* label = Value("Stone")->text.get();
  story->OnPlayerTouch(Get<Unit_Base>("Stone"));
  EXPECT_FALSE(Obj("Stone")->activeSelf());
  EXPECT_EQ(engine.Find("Stone_Case"), nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->gameObject().activeSelf()) << "its label went back to the pool";
  EXPECT_EQ(Value("Stone")->text.get(), nullptr);
}

TEST_F(Chapter3Test, AWalkingLoserSpinsToTheScreenMiddleGrowsAndSinksAway) {
  auto* big = Get<BiologyUnit_Ctrl>("Big");
  story->OnPlayerTouch(big);
  eng::SceneObject* c = engine.Find("Big_Case");
  ASSERT_NE(c, nullptr);
  // The loser is hung under a new object named after it, which carries out the flight, so the
  // figure moves along as a child.
  EXPECT_EQ(big->transform().parent(), &c->transform());
  EXPECT_EQ(big->rigidbody()->bodyType, eng::RigidbodyType2D::Static);
  EXPECT_EQ(big->sortingLayer(), "Top");
  // Big stands at x 3 and its head is at 0.9 × 1.5 = 1.35, the point the figure turns about.
  eng::Vec3 head{3, 0.9f * 1.5f, 0};
  EXPECT_NEAR(c->transform().position().x, head.x, 1e-4f);
  EXPECT_NEAR(c->transform().position().y, head.y, 1e-4f);

  // Two spare frames let the flight finish before the landing point is compared.
  Step(Story_3_Manager::kFlightTime + 2 * kDt);
  eng::Vec3 cam = engine.Find("Camera")->transform().position();
  EXPECT_NEAR(c->transform().position().x, cam.x, 1e-3f);
  EXPECT_NEAR(c->transform().position().y, cam.y, 1e-3f);
  // 1600 is 4 × 360 + 160, and -1600 is -5 × 360 + 200, so either turning direction is accepted.
  float z = c->transform().localEulerAngles().z;  // ±1600° is 160° or 200°
  EXPECT_TRUE(std::abs(z - 160) < 0.5f || std::abs(z - 200) < 0.5f) << z;
  EXPECT_NEAR(c->transform().localScale().x, 1 + 4 * Story_3_Manager::kFlightTime, 0.1f);

  // The delay passes first, then one second of sinking covers 2 units, or 0.04 per frame.
  Step(Story_3_Manager::kSinkDelay + 1);
  EXPECT_NEAR(c->transform().position().y, cam.y - 2 * 1, 0.06f) << "sinking at 2 units per second";
  EXPECT_TRUE(c->activeSelf());
  // About 2.1 s into the sinking the object has been switched off; after one second it was still
  // active.
  Step(1.1f);
  EXPECT_FALSE(c->activeSelf());
}

TEST_F(Chapter3Test, ATouchCountsOnlyBetweenActiveNumberedUnits) {
  story->OnPlayerTouch(Get<Unit_Base>("Rabbit"));  // no number
  EXPECT_TRUE(Get<BiologyUnit_Ctrl>("Rabbit")->isActive);
  // A counted touch would tie 5 with 5 and make 10, so an unchanged 5 shows that it was ignored.
  Get<BiologyUnit_Ctrl>("Big")->isActive = false;
  story->OnPlayerTouch(Get<Unit_Base>("Big"));
  EXPECT_EQ(Value("Player")->value(), 5);
  // Restored so that the player's inactive state is the only reason left to refuse the next touch.
  Get<BiologyUnit_Ctrl>("Big")->isActive = true;
  Get<BiologyUnit_Ctrl>("Player")->isActive = false;
  story->OnPlayerTouch(Get<Unit_Base>("Big"));
  EXPECT_EQ(Value("Player")->value(), 5);
  EXPECT_TRUE(Get<BiologyUnit_Ctrl>("Big")->isActive);
}

TEST_F(Chapter3Test, WalkingIntoAFigureEatsIt) {
  auto* player = Get<BiologyUnit_Ctrl>("Player");
  auto* big = Get<BiologyUnit_Ctrl>("Big");
  player->SetDirection(1);
  // The contact comes from the running frames, not from a direct call. The limit of 200 frames, 4
  // s, makes a missed contact fail instead of looping forever.
  for (int i = 0; i < 200 && big->isActive; ++i) {
    player->Move(1, false);
    engine.Frame(kDt);
  }
  EXPECT_FALSE(big->isActive);
  EXPECT_EQ(Value("Player")->value(), 10);
}

TEST_F(Chapter3Test, EatingTheLastFigureEndsTheChapter) {
  // Large enough to beat both 5 and 49999. The rabbit has no number and is not needed for the end.
  Value("Player")->SetValue(100000);
  auto* stone = Get<Unit_Base>("Stone");
  story->OnPlayerTouch(Get<Unit_Base>("Big"));
  EXPECT_FALSE(story->isOver());
  story->OnPlayerTouch(stone);
  EXPECT_TRUE(story->isOver());
}

TEST_F(Chapter3Test, TheRabbitWalksThreeTimesAndRestsForGood) {
  auto* rabbit = Get<BiologyUnit_Ctrl>("Rabbit");
  auto state = [&] { return rabbit->ai_Ctrl->currentStateName(); };
  // Started in the first frame: Move 4 s, Idle 2 s, Move 4 s, Idle 2 s, Move 4 s, Idle for good.
  struct Mark {
    float at;
    const char* state;
  };
  // Loading already ran one frame, so the clock starts there. The marks are absolute times on
  // either side of each change, and the one at 40 s shows that the last rest does not end.
  float t = kDt;
  for (Mark m : {Mark{3.9f, "Move"}, Mark{4.3f, "Idle"}, Mark{5.9f, "Idle"}, Mark{6.3f, "Move"}, Mark{9.9f, "Move"},
                 Mark{10.4f, "Idle"}, Mark{12.0f, "Idle"}, Mark{12.4f, "Move"}, Mark{16.0f, "Move"},
                 Mark{16.5f, "Idle"}, Mark{40.0f, "Idle"}}) {
    Step(m.at - t);
    t = m.at;
    EXPECT_EQ(state(), m.state) << "at " << m.at << " s";
  }
  EXPECT_EQ(story->idleCount, 3);
  float x = rabbit->transform().position().x;
  EXPECT_NEAR(x, 12, 0.2f) << "three walks of 4 s at 1 unit per second";
}

// The two flags have opposite senses: the door's methods take true for closed, while the listener
// receives true for open.
class StoneDoorTest : public Chapter3Test {
 protected:
  void SetUp() override {
    // The base set-up loads the scene, so the door can be found only after it.
    Chapter3Test::SetUp();
    door = Get<_3_StoneDoor_Ctrl>("Door");
    door->closedDoorAction.AddListener([this](bool open) { reports.push_back(open); });
  }
  float Height() { return door->doorLock->localPosition().y; }
  _3_StoneDoor_Ctrl* door = nullptr;
  std::vector<bool> reports;
};

TEST_F(StoneDoorTest, OpeningReportsOpenOnItsFirstFrameAndRisesAtOneUnitPerSecond) {
  EXPECT_TRUE(door->isDoorClosed);
  EXPECT_FLOAT_EQ(Height(), 0);
  // No frame is run between this call and the checks, so the report must arrive during the call
  // itself.
  door->SwitchPerformance(false);  // the motion's first step runs as it starts
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_FALSE(door->isDoorClosed);
  EXPECT_LT(Height(), 0.03f) << "reported before the slab has risen";
  Step(0.4f);
  EXPECT_NEAR(Height(), 0.4f, 0.03f);
  // The steps add up to 0.86 s, past the 0.8 s the rise needs, so the slab must stop exactly at
  // 0.8.
  Step(0.45f);
  EXPECT_FLOAT_EQ(Height(), 0.8f);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(StoneDoorTest, ClosingReportsClosedAtOnce) {
  door->Switch(false);
  // Snapping the door open is reported too, so that entry is dropped to leave only the closing.
  reports.clear();
  door->SwitchPerformance(true);
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_TRUE(door->isDoorClosed);
  Step(0.9f);
  EXPECT_FLOAT_EQ(Height(), 0);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(StoneDoorTest, SwitchDuringAMotionStopsItAndSnaps) {
  door->SwitchPerformance(false);
  Step(0.3f);
  // Interrupts the rise at about 0.3, and the height is 0 without another frame.
  door->Switch(true);
  EXPECT_FLOAT_EQ(Height(), 0);
  Step(0.6f);
  EXPECT_FLOAT_EQ(Height(), 0) << "the stopped motion does not come back";
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  // With no argument, the closed door opens.
  door->SwitchPerformance();
  Step(0.9f);
  EXPECT_FLOAT_EQ(Height(), 0.8f);
}

}  // namespace
