/*
 * Checks the helpers that follow the actor and the scene: camera placement and gliding, point
 * moves, shaking, the action hint icons and the rope. The tests build a few bare objects, change a
 * position or a lock, and read the transforms after direct calls or after Step. The camera tests
 * share a target and a room, and the hint tests reach their actor through a Player_Ctrl object, so
 * the icons depend on its targetBiology_Ctrl.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/CameraPointMove_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/LineRenderer_Ctrl.h"
#include "game/world/PlayerActionHint_Manager.h"
#include "game/world/Player_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

namespace {

class CameraTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    target = Make("Follow", {0, 0});
    room = Make("Room", {10, 1})->AddComponent<LimitCameraData_Ctrl>();
    // Limits and height are offsets from the room at (10, 1): x may run from 10 - 4 = 6 to 10 + 4
    // = 14, and the height comes to 1 + 0.5 = 1.5.
    room->_leftPos = {-4, 0};
    room->_rightPos = {4, 0};
    room->_height = 0.5f;
    camera = Make("Camera", {0, 0})->AddComponent<Camera_Ctrl>();
    camera->target = &target->transform();
  }
  eng::SceneObject* target = nullptr;
  LimitCameraData_Ctrl* room = nullptr;
  Camera_Ctrl* camera = nullptr;
};

}  // namespace

TEST_F(CameraTest, RoomLimitsClampXAndFixTheHeight) {
  struct Case {
    float x, y;
    float expectX;
  } cases[] = {{0, 7, 6}, {9, -3, 9}, {20, 0, 14}};
  camera->isUseLimitCameraData = true;
  camera->limitCameraData_Ctrl = room;
  for (const Case& c : cases) {
    target->transform().SetPosition({c.x, c.y, 0});
    eng::Vec3 p = camera->targetPos();
    EXPECT_FLOAT_EQ(p.x, c.expectX);
    EXPECT_FLOAT_EQ(p.y, 1.5f) << "the room's height, whatever the target's";
    EXPECT_FLOAT_EQ(p.z, -10);
  }
  // Once set, the two points replace the stored offsets and count as world positions: the left
  // limit is 12, not 10 + 12.
  room->left_Point = &Make("L", {12, 0})->transform();
  room->right_Point = &Make("R", {11, 0})->transform();
  target->transform().SetPosition({11.5f, 0, 0});
  EXPECT_FLOAT_EQ(camera->targetPos().x, 12) << "crossed limits: the left one wins";
}

TEST_F(CameraTest, WithoutLimitsItSitsAboveAndInFront) {
  target->transform().SetPosition({3, 2, 0});
  eng::Vec3 p = camera->targetPos();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 2 + 1.02f);
  EXPECT_FLOAT_EQ(p.z, -10);
}

TEST_F(CameraTest, GlidesWithoutOvershootAndRePosLeavesNoMotion) {
  Step();  // the first frame jumps to the target
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0);
  target->transform().SetPosition({5, 0, 0});
  float last = 0;
  for (int i = 0; i < 300; ++i) {
    Step();
    float x = camera->transform().position().x;
    // A step may neither fall back nor pass 5, and the test ends at the first one that does. The
    // 300 steps make 6 s, enough to settle.
    ASSERT_GE(x, last);
    ASSERT_LE(x, 5.0f);
    last = x;
  }
  EXPECT_NEAR(last, 5, 0.01f);
  target->transform().SetPosition({-5, 0, 0});
  // Five steps leave the camera in motion, so RePos has a speed to clear; a leftover one would
  // carry the next frame off the target.
  Step(5);
  camera->RePos();
  EXPECT_EQ(camera->velocity.x, 0);
  Step();
  EXPECT_FLOAT_EQ(camera->transform().position().x, -5) << "the next frame starts from rest at the target";
}

TEST_F(CameraTest, PointMoveTakesAtLeastATenthOfASecond) {
  auto* mover = Make("Drifter", {0, 0})->AddComponent<CameraPointMove_Ctrl>();
  mover->MoveTo({0.05f, 0, 0});
  // The distance of 0.05 is so short that the minimum applies. Three steps are 0.06 s, still
  // moving; six are 0.12 s, done.
  EXPECT_FLOAT_EQ(mover->moveTime(), 0.1f);
  Step(3);
  EXPECT_TRUE(mover->isMoving());
  Step(3);
  EXPECT_FALSE(mover->isMoving());
  // Steps place it by the time left (never 0), and the end only clears isMoving: it stops a step short.
  EXPECT_GT(mover->transform().position().x, 0.03f);
  EXPECT_LE(mover->transform().position().x, 0.05f);
}

TEST_F(CameraTest, ShakeOfRangeZeroHoldsTheSource) {
  auto* shake = Make("Shaker", {2, 1})->AddComponent<ShakeTool_Ctrl>();
  eng::SceneObject* thing = Make("Thing", {2.5f, 1});
  shake->target = &thing->transform();
  shake->speed = 100;
  Step();
  // With range 0 the thing is put right on the shaker, from x = 2.5 to 2, and does not keep its
  // own offset.
  EXPECT_FLOAT_EQ(thing->transform().position().x, 2);
  shake->range = 0.5f;
  for (int i = 0; i < 20; ++i) {
    Step();
    ASSERT_LE(eng::Vec3::Distance(thing->transform().position(), {2, 1, 0}), 0.5f + 1e-5f);
  }
}

namespace {

class HintTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    actor = MakeActor("Hero", {0, 0});
    auto* player = Make("Player", {0, 0})->AddComponent<Player_Ctrl>();
    player->targetBiology_Ctrl = actor;
    hints = Make("Hints", {0, 0})->AddComponent<PlayerActionHint_Manager>();
    hints->interact_Renderer = Make("InteractIcon", {0, 0})->AddComponent<eng::SpriteRenderer>();
    hints->into_Renderer = Make("IntoIcon", {0, 0})->AddComponent<eng::SpriteRenderer>();
    hints->y = 1;
  }
  BiologyUnit_Ctrl* actor = nullptr;
  PlayerActionHint_Manager* hints = nullptr;
};

}  // namespace

TEST_F(HintTest, ItemBeatsInteractorAndCloseIconsArePushedApart) {
  auto* item = MakeUnit<ItemUnit_Ctrl>("Key", {1, 0});
  auto* lamp = MakeUnit<InteractorUnit_Ctrl>("Lamp", {2, 0});
  auto* door = MakeUnit<EntranceUnit_Ctrl>("Door", {1.05f, 0});
  actor->OnUnitTriggerEnter(lamp);
  actor->OnUnitTriggerEnter(item);
  Step();
  EXPECT_TRUE(hints->interact_Renderer->enabled());
  EXPECT_FLOAT_EQ(hints->interact_Renderer->transform().position().x, 1);
  // The icon takes the item's x, and its height is the configured 1 less 0.16, so 0.84.
  EXPECT_FLOAT_EQ(hints->interact_Renderer->transform().position().y, 1 - 0.16f);
  EXPECT_FALSE(hints->into_Renderer->enabled());

  actor->OnUnitTriggerEnter(door);
  Step();
  float a = hints->interact_Renderer->transform().position().x, b = hints->into_Renderer->transform().position().x;
  // At 1 and 1.05 the icons would be 0.05 apart. They are spread to 0.08 around the midpoint
  // 1.025, giving 0.985 and 1.065.
  EXPECT_NEAR(b - a, 0.08f, 1e-5f) << "the door was to the right and stays there";
  EXPECT_NEAR((a + b) / 2, 1.025f, 1e-5f);

  actor->occupyEntrance_Ctrl = door;
  Step();
  EXPECT_FALSE(hints->into_Renderer->enabled()) << "no into hint from inside an entrance";
  actor->occupyEntrance_Ctrl = nullptr;
  // Locking Interact alone hides this icon although the item is still in reach.
  actor->AddAcionLock("Talk", false, {BiologyActionType::Interact});
  Step();
  EXPECT_FALSE(hints->interact_Renderer->enabled());
}

TEST_F(WorldTest, RopePaysOutAlongADirection) {
  auto* ropeObject = Make("Rope", {0, 0});
  auto* rope = ropeObject->AddComponent<LineRenderer_Ctrl>();
  rope->lineRenderer = ropeObject->AddComponent<eng::LineRenderer>();
  eng::SceneObject* anchor = Make("P0", {0, 0}, &ropeObject->transform());
  // The anchor is static and the other points have no gravity, so a fall does not disturb the
  // spacing being tested.
  anchor->AddComponent<eng::Rigidbody2D>()->bodyType = eng::RigidbodyType2D::Static;
  rope->linePoints.push_back(&anchor->transform());
  for (int i = 1; i < 4; ++i) {
    eng::SceneObject* p = Make("P" + std::to_string(i), {0, -0.5f * static_cast<float>(i)}, &ropeObject->transform());
    p->AddComponent<eng::Rigidbody2D>()->gravityScale = 0;
    p->AddComponent<eng::DistanceJoint2D>();
    rope->linePoints.push_back(&p->transform());
  }
  rope->endTarget = &Make("Bell", {0, 0})->transform();
  Step();
  // Four points give three joints, since the anchor has none; joint k - 1 belongs to point k.
  ASSERT_EQ(rope->joints().size(), 3u);
  rope->SetLinesDistance({0, -1, 0}, 0.1f);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(rope->linePoints[k]->localPosition().y, -0.1f * static_cast<float>(k), 1e-5f);
    EXPECT_FLOAT_EQ(rope->joints()[static_cast<size_t>(k - 1)]->distance, 0.1f);
  }
  // No Step runs in between, so the call itself refreshes the drawn line, whose last point lies 3
  // * 0.1 below the start.
  EXPECT_NEAR(rope->lineRenderer->positions[3].y, -0.3f, 1e-5f);
}
