#pragma once
// Keeps its body's anchor at a distance from the connected body's anchor (or from a world point
// when there is no connected body). Needs a Rigidbody2D on its own object.
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsModule;
class Rigidbody2D;

class DistanceJoint2D : public Component {
  TAPES_COMPONENT(DistanceJoint2D, Component)
 public:
  Ref<Rigidbody2D> connectedBody;
  Vec2 anchor;           // in this body's frame
  Vec2 connectedAnchor;  // in the connected body's frame, or a world point without one
  float distance = 1;    // negative: the anchors' distance when the joint is made
  bool maxDistanceOnly = false;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("connectedBody", &DistanceJoint2D::connectedBody);
    r.Field("anchor", &DistanceJoint2D::anchor);
    r.Field("connectedAnchor", &DistanceJoint2D::connectedAnchor);
    r.Field("distance", &DistanceJoint2D::distance);
    r.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
  }

  JointId jointId() const { return joint_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsModule;
  JointId joint_{};
  BodyId builtA_{}, builtB_{};
  float builtDistance_ = 0;
  Vec2 builtAnchor_, builtConnectedAnchor_;
  bool builtMaxOnly_ = false;
  int slot_ = -1;
};

}  // namespace eng
