#pragma once
// Makes its object a consumer of the night's electricity while it is active.
#include "engine/object/Component.h"

class _2_ElectryConsunming_Ctrl : public eng::Component {
  TAPES_COMPONENT(_2_ElectryConsunming_Ctrl, eng::Component)
 public:
  float electryAdditionSpeed = 0;  // units per second
  float electrySubstruct = 0;      // units, once when switched on

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("electryAdditionSpeed", &_2_ElectryConsunming_Ctrl::electryAdditionSpeed);
    r.Field("electrySubstruct", &_2_ElectryConsunming_Ctrl::electrySubstruct);
  }

  void OnEnable() override;
  void OnDisable() override;
};
