/*
 * Two followers: one copies its target's position plus an offset late in the frame, the other
 * steers an actor along planned routes. In the second, Start gives the actor a machine whose state
 * callbacks call Plan and FollowStep, while Update replans on a timer. The route itself is kept on
 * the actor, where FollowStep reads it back.
 */
#include <memory>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/creatures/BiologyFollowTarget_Ctrl.h"
#include "game/creatures/FollowTarget_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/RouteNodePath.h"
#include "game/navigation/RoutePathFindManager.h"
#include "game/world/BiologyUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(FollowTarget_Ctrl)
TAPES_DEFINE_COMPONENT(BiologyFollowTarget_Ctrl)

void FollowTarget_Ctrl::LateUpdate() {
  if (target) transform().SetPosition(target->position() + offset);
}

BiologyUnit_Ctrl* BiologyFollowTarget_Ctrl::sourceBiology() {
  if (!_sourceBiology) _sourceBiology = GetComponent<BiologyUnit_Ctrl>();
  return _sourceBiology.get();
}

void BiologyFollowTarget_Ctrl::Plan() {
  BiologyUnit_Ctrl* actor = sourceBiology();
  RoutePathFindManager* finder = RoutePathFindManager::Instance.get();
  if (!actor || !target || !finder) return;
  actor->SetPath(finder->FindRoutePath(transform().position(), target->position(), nullptr));
}

void BiologyFollowTarget_Ctrl::Start() {
  BiologyUnit_Ctrl* actor = sourceBiology();
  if (!actor) return;
  if (target) Plan();
  // The actor holds the machine and may outlive this component, so the callbacks check a Ref
  // instead of using a bare this.
  eng::Ref<BiologyFollowTarget_Ctrl> self(this);
  auto ai = std::make_shared<Ai_Ctrl>();
  ai->AddState(std::make_shared<Ai_State>(
      "FollowPlayer",
      [self] {
        if (self) self->Plan();
      },
      [self] {
        if (self) self->FollowStep();
      }));
  actor->ai_Ctrl = ai;
  ai->SetState("FollowPlayer");
}

void BiologyFollowTarget_Ctrl::Update() {
  if (!isActive || !target || !target->gameObject().activeInHierarchy()) return;
  // The countdown is 0 by default, so the first active frame plans at once.
  timeCountDown -= engine().time().deltaTime;
  if (timeCountDown <= 0) {
    timeCountDown = timeInterval;
    Plan();
  }
}

void BiologyFollowTarget_Ctrl::FollowStep() {
  BiologyUnit_Ctrl* actor = sourceBiology();
  if (!actor) return;
  const std::shared_ptr<RouteNodePath>& path = actor->path();
  eng::Vec3 here = actor->transform().position();
  if (!path || !target || eng::Vec3::Distance(here, target->position()) < kReach) {
    actor->Idle(false);
    return;
  }
  if (path->GetNextPos()) length = path->GetRemainingLength(here);
  // A route can run out short of the target; the actor is then told to move on in its current
  // direction.
  if (walker.Step(*actor) == RouteWalker::Result::UsedUp) actor->Move(actor->direction(), false);
}
