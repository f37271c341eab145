#pragma once
// The engine's 2D physics: owns the world, keeps bodies and shapes in step with the scene's
// components and transforms, and delivers trigger and contact notices after each step.
//
// Each FixedStep: transform and field changes go into the world, the world steps, dynamic and
// moving kinematic bodies write their poses back, then notices go out. A trigger or contact pair
// is told to every enabled component of both colliders' objects (and of each collider's body
// object when the collider sits on a child of it). Handlers may destroy or disable anything:
// notices are read from a copy and every receiver is checked before it is called.
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class DistanceJoint2D;

class PhysicsModule : public EngineModule {
 public:
  explicit PhysicsModule(Vec2 gravity = {0, -9.81f});
  ~PhysicsModule() override;

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }
  Engine* engine() const { return engine_; }

  void OnAttach(Engine& e) override;
  void FixedStep(float dt) override;

  // Brings the world up to date with components and transforms now; queries call it first.
  void SyncTransforms();

  void SetLayerCollision(int a, int b, bool collide) { world_.SetLayerCollision(a, b, collide); }
  bool GetLayerCollision(int a, int b) const { return world_.GetLayerCollision(a, b); }

  // The live collider that owns a shape, or null.
  Collider2D* ColliderOf(ShapeId id) const;

  // Called by the components.
  void Add(Rigidbody2D& rb);
  void Remove(Rigidbody2D& rb);
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Add(DistanceJoint2D& j);
  void Remove(DistanceJoint2D& j);

 private:
  void SyncBody(Rigidbody2D& rb, float dt);
  void SyncCollider(Collider2D& c);
  void BindCollider(Collider2D& c);
  void UnbindCollider(Collider2D& c);
  bool BuildShapeDef(Collider2D& c, ShapeDef& def);
  void SyncJoint(DistanceJoint2D& j);
  void WriteBack();
  void Deliver();
  template <class T>
  static void RemoveFromList(std::vector<T*>& list, T& item);

  PhysicsWorld world_;
  Engine* engine_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<DistanceJoint2D*> joints_;
  float stepDt_ = 0;  // while a step is being prepared, else 0
};

// The physics component types by name, for content files.
void RegisterPhysicsTypes();

}  // namespace eng
