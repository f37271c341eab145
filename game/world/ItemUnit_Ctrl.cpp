/*
 * Takes an item from the scene into an actor's hand and lets the actor use it, asking the story
 * before a pick-up, a use or a hit. OnPickUp books the item with the actor and may go straight on
 * to OnHold, which hangs it on the hand. OnUse flips a switch item or starts a weapon swing. A
 * swing outlasts the call: the marks in eventting tell how far it has come, and callbacks on an
 * EventPack_Ctrl move it on. Contacts become hits only while "attacking" is set.
 */
#include "game/world/ItemUnit_Ctrl.h"

#include "engine/anim/Animator.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventPack_Ctrl.h"
#include "game/story/Story_Base.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/core/ItemData_Scriptable.h"
#include "game/world/WorldTalk.h"

TAPES_DEFINE_COMPONENT(ItemUnit_Ctrl)

namespace {
const BiologyUnit_Ctrl::ActionTypes kAttackLock{BiologyActionType::Move, BiologyActionType::Interact,
                                               BiologyActionType::Into};
}  // namespace

// The first unit under a name keeps its place in keepItems; a later one with the same name changes
// nothing.
void ItemUnit_Ctrl::OnStart() {
  Story_Base<>* story = Story_Base<>::instance();
  if (story && !story->keepItems.count(unitName)) story->keepItems.emplace(unitName, eng::Ref<eng::Component>(this));
}

// Works from the name alone, so no item object is needed. The table lookup comes last and feeds
// only the explanation: a name without an entry still reaches the bag, the story and the
// listeners.
void ItemUnit_Ctrl::PickUpItem(const std::string& name, BiologyUnit_Ctrl* actor, std::function<void()> finishAction) {
  if (!actor) return;
  actor->ownItems.push_back(name);
  if (Story_Base<>* story = Story_Base<>::instance()) story->storyEventList.insert("PickUp_" + name);
  Story_Base<>::Report(TriggerType::OnPickUp, actor, nullptr, name);
  // Passed as Unit_Base* because listeners such as Player_Ctrl::Start any_cast to exactly that
  // type; a BiologyUnit_Ctrl* would not match.
  DispatchUnitEvent("OnPickUp", {static_cast<Unit_Base*>(actor), name});
  const ItemDataPack* data = ItemData_Scriptable::Lookup(name);
  if (!data) return;
  world_talk::Explain(data->explainId, data->name, data->explicates, std::move(finishAction), data->sprite);
}

void ItemUnit_Ctrl::OnPickUp(BiologyUnit_Ctrl* actor) {
  if (!actor) return;
  // No answer from the story counts as consent. A refusal leaves both actor and item as they were.
  if (!Story_Base<>::AskBefore(TriggerType::OnPickUp, actor, this).value_or(true)) return;
  if (!actor->ownItem_Ctrls.count(unitName)) actor->ownItem_Ctrls.emplace(unitName, this);
  if (Story_Base<>* story = Story_Base<>::instance()) transform().SetPosition(story->objectBox().position());
  PickUpItem(unitName, actor, {});
  const ItemDataPack* data = ItemData_Scriptable::Lookup(unitName);
  // An item already in the hand is not replaced; the new one then stays in the bag only.
  if (data && data->canKeep && !actor->holdItem_Ctrl) OnHold(actor);
}

void ItemUnit_Ctrl::OnHold(BiologyUnit_Ctrl* actor) {
  if (!actor) return;
  sourceBiolohgy_Ctrl = actor;
  gameObject().SetActive(true);
  if (eng::Rigidbody2D* rb = rigidbody()) rb->bodyType = eng::RigidbodyType2D::Kinematic;
  // The scale is set while the item has no parent, so the hand's own scale does not enter into it.
  // A direction of -1 mirrors the item.
  transform().SetParent(nullptr, true);
  transform().SetLocalScale({static_cast<float>(actor->direction()), 1, 1});
  eng::Transform* hand = actor->hand_Point ? actor->hand_Point.get() : &actor->transform();
  transform().SetParent(hand, true);
  transform().SetLocalRotation(eng::Quat::Identity());
  SetSortingLayer("Default");
  SetSortingOrder(6);
  // Shifts the item so that its hold point meets the hand. With the hand at x 5, the item at 2 and
  // its hold point at 2.5, the item goes to 4.5 and the hold point to 5. Scale and rotation must
  // be final by now, since both move the hold point.
  transform().SetPosition(hand->position() + transform().position() - hold_Point().position());
  actor->holdItem_Ctrl = this;
}

