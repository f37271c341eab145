#pragma once
// A physics body for its object and the colliders below it. The body follows writes to the
// transform (teleports, parent moves); dynamic and moving kinematic bodies write their pose back
// after each step.
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/TypeInfo.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsModule;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

}  // namespace eng

TAPES_ENUM_NAMES(eng::RigidbodyType2D, "Dynamic", "Kinematic", "Static");

namespace eng {

class Rigidbody2D : public Component {
  TAPES_COMPONENT(Rigidbody2D, Component)
 public:
  // Fields may be written at any time; the next physics step applies them.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  bool freezeRotation = false;
  bool simulated = true;  // false: no contacts, no triggers, no motion
  float linearDrag = 0;
  float angularDrag = 0.05f;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("bodyType", &Rigidbody2D::bodyType);
    r.Field("gravityScale", &Rigidbody2D::gravityScale);
    r.Field("freezeRotation", &Rigidbody2D::freezeRotation);
    r.Field("simulated", &Rigidbody2D::simulated);
    r.Field("linearDrag", &Rigidbody2D::linearDrag);
    r.Field("angularDrag", &Rigidbody2D::angularDrag);
  }

  Vec2 velocity() const;  // units per second
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degPerSecond);
  Vec2 position() const;  // the body's world position (the transform's before the first step)
  float rotation() const;  // degrees
  // Kinematic bodies sweep there during the next step (pushing dynamic ones); others teleport.
  void MovePosition(Vec2 p);
  void AddImpulse(Vec2 impulse);
  void AddForce(Vec2 force);  // for one physics step

  BodyId bodyId() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsModule;
  PhysicsModule* module() const;

  BodyId body_{};
  int slot_ = -1;  // index in the module's list
  uint64_t syncedVersion_ = 0;
  RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
  float appliedGravity_ = 1, appliedLinearDrag_ = 0, appliedAngularDrag_ = 0;
  bool appliedFreeze_ = false, appliedSimulated_ = true;
  Vec2 pendingVelocity_;  // set before the body exists
  float pendingAngular_ = 0;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_;
  Vec2 restoreVelocity_;
  bool sweeping_ = false;  // moving by velocity this step towards moveTarget_
};

}  // namespace eng
