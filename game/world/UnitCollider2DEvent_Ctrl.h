#pragma once
// A contact relay that lets only certain units through (the player's actor, or units of some kinds) and
// can fire a limited number of times.
#include <string>
#include <vector>

#include "game/world/Collider2DEvent_Ctrl.h"
#include "game/world/Unit_Base.h"

class UnitCollider2DEvent_Ctrl : public Collider2DEvent_Ctrl {
  TAPES_COMPONENT(UnitCollider2DEvent_Ctrl, Collider2DEvent_Ctrl)
 public:
  int times = -1;  // remaining events; 0 stops them, negative is unlimited
  bool isPlayer = false;
  bool isMustOrIgnore = false;  // true: only targetUnitTypes pass; false: they are ignored
  std::vector<UnitType> targetUnitTypes;
  std::vector<std::string> ignoreUnitNames;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("times", &UnitCollider2DEvent_Ctrl::times);
    r.Field("isPlayer", &UnitCollider2DEvent_Ctrl::isPlayer);
    r.Field("isMustOrIgnore", &UnitCollider2DEvent_Ctrl::isMustOrIgnore);
    r.Field("targetUnitTypes", &UnitCollider2DEvent_Ctrl::targetUnitTypes);
    r.Field("ignoreUnitNames", &UnitCollider2DEvent_Ctrl::ignoreUnitNames);
  }

  using Collider2DEvent_Ctrl::TriggerEnterEvent;
  void TriggerEnterEvent(eng::Collider2D* collider2D) override;
  void TriggerExitEvent(eng::Collider2D* collider2D) override;

 private:
  bool Admits(eng::Collider2D* collider2D) const;
};
