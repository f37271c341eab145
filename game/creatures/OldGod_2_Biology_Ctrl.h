#pragma once
// The watching eye: a large eye whose pupil follows a target inside a bounding
// area and that can fade in and out as a whole. A unit of kind Biology that
// runs an AI machine the chapter fills.
#include <memory>

#include "engine/math/Math.h"
#include "engine/object/Handle.h"
#include "game/core/IEPool_Manager.h"
#include "game/world/Unit_Base.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace eng
class Ai_Ctrl;

class OldGod_2_Biology_Ctrl : public Unit_Base {
  TAPES_COMPONENT(OldGod_2_Biology_Ctrl, Unit_Base)
 public:
  static constexpr float kViewTime = 0.5f;  // s of a fade

  eng::Ref<eng::Transform> _target;
  eng::Ref<eng::SpriteRenderer> eye_Renderer;
  eng::Ref<eng::Transform> eyePoint;
  eng::Ref<eng::Collider2D> limitCollider;
  eng::Vec3 moveVelocity{};
  float farMultiple = 100;
  bool isLookRound = false;
  eng::Ref<eng::Transform> roundPoint;
  std::shared_ptr<Ai_Ctrl> ai_Ctrl;
  IEHandle viewIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("_target", &OldGod_2_Biology_Ctrl::_target);
    r.Field("eye_Renderer", &OldGod_2_Biology_Ctrl::eye_Renderer);
    r.Field("eyePoint", &OldGod_2_Biology_Ctrl::eyePoint);
    r.Field("limitCollider", &OldGod_2_Biology_Ctrl::limitCollider);
    r.Field("farMultiple", &OldGod_2_Biology_Ctrl::farMultiple);
    r.Field("isLookRound", &OldGod_2_Biology_Ctrl::isLookRound);
    r.Field("roundPoint", &OldGod_2_Biology_Ctrl::roundPoint);
    r.Method("LookRound", &OldGod_2_Biology_Ctrl::LookRound);
    r.Method("SwitchLookRound", &OldGod_2_Biology_Ctrl::SwitchLookRound);
    r.Method("SwitchView", &OldGod_2_Biology_Ctrl::SwitchView);
  }

  UnitType unitType() const override { return UnitType::Biology; }
  // What the pupil follows: the set target, else the player's actor.
  eng::Transform* target() const;
  void LookRound(bool isActive);
  void SwitchLookRound() { LookRound(!isLookRound); }
  void SwitchView(bool isSwitch);

  void Update() override;
  void OnDestroy() override;
};
