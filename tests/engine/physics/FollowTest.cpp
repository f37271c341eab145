/*
 * Checks that physics bodies and shapes follow what is written to transforms and collider fields.
 * The tests build objects through the fixture, write a position, scale or field, then ask
 * Physics2D which collider covers a chosen point. Most step the engine between the write and the
 * question, while one asks straight away. The parameterized suites repeat the same checks for
 * different body types and for doubled or mirrored scales, and the last test covers a joint
 * between two bodies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "tests/engine/physics/ComponentTestUtil.h"

namespace eng::test {
namespace {

class BodyFollowsTransform : public PhysicsComponentTest {};

TEST_F(BodyFollowsTransform, TeleportMovesTheBody) {
  SceneObject* o = Make("Crate", {0, 0});
  auto* rb = o->AddComponent<Rigidbody2D>();
  // With no gravity, the teleport is the only thing that can move the body.
  rb->gravityScale = 0;
  auto* box = o->AddComponent<BoxCollider2D>();
  Step();
  o->transform().SetPosition({7, 3});
  Step();
  EXPECT_NEAR(rb->position().x, 7, 1e-4);
  EXPECT_NEAR(rb->position().y, 3, 1e-4);
  EXPECT_EQ(Physics2D::OverlapPoint({7, 3}), box);
  // The old place must be empty too, or the shape was left behind.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// Writes between steps are visible to queries at once, without waiting for a step.
TEST_F(BodyFollowsTransform, QueriesSeeWritesBeforeTheStep) {
  SceneObject* o = Make("Wall", {0, 0});
  auto* box = o->AddComponent<BoxCollider2D>();
  // No step has run yet, so the new collider must already be known to the query.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
  o->transform().SetPosition({4, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), box);
  box->size = {3, 1};
  // A width of 3 centred on x = 4 spans 2.5 to 5.5, so 5.4 lies just inside the right edge.
  EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 0}), box) << "field writes rebuild the shape";
}

// The type is read only when withBody is set; the Static case is a lone collider without a
// Rigidbody2D.
struct ParentCase {
  const char* name;
  bool withBody;
  RigidbodyType2D type;
};

class ParentMoves : public PhysicsComponentTest, public ::testing::WithParamInterface<ParentCase> {};

// Static colliders and kinematic bodies under a plain parent that moves and scales.
TEST_P(ParentMoves, ChildFollowsParent) {
  SceneObject* parent = Make("Room", {0, 0});
  SceneObject* child = Make("Door", {1, 0}, &parent->transform());
  if (GetParam().withBody) {
    auto* rb = child->AddComponent<Rigidbody2D>();
    rb->bodyType = GetParam().type;
    // Keeps the dynamic case from falling away from the points queried below.
    rb->gravityScale = 0;
  }
  auto* box = child->AddComponent<BoxCollider2D>();
  box->size = {0.5f, 0.5f};
  Step();
  parent->transform().SetPosition({10, 0});
  Step();
  // The child keeps its local offset of 1, so it lands at 10 + 1 = 11.
  EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
  // The local offset of 1 becomes 2, putting the child at 12, and its 0.5 box becomes 1 wide. It
  // then spans 11.5 to 12.5, which is why 12.4 hits and 12.6 misses.
  parent->transform().SetLocalScale({2, 2, 1});
  Step();
  EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), box) << "child position scales with the parent";
  EXPECT_EQ(Physics2D::OverlapPoint({12.4f, 0}), box) << "and so does its shape";
  EXPECT_EQ(Physics2D::OverlapPoint({12.6f, 0}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bodies, ParentMoves,
                         ::testing::Values(ParentCase{"Static", false, RigidbodyType2D::Static},
                                           ParentCase{"Kinematic", true, RigidbodyType2D::Kinematic},
                                           ParentCase{"Dynamic", true, RigidbodyType2D::Dynamic}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kinematic body moved a little by its transform sweeps and pushes a resting dynamic box.
TEST_F(BodyFollowsTransform, KinematicMovedByTransformPushes) {
  SceneObject* pusher = Make("Pusher", {0, 0});
  pusher->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  pusher->AddComponent<BoxCollider2D>();
  SceneObject* crate = Make("Crate", {1.2f, 0});
  auto* crateBody = crate->AddComponent<Rigidbody2D>();
  crateBody->gravityScale = 0;
  crate->AddComponent<BoxCollider2D>();
  Step();
  // Thirty moves of 0.05 end at x = 1.5, past the crate's start at 1.2. Small moves with a step
  // after each give the contact time to push; one large jump would be a teleport.
  for (int i = 0; i < 30; ++i) {
    pusher->transform().Translate({0.05f, 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4) << "the transform keeps what was written";
  EXPECT_GT(crate->transform().position().x, 2.4f) << "the crate was pushed";
}

// Both points are in world space and test the box alone; the wedge is checked at a point computed
// from the scale.
struct ScaleCase {
  const char* name;
  Vec3 scale;
  Vec2 inside, outside;
};

class ShapeScale : public PhysicsComponentTest, public ::testing::WithParamInterface<ScaleCase> {};

// A collider offset to the right of its object, as a hand or a sensor in front of an actor.
TEST_P(ShapeScale, ShapesFollowLossyScale) {
  const ScaleCase& c = GetParam();
  SceneObject* actor = Make("Actor", {0, 0});
  auto* rb = actor->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  auto* box = actor->AddComponent<BoxCollider2D>();
  box->size = {0.5f, 0.5f};
  box->offset = {1, 0};
  // The hand sits at y = 1, clear of the box, so the two queries cannot find each other's
  // collider.
  SceneObject* hand = Make("Hand", {0, 1}, &actor->transform());
  auto* poly = hand->AddComponent<PolygonCollider2D>();
  // At x = 0.9 the slanted edge is at y = 0.06, so (0.9, 0) is inside the wedge.
  poly->points = {{0.5f, -0.1f}, {1, -0.1f}, {1, 0.1f}};  // a wedge to the right of the hand
  Step();
  // A step has already run at scale 1, so existing shapes must be rebuilt and not merely created
  // at the right size.
  actor->transform().SetLocalScale(c.scale);
  Step();
  EXPECT_EQ(Physics2D::OverlapPoint(c.inside), box);
  EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr);
  // The wedge's point at local (0.9, 0) under the same scale.
  Vec2 wedge{0.9f * c.scale.x, 1 * c.scale.y};
  EXPECT_EQ(Physics2D::OverlapPoint(wedge), poly);
}

// For MirroredAndWide the box centre goes from 1 to -2 and its width from 0.5 to 1, so it covers
// -2.5 to -1.5: -2.4 is inside, and 2, where an unmirrored box would be, is empty. In Double the
// outside point 1.2 was inside at scale 1.
INSTANTIATE_TEST_SUITE_P(Scales, ShapeScale,
                         ::testing::Values(ScaleCase{"Unit", {1, 1, 1}, {1.2f, 0}, {-1, 0}},
                                           ScaleCase{"Double", {2, 2, 1}, {2.4f, 0.4f}, {1.2f, 0}},
                                           ScaleCase{"MirroredX", {-1, 1, 1}, {-1.2f, 0}, {1, 0}},
                                           ScaleCase{"MirroredAndWide", {-2, 1, 1}, {-2.4f, 0}, {2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyFollowsTransform, DistanceJointHoldsHangingBody) {
  SceneObject* hook = Make("Hook", {0, 5});
  hook->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  SceneObject* lamp = Make("Lamp", {0, 3});
  lamp->AddComponent<Rigidbody2D>();
  lamp->AddComponent<CircleCollider2D>()->radius = 0.2f;
  auto* joint = lamp->AddComponent<DistanceJoint2D>();
  joint->connectedBody = hook->GetComponent<Rigidbody2D>();
  joint->distance = -1;  // keep the authored distance
  Step(100);
  // The negative value has been replaced by the measured distance, 5 - 3 = 2.
  EXPECT_NEAR(joint->distance, 2, 1e-4);
  EXPECT_NEAR(lamp->transform().position().y, 3, 0.05f);
  // Disabling the component is enough to release the lamp; the joint is not destroyed.
  joint->SetEnabled(false);
  Step(20);
  EXPECT_LT(lamp->transform().position().y, 2.5f) << "falls once the joint is gone";
}

}  // namespace
}  // namespace eng::test
