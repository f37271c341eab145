/*
 * Moves the player between the hospital's floors: a change draws a row from the weighted table,
 * copies its template under floor_Case and places the player there while the screen is dark.
 * _currentFloorStory tells where the player is, with null standing for the ground floor, and
 * registeredFloors_ holds the floors that get a trigger before the ground code does. The old floor
 * is put away and the new one chosen in the callback of the walk, and movingFloor_ refuses another
 * change until then. Delayed steps hold eng::Ref handles and test them, since their objects may be
 * gone by then.
 */
#include "game/chapters/hospital/Story_1_Manager.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/data/Preferences.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"
#include "game/chapters/hospital/HospitalTalk.h"
#include "game/chapters/hospital/HospitalTexts.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EventManager.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/core/LoadScene_Manager.h"
#include "game/creatures/CreatureEvents.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/Ai_State.h"
#include "game/presentation/Audio2D_Ctrl.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/core/GameManager.h"
#include "game/presentation/LocalizationManager.h"
#include "engine/render/Camera.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "game/world/SceneUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(Story_1_Manager)

namespace {

using hospital_talk::Talk;

// Missing camera or collider object is passed over, so callers need no check of their own.
void CameraCollider(bool on) {
  if (Camera_Ctrl* cam = Camera_Ctrl::instance())
    if (eng::Transform* c = cam->transform().Find("Camera_Collider")) c->gameObject().SetActive(on);
}

}  // namespace

// ---- the floor table

_1_FloorStory_Base* FloorCreateRatePack::floorStory() const {
  // Looks at the template's own root object, so a row can be tested for a floor story, or for
  // isWeird, without making a copy.
  if (!floor || !floor->root()) return nullptr;
  return floor->root()->GetComponent<_1_FloorStory_Base>();
}

// The pointers lead into floorCreateRatePacks and hold only until that vector is resized or
// reassigned. Table order is kept, and Choose depends on it for its running sum.
std::vector<FloorCreateRatePack*> FloorCreateRateGroup::Candidates(int level) {
  std::vector<FloorCreateRatePack*> out;
  for (FloorCreateRatePack& p : floorCreateRatePacks) {
    // Both level bounds are inclusive, and only a count of exactly 0 shuts a row out, so -1 passes
    // as unlimited.
    if (!p.floorStory() || level < p.minLevel || level > p.maxLevel || p.timesCount == 0) continue;
    if (p.preconditionAction && !p.preconditionAction()) continue;
    out.push_back(&p);
  }
  return out;
}

int FloorCreateRateGroup::TotalRate(int level) {
  int total = 0;
  // A negative rate counts as 0 here and in Choose; the two must agree or the draw would not match
  // the running sum.
  for (FloorCreateRatePack* p : Candidates(level)) total += std::max(0, p->rate);
  return total;
}

FloorCreateRatePack* FloorCreateRateGroup::Choose(int level, int r) {
  float sum = 0;
  for (FloorCreateRatePack* p : Candidates(level)) {
    // With rates 5, 0 and 15 the sums are 5, 5 and 20: a draw of 4 takes the first row, and 5 to
    // 19 take the third. A row of rate 0 can't win, because it never lifts the sum past r.
    sum += static_cast<float>(std::max(0, p->rate));
    if (static_cast<float>(r) < sum) {
      // Unlimited rows stay negative; a limited one reaches 0 and then drops out of Candidates.
      if (p->timesCount > 0) --p->timesCount;
      return p;
    }
  }
  // Reached when there are no candidates or r is not below their total.
  return nullptr;
}

FloorCreateRatePack* FloorCreateRateGroup::RandomRate(int level, eng::Random& random) {
  // The candidates are gathered once for the total and again in Choose, so a precondition runs
  // twice per draw and has to give the same answer both times. If a row dropped out in between, r
  // could lie beyond the last sum and the result would be null.
  int total = TotalRate(level);
  if (total <= 0) return nullptr;
  return Choose(level, random.Range(0, total));
}

// Ignores levels, rates, counts and preconditions, and returns the first row of that name.
FloorCreateRatePack* FloorCreateRateGroup::GetFloor(const std::string& name) {
  for (FloorCreateRatePack& p : floorCreateRatePacks)
    if (p.name == name) return &p;
  return nullptr;
}

// ---- the manager

_1_FloorStory_Base* Story_1_Manager::currentFloor_Ctrl() const { return _currentFloorStory.get(); }
void Story_1_Manager::SetCurrentFloor(_1_FloorStory_Base* floor) { _currentFloorStory = floor; }

