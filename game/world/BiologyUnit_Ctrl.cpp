/*
 * Trigger contacts fill three lists of what is in reach: items, interactors and entrances. The
 * closest queries choose from those lists, and the action methods pass the actor on to whatever
 * was chosen. Named locks, one set for each kind of action, decide whether an action may run,
 * though several methods take isReal to override them. Facing is not stored separately: it is the
 * sign of the x scale, so code that writes the scale also sets the direction. Ground and wall
 * contacts are kept as sets of collider handles, and timed work such as blinking and hit recovery
 * runs through IEPool_Manager.
 */
#include "game/world/BiologyUnit_Ctrl.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/RouteNodePath.h"
#include "game/presentation/Audio_Manager.h"
#include "game/story/Story_Base.h"
#include "game/world/Collider2DEvent_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/Footsteps_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/core/ItemData_Scriptable.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(BiologyUnit_Ctrl)

BiologyUnit_Ctrl::BiologyUnit_Ctrl() : ai_Ctrl(std::make_shared<Ai_Ctrl>()) {}
BiologyUnit_Ctrl::~BiologyUnit_Ctrl() = default;

// The search runs once. Bit 0 is set before looking, so a failed search is remembered too and
// later calls return null without walking the children again. The actor's own object is tried
// first, then a child named "Animator", then the first child animator found.
eng::Animator* BiologyUnit_Ctrl::animator() {
  if (animator_) return animator_.get();
  if (findComponentBits & 1) return nullptr;
  findComponentBits |= 1;
  eng::Animator* found = GetComponent<eng::Animator>();
  if (!found) {
    auto all = gameObject().GetComponentsInChildren<eng::Animator>(true);
    for (eng::Animator* a : all)
      if (a->gameObject().name() == "Animator") {
        found = a;
        break;
      }
    if (!found && !all.empty()) found = all.front();
  }
  animator_ = found;
  return found;
}

// Closing raises "blink" at once. Opening only clears the flag here; the eyes open when the
// delayed step of a later Blink lowers "blink".
void BiologyUnit_Ctrl::SetCloseEyes(bool close) {
  _isCloseEyes = close;
  if (close && eyesAnimator) eyesAnimator->SetBool("blink", true);
}

int BiologyUnit_Ctrl::direction() const { return transform().localScale().x > 0 ? 1 : -1; }

void BiologyUnit_Ctrl::SetDirection(int dir) {
  // z stays 1: a zero scale would make the transform singular.
  transform().SetLocalScale({dir > 0 ? 1.0f : -1.0f, 1, 1});
}

// Takes the facing from the current x sign before overwriting it, so size changes never turn the
// actor: bodySize 1.5 while facing left gives (-1.5, 1.5, 1.5).
void BiologyUnit_Ctrl::ApplyBodyScale() {
  transform().SetLocalScale({bodySize * static_cast<float>(direction()), bodySize, bodySize});
}

// havePath mirrors whether a path is set, so change the path through here; passing null clears
// both.
void BiologyUnit_Ctrl::SetPath(std::shared_ptr<RouteNodePath> p) {
  _path = std::move(p);
  havePath = _path != nullptr;
}

namespace {

// The higher triggerLayer wins outright and distance only breaks ties: a unit on layer 2 five
// units away beats one on layer 1 a single unit away. Dead references, inactive units and skip are
// passed over, and the result is null when nothing remains.
template <class T>
T* Closest(const std::vector<eng::Ref<T>>& list, const eng::Transform& from, const T* skip) {
  T* best = nullptr;
  float bestDistance = 0;
  for (const auto& ref : list) {
    T* u = ref.get();
    if (!u || !u->isActive || u == skip) continue;
    float d = eng::Vec3::Distance(u->transform().position(), from.position());
    if (!best || u->triggerLayer > best->triggerLayer || (u->triggerLayer == best->triggerLayer && d < bestDistance)) {
      best = u;
      bestDistance = d;
    }
  }
  return best;
}

template <class T>
void AddOnce(std::vector<eng::Ref<T>>& list, T* u) {
  if (!u) return;
  for (const auto& r : list)
    if (r.get() == u) return;
  list.emplace_back(u);
}

// Besides u, this drops references whose object is gone, so stale entries are cleared whenever a
// unit of that kind leaves reach.
template <class T>
void RemoveFrom(std::vector<eng::Ref<T>>& list, const Unit_Base* u) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const eng::Ref<T>& r) { return !r || static_cast<const Unit_Base*>(r.get()) == u; }),
             list.end());
}

}  // namespace

