#pragma once
// A heavy blind figure that patrols and listens with rays along its floor in both directions: it hunts an
// actor that walks (or swings a weapon) in its line, for as long as the actor keeps moving, and goes
// for whoever sounds a buzzer.
#include <vector>

#include "game/world/BiologyUnit_Ctrl.h"

namespace eng {
class SpriteRenderer;
}

class StoneManBiology_Ctrl : public BiologyUnit_Ctrl {
  TAPES_COMPONENT(StoneManBiology_Ctrl, BiologyUnit_Ctrl)
 public:
  static constexpr float kHearing = 10;     // units of the rays
  static constexpr float kLungeRange = 0.64f;
  static constexpr float kLungeCoolDown = 0.48f;

  std::vector<eng::Ref<eng::SpriteRenderer>> stone_Renderers;
  bool isStone = false;
  float stoneBlend = 0, delay = 0;
  eng::Ref<Unit_Base> target_Ctrl;
  float attackCoolDown = 0;
  bool haveWeapon = false;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("stone_Renderers", &StoneManBiology_Ctrl::stone_Renderers);
    r.Field("isStone", &StoneManBiology_Ctrl::isStone);
    r.Field("haveWeapon", &StoneManBiology_Ctrl::haveWeapon);
  }

  bool OnUnitTriggerEnter(Unit_Base* unit_Ctrl) override;
  void OnTouchWall(const eng::Collision2D& collision) override;
  // One look along the floor: the actor it heard, or null.
  BiologyUnit_Ctrl* Listen();
  float countdown() const { return changeStateTime; }

  void OnStart() override;
  void OnDestroy() override;

 private:
  BiologyUnit_Ctrl* ListenAlong(float direction, bool* wallHit);
  void Face(const Unit_Base* other);
  float changeStateTime = 0;
  int listener_ = 0;
};


