/*
 * Exercises distance joints directly on a PhysicsWorld, as a rope that limits only the maximum and
 * as a rod that holds one length. The tests step until the motion settles, then compare measured
 * distances, and also check what happens to joint ids when a joint or body is destroyed.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace eng {
namespace {

using test::kDt;
using test::MakeBody;

float AnchorDistance(const PhysicsWorld& w, BodyId b, Vec2 anchor) { return Vec2::Distance(w.GetPosition(b), anchor); }

TEST(PhysicsJoints, RopeStopsFallingAtMaxDistanceButAllowsSlack) {
  PhysicsWorld w;
  Vec2 anchor{0, 5};
  BodyId bob = MakeBody(w, BodyType::Dynamic, {0, 4});
  w.AddShape(bob, ShapeDef::Circle(0.1f));
  // The null second body makes the anchor a fixed world point, and the final true selects rope
  // behaviour.
  JointId rope = w.CreateDistanceJoint(bob, BodyId{}, {0, 0}, anchor, 2.0f, true);
  ASSERT_FALSE(rope.IsNull()) << w.LastError();
  EXPECT_FLOAT_EQ(w.GetDistance(rope), 2.0f);
  // Slack at first: the rope does not hold it at 2.
  w.Step(kDt);
  // The bob starts 1 away, so a rod of length 2 would have pushed it outwards already.
  EXPECT_LT(AnchorDistance(w, bob, anchor), 1.1f);
  for (int i = 0; i < 200; ++i) w.Step(kDt);
  EXPECT_NEAR(AnchorDistance(w, bob, anchor), 2.0f, 0.02f);

  w.SetDistance(rope, 1.0f);  // reel in
  for (int i = 0; i < 100; ++i) w.Step(kDt);
  EXPECT_NEAR(AnchorDistance(w, bob, anchor), 1.0f, 0.02f);

  w.DestroyJoint(rope);
  EXPECT_FALSE(w.IsValid(rope));
  for (int i = 0; i < 50; ++i) w.Step(kDt);
  EXPECT_GT(AnchorDistance(w, bob, anchor), 3.0f);
}

TEST(PhysicsJoints, FixedDistancePushesApartAndFollowsTheCurrentDistance) {
  PhysicsWorld w({0, 0});
  BodyId a = MakeBody(w, BodyType::Static, {0, 0});
  BodyId b = MakeBody(w, BodyType::Dynamic, {1, 0});
  w.AddShape(b, ShapeDef::Circle(0.1f));
  JointId fixed = w.CreateDistanceJoint(a, b, {0, 0}, {0, 0}, -1);  // keep the current 1
  ASSERT_FALSE(fixed.IsNull());
  EXPECT_NEAR(w.GetDistance(fixed), 1.0f, 1e-5f);
  // Drives the body towards the other one, so the joint has to push as well as pull.
  w.SetLinearVelocity(b, {-3, 0});
  for (int i = 0; i < 50; ++i) w.Step(kDt);
  EXPECT_NEAR(Vec2::Distance(w.GetPosition(a), w.GetPosition(b)), 1.0f, 0.02f);

  // The joint goes with either body.
  w.DestroyBody(b);
  EXPECT_FALSE(w.IsValid(fixed));
  w.DestroyJoint(fixed);  // stale: ignored
  // A body cannot be joined to itself, nor, in the next check, to one already destroyed; both give
  // a null id.
  EXPECT_TRUE(w.CreateDistanceJoint(a, a, {}, {}, 1).IsNull());
  EXPECT_TRUE(w.CreateDistanceJoint(a, b, {}, {}, 1).IsNull());
}

}  // namespace
}  // namespace eng