// Without a top floor the result is 1, so RuleCreateFloorStory finds no target of 1 or more below
// the top and creates nothing.
int Story_1_Manager::topFloorIndex() const { return defaultFloorStory ? defaultFloorStory->floorIndex : 1; }

void Story_1_Manager::RegisterFloor(_1_FloorStory_Base* floor) {
  // Taking the floor out first prevents a double entry and moves a floor that registers again to
  // the end, where its answer decides.
  UnregisterFloor(floor);
  registeredFloors_.emplace_back(floor);
}

void Story_1_Manager::UnregisterFloor(_1_FloorStory_Base* floor) {
  // Handles whose floor is gone are swept out on the same pass.
  std::erase_if(registeredFloors_, [floor](const eng::Ref<_1_FloorStory_Base>& f) { return !f || f.get() == floor; });
}

int Story_1_Manager::registeredFloorCount() const {
  return static_cast<int>(std::count_if(registeredFloors_.begin(), registeredFloors_.end(),
                                        [](const eng::Ref<_1_FloorStory_Base>& f) { return static_cast<bool>(f); }));
}

// A false from the floors ends the matter and the ground code is not asked. A floor that answers
// false early does not stop the later ones from being called, and one of them can still overrule
// it.
bool Story_1_Manager::BeforeUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) {
  if (registeredFloorCount() > 0) {
    bool answer = true;
    auto floors = registeredFloors_;  // a hook may leave the floor
    for (auto& f : floors)
      if (f) answer = f->BeforUnitTriggerEvent(t, source, target);
    if (!answer) return false;
  }
  return GroundBefore(t, source, target);
}

bool Story_1_Manager::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  if (registeredFloorCount() > 0) {
    bool answer = true;
    // Works on a copy as in BeforeUnitTriggerEvent, because a hook that switches a floor on or off
    // changes registeredFloors_ during the loop.
    auto floors = registeredFloors_;
    for (auto& f : floors)
      if (f) answer = f->UnitTriggerEvent(t, source, target, sign);
    if (!answer) return false;
  }
  return GroundTrigger(t, source, target, sign);
}

void Story_1_Manager::Awake() {
  Story_Base<Story_1_Manager>::Awake();
  LocalizationManager::instance();
}

void Story_1_Manager::Start() {
  Story_Home_Manager::isFirstEnter() = false;
  eng::Ref<Story_1_Manager> self(this);
  // The id is kept in a field because OnDestroy must unregister with the same one.
  buzzerListener_ = gameObject().instanceId();
  EventManager::Instance().Regist(kPlayerCaughtEvent, buzzerListener_, [self](const EventArgs&) {
    if (self) self->TeleportPlayerToTopFloor_1();
  });
  if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(kMaskIn * 3, 0);  // out of the dark of the drive here
  if (BiologyUnit_Ctrl* actor = PlayerActor()) {
    if (const eng::Ref<eng::SceneObject>* p = templates_Group.Find("GameStart_Point"); p && *p)
      actor->transform().SetPosition((*p)->transform().position());
    actor->transform().SetLocalScale({-1, 1, 1});
    IntoPerformance(actor, false, 1, [self] {
      if (self) Talk("StoryStart");
    });
  }
  if (FloorCreateRatePack* heaven = floorCreateRateGroup.GetFloor("HeavenElevator"))
    heaven->SetPreconditionAction([] { return true; });
}

void Story_1_Manager::OnDestroy() {
  EventManager::Instance().UnRegist(kPlayerCaughtEvent, buzzerListener_);
  // These timed actions run in the pool under fixed names, not inside this component, so they are
  // stopped by name here.
  if (IEPool_Manager* pool = IEPool_Manager::instance()) {
    pool->StopIE("HospitalDoor");
    pool->StopIE("HospitalDoor_Moving");
    pool->StopIE("ChromaticAberrationEffectPerformance");
    pool->StopIE("LensDistortionEffectPerformance");
  }
  Super::OnDestroy();
}

void Story_1_Manager::Update() {
  Story_Base<Story_1_Manager>::Update();
  // Cleared before the early return, so the flag is false in a frame without a player actor.
  // canFreezeWhenTalk reads it.
  isSeeOtherBiology = false;
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor) return;
  float facing = static_cast<float>(actor->direction());
  // The side opposite to the actor's direction is tried first; the other ray is cast only if that
  // one finds nobody.
  if (!LineOfSight(-facing)) LineOfSight(facing);
}