// The held item may still be in the trigger list, so it is skipped; otherwise the actor could
// choose to pick up what it already holds.
ItemUnit_Ctrl* BiologyUnit_Ctrl::closestItem_Ctrl() const {
  return Closest(allTriggerItems, transform(), holdItem_Ctrl.get());
}

InteractorUnit_Ctrl* BiologyUnit_Ctrl::closestInteractor_Ctrl() const {
  // While the actor occupies an entrance no interactor can be chosen, which also narrows
  // closestUnit to entrances.
  if (occupyEntrance_Ctrl) return nullptr;
  return Closest<InteractorUnit_Ctrl>(allTriggerInteractors, transform(), nullptr);
}

EntranceUnit_Ctrl* BiologyUnit_Ctrl::closestEntrance_Ctrl() const {
  return Closest<EntranceUnit_Ctrl>(allTriggerEntrances, transform(), nullptr);
}

Unit_Base* BiologyUnit_Ctrl::closestUnit() const {
  InteractorUnit_Ctrl* interactor = closestInteractor_Ctrl();
  EntranceUnit_Ctrl* entrance = closestEntrance_Ctrl();
  if (!interactor && !entrance) return nullptr;
  // A missing candidate counts as infinitely far, so the other one wins without a special case. At
  // equal distance the entrance is returned.
  const float far = std::numeric_limits<float>::max();
  eng::Vec3 here = transform().position();
  float di = interactor ? eng::Vec3::Distance(interactor->transform().position(), here) : far;
  float de = entrance ? eng::Vec3::Distance(entrance->transform().position(), here) : far;
  if (di < de) return interactor;
  return entrance;
}

void BiologyUnit_Ctrl::FreshState() { DispatchUnitEvent("BiologyFreshState", {static_cast<Unit_Base*>(this)}); }

// An empty list means all six kinds. Locks are names in a set, so adding the same name twice still
// needs only one removal, while different names stack: an action stays blocked until each name on
// it has been removed. Callers that can overlap therefore need distinct names.
void BiologyUnit_Ctrl::AddAcionLock(const std::string& lockName, bool isUiRefresh, const ActionTypes& actionTypes) {
  if (actionTypes.empty()) {
    // Forced, because an actor whose movement is already locked would ignore a plain Idle and keep
    // its walking state.
    Idle(true);
    for (auto* set : {&moveLocks, &pickUpLocks, &interactLocks, &useLocks, &intoLocks, &openBagLocks})
      set->insert(lockName);
  } else {
    for (BiologyActionType t : actionTypes) {
      switch (t) {
        case BiologyActionType::Move:
          Idle(true);
          moveLocks.insert(lockName);
          break;
        case BiologyActionType::PickUp: pickUpLocks.insert(lockName); break;
        case BiologyActionType::Interact: interactLocks.insert(lockName); break;
        case BiologyActionType::Use: useLocks.insert(lockName); break;
        case BiologyActionType::Into: intoLocks.insert(lockName); break;
        case BiologyActionType::OpenBag: openBagLocks.insert(lockName); break;
      }
    }
  }
  if (isUiRefresh) FreshState();
}

