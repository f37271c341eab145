#pragma once
// A creature's silhouette moving behind a door in step with the creature's real
// progress through the passage; two per door (entering and leaving), partners
// of each other.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Animator;
class Collider2D;
class SceneObject;
class Transform;
}  // namespace eng
class BiologyUnit_Ctrl;

class _2_DoorEntranceEffect_Ctrl : public eng::Component {
  TAPES_COMPONENT(_2_DoorEntranceEffect_Ctrl, eng::Component)
 public:
  static constexpr float kRestDistance = 0.04f;  // silhouette stands still this close to either end

  eng::Ref<eng::Transform> _target;
  eng::Ref<eng::Transform> initPoint, targetPoint;
  eng::Ref<eng::SceneObject> virtualTarget;
  eng::Ref<eng::Animator> virtualTargetAnimator;
  eng::Ref<eng::Transform> initVirtualPoint, targetVirtualPoint;
  eng::Ref<_2_DoorEntranceEffect_Ctrl> link_Ctrl;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("initPoint", &_2_DoorEntranceEffect_Ctrl::initPoint);
    r.Field("targetPoint", &_2_DoorEntranceEffect_Ctrl::targetPoint);
    r.Field("virtualTarget", &_2_DoorEntranceEffect_Ctrl::virtualTarget);
    r.Field("virtualTargetAnimator", &_2_DoorEntranceEffect_Ctrl::virtualTargetAnimator);
    r.Field("initVirtualPoint", &_2_DoorEntranceEffect_Ctrl::initVirtualPoint);
    r.Field("targetVirtualPoint", &_2_DoorEntranceEffect_Ctrl::targetVirtualPoint);
    r.Field("link_Ctrl", &_2_DoorEntranceEffect_Ctrl::link_Ctrl);
  }

  eng::Transform* target() const { return _target.get(); }
  void EnterTrigger(BiologyUnit_Ctrl* creature);
  void EnterTrigger(eng::Collider2D* collider);
  void ExitTrigger();
  // The silhouette's place for the target's progress; its walking blend is set
  // alongside.
  void Follow();

  void Update() override { Follow(); }

 private:
  void Begin(eng::Transform* t);
};
