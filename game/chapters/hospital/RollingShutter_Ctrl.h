#pragma once
// A rolling shutter with no ceiling to vanish into: as its lock lifts it, the slats gather into the short box
// over the door, the shutter's top edge never rising past `top`.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Transform;
}  // namespace eng

class RollingShutter_Ctrl : public eng::Component {
  TAPES_COMPONENT(RollingShutter_Ctrl, eng::Component)
 public:
  eng::Ref<eng::Transform> top;  // the highest line the shutter reaches, inside its box

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("top", &RollingShutter_Ctrl::top);
  }

  void LateUpdate() override;
};
