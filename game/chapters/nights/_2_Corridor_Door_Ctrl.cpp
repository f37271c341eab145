/*
 * Moves a door panel between an open and a closed height, either at once (Switch) or as a timed
 * slide (SwitchPerformance). Both fire the matching event as soon as the request is accepted, so
 * listeners react before a slide has ended. The slide runs as a pooled routine held in doorMoveIE,
 * and its finish step settles the flags, the height and the visuals.
 */
#include "game/chapters/nights/_2_Corridor_Door_Ctrl.h"

#include <cmath>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Light2D.h"
#include "game/story/Story_Base.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(_2_Corridor_Door_Ctrl)

float _2_Corridor_Door_Ctrl::initHeight() const { return init_Point ? init_Point->localPosition().y : kOpenHeight; }
float _2_Corridor_Door_Ctrl::targetHeight() const {
  return target_Point ? target_Point->localPosition().y : kClosedHeight;
}

float _2_Corridor_Door_Ctrl::PanelY() const { return doorLock ? doorLock->localPosition().y : 0; }
void _2_Corridor_Door_Ctrl::SetPanelY(float y) {
  if (doorLock) doorLock->SetLocalPosition({0, y, 0});
}

void _2_Corridor_Door_Ctrl::ShowState(bool closed) {
  if (light) light->gameObject().SetActive(closed);
  if (doorShadow) doorShadow->SetActive(!closed);
}

// Applies the state set in the scene, which also fires its event, so listeners start out in
// agreement with the door.
void _2_Corridor_Door_Ctrl::Start() { Switch(isDoorClose); }

void _2_Corridor_Door_Ctrl::OnDestroy() {
  if (auto* pool = IEPool_Manager::instance()) pool->StopIE(doorMoveIE);
}

void _2_Corridor_Door_Ctrl::Switch(bool close) {
  isDoorClose = isDoorClosed = close;
  ShowState(close);
  SetPanelY(close ? targetHeight() : initHeight());
  if (close)
    offEvent.Invoke();
  else
    onEvent.Invoke();
  isDoorMoving = false;
  // A slide still running would move the panel away from the height just set.
  if (auto* pool = IEPool_Manager::instance()) pool->StopIE(doorMoveIE);
}

void _2_Corridor_Door_Ctrl::SwitchPerformance(bool close, bool isReal) {
  // A request for the state already aimed at is ignored, even a forced one. While the panel moves,
  // only isReal can reverse it.
  if ((isDoorMoving && !isReal) || close == isDoorClose) return;
  isDoorClose = close;
  // Opening changes light and shadow at the start; closing leaves them until the panel has
  // arrived.
  if (!close) ShowState(false);
  if (close)
    offEvent.Invoke();
  else
    onEvent.Invoke();
  isDoorMoving = true;
  float start = PanelY();
  float goal = close ? targetHeight() : initHeight();
  // Time follows the distance left: the default 0.75 units take 1.5 s, and a reversal from halfway
  // takes 0.75 s.
  float duration = kSecondsPerUnit * std::abs(goal - start);
  if (auto* story = Story_Base<>::instance()) {
    Player_Ctrl* player = Player_Ctrl::instance();
    BiologyUnit_Ctrl* actor = player ? player->targetBiology_Ctrl.get() : nullptr;
    story->PlayAudio("MovingCorridor", transform().position(), 0.5f, 1, actor ? &actor->transform() : nullptr);
  }
  // The callbacks can outlive the door, so they hold a checked reference instead of a bare this.
  eng::Ref<_2_Corridor_Door_Ctrl> self(this);
  auto finish = [self, goal, close] {
    if (!self) return;
    self->isDoorMoving = false;
    self->SetPanelY(goal);
    self->isDoorClosed = close;
    self->ShowState(close);
  };
  auto* pool = IEPool_Manager::instance();
  // Without a pool or a distance to cover, the door settles at once, which also keeps the division
  // by duration below away from zero.
  if (!pool || duration <= 0) {
    finish();
    return;
  }
  pool->KeepTimeToDo(
      *this, doorMoveIE, duration, nullptr,
      [self, start, goal, duration](float remaining) {
        if (!self) return false;
        // remaining counts down. Opening from 0 to 0.75 with 0.5 s of 1.5 s left gives two thirds
        // of the way, y = 0.5.
        self->SetPanelY(start + (goal - start) * eng::Clamp01(1 - remaining / duration));
        return true;
      },
      finish);
}