// Needs a player actor, which Update has checked. The ray starts at the animator root when there
// is one and reaches 10 units.
bool Story_1_Manager::LineOfSight(float direction) {
  BiologyUnit_Ctrl* actor = PlayerActor();
  eng::Transform* root = actor->animatorRoot ? actor->animatorRoot.get() : &actor->transform();
  eng::Vec3 from = root->position();
  for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll({from.x, from.y}, {direction, 0}, 10)) {
    if (!hit.collider) continue;
    eng::SceneObject& o = hit.collider->gameObject();
    // A wall ends the search, so a creature behind it stays unseen. This relies on the hits being
    // listed from near to far.
    if (o.CompareTag("Wall")) return false;
    auto* unit = o.GetComponent<Unit_Base>();
    // A hit collider may belong to a part of a creature, so the test is made on its root unit;
    // comparing that with the actor also skips the player's own colliders.
    Unit_Base* rootUnit = unit ? unit->root_Ctrl() : nullptr;
    if (rootUnit && rootUnit != actor && rootUnit->unitType() == UnitType::Biology && rootUnit->isActive &&
        rootUnit->gameObject().activeInHierarchy()) {
      isSeeOtherBiology = true;
      return true;
    }
  }
  return false;
}

void Story_1_Manager::FadeOutThen(std::function<void()> then) {
  // The camera's collider goes off for the jump to another place, and FadeIn turns it on again. A
  // path that fades out here therefore has to end in FadeIn.
  if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(kMaskOut, 1, [] { CameraCollider(false); });
  (void)then;
}

void Story_1_Manager::FadeIn() {
  // The camera is put in its new position before its collider comes back.
  if (UI_Manager* ui = UI_Manager::instance())
    ui->BlackMaskPerformance(kMaskIn, 0, [] {
      if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
      CameraCollider(true);
    });
}

void Story_1_Manager::TakeOutOfEntrance() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  // Frees the actor from an entrance it still occupies, before a teleport moves it away from
  // there.
  if (actor && actor->occupyEntrance_Ctrl) actor->occupyEntrance_Ctrl->OnInto(actor, {});
}

void Story_1_Manager::LeaveFloorForTop() {
  _1_FloorStory_Base* current = currentFloor_Ctrl();
  if (current && current != defaultFloorStory.get() && current->floorIndex < topFloorIndex()) {
    // Destroy comes before SetActive(false) so that the floor's OnDisable already finds it marked
    // as destroyed and starts no music fade.
    engine().Destroy(&current->gameObject());
    current->gameObject().SetActive(false);
  }
  // The top floor is only ever switched on and off here, never destroyed, as there is no template
  // to bring it back from. Coming from the ground floor, current is null and this is the only part
  // that acts.
  if (defaultFloorStory) {
    defaultFloorStory->gameObject().SetActive(true);
    SetCurrentFloor(defaultFloorStory.get());
  }
}

_1_FloorStory_Base* Story_1_Manager::RandomCreateFloorStory(int floorIndex) {
  FloorCreateRatePack* row = floorCreateRateGroup.RandomRate(floorIndex, engine().random());
  if (!row) {
    // The table offers nothing here (or its limited rows ran out): an ordinary floor keeps the descent going.
    DebugPanel_Ctrl::Log("找不到楼层:" + std::to_string(floorIndex));
    // The fallback takes the first row whose floor is not weird, whatever its level range, rate or
    // remaining count, and leaves that count as it is. Null is returned only if there is no such
    // row or the copy fails.
    for (FloorCreateRatePack& p : floorCreateRateGroup.floorCreateRatePacks)
      if (p.floorStory() && !p.floorStory()->isWeird()) {
        row = &p;
        break;
      }
    if (!row) return nullptr;
  }
  eng::SceneObject* copy = engine().Instantiate(*row->floor.get(), floor_Case.get());
  if (!copy) return nullptr;
  copy->transform().SetLocalPosition({0, 0, 0});
  auto* floor = copy->GetComponent<_1_FloorStory_Base>();
  if (!floor) return nullptr;
  // The index must be set before RefreshFloor, since the screen number, the stair signs and the
  // side of the exit button are derived from it.
  floor->floorIndex = floorIndex;
  floor->RefreshFloor();
  return floor;
}