// Removing a name that was never added does nothing to the sets, but the state event is still
// sent, unlike in AddAcionLock, where the caller chooses.
void BiologyUnit_Ctrl::RemoveActionLock(const std::string& lockName, const ActionTypes& actionTypes) {
  if (actionTypes.empty()) {
    for (auto* set : {&moveLocks, &pickUpLocks, &interactLocks, &useLocks, &intoLocks, &openBagLocks})
      set->erase(lockName);
  } else {
    for (BiologyActionType t : actionTypes) {
      switch (t) {
        case BiologyActionType::Move: moveLocks.erase(lockName); break;
        case BiologyActionType::PickUp: pickUpLocks.erase(lockName); break;
        case BiologyActionType::Interact: interactLocks.erase(lockName); break;
        case BiologyActionType::Use: useLocks.erase(lockName); break;
        case BiologyActionType::Into: intoLocks.erase(lockName); break;
        case BiologyActionType::OpenBag: openBagLocks.erase(lockName); break;
      }
    }
  }
  FreshState();
}

void BiologyUnit_Ctrl::Move(int dir, bool isReal) {
  if (!canMove() && !isReal) return;
  eng::Animator* anim = animator();
  // Set before the wall test, so the walking blend plays even when a wall stops the actor from
  // advancing.
  if (anim) anim->SetFloat("stateBlend", 1);
  if (!touchWalls.empty() && dir == direction()) return;  // a wall is ahead
  _isMove = true;
  int d = dir <= 0 ? -1 : 1;
  // Scaled by frame time: moveSpeed 2 with a 0.02 s frame moves the actor 0.04 units.
  transform().Translate({static_cast<float>(d) * moveSpeed * engine().time().deltaTime, 0, 0});
  // SetDirection writes a scale of size 1, so ApplyBodyScale must follow it to bring bodySize back
  // with the new sign.
  SetDirection(d);
  ApplyBodyScale();
}

void BiologyUnit_Ctrl::Idle(bool isReal) {
  if (!canMove() && !isReal) return;
  _isMove = false;
  eng::Animator* anim = animator();
  // Only a blend of exactly 1, the value Move writes, is reset; other values set through
  // SetAnimatorFloat are left alone.
  if (anim && anim->GetFloat("stateBlend") == 1) anim->SetFloat("stateBlend", 0);
}

void BiologyUnit_Ctrl::OnPickUp(bool isReal) {
  if (!canPickUp() && !isReal) return;
  if (ItemUnit_Ctrl* item = closestItem_Ctrl()) item->OnPickUp(this);
}

// Order of preference: the occupied entrance, then an item, then an interactor. An item picked up
// this way is governed by interactLocks, not pickUpLocks.
void BiologyUnit_Ctrl::OnInteract(bool isReal) {
  if (!canInteract() && !isReal) return;
  if (occupyEntrance_Ctrl) {
    occupyEntrance_Ctrl->Interact();
    return;
  }
  if (ItemUnit_Ctrl* item = closestItem_Ctrl()) {
    item->OnPickUp(this);
  } else if (InteractorUnit_Ctrl* interactor = closestInteractor_Ctrl()) {
    interactor->OnInteract(this);
  }
}

// The occupied entrance is used whatever its locks; one merely in reach must have none. When no
// entrance qualifies, action is dropped without being called.
void BiologyUnit_Ctrl::OnInto(bool isReal, std::function<void()> action) {
  if (!canInto() && !isReal) return;
  if (occupyEntrance_Ctrl) {
    occupyEntrance_Ctrl->OnInto(this, std::move(action));
    return;
  }
  EntranceUnit_Ctrl* entrance = closestEntrance_Ctrl();
  if (entrance && entrance->locks.empty()) entrance->OnInto(this, std::move(action));
}

void BiologyUnit_Ctrl::OnUse(const std::string& itemName, bool) {
  Story_Base<>* story = Story_Base<>::instance();
  if (!story) return;
  Unit_Base* target = closestUnit();
  // Raised only around the story call, so handlers running inside it can tell a bag item's use
  // from a hold. It must be lowered before the early return below.
  isUsingBagItem = true;
  bool accepted = story->UnitTriggerEvent(TriggerType::OnUse, this, target, itemName);
  isUsingBagItem = false;
  if (!accepted) return;
  DispatchUnitEvent("OnUse", {static_cast<Unit_Base*>(this), target, itemName});
  const ItemDataPack* data = ItemData_Scriptable::Lookup(itemName);
  // An item with a positive value, or with no data at all, is used up, and only one copy leaves
  // the bag. An item whose value is 0 or less stays.
  if (!data || data->value > 0) {
    auto it = std::find(ownItems.begin(), ownItems.end(), itemName);
    if (it != ownItems.end()) ownItems.erase(it);
  }
}

