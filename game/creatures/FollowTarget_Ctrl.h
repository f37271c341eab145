#pragma once
// Keeps its object at a fixed offset from another, after all updates.
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Transform;
}

class FollowTarget_Ctrl : public eng::Component {
  TAPES_COMPONENT(FollowTarget_Ctrl, eng::Component)
 public:
  eng::Ref<eng::Transform> target;
  eng::Vec3 offset{0, 0.8f, 0};

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("target", &FollowTarget_Ctrl::target);
    r.Field("offset", &FollowTarget_Ctrl::offset);
  }

  void LateUpdate() override;
};