void Story_1_Manager::EnterGroundFloor() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  // Null marks the ground floor; RuleCreateFloorStory then counts from floor 1, and triggers have
  // no current floor to go to.
  SetCurrentFloor(nullptr);
  if (const eng::Ref<eng::SceneObject>* p = templates_Group.Find("F1_LeftDoor_Point"); p && *p && actor)
    actor->transform().SetPosition((*p)->transform().position());
  if (const eng::Ref<eng::SceneObject>* l = templates_Group.Find("F1_LeftDoorLock"); l && *l) {
    eng::Ref<eng::Transform> lock(&(*l)->transform());
    // The lock starts open and rolls shut behind the player. Its height follows the remaining
    // time: with 0.77 s of 1.54 s left it stands at 0.385, half of kLockOpenY.
    lock->SetLocalPosition({0, kLockOpenY, 0});
    PlayAudio("RollingDoorMove_False", lock->position());
    if (IEPool_Manager* pool = IEPool_Manager::instance())
      pool->KeepTimeToDo(
          std::to_string(lock->gameObject().instanceId()) + "Lock", kRollingDoorTravel, nullptr,
          [lock](float remaining) {
            // The lock may be destroyed while it rolls; false ends the action.
            if (!lock) return false;
            lock->SetLocalPosition({0, kLockOpenY * eng::Clamp01(remaining / kRollingDoorTravel), 0});
            return true;
          },
          [lock] {
            if (lock) lock->SetLocalPosition({0, 0, 0});
          });
  }
  FadeIn();
  if (actor) IntoPerformance(actor, false, 1, [] {});
}

void Story_1_Manager::ArriveOnCurrentFloor() {
  _1_FloorStory_Base* floor = currentFloor_Ctrl();
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!floor) return;
  bool ltr = floor->isLeftToRight();
  // The player comes in at the stairs that lead up, the left ones on a left-to-right floor,
  // whichever door was used to leave the previous floor.
  EntranceUnit_Ctrl* door = (ltr ? floor->leftStairs_Door : floor->rightStairs_Door).get();
  if (door && actor)
    if (eng::Transform* t = GetChild(door->transform(), "Target_Point")) actor->transform().SetPosition(t->position());
  // Activation runs the floor's OnEnable, which registers it for triggers and refreshes its signs.
  floor->gameObject().SetActive(true);
  SetCurrentFloor(floor);
  FadeIn();
  // The entrance lock is put fully open first so that SwitchDoorLock has a distance to roll and
  // sees a change of state, without which it would play no sound.
  floor->SetDoorLockProgress(ltr, 1);
  floor->SwitchDoorLock(ltr, false);
  if (actor) IntoPerformance(actor, false, 1, [] {});
}

void Story_1_Manager::RuleCreateFloorStory(int addition) {
  BiologyUnit_Ctrl* actor = PlayerActor();
  // A second trigger during the walk is dropped. Without this the player could skip a floor or
  // have two floors created.
  if (!actor || movingFloor_) return;
  movingFloor_ = true;
  FadeOutThen({});
  eng::Ref<Story_1_Manager> self(this);
  IntoPerformance(actor, true, 1, [self, addition] {
    if (!self) return;
    self->movingFloor_ = false;
    _1_FloorStory_Base* left = self->currentFloor_Ctrl();
    int top = self->topFloorIndex();
    // No current floor means the ground floor, which counts as 1.
    int leftIndex = left ? left->floorIndex : 1;
    if (left) {
      // Floors below the top are thrown away, while the top floor is only hidden because it is
      // used again. Destroy comes first for the reason given in LeaveFloorForTop.
      if (leftIndex < top && left != self->defaultFloorStory.get()) {
        self->engine().Destroy(&left->gameObject());
        left->gameObject().SetActive(false);
      } else {
        left->gameObject().SetActive(false);
      }
    }
    // With the top at 10, leaving 10 by -1 gives 9 and a random floor, leaving 2 by -1 gives 1 and
    // the ground floor, and leaving 9 by +1 gives 10, which is not below the top and leads to the
    // default floor.
    int target = leftIndex + addition;
    _1_FloorStory_Base* next = nullptr;
    if (target < top) {
      if (target < 2) {
        self->EnterGroundFloor();
        return;
      }
      next = self->RandomCreateFloorStory(target);
    }
    // Covers both a target at or above the top and a draw that produced nothing.
    if (!next) next = self->defaultFloorStory.get();
    self->SetCurrentFloor(next);
    self->ArriveOnCurrentFloor();
  });
}

