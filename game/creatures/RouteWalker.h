#pragma once
// Walks an actor along its route (the actor's path), one waypoint at a time.
//
// A creature keeps one RouteWalker per way of walking and calls Step once per frame from its AI state,
// after planning the route into the actor's path. Step walks towards the next waypoint until the actor's
// x is within `threshold`; there, at a door's near entrance whose far side is nearer the waypoint after
// it, it takes the door (OnInto); then it advances the route. With `advanceOnInto` the advance waits for
// the door passage's completion callback and the actor stands idle at the door meanwhile; a new route
// (another path object) forgets the wait. What to do with a route that is used up (stand, walk on in the
// facing, choose a new state) stays with the creature: Step reports it.
#include <memory>

class BiologyUnit_Ctrl;
class RouteNodePath;

class RouteWalker {
 public:
  enum class Result {
    NoRoute,  // the actor has no path
    UsedUp,   // no waypoint left; nothing was done
    Walking,  // moved towards the next waypoint
    Waiting,  // at a door, waiting for its passage to end
    Passed,   // reached a waypoint and advanced past it; more are left
    Arrived,  // reached the last waypoint this frame
  };

  explicit RouteWalker(float threshold = 0.04f, bool advanceOnInto = false);

  float threshold;     // units along x: closer than this counts as reached
  bool advanceOnInto;  // advance past a door only when its passage reports its end

  Result Step(BiologyUnit_Ctrl& actor);
  bool waiting() const;

 private:
  struct Wait {
    std::weak_ptr<RouteNodePath> path;
    int index = -1;
    bool pending = false;
  };
  std::shared_ptr<Wait> wait_ = std::make_shared<Wait>();
};
