#pragma once
// Small units: a room zone that hands its camera limits over when the player walks in, a floor that gives
// its footsteps to walkers, and an extra collider standing for a larger unit.
#include <vector>

#include "engine/object/Assets.h"
#include "game/presentation/AudioGroupData_Scriptable.h"
#include "game/world/Unit_Base.h"

class LimitCameraData_Ctrl;

class SceneUnit_Ctrl : public Unit_Base {
  TAPES_COMPONENT(SceneUnit_Ctrl, Unit_Base)
 public:
  eng::Ref<LimitCameraData_Ctrl> limitCameraData_Ctrl;
  std::vector<eng::Ref<eng::SceneObject>> activeChilds, unactiveChilds;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("limitCameraData_Ctrl", &SceneUnit_Ctrl::limitCameraData_Ctrl);
    r.Field("activeChilds", &SceneUnit_Ctrl::activeChilds);
    r.Field("unactiveChilds", &SceneUnit_Ctrl::unactiveChilds);
  }

  UnitType unitType() const override { return UnitType::Scene; }
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

class PlaneUnit_Ctrl : public Unit_Base {
  TAPES_COMPONENT(PlaneUnit_Ctrl, Unit_Base)
 public:
  eng::AssetRef<AudioGroupData_Scriptable> step_AudioGroup;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("step_AudioGroup", &PlaneUnit_Ctrl::step_AudioGroup);
  }

  UnitType unitType() const override { return UnitType::Plane; }
  // Always false: a floor keeps nobody in its lists.
  bool OnUnitTriggerEnter(Unit_Base* unit_Ctrl) override;
};

class ChildUnit_Ctrl : public Unit_Base {
  TAPES_COMPONENT(ChildUnit_Ctrl, Unit_Base)
 public:
  eng::Ref<Unit_Base> _root_Ctrl;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("_root_Ctrl", &ChildUnit_Ctrl::_root_Ctrl);
  }

  UnitType unitType() const override { return UnitType::Child; }
  Unit_Base* root_Ctrl() override { return _root_Ctrl ? _root_Ctrl.get() : this; }
};