// Works like RuleCreateFloorStory, but the row is picked by name, with no regard to its level
// range or count, and the copy keeps the floorIndex stored in its template. An unknown name leads
// to the top floor.
void Story_1_Manager::CreateFloorStory(const std::string& name) {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor || movingFloor_) return;
  movingFloor_ = true;
  FadeOutThen({});
  eng::Ref<Story_1_Manager> self(this);
  IntoPerformance(actor, true, 1, [self, name] {
    if (!self) return;
    self->movingFloor_ = false;
    _1_FloorStory_Base* left = self->currentFloor_Ctrl();
    if (left) {
      if (left->floorIndex < self->topFloorIndex()) self->engine().Destroy(&left->gameObject());
      left->gameObject().SetActive(false);
    }
    // With the top at 2 or lower there is no room for a floor between it and the ground.
    if (self->topFloorIndex() <= 2) {
      self->EnterGroundFloor();
      return;
    }
    FloorCreateRatePack* row = self->floorCreateRateGroup.GetFloor(name);
    eng::SceneObject* copy = row && row->floorStory() ? self->engine().Instantiate(*row->floor.get(), self->floor_Case.get()) : nullptr;
    _1_FloorStory_Base* next = copy ? copy->GetComponent<_1_FloorStory_Base>() : nullptr;
    if (!next) next = self->defaultFloorStory.get();
    self->SetCurrentFloor(next);
    self->ArriveOnCurrentFloor();
  });
}

// Takes the player to the top by a walk through a door. The actions stay locked under the key
// "Story" from here until the BackTopRoom dialogue ends, so the last callback must be reached for
// the player to move again.
void Story_1_Manager::TeleportPlayerToTopFloor_0() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor) return;
  TakeOutOfEntrance();
  FadeOutThen({});
  actor->LockAllActions("Story", true);
  eng::Ref<Story_1_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  IntoPerformance(actor, true, 1, [self, who] {
    if (!self || !who) return;
    // The floors are exchanged before the picture returns, so the change is not seen.
    self->LeaveFloorForTop();
    self->FadeIn();
    if (const eng::Ref<eng::SceneObject>* p = self->templates_Group.Find("TopDoor_Point"); p && *p)
      who->transform().SetPosition((*p)->transform().position());
    IntoPerformance(who.get(), false, -1, [self, who] {
      if (!self) return;
      self->After(0.5f, [self, who] {
        Talk("BackTopRoom", [who] {
          if (!who) return;
          if (eng::Animator* a = who->animator()) a->Play("Main");
          who->UnlockAllActions("Story");
        });
      });
    });
  });
}

void Story_1_Manager::WakeUpAtTop(std::function<void()> afterEyesOpen) {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor) return;
  // A time of 0 makes the screen black at once, which hides the jump to WakeUp_Point and the
  // change of pose.
  if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(0, 1);
  actor->LockAllActions("Story", true);
  if (const eng::Ref<eng::SceneObject>* p = templates_Group.Find("WakeUp_Point"); p && *p)
    actor->transform().SetPosition((*p)->transform().position());
  actor->transform().SetLocalScale({1, 1, 1});
  actor->SetCloseEyes(true);
  if (eng::Animator* a = actor->animator()) {
    a->Play("BeAttacked");
    a->SetFloat("direction", 1);
  }
  eng::Ref<Story_1_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  // The screen stays dark for 3 s before the eyes open. The actions are still locked at that
  // point; afterEyesOpen has to see to the unlocking.
  After(3, [self, who, afterEyesOpen] {
    if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(kMaskIn, 0);
    if (who) who->SetCloseEyes(false);
    if (afterEyesOpen) afterEyesOpen();
  });
}

// The way back after being caught, run by the event listener set in Start. It swaps the floors at
// once instead of waiting for a walk, then unlocks the player after the TwiceWakeUp_0 dialogue.
void Story_1_Manager::TeleportPlayerToTopFloor_1() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor) return;
  TakeOutOfEntrance();
  // While this flag is true both floor-creating methods return at once, so the player must not
  // wake up with it still set.
  movingFloor_ = false;
  LeaveFloorForTop();
  eng::Ref<Story_1_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  WakeUpAtTop([self, who] {
    if (!self) return;
    self->After(1, [who] {
      Talk("TwiceWakeUp_0", [who] {
        if (!who) return;
        if (eng::Animator* a = who->animator()) a->Play("Main");
        who->UnlockAllActions("Story");
      });
    });
  });
}

