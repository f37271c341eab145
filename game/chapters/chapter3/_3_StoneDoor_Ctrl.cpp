/*
 * Moves a door slab between height 0 and kOpenHeight, at once or at kSpeed, and keeps two flags:
 * where the slab is heading and whether it counts as closed. Both movers use doorMoveIE, so the
 * instant one can stop a slide in progress.
 */
#include "game/chapters/chapter3/_3_StoneDoor_Ctrl.h"

#include <cmath>

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(_3_StoneDoor_Ctrl)

void _3_StoneDoor_Ctrl::Start() { Switch(isDoorClose); }

float _3_StoneDoor_Ctrl::Height() const { return doorLock ? doorLock->localPosition().y : 0; }

void _3_StoneDoor_Ctrl::SetHeight(float y) {
  if (!doorLock) return;
  eng::Vec3 p = doorLock->localPosition();
  doorLock->SetLocalPosition({p.x, y, p.z});
}

void _3_StoneDoor_Ctrl::Switch(bool close) {
  isDoorClose = close;
  isDoorClosed = close;
  SetHeight(close ? 0 : kOpenHeight);
  closedDoorAction.Invoke(!isDoorClosed);
  if (auto* pool = IEPool_Manager::instance()) pool->StopIE(doorMoveIE);
}

void _3_StoneDoor_Ctrl::SwitchPerformance(bool close) {
  isDoorClose = close;
  float start = Height();
  float target = close ? 0 : kOpenHeight;
  // Time follows the distance still to go: a door turned round at height 0.4 needs 0.4 s, not the
  // full 0.8 s.
  float duration = std::abs(target - start) / kSpeed;
  // A closing door stops counting as open at once, so nothing slips through the falling slab.
  if (close && !isDoorClosed) {
    isDoorClosed = true;
    closedDoorAction.Invoke(false);
  }
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  pool->KeepTimeToDo(
      *this, doorMoveIE, duration, nullptr,
      [this, start, target, duration, close](float remaining) {
        float p = duration > 0 ? eng::Clamp01(1 - remaining / duration) : 1;
        SetHeight(start + (target - start) * p);
        // An opening door counts as open from the first step of its slide; the flag keeps the
        // event to one call.
        if (!close && isDoorClosed) {
          isDoorClosed = false;
          closedDoorAction.Invoke(true);
        }
        return true;
      },
      [this, target] {
        SetHeight(target);
        isDoorClosed = isDoorClose;
      });
}
