/*
 * Takes one interaction from the story's permission to its effect. OnInteract asks the story and
 * stores the actor, then either triggers an animation that calls Interact by name later or calls
 * Interact itself. Interact plays the sound, sends the event, carries out the effect chosen by
 * interactType, reports to the story and clears the stored actor. Switching ends up in the
 * three-argument SwitchState, which keeps story flag, sprite, children and linked interactors in
 * step with isSwitch.
 */
#include "game/world/InteractorUnit_Ctrl.h"

#include "engine/anim/Animator.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/FrameAnimation_Ctrl.h"
#include "game/story/Story_Base.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/WorldTalk.h"

TAPES_DEFINE_COMPONENT(InteractorUnit_Ctrl)

void InteractorUnit_Ctrl::OnInteract(BiologyUnit_Ctrl* actor) {
  // No answer from the story counts as permission; only an explicit false stops the interaction.
  if (!Story_Base<>::AskBefore(TriggerType::OnInteract, actor, this).value_or(true)) return;
  currentInteractBiology_Ctrl = actor;
  if (isAfterAnime) {
    if (animator) {
      animator->SetTrigger("play");
      // The effect waits for the animation, whose call to Interact finds the actor in
      // currentInteractBiology_Ctrl.
      return;
    }
    if (frameAnimation_Ctrl && !frameAnimation_Ctrl->isPlaying) {
      frameAnimation_Ctrl->time = 0;
      frameAnimation_Ctrl->Play();
    }
  }
  Interact(actor);
}

void InteractorUnit_Ctrl::Interact(BiologyUnit_Ctrl* actor) {
  // The stored actor works as a one-time ticket: it is cleared at the end, so a second call from
  // the same animation does nothing.
  if (!currentInteractBiology_Ctrl) return;
  BiologyUnit_Ctrl* current = currentInteractBiology_Ctrl.get();
  PlayAudio(TriggerType::OnInteract);
  DispatchUnitEvent("OnInteract", {static_cast<Unit_Base*>(current), static_cast<Unit_Base*>(this)});
  switch (interactType) {
    case InteractType::DropItem: DropItem(actor); break;
    case InteractType::SwitchState: SwitchState(!isSwitch, false, actor); break;
    case InteractType::Talk: {
      // The callback captures its own copy of the flag, so it needs nothing from this interactor
      // when it runs.
      std::string flag = sign;
      world_talk::Talk(sign, "#FFFFFF", [flag] {
        if (Story_Base<>* story = Story_Base<>::instance()) story->storyEventList.insert(flag);
      }, sprite);
      break;
    }
    case InteractType::TurnOnState:
      if (!isSwitch) {
        SwitchState(true, false, nullptr);
        triggerLayer = -100;
      }
      break;
    case InteractType::TurnOffState:
      if (isSwitch) {
        SwitchState(false, false, nullptr);
        triggerLayer = -100;
      }
      break;
    case InteractType::None: break;
  }
  Story_Base<>::Report(TriggerType::OnInteract, current, this);
  currentInteractBiology_Ctrl = nullptr;
}

void InteractorUnit_Ctrl::DropItem(BiologyUnit_Ctrl* actor) {
  if (ownItems.empty() || !actor) return;
  std::string name = ownItems.front();
  ownItems.erase(ownItems.begin());
  DispatchUnitEvent("OnPickUp", {static_cast<Unit_Base*>(actor), static_cast<Unit_Base*>(nullptr), name});
  ItemUnit_Ctrl::PickUpItem(name, actor, {});
}

void InteractorUnit_Ctrl::SwitchState() { SwitchState(!isSwitch, false, nullptr); }

// Sets the opposite of value: true turns this interactor off, false turns it on, and its links
// follow.
void InteractorUnit_Ctrl::UnselfSwitchState(bool value) { SwitchState(!value, false, nullptr); }

void InteractorUnit_Ctrl::SwitchState(bool value, bool isSelf, Unit_Base* source) {
  // Returning here keeps sounds, events and reports to real changes of state.
  if (value == isSwitch) return;
  isSwitch = value;
  PlayAudio(TriggerType::OnSwitch);
  switchEvent.Invoke(value);
  if (activeSprite && unactiveSprite)
    if (eng::SpriteRenderer* sr = spriteRenderer()) sr->SetSprite(value ? activeSprite.asset : unactiveSprite.asset);
  Story_Base<>* story = Story_Base<>::instance();
  if (value) {
    // A one-way interactor stays active only while it still has something to do: TurnOnState while
    // off, TurnOffState while on.
    if (interactType == InteractType::TurnOnState) isActive = false;
    if (interactType == InteractType::TurnOffState) isActive = true;
    if (story) story->storyEventList.insert("On_" + unitName);
    PlayAudio(TriggerType::OnSwitchOn);
  } else {
    if (interactType == InteractType::TurnOnState) isActive = true;
    if (interactType == InteractType::TurnOffState) isActive = false;
    if (story) story->storyEventList.erase("On_" + unitName);
    PlayAudio(TriggerType::OnSwitchOff);
  }
  Story_Base<>::Report(value ? TriggerType::OnSwitchOn : TriggerType::OnSwitchOff, source ? source : this, this, sign);
  if (!isSelf) {
    // The loop runs over a copy, so handlers may change the list meanwhile. Links get isSelf true,
    // so the change goes one step and does not travel on to their own links.
    auto links = linkInteractor_Ctrls;
    for (auto& link : links)
      if (link && link->interactType == InteractType::SwitchState) link->SwitchState(value, true, nullptr);
  }
  ShowChilds(value);
}

void InteractorUnit_Ctrl::ShowChilds(bool on) {
  for (auto& o : activeChilds)
    if (o) o->SetActive(on);
  for (auto& o : unactiveChilds)
    if (o) o->SetActive(!on);
}
