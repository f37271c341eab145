/*
 * Exercises the PhysicsWorld queries directly, without engine or components: ray casts, point and
 * box overlaps, and closest points. Each test builds a world without gravity, adds shapes through
 * MakeBody and AddShape, and compares the returned ShapeIds and hit data. No Step is run, so a
 * shape has to be visible to queries as soon as it is added, and gone from them as soon as it is
 * disabled.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace eng {
namespace {

using test::MakeBody;

TEST(PhysicsRayCast, AllHitsInDistanceOrderIncludingTheShapeAtTheOrigin) {
  PhysicsWorld w({0, 0});
  // Created out of order so sorting, not creation, decides.
  ShapeId far = w.AddShape(MakeBody(w, BodyType::Static, {6, 0}), ShapeDef::Box({1, 1}));
  ShapeId around = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), ShapeDef::Circle(0.5f));
  // The trigger's near face is at x = 3.5, between the circle's at 1.5 and the far box's at 5.5,
  // so its place in the result shows that triggers are sorted in with solid shapes.
  ShapeDef triggerDef = ShapeDef::Box({1, 4});
  triggerDef.isTrigger = true;
  ShapeId trigger = w.AddShape(MakeBody(w, BodyType::Static, {4, 0}), triggerDef);
  ShapeId near = w.AddShape(MakeBody(w, BodyType::Kinematic, {2, 0}), ShapeDef::Circle(0.5f));
  ShapeDef offLayer = ShapeDef::Box({1, 1});
  offLayer.layer = 3;
  ShapeId masked = w.AddShape(MakeBody(w, BodyType::Static, {3, 0}), offLayer);
  w.AddShape(MakeBody(w, BodyType::Static, {2, 3}), ShapeDef::Box({1, 1}));  // off the ray
  w.AddShape(MakeBody(w, BodyType::Static, {12, 0}), ShapeDef::Box({1, 1}));  // beyond its length

  // Clears the bit of layer 3, so the box at x = 3 is passed over.
  uint32_t mask = kAllLayers & ~(1u << 3);
  auto hits = w.RayCastAll({0, 0}, {2, 0}, 10, mask);  // dir need not be unit length
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].shape, around);
  EXPECT_EQ(hits[1].shape, near);
  EXPECT_EQ(hits[2].shape, trigger);
  EXPECT_EQ(hits[3].shape, far);

  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  // A ray that starts inside a shape reports distance 0, its own origin as the point, and a normal
  // facing back along the ray.
  EXPECT_EQ(hits[0].point, Vec2(0, 0));
  EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
  // The length 10 is in world units whatever the length of dir: the circle at x = 2 with radius
  // 0.5 is met at 1.5, and 1.5 / 10 gives the fraction 0.15.
  EXPECT_NEAR(hits[1].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[1].fraction, 0.15f, 1e-5f);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-4f);
  EXPECT_NEAR(hits[2].point.x, 3.5f, 1e-4f);
  EXPECT_NEAR(hits[3].distance, 5.5f, 1e-4f);

  // The last argument leaves triggers out, so the far box moves up to index 2.
  auto solidOnly = w.RayCastAll({0, 0}, {1, 0}, 10, mask, false);
  ASSERT_EQ(solidOnly.size(), 3u);
  EXPECT_EQ(solidOnly[2].shape, far);

  auto everything = w.RayCastAll({0, 0}, {1, 0}, 10);
  ASSERT_EQ(everything.size(), 5u);
  // With the default mask the layer 3 box counts again. Its face at x = 2.5 puts it after the
  // circle and before the trigger.
  EXPECT_EQ(everything[2].shape, masked);

  // A zero direction or a zero length gives no hits, not even the shape around the origin.
  EXPECT_TRUE(w.RayCastAll({0, 0}, {0, 0}, 10).empty());
  EXPECT_TRUE(w.RayCastAll({0, 0}, {1, 0}, 0).empty());
}

TEST(PhysicsRayCast, ConcaveShapeIsOneHitAtItsNearestPiece) {
  PhysicsWorld w({0, 0});
  // A U opening upwards: the ray along y = 0.2 crosses both arms.
  ShapeId u = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}),
                         ShapeDef::Polygon({{-1, 0}, {1, 0}, {1, 1}, {0.6f, 1}, {0.6f, 0.4f}, {-0.6f, 0.4f},
                                            {-0.6f, 1}, {-1, 1}}));
  ASSERT_FALSE(u.IsNull()) << w.LastError();
  // At y = 0.7 the ray is above the notch floor at 0.4 and crosses both arms. They belong to one
  // ShapeId, so the result is a single hit at the outer face of the left arm, x = -1.
  auto hits = w.RayCastAll({-3, 0.7f}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.x, -1, 1e-4f);
}

TEST(PhysicsOverlap, PointByLayerMask) {
  PhysicsWorld w({0, 0});
  ShapeDef a = ShapeDef::Box({2, 2});
  a.layer = 2;
  ShapeDef b = ShapeDef::Circle(0.5f);
  b.layer = 5;
  b.isTrigger = true;
  ShapeId sa = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), a);
  ShapeId sb = w.AddShape(MakeBody(w, BodyType::Dynamic, {0.5f, 0}), b);

  // The point x = 0.6 lies in both the box (-1 to 1) and the circle (0 to 1); x = -0.9 lies in the
  // box alone.
  EXPECT_EQ(w.OverlapPoint({0.6f, 0}), sa);  // lowest index first
  EXPECT_EQ(w.OverlapPoint({0.6f, 0}, 1u << 5), sb);
  EXPECT_TRUE(w.OverlapPoint({0.6f, 0}, 1u << 5, false).IsNull());
  EXPECT_TRUE(w.OverlapPoint({0.6f, 0}, 1u << 3).IsNull());
  EXPECT_TRUE(w.OverlapPoint({-0.9f, 0}, 1u << 5).IsNull());
  EXPECT_EQ(w.OverlapPointAll({0.6f, 0}), (std::vector<ShapeId>{sa, sb}));
  EXPECT_EQ(w.OverlapPointAll({-0.9f, 0}), (std::vector<ShapeId>{sa}));

  w.SetShapeEnabled(sa, false);
  EXPECT_EQ(w.OverlapPointAll({0.6f, 0}), (std::vector<ShapeId>{sb}));
}

TEST(PhysicsOverlap, RotatedBox) {
  PhysicsWorld w({0, 0});
  ShapeId c = w.AddShape(MakeBody(w, BodyType::Static, {1.2f, 1.2f}), ShapeDef::Circle(0.2f));
  ShapeId d = w.AddShape(MakeBody(w, BodyType::Static, {-3, 0}), ShapeDef::Box({1, 1}));
  // A 2x0.2 bar: flat it misses the circle, at 45 degrees it reaches it.
  EXPECT_TRUE(w.OverlapBox({0, 0}, {4, 0.2f}, 0).empty());
  // The size is the full extent and the angle is in radians. The tilted bar reaches about (1.41,
  // 1.41), past the near side of the circle; lying flat it stops at y = 0.1 while the circle
  // starts at y = 1.
  EXPECT_EQ(w.OverlapBox({0, 0}, {4, 0.2f}, kPi / 4), (std::vector<ShapeId>{c}));
  // Moved to x = -1 the flat bar covers -3 to 1 and touches the box that ends at x = -2.5.
  EXPECT_EQ(w.OverlapBox({-1, 0}, {4, 0.2f}, 0), (std::vector<ShapeId>{d}));
  // These shapes are on layer 0, so a mask without bit 0 finds nothing.
  EXPECT_TRUE(w.OverlapBox({0, 0}, {4, 0.2f}, kPi / 4, ~1u).empty());
}

TEST(PhysicsOverlap, ClosestPoint) {
  PhysicsWorld w({0, 0});
  // The second argument offsets the box from its body, so it covers x 0 to 2 and y -1 to 1.
  ShapeId box = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), ShapeDef::Box({2, 2}, {1, 0}));
  ShapeId circle = w.AddShape(MakeBody(w, BodyType::Static, {5, 0}), ShapeDef::Circle(1));
  struct Case {
    ShapeId shape;
    Vec2 p, expected;
  } cases[] = {
      {box, {5, 0}, {2, 0}},     // face
      {box, {4, 4}, {2, 1}},     // corner
      {box, {1.5f, 0.5f}, {1.5f, 0.5f}},  // inside
      {circle, {5, 3}, {5, 1}},
      {circle, {5.2f, 0}, {5.2f, 0}},
      {ShapeId{}, {7, 7}, {7, 7}},
  };
  // A point outside is moved to the nearest boundary point, a point inside comes back as it is,
  // and a null id also returns the query point.
  for (const Case& c : cases) {
    Vec2 got = w.ClosestPoint(c.shape, c.p);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.p.x << "," << c.p.y;
  }
}

}  // namespace
}  // namespace eng
