#pragma once
// Gives an actor one AI state, "FollowPlayer": walk the route graph to a target, replanning every
// timeInterval seconds, going through doors where the route crosses them.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "game/creatures/RouteWalker.h"

namespace eng {
class Transform;
}
class BiologyUnit_Ctrl;

class BiologyFollowTarget_Ctrl : public eng::Component {
  TAPES_COMPONENT(BiologyFollowTarget_Ctrl, eng::Component)
 public:
  static constexpr float kReach = 0.04f;  // units: closer than this counts as arrived

  bool isActive = false;  // replanning on
  eng::Ref<eng::Transform> target;
  eng::Ref<BiologyUnit_Ctrl> _sourceBiology;
  float timeInterval = 5;  // s between replans
  float timeCountDown = 0;
  float length = 0;  // remaining route length at the last follow step
  RouteWalker walker{kReach};

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("isActive", &BiologyFollowTarget_Ctrl::isActive);
    r.Field("target", &BiologyFollowTarget_Ctrl::target);
    r.Field("_sourceBiology", &BiologyFollowTarget_Ctrl::_sourceBiology);
    r.Field("timeInterval", &BiologyFollowTarget_Ctrl::timeInterval);
    r.Field("timeCountDown", &BiologyFollowTarget_Ctrl::timeCountDown);
  }

  BiologyUnit_Ctrl* sourceBiology();
  void Plan();
  void FollowStep();

  void Start() override;
  void Update() override;
};
