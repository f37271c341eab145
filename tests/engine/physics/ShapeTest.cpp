/*
 * Tests how PhysicsWorld turns a ShapeDef into solid area, and how it treats ids and bodies
 * afterwards. The shape tests add a definition and probe it with Hits at points picked just inside
 * or just outside the expected outline, which also catches errors in splitting or mirroring that a
 * bounding box would hide. The remaining tests cover refused definitions, ids that outlive their
 * body, and how gravity scale, fixed rotation and body type act on movement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace eng {
namespace {

using test::kDt;
using test::MakeBody;

// An L: a tall bar on the right with a foot pointing left. Concave, counter-clockwise.
std::vector<Vec2> LShape() { return {{-1, 0}, {1, 0}, {1, 2}, {0.5f, 2}, {0.5f, 0.5f}, {-1, 0.5f}}; }

// Asks whether s is among the shapes under p, so that other shapes at the same place do not
// disturb the answer.
bool Hits(const PhysicsWorld& w, ShapeId s, Vec2 p) {
  auto all = w.OverlapPointAll(p);
  return std::find(all.begin(), all.end(), s) != all.end();
}

TEST(PhysicsShapes, MirroredConcavePolygonCoversTheMirroredArea) {
  PhysicsWorld w({0, 0});
  BodyId body = MakeBody(w, BodyType::Kinematic, {0, 0});
  ShapeDef def = ShapeDef::Polygon(LShape(), {0.5f, 0});
  // The offset of 0.5 moves the foot to x -0.5 to 1.5 and the bar to 1 to 1.5. The foot is 0.5
  // high, so (0, 1.5) is in the empty notch; a shape filled out to its convex hull would be caught
  // at such a point.
  ShapeId s = w.AddShape(body, def);
  ASSERT_FALSE(s.IsNull()) << w.LastError();
  // Bar at x 1..1.5 (after the offset), foot reaching left to -0.5; the notch is empty.
  EXPECT_TRUE(Hits(w, s, {1.25f, 1.5f}));
  EXPECT_TRUE(Hits(w, s, {-0.4f, 0.25f}));
  EXPECT_FALSE(Hits(w, s, {0, 1.5f}));

  // Mirroring flips the offset as well as the points: the bar moves to x -1.5 to -1 and the foot
  // to -1.5 to 0.5. The shape keeps its id, and its old bar area must be empty afterwards.
  ASSERT_TRUE(w.UpdateShapeGeometry(s, def.Scaled({-1, 1})));
  EXPECT_TRUE(Hits(w, s, {-1.25f, 1.5f}));
  EXPECT_TRUE(Hits(w, s, {0.4f, 0.25f}));
  EXPECT_FALSE(Hits(w, s, {1.25f, 1.5f}));
  EXPECT_FALSE(Hits(w, s, {0, 1.5f}));

  // Clockwise points as the caller might mirror them by hand, without reordering.
  std::vector<Vec2> raw;
  // Negating x reverses the winding, and this loop keeps the point order. AddShape therefore has
  // to accept clockwise outlines too.
  for (Vec2 p : LShape()) raw.push_back({-p.x * 2, p.y * 2});
  ShapeId big = w.AddShape(MakeBody(w, BodyType::Static, {10, 0}), ShapeDef::Polygon(raw));
  ASSERT_FALSE(big.IsNull()) << w.LastError();
  // Doubled and mirrored, the bar covers local x -2 to -1, or 8 to 9 in the world, up to y = 4. At
  // x = 10 and y = 3 the probe is above the foot, which is now 1 high.
  EXPECT_TRUE(Hits(w, big, {10 - 1.5f, 3}));
  EXPECT_FALSE(Hits(w, big, {10, 3}));
  Rect box = w.GetShapeAABB(big);
  EXPECT_NEAR(box.x, 8, 0.02f);
  EXPECT_NEAR(box.xMax(), 12, 0.02f);
  EXPECT_NEAR(box.yMax(), 4, 0.02f);
}

TEST(PhysicsShapes, ScaledMirrorsOffsetAngleAndSize) {
  ShapeDef box = ShapeDef::Box({1, 0.5f}, {0.3f, 0.2f}, 0.4f);
  // A negative factor mirrors the position but must not give a negative size: offset 0.3 * -2 =
  // -0.6, while the width is 1 * 2 = 2. Flipping one axis also turns the rotation the other way,
  // hence the angle -0.4.
  ShapeDef m = box.Scaled({-2, 1});
  EXPECT_EQ(m.offset, Vec2(-0.6f, 0.2f));
  EXPECT_EQ(m.size, Vec2(2, 0.5f));
  EXPECT_FLOAT_EQ(m.angle, -0.4f);
  // A circle stays a circle under uneven scale and takes the larger factor by magnitude: 0.5 * 3 =
  // 1.5.
  EXPECT_FLOAT_EQ(ShapeDef::Circle(0.5f).Scaled({-1, 3}).radius, 1.5f);

  // A rotated, mirrored box lands where the mirrored corners are.
  PhysicsWorld w({0, 0});
  ShapeId s = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}),
                         ShapeDef::Box({2, 0.2f}, {1, 0}, kPi / 4).Scaled({-1, 1}));
  // A point 0.9 along the half-length of 1, near the upper tip at about (1.64, 0.64). The mirrored
  // shape must cover (-1.64, 0.64) and leave the original place free.
  Vec2 tipOriginal{1 + 0.9f * std::cos(kPi / 4), 0.9f * std::sin(kPi / 4)};
  EXPECT_TRUE(Hits(w, s, {-tipOriginal.x, tipOriginal.y}));
  EXPECT_FALSE(Hits(w, s, tipOriginal));
}

TEST(PhysicsShapes, CapsuleHasRoundCaps) {
  PhysicsWorld w({0, 0});
  // The size includes the caps: width 0.5 gives radius 0.25, and the cap centres sit at y = 0.75
  // and -0.75.
  ShapeId v = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), ShapeDef::Capsule({0.5f, 2}));
  EXPECT_TRUE(Hits(w, v, {0, 0.95f}));
  EXPECT_TRUE(Hits(w, v, {0.24f, 0.75f}));
  // About 0.33 from the upper cap centre, so outside the radius of 0.25.
  EXPECT_FALSE(Hits(w, v, {0.24f, 0.98f}));  // the corner a box would have
  Rect box = w.GetShapeAABB(v);
  EXPECT_NEAR(box.height, 2, 0.02f);
  EXPECT_NEAR(box.width, 0.5f, 0.02f);

  ShapeId h = w.AddShape(MakeBody(w, BodyType::Static, {5, 0}),
                         ShapeDef::Capsule({2, 0.5f}, CapsuleDirection::Horizontal));
  // Lying flat the capsule spans x 4 to 6, and the point after this one is again a box corner that
  // the round cap leaves out.
  EXPECT_TRUE(Hits(w, h, {5.95f, 0}));
  EXPECT_FALSE(Hits(w, h, {5.98f, 0.24f}));
}

TEST(PhysicsShapes, ConvexPolygonWithManyVerticesIsWhole) {
  PhysicsWorld w({0, 0});
  std::vector<Vec2> ring;
  // Twenty points are more than a single Box2D polygon holds, so the outline cannot be stored as
  // one piece.
  for (int i = 0; i < 20; ++i) ring.push_back({std::cos(i * kPi / 10), std::sin(i * kPi / 10)});
  ShapeId s = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), ShapeDef::Polygon(ring));
  ASSERT_FALSE(s.IsNull()) << w.LastError();
  for (int i = 0; i < 20; ++i) {
    // Probes the middle of each edge's sector at radius 0.9, inside the edge midpoints at cos(9
    // degrees) = 0.988. A lost piece would show as a miss at its index, and the centre probe below
    // catches a hole in the middle.
    float a = (i + 0.5f) * kPi / 10;
    EXPECT_TRUE(Hits(w, s, {0.9f * std::cos(a), 0.9f * std::sin(a)})) << i;
  }
  EXPECT_TRUE(Hits(w, s, {0, 0}));
}

TEST(PhysicsShapes, BadDefinitionsAreRefusedWithAReason) {
  PhysicsWorld w({0, 0});
  BodyId body = MakeBody(w, BodyType::Static, {0, 0});
  ShapeDef layer40 = ShapeDef::Box({1, 1});
  // Layer masks are 32-bit values, so layers run from 0 to 31 and 40 has no bit.
  layer40.layer = 40;
  struct Case {
    const char* what;
    ShapeDef def;
  } cases[] = {
      {"bow tie", ShapeDef::Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}})},
      {"two points", ShapeDef::Polygon({{0, 0}, {1, 1}})},
      {"collinear", ShapeDef::Polygon({{0, 0}, {1, 0}, {2, 0}})},
      {"repeated point", ShapeDef::Polygon({{0, 0}, {0, 0}, {0, 0}})},
      {"zero box", ShapeDef::Box({0, 1})},
      {"negative circle", ShapeDef::Circle(-1)},
      {"nan offset", ShapeDef::Box({1, 1}, {NAN, 0})},
      {"layer 40", layer40},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(w.AddShape(body, c.def).IsNull()) << c.what;
    EXPECT_FALSE(w.LastError().empty()) << c.what;
  }
  // A refused definition must leave nothing behind on the body.
  EXPECT_TRUE(w.GetBodyShapes(body).empty());
  EXPECT_TRUE(w.AddShape(BodyId{}, ShapeDef::Box({1, 1})).IsNull());

  ShapeId good = w.AddShape(body, ShapeDef::Box({1, 1}));
  // A failed update returns false and keeps the previous geometry, so callers need not restore it.
  EXPECT_FALSE(w.UpdateShapeGeometry(good, ShapeDef::Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}})));
  EXPECT_TRUE(Hits(w, good, {0.4f, 0.4f}));  // unchanged
}

TEST(PhysicsIds, StaleIdsAreIgnoredAndNeverMatchReusedSlots) {
  PhysicsWorld w;
  BodyDef def;
  def.position = {1, 2};
  def.userData = 7;
  BodyId a = w.CreateBody(def);
  ShapeDef sd = ShapeDef::Box({1, 1});
  sd.tag = 3;
  sd.userData = 9;
  ShapeId s = w.AddShape(a, sd);
  EXPECT_EQ(w.GetShapeBody(s), a);
  EXPECT_EQ(w.GetShapeTag(s), 3u);
  EXPECT_EQ(w.GetShapeUserData(s), 9u);
  EXPECT_EQ(w.GetBodyUserData(a), 7u);
  // Destroying the body takes its shape along, so both a and s are stale from here on.
  w.DestroyBody(a);

  BodyId b = w.CreateBody(BodyDef{});
  // The slot index is used again, but the id as a whole differs. That difference is how a stale id
  // is told from the new body.
  EXPECT_EQ(b.index, a.index);
  EXPECT_NE(b, a);
  EXPECT_FALSE(w.IsValid(a));
  EXPECT_FALSE(w.IsValid(s));
  // Reads through a stale id give neutral values: the zero vector, 0 or a null id.
  EXPECT_EQ(w.GetPosition(a), Vec2());
  EXPECT_EQ(w.GetBodyUserData(a), 0u);
  EXPECT_TRUE(w.GetShapeBody(s).IsNull());
  EXPECT_EQ(w.GetShapeTag(s), 0u);
  // None of these may touch the new body in the reused slot.
  w.SetTransform(a, {5, 5}, 1);
  w.SetLinearVelocity(a, {3, 0});
  w.SetEnabled(a, false);
  w.DestroyBody(a);
  w.DestroyShape(s);
  w.SetShapeEnabled(s, false);
  EXPECT_TRUE(w.AddShape(a, ShapeDef::Box({1, 1})).IsNull());
  EXPECT_TRUE(w.IsValid(b));
  EXPECT_TRUE(w.IsEnabled(b));
  EXPECT_EQ(w.GetPosition(b), Vec2());
  EXPECT_EQ(w.GetLinearVelocity(b), Vec2());

  BodyDef bad;
  // A position that is not finite is refused with a reason, just like a bad shape.
  bad.position = {INFINITY, 0};
  EXPECT_TRUE(w.CreateBody(bad).IsNull());
  EXPECT_FALSE(w.LastError().empty());
}

TEST(PhysicsBodies, GravityScaleAndFixedRotation) {
  PhysicsWorld w;
  BodyDef def;
  def.gravityScale = 0;
  BodyId floating = w.CreateBody(def);
  w.AddShape(floating, ShapeDef::Box({1, 1}));
  BodyId falling = MakeBody(w, BodyType::Dynamic, {5, 0});
  w.AddShape(falling, ShapeDef::Box({1, 1}));
  for (int i = 0; i < 50; ++i) w.Step(kDt);
  // Compared exactly, because with gravity scale 0 nothing should move the body at all.
  EXPECT_EQ(w.GetPosition(floating), Vec2(0, 0));
  EXPECT_NEAR(w.GetPosition(falling).y, -0.5f * 9.81f * 1.0f, 0.2f);  // 1 s of free fall

  w.SetFixedRotation(floating, true);
  // Without the lock one step at this speed would turn the body visibly; with it the angle stays
  // 0.
  w.SetAngularVelocity(floating, 3);
  w.Step(kDt);
  EXPECT_FLOAT_EQ(w.GetAngle(floating), 0);

  // The body is still falling when it becomes static, so an unchanged position shows that its
  // velocity no longer carries it.
  w.SetBodyType(falling, BodyType::Static);
  Vec2 p = w.GetPosition(falling);
  w.Step(kDt);
  EXPECT_EQ(w.GetPosition(falling), p);
  EXPECT_EQ(w.GetBodyType(falling), BodyType::Static);
}

}  // namespace
}  // namespace eng
