#pragma once
// Sandbox: logs who enters and leaves its trigger area.
#include "engine/object/Component.h"

namespace sandbox {

class TriggerLogger : public eng::Component {
  TAPES_COMPONENT(TriggerLogger, eng::Component)
 public:
  int enters = 0;
  int exits = 0;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("enters", &TriggerLogger::enters);
    r.Field("exits", &TriggerLogger::exits);
  }
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
};

void RegisterSandboxPhysicsTypes();

}  // namespace sandbox