void BiologyUnit_Ctrl::OnUse() {
  if (canUse() && holdItem_Ctrl) holdItem_Ctrl->OnUse(this);
}

namespace {
// Makes a fresh instance of the story's kept item, leaving the kept one untouched. Returns null
// when there is no story, no such entry, or the entry's object is gone.
ItemUnit_Ctrl* CopyKeptItem(const std::string& itemName) {
  Story_Base<>* story = Story_Base<>::instance();
  if (!story) return nullptr;
  auto it = story->keepItems.find(itemName);
  if (it == story->keepItems.end() || !it->second) return nullptr;
  eng::SceneObject* copy = story->engine().Instantiate(it->second->gameObject());
  return copy ? copy->GetComponent<ItemUnit_Ctrl>() : nullptr;
}
}  // namespace

void BiologyUnit_Ctrl::HoldItem(std::string itemName) {
  auto it = ownItem_Ctrls.find(itemName);
  if (it == ownItem_Ctrls.end()) {
    // The entry is added only once a copy exists, so a failed lookup leaves no empty slot in the
    // map.
    if (ItemUnit_Ctrl* copy = CopyKeptItem(itemName)) it = ownItem_Ctrls.emplace(itemName, copy).first;
  }
  if (it == ownItem_Ctrls.end()) return;
  // The entry can outlive its object; in that case a new copy takes its place under the same name.
  if (!it->second) {
    it->second = CopyKeptItem(itemName);
    if (!it->second) return;
  }
  Story_Base<>* story = Story_Base<>::instance();
  if (!story) return;
  Unit_Base* target = closestUnit();
  // The story can refuse here, before anything is in hand. The OnUse trigger follows only after
  // OnHold, so its handlers run with the item already held.
  if (!story->BeforeUnitTriggerEvent(TriggerType::OnUse, this, target)) return;
  it->second->OnHold(this);
  story->UnitTriggerEvent(TriggerType::OnUse, this, target, itemName);
  FreshState();
}

// The item is hidden, not destroyed, and its ownItem_Ctrls entry stays, so HoldItem can bring the
// same object back.
void BiologyUnit_Ctrl::UnloadItem() {
  if (!holdItem_Ctrl) return;
  holdItem_Ctrl->gameObject().SetActive(false);
  holdItem_Ctrl = nullptr;
  FreshState();
}

void BiologyUnit_Ctrl::SetAnimatorFloat(const std::string& name, float value) {
  if (eng::Animator* anim = animator()) anim->SetFloat(name, value);
}

// Brings the actor to where its rig is now, then hangs the rig back under the animator object with
// a neutral local transform.
void BiologyUnit_Ctrl::RebindAnimator() {
  if (!animatorRoot) return;
  eng::Animator* anim = animator();
  // Without a state machine the rig hangs straight under the actor.
  eng::Transform& animObject = anim ? anim->transform() : transform();
  eng::Transform& root = *animatorRoot;
  // Scale comes before position because scaling the actor shifts its children, and the offset
  // below is measured from the animator object. With the rig at x 10, the actor at 3 and the
  // animator object at 4, the actor moves to 9, which puts the animator object at 10.
  transform().SetLocalScale(root.lossyScale());
  transform().SetPosition(root.position() + (transform().position() - animObject.position()));
  if (eng::Rigidbody2D* rb = rigidbody()) rb->bodyType = eng::RigidbodyType2D::Dynamic;
  root.SetParent(&animObject, false);
  root.SetLocalPosition({0, 0, 0});
  root.SetLocalRotation(eng::Quat::Identity());
  root.SetLocalScale({1, 1, 1});
  if (anim) {
    anim->SetEnabled(true);
    // Has to come after the reparenting, since the animator binds to the hierarchy below it.
    anim->Rebind();
  }
}

