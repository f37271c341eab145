/*
 * Moves an actor one frame at a time along its path, by x alone, and sends it through a door where
 * that brings it nearer the waypoint beyond. The wait record is the only thing remembered between
 * frames; Step and the door's callback both clear it.
 */
#include "game/creatures/RouteWalker.h"

#include <cmath>

#include "game/navigation/RouteNodePath.h"
#include "game/navigation/RouteNodes.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"

RouteWalker::RouteWalker(float threshold_, bool advanceOnInto_) : threshold(threshold_), advanceOnInto(advanceOnInto_) {}

bool RouteWalker::waiting() const { return wait_->pending; }

RouteWalker::Result RouteWalker::Step(BiologyUnit_Ctrl& actor) {
  const std::shared_ptr<RouteNodePath>& path = actor.path();
  if (wait_->pending && wait_->path.lock() != path) wait_->pending = false;  // replanned meanwhile
  if (!path) return Result::NoRoute;
  if (wait_->pending) {
    actor.Idle(false);
    return Result::Waiting;
  }
  auto next = path->GetNextPos();
  if (!next) return Result::UsedUp;
  eng::Vec3 here = actor.transform().position();
  // Height is not compared. With a threshold of 0.04 and a waypoint at x 2.00, an actor at 1.97
  // has reached it and one at 1.95 walks on.
  if (std::fabs(next->x - here.x) > threshold) {
    actor.Move(next->x > here.x ? 1 : -1, false);
    return Result::Walking;
  }
  auto advanced = [&path] { return path->GetNextPos() ? Result::Passed : Result::Arrived; };
  RouteNode_Base* node = path->GetNextNode();
  if (dynamic_cast<RouteNode_Entrance_Ctrl*>(node) && path->currentIndex + 1 < path->Count()) {
    EntranceUnit_Ctrl* door = actor.closestEntrance_Ctrl();
    eng::Vec3 following = path->Item(path->currentIndex + 1).first;
    if (door && door->target_Point &&
        eng::Vec3::Distance(door->target_Point->position(), following) < eng::Vec3::Distance(here, following)) {
      if (!advanceOnInto) {
        actor.OnInto(false, {});
      } else {
        // The passage may end within OnInto or frames later, or never (a refused door): the wait holds
        // only for this path at this index.
        *wait_ = {path, path->currentIndex, true};
        // The callback may outlive the walker, so it holds the wait weakly and does nothing once
        // the walker is gone.
        std::weak_ptr<Wait> w = wait_;
        actor.OnInto(false, [w] {
          auto s = w.lock();
          if (!s || !s->pending) return;
          s->pending = false;
          if (auto p = s->path.lock(); p && p->currentIndex == s->index) ++p->currentIndex;
        });
        // A passage that ended inside OnInto has already cleared the wait and moved the index, so
        // the outcome is reported in this same frame.
        if (wait_->pending) {
          actor.Idle(false);
          return Result::Waiting;
        }
        return advanced();
      }
    }
  }
  ++path->currentIndex;
  return advanced();
}