void Story_1_Manager::ChromaticAberrationEffectPerformance(float time) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!volume || !volume->chromaticAberration.enabled || !pool) return;
  eng::Ref<Story_1_Manager> self(this);
  pool->KeepTimeToDo(
      "ChromaticAberrationEffectPerformance", time, nullptr,
      [self, time](float remaining) {
        if (!self || !self->volume) return false;
        // p runs from 0 to 1, and a time of 0 goes straight to 1. With the default falling curve
        // and a time of 0.32 s, 0.08 s left gives p = 0.75 and an intensity of 0.25.
        float p = time > 0 ? 1 - remaining / time : 1;
        self->volume->chromaticAberration.intensity = self->chromaticAberrationEffect_Curve.Evaluate(p);
        return true;
      },
      [self] {
        if (self && self->volume) self->volume->chromaticAberration.intensity = self->chromaticAberrationEffect_Curve.Evaluate(1);
      });
}

void Story_1_Manager::LensDistortionEffectPerformance(float time) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!volume || !volume->lensDistortion.enabled || !pool) return;
  eng::Ref<Story_1_Manager> self(this);
  pool->KeepTimeToDo(
      "LensDistortionEffectPerformance", time, nullptr,
      [self, time](float remaining) {
        if (!self || !self->volume) return false;
        float p = time > 0 ? 1 - remaining / time : 1;
        // Uses the same curve as the other effect, but on top of a resting value of 0.32; the
        // clamp keeps the result between 0.32 and 0.64. At a curve value of 0.25 it is 0.4.
        self->volume->lensDistortion.intensity = 0.32f + 0.32f * eng::Clamp01(self->chromaticAberrationEffect_Curve.Evaluate(p));
        return true;
      },
      [self] {
        // The distortion settles at 0.32, not at 0.
        if (self && self->volume) self->volume->lensDistortion.intensity = 0.32f;
      });
}

void Story_1_Manager::WeirdRestoreEffectPerformance() {
  ChromaticAberrationEffectPerformance(0.32f);
  LensDistortionEffectPerformance(0.32f);
}

std::vector<std::string> Story_1_Manager::CreditsList() const {
  // The position in this array links a role to its text key and to its names, so index 3 uses
  // credits_Role_3 and credits_Names[3]. A role inserted in the middle would shift the names of
  // those after it.
  static const char* roles[] = {"主策划", "策划", "程序", "美术", "音效", "配乐", "测试"};
  std::vector<std::string> list{hospital_text::Get("credits_1_Title", "医院大楼")};
  for (size_t i = 0; i < std::size(roles); ++i) {
    // A role without a line of names still gets its entry, with nothing under the heading, so the
    // list has eight entries whatever the scene holds.
    std::string names = i < credits_Names.size() ? credits_Names[i] : std::string();
    list.push_back("<size=48>" + hospital_text::Get(std::string("credits_Role_") + std::to_string(i), roles[i]) +
                   "</size>\r\n" + names);
  }
  return list;
}

void Story_1_Manager::PlayerExit() {
  // Later calls do nothing, so the credits can't be opened twice.
  if (exited_) return;
  exited_ = true;
  // Written before the fade, so the chapter counts as finished even if the credits are never
  // watched to the end.
  engine().prefs().SetInt("Story_1_Finish", 1);
  if (BiologyUnit_Ctrl* actor = PlayerActor()) actor->LockAllActions("Story", true);
  StopBgm(1);
  eng::Ref<Story_1_Manager> self(this);
  if (UI_Manager* ui = UI_Manager::instance())
    ui->BlackMaskPerformance(1, 1, [self] {
      // Looked up again because the callback runs later, when the earlier pointer may no longer be
      // valid.
      UI_Manager* ui = UI_Manager::instance();
      if (!self || !ui) return;
      std::function<void()> leave = [] {
        DebugPanel_Ctrl::Log("返回主界面");
        if (auto* loader = LoadScene_Manager::instance()) loader->LoadScene("Home");
      };
      std::function<void()> roll = [self] {
        if (self) self->PlayNoiseBgm("Finish", 0.32f);
      };
      Objects args{leave, roll};
      if (auto* popup = ui->OpenPopup<UI_Popup_VideoContinue>(false, &args)) popup->InitMember(self->CreditsList());
    });
}

void Story_1_Manager::After(float seconds, std::function<void()> action) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  // Without a pool the action is dropped, not run at once, so whatever it would have unlocked
  // stays locked.
  if (!pool) return;
  pool->WaitTimeToDo(*this, "", seconds, nullptr, [action] {
    if (action) action();
  });
}