// Takes the rig back first so that the hit animation has something to drive, then locks every
// action until the timed step 0.8 s later returns to "Main" and unlocks.
void BiologyUnit_Ctrl::BeAttacked(int attackDirection) {
  RebindAnimator();
  if (beAttackedAction) beAttackedAction();
  AddAcionLock("beAttacked", false, {});
  if (eng::Animator* anim = animator()) {
    anim->Play("BeAttacked", 0, 0);
    // Relative to facing: 1 when the push goes the way the actor looks, -1 when it goes against
    // it. A push of -1 on an actor facing left gives 1.
    anim->SetFloat("direction", static_cast<float>(attackDirection * direction()));
  }
  if (eng::Rigidbody2D* rb = rigidbody()) rb->SetVelocity({static_cast<float>(attackDirection), 2});
  if (IEPool_Manager* pool = IEPool_Manager::instance()) {
    pool->WaitTimeToDo(*this, beAttackedIE, 0.8f, nullptr, [this] {
      if (eng::Animator* anim = animator()) anim->Play("Main", 0, 0);
      RemoveActionLock("beAttacked", {});
    });
  }
}

void BiologyUnit_Ctrl::OnStep() {
  // An actor with a footstep component of its own leaves the step to it: it picks from its own stream.
  if (GetComponent<Footsteps_Ctrl>() || !gameObject().GetComponentsInChildren<Footsteps_Ctrl>(true).empty()) return;
  AudioGroupData_Scriptable* group = step_AudioGroup.get();
  // No step sounds while airborne, even if the animation still fires its step events.
  if (!group || group->Count() == 0 || !isGround) return;
  PlayStep(group->Item(engine().random().Range(0, group->Count())));
}

eng::Transform* BiologyUnit_Ctrl::stepListener() {
  Player_Ctrl* player = Player_Ctrl::instance();
  if (player && player->targetBiology_Ctrl && player->targetBiology_Ctrl.get() != this)
    return &player->targetBiology_Ctrl->transform();
  return nullptr;
}

void BiologyUnit_Ctrl::PlayStep(std::shared_ptr<eng::AudioClip> clip) {
  AudioGroupData_Scriptable* group = step_AudioGroup.get();
  if (!group || !clip) return;
  if (Audio_Manager* audio = Audio_Manager::instance())
    audio->Play(clip, group->volume, group->pitch, transform().position(), stepListener(), 0.1f);
}

void BiologyUnit_Ctrl::Blink() {
  if (!eyesAnimator) return;
  eyesAnimator->SetBool("blink", true);
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  // The flag is checked again after the wait, because SetCloseEyes may have closed the eyes during
  // that half second.
  pool->WaitTimeToDo(*this, "", 0.5f, nullptr, [this] {
    if (eyesAnimator && !_isCloseEyes) eyesAnimator->SetBool("blink", false);
  });
}

// Each run schedules the next with a new random wait of 0.5 to 5 s. Closed eyes skip the blink but
// keep the chain going, so blinking resumes by itself once they open.
void BiologyUnit_Ctrl::BlinkLoop() {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  pool->WaitTimeToDo(*this, "", engine().random().Range(0.5f, 5.0f), nullptr, [this] {
    if (!_isCloseEyes) Blink();
    BlinkLoop();
  });
}

void BiologyUnit_Ctrl::TouchWall(eng::Collider2D* collider) {
  if (!collider || !collider->gameObject().CompareTag("Wall")) return;
  // Kept by handle, so with two walls touched, leaving one still leaves the other blocking Move.
  touchWalls.insert(collider->handle().packed());
  // Called before the turn, so the listener receives the direction that led into the wall.
  if (touchWallEvent) touchWallEvent(direction());
  SetDirection(-direction());
}

void BiologyUnit_Ctrl::ExitWall(eng::Collider2D* collider) {
  if (!collider || !collider->gameObject().CompareTag("Wall")) return;
  touchWalls.erase(collider->handle().packed());
}

