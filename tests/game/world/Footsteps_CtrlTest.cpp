// Footsteps: where a step is taken (on the floor only, for kinematic walkers too), what takes it (the walk
// clip's event, or a timer for an actor with no animator), and that taking it never draws from the stream
// the creatures and the story draw from.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Random.h"
#include "engine/object/Value.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "game/presentation/AudioGroupData_Scriptable.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Footsteps_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

namespace {

std::shared_ptr<AudioGroupData_Scriptable> StepGroup(int clips) {
  auto group = std::make_shared<AudioGroupData_Scriptable>();
  for (int i = 0; i < clips; ++i) {
    eng::AssetRef<eng::AudioClip> ref;
    ref.asset = eng::AudioClip::FromPcm("Step_" + std::to_string(i), 1, eng::AudioClip::kRate,
                                        std::vector<float>(eng::AudioClip::kRate / 20, 0.0f));
    group->audioClips.push_back(ref);
  }
  return group;
}

class FootstepsTest : public WorldTest {
 protected:
  // A walker with three step clips, its body of the given kind, standing at `pos`.
  BiologyUnit_Ctrl* Walker(eng::Vec2 pos, eng::RigidbodyType2D body) {
    BiologyUnit_Ctrl* a = MakeActor("Walker", pos);
    a->rigidbody()->bodyType = body;
    a->step_AudioGroup.asset = StepGroup(3);
    steps = a->gameObject().AddComponent<Footsteps_Ctrl>();
    return a;
  }
  // A floor whose top is at y = 0.
  eng::SceneObject* Floor(const char* tag, bool trigger) {
    eng::SceneObject* floor = Make("Floor", {0, -0.25f});
    floor->SetTag(tag);
    auto* box = floor->AddComponent<eng::BoxCollider2D>();
    box->size = {20, 0.5f};
    box->isTrigger = trigger;
    return floor;
  }
  Footsteps_Ctrl* steps = nullptr;
};

TEST_F(FootstepsTest, AKinematicWalkerStepsOnlyOnTheFloorUnderItsFeet) {
  struct Case {
    const char* what;
    const char* floorTag;  // null: no floor at all
    bool floorIsTrigger;
    float y;  // the walker's feet
    int steps;
  };
  const Case cases[] = {
      {"standing on the ground", "Ground", false, 0.05f, 1},
      {"high above the ground", "Ground", false, 2.0f, 0},
      {"over a trigger area tagged as ground", "Ground", true, 0.05f, 0},
      {"on a solid that is not ground", "Untagged", false, 0.05f, 0},
      {"over nothing", nullptr, false, 0.05f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::SceneObject* floor = c.floorTag ? Floor(c.floorTag, c.floorIsTrigger) : nullptr;
    BiologyUnit_Ctrl* walker = Walker({0, c.y}, eng::RigidbodyType2D::Kinematic);
    Step(2);  // the physics world holds the walker and the floor
    ASSERT_FALSE(walker->isGround) << "a kinematic body is never told it touches the ground";
    steps->OnStep();
    EXPECT_EQ(steps->steps, c.steps);
    engine.Destroy(&walker->gameObject());
    if (floor) engine.Destroy(floor);
    Step();
  }
}

TEST_F(FootstepsTest, ADynamicWalkerStepsOnlyWhileItTouchesTheGround) {
  Floor("Ground", false);
  BiologyUnit_Ctrl* walker = Walker({0, 0.05f}, eng::RigidbodyType2D::Dynamic);
  Step(2);
  walker->isGround = false;  // in the air, over the floor
  steps->OnStep();
  EXPECT_EQ(steps->steps, 0) << "the floor under a jumping body is not stepped on";
  walker->isGround = true;
  steps->OnStep();
  EXPECT_EQ(steps->steps, 1);
}

// An actor without an animator has no walk clip to step on, so a timer steps for it; one with an animator
// steps only on its clip's events, or a walk would sound twice.
TEST_F(FootstepsTest, TheTimerStepsOnlyForAnActorWithoutAnAnimator) {
  Floor("Ground", false);
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "with an animator" : "without an animator");
    BiologyUnit_Ctrl* walker = Walker({0, 0.05f}, eng::RigidbodyType2D::Kinematic);
    steps->interval = 0.35f;
    if (animated) Make("Visual", {0, 0.05f}, &walker->transform())->AddComponent<eng::Animator>();
    Step(2);
    EXPECT_EQ(steps->isTimed(), !animated);
    for (int i = 0; i < 50; ++i) {  // a second of walking
      walker->Move(1, true);
      Step();
    }
    EXPECT_EQ(steps->steps, animated ? 0 : 2);
    const int walked = steps->steps;
    walker->Idle(true);
    Step(50);
    EXPECT_EQ(steps->steps, walked) << "standing still takes no steps";
    engine.Destroy(&walker->gameObject());
    Step();
  }
}

TEST_F(FootstepsTest, AStepNeverDrawsFromTheGameplayStream) {
  Floor("Ground", false);
  BiologyUnit_Ctrl* walker = Walker({0, 0.05f}, eng::RigidbodyType2D::Kinematic);
  Step(2);
  walker->isGround = true;
  const auto before = engine.random().state();
  // As the walk clip raises it on the actor's own object: the actor leaves the step to its component.
  for (int i = 0; i < 20; ++i) walker->gameObject().SendMessage("OnStep", eng::Value{});
  EXPECT_EQ(steps->steps, 20) << "one step per event, not one from each receiver";
  EXPECT_EQ(engine.random().state(), before);

  // Without the component the actor picks its clip from the gameplay stream itself.
  engine.Destroy(steps);
  Step();
  walker->OnStep();
  EXPECT_NE(engine.random().state(), before);
}

}  // namespace
