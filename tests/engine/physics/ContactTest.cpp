/*
 * Steps a PhysicsWorld directly, without engine or components, and checks the contact and trigger
 * events it reports after each step. Most solid cases drop a box on a static floor through Scene,
 * whose Run boils many steps down to the changes of phase between those two shapes. Events are
 * matched by shape id in either order, since the pair may be reported either way round. The layer
 * tests switch pairs in the collision matrix and expect the next steps to enter or exit
 * accordingly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace eng {
namespace {

using namespace test;

struct Scene {
  PhysicsWorld w;
  BodyId floor, box;
  ShapeId floorShape, boxShape;
  // Floor top at y = 0, a 0.5 box falling from y = 2.
  explicit Scene(ShapeDef boxDef = ShapeDef::Box({0.5f, 0.5f})) {
    floor = MakeBody(w, BodyType::Static, {0, -0.5f});
    floorShape = w.AddShape(floor, ShapeDef::Box({20, 1}));
    box = MakeBody(w, BodyType::Dynamic, {0, 2});
    boxShape = w.AddShape(box, boxDef);
  }
  // Every phase seen for floor/box over n steps, runs collapsed.
  Phases Run(int n) {
    // Starts empty on each call, so a box already at rest gives {Stay} and one dropped from above
    // gives {Enter, Stay}. A bounce would show as an added Exit and Enter.
    Phases seen;
    for (int i = 0; i < n; ++i) {
      w.Step(kDt);
      AddChanges(seen, PhasesFor(w.contactEvents(), floorShape, boxShape));
    }
    return seen;
  }
};

TEST(PhysicsContacts, FallingBoxEntersOnceAndComesToRest) {
  Scene s;
  bool sawEnter = false;
  // Stops at the first step that reports an Enter, with 200 steps as the limit if none comes.
  for (int i = 0; i < 200 && !sawEnter; ++i) {
    s.w.Step(kDt);
    for (const ContactEvent& e : s.w.contactEvents()) {
      if (e.phase != P::Enter) continue;
      sawEnter = true;
      // Normal runs from a to b: upwards when the floor is a.
      Vec2 up = e.a == s.floorShape ? e.normal : -e.normal;
      EXPECT_NEAR(up.y, 1.0f, 1e-3f);
      EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
    }
  }
  ASSERT_TRUE(sawEnter);
  EXPECT_EQ(s.Run(300), Phases{P::Stay});  // no bounce out, stays touching
  // The box is 0.5 high and the floor's top is at 0, so its centre rests at 0.25.
  EXPECT_NEAR(s.w.GetPosition(s.box).y, 0.25f, 0.02f);
  EXPECT_NEAR(s.w.GetLinearVelocity(s.box).Length(), 0.0f, 1e-3f);
  EXPECT_FALSE(s.w.IsAwake(s.box));

  // The box is asleep by now, and the Exit must still come, under the id of the shape just
  // destroyed.
  s.w.DestroyShape(s.floorShape);
  s.w.Step(kDt);
  EXPECT_EQ(PhasesFor(s.w.contactEvents(), s.floorShape, s.boxShape), Phases{P::Exit});
  EXPECT_TRUE(s.Run(10).empty());
}

TEST(PhysicsContacts, ShapeMadeOfSeveralPiecesCountsOnce) {
  // A horizontal capsule is a box and two circles; all three touch the floor.
  Scene s(ShapeDef::Capsule({1.0f, 0.3f}, CapsuleDirection::Horizontal));
  // Keeps the capsule level so that all its pieces stay on the floor; at 0.3 high its centre rests
  // at 0.15.
  s.w.SetFixedRotation(s.box, true);
  EXPECT_EQ(s.Run(300), (Phases{P::Enter, P::Stay}));
  EXPECT_NEAR(s.w.GetPosition(s.box).y, 0.15f, 0.02f);
}

TEST(PhysicsContacts, MirroringAShapeAtRestGivesNoExit) {
  // Lopsided on purpose: mirroring moves the top edge from -0.3..0.1 to -0.1..0.3, while the
  // bottom edge keeps its span and stays on the floor.
  ShapeDef def = ShapeDef::Polygon({{-0.3f, -0.25f}, {0.3f, -0.25f}, {0.1f, 0.25f}, {-0.3f, 0.25f}});
  Scene s(def);
  s.w.SetFixedRotation(s.box, true);
  ASSERT_EQ(s.Run(200), (Phases{P::Enter, P::Stay}));
  ASSERT_TRUE(s.w.UpdateShapeGeometry(s.boxShape, def.Scaled({-1, 1})));
  EXPECT_EQ(s.Run(5), Phases{P::Stay});
}

TEST(PhysicsContacts, DisablingAndEnablingTheBodyExitsAndEntersAgain) {
  Scene s;
  ASSERT_EQ(s.Run(200), (Phases{P::Enter, P::Stay}));
  s.w.SetEnabled(s.box, false);
  // The Exit comes once and the remaining steps report nothing.
  EXPECT_EQ(s.Run(3), Phases{P::Exit});
  s.w.SetEnabled(s.box, true);
  EXPECT_EQ(s.Run(3), (Phases{P::Enter, P::Stay}));
}

TEST(PhysicsContacts, KinematicAgainstStaticMakesNoContact) {
  PhysicsWorld w({0, 0});
  ShapeId a = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), ShapeDef::Box({1, 1}));
  // The unit boxes overlap by half, so the lack of events comes from the body types and not from
  // distance.
  ShapeId b = w.AddShape(MakeBody(w, BodyType::Kinematic, {0.5f, 0}), ShapeDef::Box({1, 1}));
  w.Step(kDt);
  EXPECT_TRUE(PhasesFor(w.contactEvents(), a, b).empty());
}

TEST(PhysicsLayers, MatrixIsSymmetricAndDefaultsToCollide) {
  PhysicsWorld w;
  EXPECT_TRUE(w.GetLayerCollision(3, 9));
  w.SetLayerCollision(3, 9, false);
  EXPECT_FALSE(w.GetLayerCollision(3, 9));
  EXPECT_FALSE(w.GetLayerCollision(9, 3));
  EXPECT_TRUE(w.GetLayerCollision(3, 3));
  // Layers run from 0 to 31; an index outside that range answers false.
  EXPECT_FALSE(w.GetLayerCollision(-1, 3));
  EXPECT_FALSE(w.GetLayerCollision(3, 32));
}

TEST(PhysicsLayers, SolidContactsFollowTheMatrix) {
  // Layer 20 is beyond Box2D's own 16 filter bits.
  ShapeDef boxDef = ShapeDef::Box({0.5f, 0.5f});
  boxDef.layer = 20;
  Scene s(boxDef);
  s.w.SetLayerCollision(0, 20, false);
  EXPECT_TRUE(s.Run(100).empty());
  // The floor spans -1 to 0, so a centre below -1 is past its underside.
  EXPECT_LT(s.w.GetPosition(s.box).y, -1.0f);  // fell through

  Scene t(boxDef);
  t.w.SetLayerCollision(0, 19, false);  // an unrelated pair changes nothing
  EXPECT_EQ(t.Run(150), (Phases{P::Enter, P::Stay}));
  t.w.SetLayerCollision(0, 20, false);  // turned off while touching
  EXPECT_EQ(t.Run(2), Phases{P::Exit});
}

TEST(PhysicsLayers, TriggersFollowTheMatrix) {
  PhysicsWorld w({0, 0});
  ShapeDef area = ShapeDef::Box({2, 2});
  area.isTrigger = true;
  area.layer = 4;
  ShapeId areaShape = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), area);
  ShapeDef onLayer7 = ShapeDef::Circle(0.3f);
  onLayer7.layer = 7;
  ShapeId actor7 = w.AddShape(MakeBody(w, BodyType::Kinematic, {0, 0}), onLayer7);
  ShapeDef onLayer31 = onLayer7;
  onLayer31.layer = 31;
  ShapeId actor31 = w.AddShape(MakeBody(w, BodyType::Kinematic, {0.2f, 0}), onLayer31);
  // Both actors lie inside the area throughout, so from here on only layer changes can cause an
  // Enter or Exit.
  w.SetLayerCollision(4, 7, false);
  w.Step(kDt);
  EXPECT_TRUE(PhasesFor(w.triggerEvents(), areaShape, actor7).empty());
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actor31), Phases{P::Enter});

  w.SetLayerCollision(4, 7, true);
  // Given in the opposite order to the pair above; the matrix is symmetric, so this also covers
  // (4, 31).
  w.SetLayerCollision(31, 4, false);
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actor7), Phases{P::Enter});
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actor31), Phases{P::Exit});

  w.SetShapeLayer(actor31, 7);  // moving the shape itself to a colliding layer
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actor31), Phases{P::Enter});
}

}  // namespace
}  // namespace eng
