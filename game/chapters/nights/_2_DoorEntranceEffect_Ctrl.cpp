/*
 * Maps a creature's x position between two real points onto a line between two virtual points and
 * places the silhouette there. A trigger entry sets the target, Follow then runs each frame, and
 * ExitTrigger clears the target and hides the silhouette.
 */
#include "game/chapters/nights/_2_DoorEntranceEffect_Ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/world/BiologyUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(_2_DoorEntranceEffect_Ctrl)

void _2_DoorEntranceEffect_Ctrl::Begin(eng::Transform* t) {
  // The first target is kept until it exits, and a busy partner blocks entry, so the pair does not
  // show two silhouettes for one passage.
  if (!t || _target || (link_Ctrl && link_Ctrl->_target)) return;
  _target = t;
  if (virtualTarget) {
    virtualTarget->SetActive(true);
    if (initVirtualPoint) virtualTarget->transform().SetPosition(initVirtualPoint->position());
  }
}

void _2_DoorEntranceEffect_Ctrl::EnterTrigger(BiologyUnit_Ctrl* creature) {
  if (creature) Begin(&creature->transform());
}

void _2_DoorEntranceEffect_Ctrl::EnterTrigger(eng::Collider2D* collider) {
  if (collider) Begin(&collider->transform());
}

void _2_DoorEntranceEffect_Ctrl::ExitTrigger() {
  _target.reset();
  if (virtualTarget) virtualTarget->SetActive(false);
}

void _2_DoorEntranceEffect_Ctrl::Follow() {
  if (!_target || !virtualTarget || !initPoint || !targetPoint || !initVirtualPoint || !targetVirtualPoint) return;
  float tx = targetPoint->position().x, ix = initPoint->position().x, x = _target->position().x;
  float f = 0;
  // f is the share of the way still to go. From 0 to 10 with the creature at 4, it is 0.6; past
  // the target it stays 0, and before the start it is capped at 1 below.
  if ((tx - x) * (tx - ix) > 0 && ix != tx) f = std::abs((tx - x) / (ix - tx));
  eng::Vec3 a = targetVirtualPoint->position(), b = initVirtualPoint->position();
  eng::Vec3 p = a + (b - a) * std::min(f, 1.0f);
  virtualTarget->transform().SetPosition(p);
  if (virtualTargetAnimator) {
    bool atEnd = eng::Vec3::Distance(p, a) < kRestDistance || eng::Vec3::Distance(p, b) < kRestDistance;
    virtualTargetAnimator->SetFloat("stateBlend", atEnd ? 0.0f : 1.0f);
  }
}
