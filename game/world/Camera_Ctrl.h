#pragma once
// Glides the scene's camera after a target with a critically damped spring, inside the current room's
// limits, and keeps a box collider the size of the view so units can notice what comes into sight.
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "game/world/LimitCameraData_Ctrl.h"

namespace eng {
class BoxCollider2D;
class Transform;
}  // namespace eng

class Camera_Ctrl : public eng::Component {
  TAPES_COMPONENT(Camera_Ctrl, eng::Component)
 public:
  static Camera_Ctrl* instance();

  bool isFollowTarget = true;
  eng::Ref<eng::Transform> target;
  eng::Ref<eng::BoxCollider2D> cameraView_BoxCollider;
  float smoothTime = 1;  // s
  eng::Vec3 velocity;
  bool isUseLimitCameraData = false;
  eng::Ref<LimitCameraData_Ctrl> limitCameraData_Ctrl;
  float heightOffset = 1.02f;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("isFollowTarget", &Camera_Ctrl::isFollowTarget);
    r.Field("target", &Camera_Ctrl::target);
    r.Field("cameraView_BoxCollider", &Camera_Ctrl::cameraView_BoxCollider);
    r.Field("smoothTime", &Camera_Ctrl::smoothTime);
    r.Field("isUseLimitCameraData", &Camera_Ctrl::isUseLimitCameraData);
    r.Field("limitCameraData_Ctrl", &Camera_Ctrl::limitCameraData_Ctrl);
    r.Field("heightOffset", &Camera_Ctrl::heightOffset);
    r.Method("RePos", &Camera_Ctrl::RePos);
  }

  static constexpr float kTouchMargin = 0.03f;  // of the view's height, between the buttons and the feet

  eng::Vec3 targetPos() const;
  // The highest camera height that keeps the player's feet above the phone's on-screen buttons
  // while they show; no limit (the given height) otherwise.
  float ClearOfTouchButtons(float y) const;
  void RePos();

  // Critically damped approach of current to target; velocity is the running state.
  static eng::Vec3 SmoothDamp(eng::Vec3 current, eng::Vec3 target, eng::Vec3& velocity, float smoothTime, float dt);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
};
