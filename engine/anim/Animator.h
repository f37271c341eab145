#pragma once
// Plays an animation controller on the object it sits on and the objects below it. Tracks name their
// targets by paths relative to this object; clip events call methods by name on this object's components.
#include <memory>
#include <string>

#include "engine/anim/AnimController.h"
#include "engine/anim/AnimControllerDesc.h"
#include "engine/object/Assets.h"
#include "engine/object/Component.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
  TAPES_COMPONENT(Animator, Component)
 public:
  Animator();
  ~Animator() override;

  AssetRef<AnimControllerDesc> controller;
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // Normal follows the time scale

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("controller", &Animator::controller);
    r.Field("speed", &Animator::speed);
    r.Field("updateMode", &Animator::updateMode);
    r.Method("SetTrigger", &Animator::SetTrigger);
    r.Method("ResetTrigger", &Animator::ResetTrigger);
    r.Method("Rebind", &Animator::Rebind);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // Replaces the controller at run time; clips are looked up relative to resourcePath (see FindControllerClip).
  void SetController(std::shared_ptr<AnimControllerDesc> desc, std::string resourcePath = {});
  bool hasController() const;

  // Without a controller these do nothing and the getters return 0 / false / "".
  void SetFloat(const std::string& name, float v);
  void SetInt(const std::string& name, int v);
  void SetBool(const std::string& name, bool v);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInt(const std::string& name) const;
  bool GetBool(const std::string& name) const;

  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
  bool IsInState(const std::string& stateName, int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  std::string currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;

  // Resolves every track target again, e.g. after part of the rig moved to another parent.
  void Rebind();

  AnimController* runtime() const;  // null until built

 private:
  struct Rig;
  void Build();
  std::unique_ptr<Rig> rig_;
};

void RegisterAnimTypes();

}  // namespace eng

TAPES_ENUM_NAMES(eng::AnimatorUpdateMode, "Normal", "UnscaledTime");
