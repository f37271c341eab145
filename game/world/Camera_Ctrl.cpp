/*
 * Works out where the camera should stand and, while following, moves it there after the frame's
 * updates. A room's limits clamp the target's x and supply the height; without them the camera
 * takes the target's own position plus an offset. That height may then be lowered for the
 * on-screen buttons, and LateUpdate damps toward the result, carrying velocity from one frame to
 * the next. RePos jumps straight to the same goal and clears that velocity.
 */
#include "game/world/Camera_Ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/Camera.h"
#include "game/ui/UI_Panel_Handles.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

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

// With limits at -5 and 5, an x of 7 becomes 5 and an x of 3 stays. The incoming y and z are
// dropped, so the caller has to supply the depth itself.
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

// The camera that wakes last is the one instance() returns.
void Camera_Ctrl::Awake() { Slot() = this; }

eng::Vec3 Camera_Ctrl::targetPos() const {
  if (!target) return transform().position();
  eng::Vec3 t = target->position();
  if (!isUseLimitCameraData || !limitCameraData_Ctrl) return {t.x, ClearOfTouchButtons(t.y + heightOffset), t.z - 10};
  eng::Vec3 p = limitCameraData_Ctrl->GetPos(t);
  return {p.x, ClearOfTouchButtons(p.y), t.z - 10};
}

float Camera_Ctrl::ClearOfTouchButtons(float y) const {
  const UI_Panel_Handles* handles = UI_Panel_Handles::main();
  // Only the phone's low row: the desktop's touch layout is kept as it was framed.
  if (!handles || !handles->phone || !handles->touchShown()) return y;
  const float top = handles->buttonsTop();
  const Player_Ctrl* player = Player_Ctrl::instance();
  const auto* cam = GetComponent<eng::Camera>();
  if (top <= 0 || !player || !player->targetBiology_Ctrl || !cam) return y;
  // The view drops (the room rises on screen) until the feet stand above the buttons' top.
  const float feet = player->targetBiology_Ctrl->transform().position().y;
  const float viewHeight = 2 * cam->orthographicSize;
  // For a view 10 units high, a top of 0.3 and feet at y 0, the ceiling is 10 * (0.5 - 0.3 - 0.03)
  // = 1.7; a lower y passes unchanged.
  return std::min(y, feet + viewHeight * (0.5f - top - kTouchMargin));
}

void Camera_Ctrl::RePos() {
  transform().SetPosition(targetPos());
  // A leftover velocity would make the next damped frame slide off the goal just reached.
  velocity = {};
}

void Camera_Ctrl::Start() { RePos(); }

eng::Vec3 Camera_Ctrl::SmoothDamp(eng::Vec3 current, eng::Vec3 target, eng::Vec3& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x). With smoothTime 1, dt 0.1, a gap of 10 and no velocity, decay is about
  // 0.819 and the gap shrinks to about 9.83.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  eng::Vec3 change = current - target;
  eng::Vec3 temp = (vel + change * omega) * dt;
  vel = (vel - temp * omega) * decay;
  eng::Vec3 out = target + (change + temp) * decay;
  // Never overshoot the target.
  if (eng::Vec3::Dot(target - current, out - target) > 0) {
    out = target;
    // out equals target by now, so this leaves the velocity at zero.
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
