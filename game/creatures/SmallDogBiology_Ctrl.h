#pragma once
// A small creature of the hospital that wanders and hops; touching an actor of another team it leaps on
// it and plays an execution, which for the player is a quick-time event: the creature bursts, or the
// player is caught.
#include "game/world/BiologyUnit_Ctrl.h"

namespace eng {
class Animator;
}

class SmallDogBiology_Ctrl : public BiologyUnit_Ctrl {
  TAPES_COMPONENT(SmallDogBiology_Ctrl, BiologyUnit_Ctrl)
 public:
  static constexpr float kQteTime = 6;
  static constexpr int kQteCount = 4;

  eng::Ref<eng::SceneObject> face;
  eng::Ref<eng::SceneObject> face_Particle;
  eng::Ref<eng::Animator> executeAnimator;
  float executeTime = 3;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("face", &SmallDogBiology_Ctrl::face);
    r.Field("face_Particle", &SmallDogBiology_Ctrl::face_Particle);
    r.Field("executeAnimator", &SmallDogBiology_Ctrl::executeAnimator);
    r.Field("executeTime", &SmallDogBiology_Ctrl::executeTime);
  }

  void Roll(eng::Vec3 direction);
  void BeAttacked(Unit_Base* source_Ctrl) override;
  bool OnUnitTriggerEnter(Unit_Base* unit_Ctrl) override;
  void OnTouchWall(const eng::Collision2D& collision) override;
  bool isExecuting() const { return static_cast<bool>(victim_); }
  BiologyUnit_Ctrl* victim() const { return victim_.get(); }
  // The end of the execution: "success" the victim won, "fail" it lost.
  void FinishExecution(bool victimWon);

  void OnStart() override;
  void Update() override;

 protected:
  void OnGround() override;

 private:
  void BuildStates();
  void ShowBurst(eng::Vec3 at);
  void GiveBack();
  float changeStateTime = 0;
  eng::Ref<BiologyUnit_Ctrl> victim_;
  eng::Ref<eng::Transform> victimVisual_, victimVisualParent_, ownVisualParent_, executeParent_;
  bool finished_ = false;
};
