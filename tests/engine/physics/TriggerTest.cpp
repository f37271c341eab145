/*
 * Steps a PhysicsWorld and checks the trigger events it reports. The tests add shapes to bodies,
 * call Step(kDt) and read triggerEvents(), which holds the result of the latest step, so a move or
 * an enable change is judged one step after it is made. PhasesFor narrows the events to one pair
 * of shapes. The expected life of a pair is Enter, Stay while the overlap lasts, then a single
 * Exit.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace eng {
namespace {

using namespace test;

// One row of the parameter table. The name becomes part of the generated test name, so it must be
// unique and hold only characters gtest accepts there.
struct TriggerCase {
  const char* name;
  BodyType areaType, actorType;
  bool actorIsTrigger;
};

class TriggerBetweenBodyTypes : public ::testing::TestWithParam<TriggerCase> {};

// An area trigger and an actor that moves in and out, for body type pairs Box2D itself
// never makes contacts for.
TEST_P(TriggerBetweenBodyTypes, EnterStayExitAndEnableCycle) {
  const TriggerCase& c = GetParam();
  PhysicsWorld w({0, 0});
  BodyId area = MakeBody(w, c.areaType, {0, 0});
  // Sizes are full extents, so this box reaches 1 unit from the body's centre and the actor at x 5
  // starts well outside.
  ShapeDef areaDef = ShapeDef::Box({2, 2});
  areaDef.isTrigger = true;
  ShapeId areaShape = w.AddShape(area, areaDef);
  BodyId actor = MakeBody(w, c.actorType, {5, 0});
  ShapeDef actorDef = ShapeDef::Circle(0.25f);
  actorDef.isTrigger = c.actorIsTrigger;
  ShapeId actorShape = w.AddShape(actor, actorDef);
  ASSERT_FALSE(areaShape.IsNull());
  ASSERT_FALSE(actorShape.IsNull());

  w.Step(kDt);
  EXPECT_TRUE(w.triggerEvents().empty());

  w.SetTransform(actor, {0.5f, 0}, 0);
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Enter});
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Stay});

  w.SetTransform(actor, {1.3f, 0}, 0);  // just outside the box edge at 1.0 + radius 0.25
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Exit});
  w.Step(kDt);
  EXPECT_TRUE(w.triggerEvents().empty());

  w.SetTransform(actor, {0, 0}, 0);
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Enter});

  // From here on nothing moves. The actor stays at the centre of the area, so each Exit and Enter
  // can come only from switching the shape or a body off and on.
  w.SetShapeEnabled(actorShape, false);
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Exit});
  w.Step(kDt);
  EXPECT_TRUE(w.triggerEvents().empty());
  w.SetShapeEnabled(actorShape, true);
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Enter});

  w.SetEnabled(area, false);
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Exit});
  w.SetEnabled(area, true);
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Enter});
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerBetweenBodyTypes,
    ::testing::Values(TriggerCase{"StaticAreaKinematicActor", BodyType::Static, BodyType::Kinematic, false},
                      TriggerCase{"KinematicAreaStaticActor", BodyType::Kinematic, BodyType::Static, false},
                      TriggerCase{"StaticAreaStaticTrigger", BodyType::Static, BodyType::Static, true},
                      TriggerCase{"KinematicAreaKinematicTrigger", BodyType::Kinematic, BodyType::Kinematic, true},
                      TriggerCase{"StaticAreaDynamicActor", BodyType::Static, BodyType::Dynamic, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTriggers, TwoTriggersOverlappingAreReportedOnce) {
  PhysicsWorld w({0, 0});
  ShapeDef def = ShapeDef::Box({1, 1});
  def.isTrigger = true;
  ShapeId a = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), def);
  ShapeId b = w.AddShape(MakeBody(w, BodyType::Kinematic, {0.5f, 0}), def);
  w.Step(kDt);
  // The boxes overlap by half a unit and both are triggers, so the pair could be found from either
  // side. Checking the total number of events, and not just PhasesFor, catches a second report
  // with a and b swapped.
  ASSERT_EQ(w.triggerEvents().size(), 1u);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), a, b), Phases{P::Enter});
}

TEST(PhysicsTriggers, ShapesOfTheSameBodyNeverPair) {
  PhysicsWorld w({0, 0});
  BodyId body = MakeBody(w, BodyType::Kinematic, {0, 0});
  ShapeDef trigger = ShapeDef::Box({2, 2});
  trigger.isTrigger = true;
  w.AddShape(body, trigger);
  w.AddShape(body, ShapeDef::Circle(0.5f));
  w.Step(kDt);
  EXPECT_TRUE(w.triggerEvents().empty());
}

TEST(PhysicsTriggers, MovingByVelocityEntersAndExits) {
  PhysicsWorld w({0, 0});
  ShapeDef area = ShapeDef::Box({1, 4});
  area.isTrigger = true;
  ShapeId areaShape = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), area);
  BodyDef mover;
  mover.type = BodyType::Kinematic;
  mover.position = {-2, 0};
  mover.linearVelocity = {1, 0};
  ShapeId moverShape = w.AddShape(w.CreateBody(mover), ShapeDef::Box({0.2f, 0.2f}));
  Phases seen;
  // The area reaches to 0.5 and the mover is 0.1 from centre to edge, so they overlap between x
  // -0.6 and 0.6. Starting at -2, the mover enters after about 1.4 s and has left after about 2.6
  // s.
  for (int i = 0; i < 250; ++i) {  // 5 s at 1 unit/s crosses the area
    w.Step(kDt);
    AddChanges(seen, PhasesFor(w.triggerEvents(), areaShape, moverShape));
  }
  EXPECT_EQ(seen, (Phases{P::Enter, P::Stay, P::Exit}));
}

TEST(PhysicsTriggers, DestroyingAShapeExitsWithItsUserData) {
  PhysicsWorld w({0, 0});
  ShapeDef area = ShapeDef::Box({2, 2});
  area.isTrigger = true;
  area.userData = 11;
  ShapeId areaShape = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), area);
  BodyId actor = MakeBody(w, BodyType::Kinematic, {0, 0});
  ShapeDef actorDef = ShapeDef::Box({0.5f, 0.5f});
  actorDef.userData = 22;
  ShapeId actorShape = w.AddShape(actor, actorDef);
  w.Step(kDt);
  ASSERT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Enter});

  // The body is gone before the step that reports the Exit, so the event has to carry user data
  // kept from while the shape existed. The shape's handle is already invalid by then.
  w.DestroyBody(actor);
  EXPECT_FALSE(w.IsValid(actorShape));
  w.Step(kDt);
  ASSERT_EQ(w.triggerEvents().size(), 1u);
  const TriggerEvent& e = w.triggerEvents()[0];
  EXPECT_EQ(e.phase, P::Exit);
  bool areaIsA = e.a == areaShape;
  EXPECT_EQ(areaIsA ? e.userDataB : e.userDataA, 22u);
  EXPECT_EQ(areaIsA ? e.userDataA : e.userDataB, 11u);

  // A new shape in the freed slot is a new pair, not a continuation.
  ShapeId reused = w.AddShape(MakeBody(w, BodyType::Kinematic, {0, 0}), actorDef);
  // The same index with an unequal id shows that an id holds more than the slot number. Comparing
  // indexes alone would take the new shape for the destroyed one.
  EXPECT_EQ(reused.index, actorShape.index);
  EXPECT_NE(reused, actorShape);
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, reused), Phases{P::Enter});
}

TEST(PhysicsTriggers, GeometryUpdateThatStillOverlapsKeepsThePair) {
  PhysicsWorld w({0, 0});
  ShapeDef area = ShapeDef::Box({2, 2});
  area.isTrigger = true;
  ShapeId areaShape = w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), area);
  ShapeDef actorDef = ShapeDef::Box({0.5f, 0.5f}, {0.6f, 0});
  ShapeId actorShape = w.AddShape(MakeBody(w, BodyType::Kinematic, {0, 0}), actorDef);
  w.Step(kDt);
  ASSERT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Enter});
  // Scaling by -1 in x mirrors the offset, taking the box from 0.35..0.85 to -0.85..-0.35. Both
  // lie within the area's -1..1, so replacing the geometry must not yield an Exit and a new Enter.
  ASSERT_TRUE(w.UpdateShapeGeometry(actorShape, actorDef.Scaled({-1, 1})));
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Stay});
  // Moved far enough by the new offset to leave.
  ASSERT_TRUE(w.UpdateShapeGeometry(actorShape, ShapeDef::Box({0.5f, 0.5f}, {3, 0})));
  w.Step(kDt);
  EXPECT_EQ(PhasesFor(w.triggerEvents(), areaShape, actorShape), Phases{P::Exit});
}

TEST(PhysicsTriggers, PolygonSkinDoesNotCountAsOverlap) {
  PhysicsWorld w({0, 0});
  ShapeDef def = ShapeDef::Box({1, 1});
  def.isTrigger = true;
  w.AddShape(MakeBody(w, BodyType::Static, {0, 0}), def);
  // Half widths of 0.5 put the facing edges at 0.5 and 0.515, so the outlines themselves do not
  // touch.
  w.AddShape(MakeBody(w, BodyType::Static, {1.015f, 0}), ShapeDef::Box({1, 1}));  // 1.5 cm gap
  w.Step(kDt);
  EXPECT_TRUE(w.triggerEvents().empty());
}

}  // namespace
}  // namespace eng