// The lists hold root controllers, not the unit that made contact, so several units sharing a root
// give one entry. A root of another type casts to null, which AddOnce ignores. When the base class
// refuses the unit, nothing is recorded.
bool BiologyUnit_Ctrl::OnUnitTriggerEnter(Unit_Base* unit) {
  if (!Unit_Base::OnUnitTriggerEnter(unit)) return false;
  switch (unit->unitType()) {
    case UnitType::Entrance: AddOnce(allTriggerEntrances, dynamic_cast<EntranceUnit_Ctrl*>(unit->root_Ctrl())); break;
    case UnitType::Interactor:
      AddOnce(allTriggerInteractors, dynamic_cast<InteractorUnit_Ctrl*>(unit->root_Ctrl()));
      break;
    case UnitType::Item: AddOnce(allTriggerItems, dynamic_cast<ItemUnit_Ctrl*>(unit->root_Ctrl())); break;
    default: break;
  }
  return true;
}

void BiologyUnit_Ctrl::OnUnitTriggerExit(Unit_Base* unit) {
  Unit_Base::OnUnitTriggerExit(unit);
  if (!unit) return;
  switch (unit->unitType()) {
    case UnitType::Entrance: RemoveFrom(allTriggerEntrances, unit->root_Ctrl()); break;
    case UnitType::Interactor: RemoveFrom(allTriggerInteractors, unit->root_Ctrl()); break;
    case UnitType::Item: RemoveFrom(allTriggerItems, unit->root_Ctrl()); break;
    default: break;
  }
}

void BiologyUnit_Ctrl::OnStart() {
  BlinkLoop();
  ApplyBodyScale();
  if (wallSensor) {
    // The listeners hold a checked reference instead of a bare pointer, so a report arriving after
    // the actor is gone does nothing.
    eng::Ref<BiologyUnit_Ctrl> self(this);
    wallEnterListener_ = wallSensor->triggerEnterEvent.AddListener([self](eng::Collider2D* c) {
      if (self) self->TouchWall(c);
    });
    wallExitListener_ = wallSensor->triggerExitEvent.AddListener([self](eng::Collider2D* c) {
      if (self) self->ExitWall(c);
    });
  }
  FreshState();
}

void BiologyUnit_Ctrl::OnDestroy() {
  if (wallSensor) {
    wallSensor->triggerEnterEvent.RemoveListener(wallEnterListener_);
    wallSensor->triggerExitEvent.RemoveListener(wallExitListener_);
  }
}

void BiologyUnit_Ctrl::Update() {
  if (!isActive || !ai_Ctrl) return;
  std::shared_ptr<Ai_Ctrl> ai = ai_Ctrl;  // a state may replace the machine while it runs
  ai->Run();
}

// isGround is raised last, so listeners to the landing event still see the actor as airborne.
void BiologyUnit_Ctrl::OnGround() {
  DispatchUnitEvent("OnGround", {static_cast<Unit_Base*>(this)});
  PlayAudio(TriggerType::OnGround);
  isGround = true;
}

void BiologyUnit_Ctrl::OnCollisionEnter2D(const eng::Collision2D& c) {
  Unit_Base::OnCollisionEnter2D(c);
  if (!c.gameObject || !c.gameObject->CompareTag("Ground") || !c.collider) return;
  // Fires for each ground collider newly touched, so stepping onto a second one while still on the
  // first counts as another landing; a repeated report of the same collider does not.
  if (grounds.insert(c.collider->handle().packed()).second) OnGround();
}

void BiologyUnit_Ctrl::OnCollisionExit2D(const eng::Collision2D& c) {
  Unit_Base::OnCollisionExit2D(c);
  if (!c.gameObject || !c.gameObject->CompareTag("Ground") || !c.collider) return;
  grounds.erase(c.collider->handle().packed());
  // Airborne only once the last ground is left: crossing from one collider to an overlapping one
  // never clears isGround.
  if (grounds.empty()) isGround = false;
}
