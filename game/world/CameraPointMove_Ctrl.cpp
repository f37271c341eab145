/*
 * Moves an object between two points by handing each trip to the coroutine pool, and makes another
 * object tremble. Start sends the mover to a random end; from then on Update counts down the pause
 * while no trip is running and picks the farther end. The flag isMoving_ links the two, set by
 * MoveTo and cleared by the trip's end callback.
 */
#include "game/world/CameraPointMove_Ctrl.h"

#include <algorithm>

#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/IEPool_Manager.h"

TAPES_DEFINE_COMPONENT(CameraPointMove_Ctrl)
TAPES_DEFINE_COMPONENT(ShakeTool_Ctrl)

void CameraPointMove_Ctrl::Start() {
  eng::Ref<eng::Transform> pick = engine().random().Range(0, 2) == 0 ? leftPoint : rightPoint;
  if (pick) MoveTo(pick->position());
}

void CameraPointMove_Ctrl::MoveTo(eng::Vec3 targetPos) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  // Leaves before any state changes, so Update tries again on the next frame once the pause is
  // over.
  if (!pool) return;
  isMoving_ = true;
  waitTime = 1;
  // Six units at speed 2 take 3 s. The floor of 0.1 s keeps the division by duration below from
  // dividing by zero when the object is already there.
  moveTime_ = std::max(0.1f, eng::Vec3::Distance(transform().position(), targetPos) / moveSpeed);
  eng::Vec3 start = transform().position();
  float duration = moveTime_;
  eng::Ref<CameraPointMove_Ctrl> self(this);
  pool->KeepTimeToDo(
      "", duration, nullptr,
      [self, start, targetPos, duration](float remaining) {
        // The trip runs in the pool and may outlast this component, hence the checked reference
        // instead of a bare this.
        if (!self) return false;
        // Progress grows as the remaining time falls: with 1 s left of 4 the object is at 0.75 of
        // the way.
        self->transform().SetPosition(start + (targetPos - start) * eng::Clamp01(1 - remaining / duration));
        return true;
      },
      [self] {
        if (self) self->isMoving_ = false;
      });
}

void CameraPointMove_Ctrl::Update() {
  if (isMoving_) return;
  waitTime -= engine().time().deltaTime;
  if (waitTime > 0 || !leftPoint || !rightPoint) return;
  eng::Vec3 here = transform().position();
  // At one end the other is farther, which gives the back and forth. A tie goes right.
  bool leftFarther = eng::Vec3::Distance(here, leftPoint->position()) > eng::Vec3::Distance(here, rightPoint->position());
  MoveTo(leftFarther ? leftPoint->position() : rightPoint->position());
}

void ShakeTool_Ctrl::Update() {
  if (!target) return;
  eng::Vec2 r = engine().random().InsideUnitCircle();
  eng::Vec3 c = source().position();
  eng::Vec3 goal{c.x + r.x * range, c.y + r.y * range, c.z};
  eng::Vec3 pos = target->position();
  eng::Vec3 delta = goal - pos;
  float step = speed * engine().time().deltaTime;
  float dist = delta.Length();
  // Moves by at most one step: 0.5 away with a step of 0.1 covers a fifth of the gap. A zero
  // distance takes the first branch, so step / dist is not evaluated.
  target->SetPosition(dist <= step || dist == 0 ? goal : pos + delta * (step / dist));
}
