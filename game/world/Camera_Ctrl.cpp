#include "game/world/Camera_Ctrl.h"

#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/Camera.h"

TAPES_DEFINE_COMPONENT(LimitCameraData_Ctrl)
TAPES_DEFINE_COMPONENT(Camera_Ctrl)

float LimitCameraData_Ctrl::height() const {
  return height_Point ? height_Point->position().y : transform().position().y + _height;
}

eng::Vec3 LimitCameraData_Ctrl::leftPos() const {
  float x = left_Point ? left_Point->position().x : transform().position().x + _leftPos.x;
  return {x, height(), 0};
}

eng::Vec3 LimitCameraData_Ctrl::rightPos() const {
  float x = right_Point ? right_Point->position().x : transform().position().x + _rightPos.x;
  return {x, height(), 0};
}

eng::Vec3 LimitCameraData_Ctrl::GetPos(eng::Vec3 pos) const {
  float left = leftPos().x, right = rightPos().x;
  float x = pos.x < left ? left : (pos.x > right ? right : pos.x);
  return {x, height(), 0};
}

namespace {
eng::Ref<Camera_Ctrl>& Slot() {
  return eng::EngineState<eng::Ref<Camera_Ctrl>, Camera_Ctrl>();
}
}  // namespace

Camera_Ctrl* Camera_Ctrl::instance() { return Slot().get(); }

void Camera_Ctrl::Awake() { Slot() = this; }

eng::Vec3 Camera_Ctrl::targetPos() const {
  if (!target) return transform().position();
  eng::Vec3 t = target->position();
  if (!isUseLimitCameraData || !limitCameraData_Ctrl) return {t.x, t.y + heightOffset, t.z - 10};
  eng::Vec3 p = limitCameraData_Ctrl->GetPos(t);
  return {p.x, p.y, t.z - 10};
}

void Camera_Ctrl::RePos() {
  transform().SetPosition(targetPos());
  velocity = {};
}

void Camera_Ctrl::Start() { RePos(); }

eng::Vec3 Camera_Ctrl::SmoothDamp(eng::Vec3 current, eng::Vec3 target, eng::Vec3& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  eng::Vec3 change = current - target;
  eng::Vec3 temp = (vel + change * omega) * dt;
  vel = (vel - temp * omega) * decay;
  eng::Vec3 out = target + (change + temp) * decay;
  // Never overshoot the target.
  if (eng::Vec3::Dot(target - current, out - target) > 0) {
    out = target;
    vel = (out - target) / dt;
  }
  return out;
}

void Camera_Ctrl::LateUpdate() {
  if (cameraView_BoxCollider) {
    if (auto* cam = GetComponent<eng::Camera>()) {
      eng::Vec3 size = cam->ViewportToWorldPoint({1, 1, 0}) - cam->ViewportToWorldPoint({0, 0, 0});
      cameraView_BoxCollider->size = {size.x, size.y};
    }
  }
  if (isFollowTarget)
    transform().SetPosition(SmoothDamp(transform().position(), targetPos(), velocity, smoothTime, engine().time().deltaTime));
}