void ItemUnit_Ctrl::OnUse(BiologyUnit_Ctrl* actor) {
  Story_Base<>* story = Story_Base<>::instance();
  if (!story || !actor) return;
  if (!story->BeforeUnitTriggerEvent(TriggerType::OnUse, actor, this)) return;
  switch (itemType) {
    case ItemType::None: story->UnitTriggerEvent(TriggerType::OnUse, actor, this); break;
    case ItemType::Switch:
      // Flipped before the story hears of the use, so its handlers find the new state.
      SwitchState(!isSwitch, false);
      story->UnitTriggerEvent(TriggerType::OnUse, actor, this);
      break;
    case ItemType::Weapon: {
      if (eventting.count("attack")) return;  // one swing at a time
      eventting.insert("attack");
      story->UnitTriggerEvent(TriggerType::OnUse, actor, this);
      actor->AddAcionLock("Attack", false, kAttackLock);
      eng::Animator* anim = actor->animator();
      if (anim) anim->SetTrigger("use");
      EventPack_Ctrl* relay = anim ? anim->GetComponent<EventPack_Ctrl>() : nullptr;
      if (!relay) relay = actor->gameObject().GetComponentInChildren<EventPack_Ctrl>(true);
      if (!relay) break;
      // The callbacks run after this call, when item or actor may be gone. Each Ref is tested by
      // itself, so the actor is unlocked even if the item no longer exists.
      eng::Ref<ItemUnit_Ctrl> self(this);
      eng::Ref<BiologyUnit_Ctrl> who(actor);
      relay->SetEvent("attackStart", [self] {
        if (!self) return;
        self->eventting.insert("attacking");
        // What is already inside the blade's area counts as newly hit.
        for (Unit_Base* u : self->enteredUnitList()) self->Hit(u);
      });
      relay->SetEvent("attackFinish", [self, who] {
        if (who) who->RemoveActionLock("Attack", kAttackLock);
        if (self) self->eventting.clear();
      });
      break;
    }
  }
}

// A unit the base class turns away is never hit. This covers units that come in during the swing;
// attackStart covers those already inside.
bool ItemUnit_Ctrl::OnUnitTriggerEnter(Unit_Base* unit) {
  if (!Unit_Base::OnUnitTriggerEnter(unit)) return false;
  if (eventting.count("attacking")) Hit(unit);
  return true;
}

void ItemUnit_Ctrl::Hit(Unit_Base* unit) {
  if (!unit) return;
  if (!Story_Base<>::AskBefore(TriggerType::OnAttacking, unit, this).value_or(true)) return;
  unit->BeAttacked(this);
  Story_Base<>::Report(TriggerType::OnAttacking, unit, this);
}

void ItemUnit_Ctrl::SwitchState() { SwitchState(!isSwitch, false); }

// Keeps "On_" plus the unit's name in the story's event list exactly while the item is on. Without
// a story the state and the children still change, but no sound plays.
void ItemUnit_Ctrl::SwitchState(bool value, bool) {
  if (Story_Base<>* story = Story_Base<>::instance()) {
    PlayAudio(TriggerType::OnSwitch);
    if (value)
      story->storyEventList.insert("On_" + unitName);
    else
      story->storyEventList.erase("On_" + unitName);
    PlayAudio(value ? TriggerType::OnSwitchOn : TriggerType::OnSwitchOff);
  }
  isSwitch = value;
  ShowChilds(value);
}

void ItemUnit_Ctrl::ShowChilds(bool on) {
  for (auto& o : activeChilds)
    if (o) o->SetActive(on);
  for (auto& o : unactiveChilds)
    if (o) o->SetActive(!on);
}
