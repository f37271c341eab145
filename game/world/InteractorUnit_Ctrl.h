/*
 * Declares a unit whose interactType selects a single effect for each interaction. Scene data
 * fills the reflected fields, while currentInteractBiology_Ctrl exists only at run time and
 * carries the actor from OnInteract to Interact. Both the direct path and the animation path meet
 * in Interact, and the SwitchState overloads share one implementation.
 */
#pragma once
// A thing to examine or operate: shows a dialogue, hands out items, or switches on and off with its
// linked interactors following.
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/object/Event.h"
#include "engine/render/Sprite.h"
#include "game/world/Unit_Base.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng
class BiologyUnit_Ctrl;
class FrameAnimation_Ctrl;

// The names below are listed in value order, so a new value and its name belong together.
enum class InteractType { None = 0, DropItem = 1, SwitchState = 2, Talk = 3, TurnOnState = 4, TurnOffState = 5 };
TAPES_ENUM_NAMES(InteractType, "None", "DropItem", "SwitchState", "Talk", "TurnOnState", "TurnOffState");

class InteractorUnit_Ctrl : public Unit_Base {
  TAPES_COMPONENT(InteractorUnit_Ctrl, Unit_Base)
 public:
  using InteractType = ::InteractType;

  InteractType interactType = InteractType::None;
  // Loading this field does not run SwitchState, so the sprite and children set in the scene have
  // to match the starting state.
  bool isSwitch = false;
  // Names the Talk dialogue and the story flag its callback records; it also goes along with
  // switch reports.
  std::string sign;
  eng::AssetRef<eng::Sprite> sprite;  // portrait of the Talk dialogue
  std::vector<std::string> ownItems;  // handed out one per interaction, front first
  // Invoked with the new state after isSwitch is set but before the story flag, links and children
  // follow.
  eng::BasicEvent<bool> switchEvent;
  // The picture changes only when both sprites are set.
  eng::AssetRef<eng::Sprite> activeSprite, unactiveSprite;
  // The first list is shown while the switch is on, the second while it is off.
  std::vector<eng::Ref<eng::SceneObject>> activeChilds, unactiveChilds;
  eng::Ref<eng::Transform> _targetPoint;
  bool isAfterAnime = false;
  eng::Ref<eng::Animator> animator;  // trigger "play"
  eng::Ref<FrameAnimation_Ctrl> frameAnimation_Ctrl;
  // Set by OnInteract and cleared by Interact; while it is empty, Interact does nothing.
  eng::Ref<BiologyUnit_Ctrl> currentInteractBiology_Ctrl;
  // Only links of type SwitchState follow; the others are skipped.
  std::vector<eng::Ref<InteractorUnit_Ctrl>> linkInteractor_Ctrls;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("interactType", &InteractorUnit_Ctrl::interactType);
    r.Field("isSwitch", &InteractorUnit_Ctrl::isSwitch);
    r.Field("sign", &InteractorUnit_Ctrl::sign);
    r.Field("sprite", &InteractorUnit_Ctrl::sprite);
    r.Field("ownItems", &InteractorUnit_Ctrl::ownItems);
    r.Field("switchEvent", &InteractorUnit_Ctrl::switchEvent);
    r.Field("activeSprite", &InteractorUnit_Ctrl::activeSprite);
    r.Field("unactiveSprite", &InteractorUnit_Ctrl::unactiveSprite);
    r.Field("activeChilds", &InteractorUnit_Ctrl::activeChilds);
    r.Field("unactiveChilds", &InteractorUnit_Ctrl::unactiveChilds);
    r.Field("_targetPoint", &InteractorUnit_Ctrl::_targetPoint);
    r.Field("isAfterAnime", &InteractorUnit_Ctrl::isAfterAnime);
    r.Field("animator", &InteractorUnit_Ctrl::animator);
    r.Field("frameAnimation_Ctrl", &InteractorUnit_Ctrl::frameAnimation_Ctrl);
    r.Field("linkInteractor_Ctrls", &InteractorUnit_Ctrl::linkInteractor_Ctrls);
    // The cast picks the overload without arguments, since the name alone would be ambiguous.
    r.Method("SwitchState", static_cast<void (InteractorUnit_Ctrl::*)()>(&InteractorUnit_Ctrl::SwitchState));
    r.Method("UnselfSwitchState", &InteractorUnit_Ctrl::UnselfSwitchState);
    // The method called by name has no actor argument, so InteractCurrent supplies the stored one.
    r.Method("Interact", &InteractorUnit_Ctrl::InteractCurrent);
  }

  UnitType unitType() const override { return UnitType::Interactor; }
  eng::Transform& targetPoint() { return _targetPoint ? *_targetPoint : transform(); }
  virtual void OnInteract(BiologyUnit_Ctrl* biology_Ctrl);
  virtual void Interact(BiologyUnit_Ctrl* biology_Ctrl);
  void DropItem(BiologyUnit_Ctrl* biology_Ctrl);
  void SwitchState();
  void UnselfSwitchState(bool isSwitchValue);
  // With isSelf true the links are left alone. A null source makes the interactor report itself as
  // the source.
  void SwitchState(bool isSwitchValue, bool isSelf, Unit_Base* sourceUnit_Ctrl);

 private:
  // Animation data calls "Interact" by name when the animation reaches its point.
  void InteractCurrent() { Interact(currentInteractBiology_Ctrl.get()); }
  void ShowChilds(bool on);
};
