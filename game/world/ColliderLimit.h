/*
 * Declares a component that each frame moves a body to its position plus its velocity, or to the
 * collider's closest point, at zero velocity, when that lies outside.
 */
#pragma once
// Keeps a physics body inside an area.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Rigidbody2D;
class Collider2D;
}  // namespace eng

class ColliderLimit : public eng::Component {
  TAPES_COMPONENT(ColliderLimit, eng::Component)
 public:
  eng::Ref<eng::Rigidbody2D> target;
  eng::Ref<eng::Collider2D> collider;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("target", &ColliderLimit::target);
    r.Field("collider", &ColliderLimit::collider);
  }

  void Update() override;
};
