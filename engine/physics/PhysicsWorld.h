#pragma once
// A 2D physics world: bodies, shapes, a layer collision matrix, trigger and contact events
// read after each step, queries and distance joints.
//
// Events. Step() clears both event lists and refills them; nothing calls back into game
// code during a step. Triggers come from our own overlap pass after the solver, so they
// fire between any body types (static, kinematic, dynamic). Each overlapping pair is
// reported once per step, as Enter on the first step it overlaps, Stay while it keeps
// overlapping and Exit on the first step it no longer does. Disabling or destroying a shape
// or body, moving shapes apart, or turning their layers off in the matrix all end the pair
// with an Exit on the next Step(); enabling again gives a new Enter on the step after.
// Solid contacts follow the same rules, per shape pair (a shape built from several pieces
// counts once); a geometry update that leaves the shapes touching gives no Exit.
//
// Invalid or destroyed ids are ignored by every call; getters then return defaults.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Vec2 gravity = {0, -9.81f});
  ~PhysicsWorld();
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(Vec2 g);
  Vec2 GetGravity() const;

  // The caller gives fixed step sizes (the game uses 0.02 s).
  void Step(float dt, int velocityIterations = 8, int positionIterations = 3);

  const std::vector<TriggerEvent>& triggerEvents() const;
  const std::vector<ContactEvent>& contactEvents() const;

  // Why the last failing call returned a null id or false.
  const std::string& LastError() const;

  // Bodies. A null id and LastError() on a non-finite definition.
  BodyId CreateBody(const BodyDef& def);
  void DestroyBody(BodyId id);  // its shapes and joints go with it
  bool IsValid(BodyId id) const;
  void SetTransform(BodyId id, Vec2 position, float angle);  // teleports and wakes
  Vec2 GetPosition(BodyId id) const;
  float GetAngle(BodyId id) const;
  void SetLinearVelocity(BodyId id, Vec2 v);
  Vec2 GetLinearVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, float w);  // ignored while rotation is fixed
  float GetAngularVelocity(BodyId id) const;
  void ApplyLinearImpulse(BodyId id, Vec2 impulse);  // at the centre of mass
  void SetGravityScale(BodyId id, float scale);
  float GetGravityScale(BodyId id) const;
  void SetFixedRotation(BodyId id, bool fixed);
  void SetBodyType(BodyId id, BodyType type);
  BodyType GetBodyType(BodyId id) const;
  void SetEnabled(BodyId id, bool enabled);
  bool IsEnabled(BodyId id) const;
  bool IsAwake(BodyId id) const;
  uint64_t GetBodyUserData(BodyId id) const;
  void SetBodyUserData(BodyId id, uint64_t data);
  std::vector<ShapeId> GetBodyShapes(BodyId id) const;

  // Shapes. A null id and LastError() on bad geometry (too small, degenerate or
  // self-intersecting polygon), a layer outside 0..31 or an invalid body.
  ShapeId AddShape(BodyId body, const ShapeDef& def);
  void DestroyShape(ShapeId id);
  bool IsValid(ShapeId id) const;
  // Rebuilds the shape with new geometry (size, radius, offset, angle, points, capsule
  // direction); keeps its id, trigger flag, layer, tag, material, user data and pairs.
  // False and LastError() when the new geometry is bad; the shape is then unchanged.
  bool UpdateShapeGeometry(ShapeId id, const ShapeDef& def);
  void SetShapeEnabled(ShapeId id, bool enabled);
  bool IsShapeEnabled(ShapeId id) const;
  void SetShapeLayer(ShapeId id, int layer);
  int GetShapeLayer(ShapeId id) const;
  BodyId GetShapeBody(ShapeId id) const;
  uint32_t GetShapeTag(ShapeId id) const;
  bool IsShapeTrigger(ShapeId id) const;
  uint64_t GetShapeUserData(ShapeId id) const;
  void SetShapeUserData(ShapeId id, uint64_t data);
  Rect GetShapeAABB(ShapeId id) const;  // the bare shape; empty while it or its body is disabled

  // Layer collision matrix, symmetric, all pairs collide at first.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // Queries see enabled shapes whose layer bit is in layerMask. A shape that contains the
  // origin is hit at distance 0 with the normal opposite to dir. Hits are ordered by
  // distance, one per shape.
  std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask = kAllLayers,
                                 bool includeTriggers = true) const;
  // The shape with the lowest id index at p, or null.
  ShapeId OverlapPoint(Vec2 p, uint32_t layerMask = kAllLayers, bool includeTriggers = true) const;
  std::vector<ShapeId> OverlapPointAll(Vec2 p, uint32_t layerMask = kAllLayers, bool includeTriggers = true) const;
  std::vector<ShapeId> OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask = kAllLayers,
                                  bool includeTriggers = true) const;
  // The nearest point of the shape to p; p itself when inside, or when the shape is
  // invalid or disabled.
  Vec2 ClosestPoint(ShapeId id, Vec2 p) const;
  // Nearest points between two shapes. Overlapping shapes give distance 0 and
  // isOverlapped; the normal then is undefined (zero). Invalid when either shape is
  // invalid or disabled.
  struct ShapeDistanceResult {
    bool isValid = false;
    bool isOverlapped = false;
    float distance = 0;
    Vec2 pointA, pointB;
    Vec2 normal;  // from a towards b
  };
  ShapeDistanceResult ShapeDistance(ShapeId a, ShapeId b) const;

  // Distance joints. anchorA is in a's frame; anchorB in b's frame, or a world point when
  // b is null. A negative distance takes the anchors' current distance. With
  // maxDistanceOnly the joint is a rope: it only stops the anchors moving further apart.
  JointId CreateDistanceJoint(BodyId a, BodyId b, Vec2 anchorA, Vec2 anchorB, float distance,
                              bool maxDistanceOnly = false);
  void SetDistance(JointId id, float distance);
  float GetDistance(JointId id) const;
  void DestroyJoint(JointId id);
  bool IsValid(JointId id) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
