/*
 * Runs a single floor: its stair doors and locks, elevator, lights, music and the judgement of
 * which door the player takes. Awake and Start find the parts by child name, and enabling the
 * floor makes it current and registers it with Story_1_Manager, which then passes triggers in. A
 * press on an exit button opens the locks, and walking through a stair door is compared with
 * isWeird and answered by a call to the manager that changes the floor. Movement, light and sound
 * run as timed pool actions under keys that OnDestroy stops. A derived floor adds the timed
 * creation of creatures.
 */
#include "game/chapters/hospital/_1_FloorStory_Base.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/hospital/HospitalTalk.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/presentation/Audio_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(_1_FloorStory_Base)
TAPES_DEFINE_COMPONENT(_1_FloorStory_CreateEnemy)

eng::Ref<_1_FloorStory_Base>& _1_FloorStory_Base::instanceSlot() {
  static EngineBound<eng::Ref<_1_FloorStory_Base>> s;
  return s.get();
}

_1_FloorStory_Base* _1_FloorStory_Base::instance() { return instanceSlot().get(); }

// The leading :: picks the free function; without it the method would call itself.
BiologyUnit_Ctrl* _1_FloorStory_Base::PlayerActor() { return ::PlayerActor(); }

eng::Transform* _1_FloorStory_Base::PlayerFollower() {
  Player_Ctrl* p = Player_Ctrl::instance();
  return p ? p->playerCameraFollower.get() : nullptr;
}

bool _1_FloorStory_Base::IsPlayer(const Unit_Base* unit) {
  // The null test is needed because without a player actor a null unit would compare equal to it.
  return unit && unit == static_cast<const Unit_Base*>(PlayerActor());
}

bool _1_FloorStory_Base::Named(const Unit_Base* unit, const char* name) { return unit && unit->unitName == name; }

bool _1_FloorStory_Base::isLeftToRight() const {
  Story_1_Manager* m = Story_1_Manager::main();
  int top = m ? m->topFloorIndex() : floorIndex;
  // Direction alternates from floor to floor and the top floor is always left to right. With the
  // top at 10, floor 9 gives -1 % 2 = -1, hence right to left, and floor 8 gives 0. Comparing with
  // 0 works for negative differences, where comparing with 1 would not.
  return (floorIndex - top) % 2 == 0;
}

void _1_FloorStory_Base::Talk(const std::string& dialogue, std::function<void()> finish) {
  hospital_talk::Talk(dialogue, std::move(finish));
}

void _1_FloorStory_Base::After(float seconds, std::function<void()> action) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  // Without a pool the action is dropped.
  if (!pool) return;
  pool->WaitTimeToDo(*this, "", seconds, nullptr, [action] {
    if (action) action();
  });
}

std::string _1_FloorStory_Base::LockActionName(const eng::Transform& lock) {
  // The instance id keeps the keys of two locks apart although they share a name. SwitchDoorLock,
  // SetDoorLockProgress and OnDestroy must all use this one form to reach the same action.
  return std::to_string(lock.gameObject().instanceId()) + "Lock";
}

void _1_FloorStory_Base::Awake() {
  // The floor whose Awake ran last is the one that instance() returns.
  instanceSlot() = this;
  RestField();
}

void _1_FloorStory_Base::OnEnable() {
  // Happens on each activation, so the top floor becomes current again whenever it is shown.
  // OnDisable undoes the registration but leaves the manager's current floor alone.
  if (Story_1_Manager* m = Story_1_Manager::main()) {
    m->SetCurrentFloor(this);
    m->RegisterFloor(this);
  }
  RefreshFloor();
  OnBecomeActive();
}

void _1_FloorStory_Base::Start() {
  RestField();
  lights.clear();
  auto collect = [this](eng::Transform* t) {
    if (!t) return;
    // The intensity the light has now is stored next to it, before any light performance changes
    // it.
    if (auto* l = t->gameObject().GetComponent<eng::Light2D>()) lights.emplace_back(l, l->intensity);
  };
  // The corridor light comes first when it exists, which matters because FloorLightPerformance
  // takes its starting values from the front of the list.
  if (eng::Transform* c = GetChild(transform(), "Corridor_0")) collect(GetChild(*c, "Light 2D"));
  if (eng::Transform* c = GetChild(transform(), "Room_0")) collect(GetChild(*c, "Light 2D"));
  if (eng::Transform* c = GetChild(transform(), "LightCase_0"))
    for (eng::Transform* child : c->children()) collect(child);
  // The lock on the side of the way up starts open and rolls shut as if the player had just come
  // in; the opposite one is shut from the start.
  SetDoorLockProgress(isLeftToRight(), 1);
  SwitchDoorLock(isLeftToRight(), false);
  SetDoorLockProgress(!isLeftToRight(), 0);
  OnFirstFrame();
}

void _1_FloorStory_Base::Unregister() {
  if (Story_1_Manager* m = Story_1_Manager::main()) m->UnregisterFloor(this);
}

void _1_FloorStory_Base::OnDisable() {
  Unregister();
  // A floor on its way out takes its music with it; only a floor that is merely left fades it.
  if (!gameObject().isDestroyed()) StopBgm(1, false);
  OnBecomeInactive();
}

void _1_FloorStory_Base::OnDestroy() {
  Unregister();
  if (IEPool_Manager* pool = IEPool_Manager::instance()) {
    pool->StopIE(lightIE);
    pool->StopIE(elevatorIE);
    pool->StopIE(bgmIE);
    // The lock keys are built from the locks' instance ids, so a lock that is already gone is
    // skipped.
    if (leftDoorLock) pool->StopIE(LockActionName(*leftDoorLock));
    if (rightDoorLock) pool->StopIE(LockActionName(*rightDoorLock));
  }
}

// Looks the parts up by their child names, so renaming a child disconnects it. A part that isn't
// found leaves a null handle, and the methods that use these handles test for that.
void _1_FloorStory_Base::RestField() {
  auto entrance = [this](const char* n) -> EntranceUnit_Ctrl* {
    eng::Transform* t = GetChild(transform(), n);
    return t ? t->gameObject().GetComponent<EntranceUnit_Ctrl>() : nullptr;
  };
  auto interactor = [this](const char* n) -> InteractorUnit_Ctrl* {
    eng::Transform* t = GetChild(transform(), n);
    return t ? t->gameObject().GetComponent<InteractorUnit_Ctrl>() : nullptr;
  };
  leftStairs_Door = entrance("LeftStairs_Door");
  rightStairs_Door = entrance("RightStairs_Door");
  leftExit_Hint = interactor("LeftExit_Hint");
  rightExit_Hint = interactor("RightExit_Hint");
  leftExitButton_Ctrl = interactor("LeftExitButton");
  rightExitButton_Ctrl = interactor("RightExitButton");
  leftDoorLock = transform().Find("LeftStairs_Door/StairsDoor_Lock");
  rightDoorLock = transform().Find("RightStairs_Door/StairsDoor_Lock");
  if (eng::Transform* e = GetChild(transform(), "ElevatorDoor")) elevatorDoor_Animator = e->gameObject().GetComponent<eng::Animator>();
  elevatorScreen = transform().Find("ElevatorDoor/Screen");
}

// Depends on floorIndex and the manager's top floor, so it has to run again after floorIndex
// changes.
void _1_FloorStory_Base::RefreshFloor() {
  SetFloorScreenNumber(floorIndex);
  Story_1_Manager* m = Story_1_Manager::main();
  bool ltr = isLeftToRight();
  auto sign = [m](EntranceUnit_Ctrl* door, const char* name) {
    if (!door || !m) return;
    auto* r = door->gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
    if (r) {
      eng::AssetRef<eng::Sprite> s = m->sprite_Group[name];
      // If the group has no such sprite, the door keeps the one it shows.
      if (s) r->sprite = s;
    }
  };
  // On a left-to-right floor the stairs up are on the left and the stairs down on the right;
  // otherwise they change places.
  sign(leftStairs_Door.get(), ltr ? "UpStairs" : "DownStairs");
  sign(rightStairs_Door.get(), ltr ? "DownStairs" : "UpStairs");
  auto show = [](InteractorUnit_Ctrl* u, bool on) {
    if (u) u->gameObject().SetActive(on);
  };
  // The hint and the button appear only on the side of the stairs down, which is the right on a
  // left-to-right floor.
  show(leftExit_Hint.get(), !ltr);
  show(leftExitButton_Ctrl.get(), !ltr);
  show(rightExit_Hint.get(), ltr);
  show(rightExitButton_Ctrl.get(), ltr);
}

bool _1_FloorStory_Base::BeforUnitTriggerEvent(TriggerType t, Unit_Base*, Unit_Base* target) {
  // Returning true lets the event go on; only entering an entrance is checked here.
  if (t != TriggerType::OnInto || !target || target->unitType() != UnitType::Entrance) return true;
  // Tests the opened flags, not the lock's position, so a door is usable as soon as SwitchDoorLock
  // has marked it.
  if ((Named(target, "LeftStairs_Door") && !isOpenedLeftDoor) || (Named(target, "RightStairs_Door") && !isOpenedRightDoor)) {
    Talk("StairsDoorLock_UnOpen");
    return false;
  }
  return true;
}

bool _1_FloorStory_Base::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string&) {
  if (!target) return true;
  if (t == TriggerType::OnInteract && target->unitType() == UnitType::Interactor &&
      (Named(target, "LeftExitButton") || Named(target, "RightExitButton"))) {
    // Either button opens both locks, since the player must be able to choose between going on and
    // turning back.
    SwitchDoorLock(true, true);
    SwitchDoorLock(false, true);
    return true;
  }
  if (t != TriggerType::OnInto || target->unitType() != UnitType::Entrance) return true;
  if (Named(target, "ElevatorDoor")) {
    // A blend of 1 means fully open and brings no message here; returning true leaves the entry
    // itself to the manager's ground code.
    float b = elevatorBlend();
    if (b <= 0) Talk("ElevatorClose");
    else if (b < 1) Talk("ElevatorNotOpen");
    return true;
  }
  bool left = Named(target, "LeftStairs_Door");
  if (!left && !Named(target, "RightStairs_Door")) return true;
  if (source && !IsPlayer(source)) return true;  // a figure walking through moves nobody
  Story_1_Manager* m = Story_1_Manager::main();
  bool ltr = isLeftToRight();
  bool weird = isWeird();
  // The way back is the door the player came in by: the left one on a left-to-right floor, the
  // right one otherwise.
  bool wayBack = left == ltr;
  // Turning back is right on a weird floor and going on is right on an ordinary one. On an
  // ordinary left-to-right floor the right door gives wayBack = false and weird = false, which are
  // equal, so it is a success.
  bool success = wayBack == weird;
  DebugPanel_Ctrl::Log(weird ? (success ? "有异常，成功" : "有异常，失败") : (success ? "没异常，成功" : "没异常，失败"));
  // The actions run before the floor change is requested, while this floor is still the current
  // one.
  if (success && successAction) successAction();
  if (!success && failAction) failAction();
  if (!m) return true;
  // A right choice leads one floor down and a wrong one leads one floor up, where the manager
  // stops at the top floor.
  if (success) m->RuleCreateFloorStory(-1);
  else if (!left && !ltr && !weird) m->TeleportPlayerToTopFloor_0();  // the way back up, right to left
  else m->RuleCreateFloorStory(+1);
  return true;
}

// Places the lock at once, with 0 closed and 1 open; values outside that range are clamped.
void _1_FloorStory_Base::SetDoorLockProgress(bool isLeftOrRight, float value) {
  eng::Transform* lock = (isLeftOrRight ? leftDoorLock : rightDoorLock).get();
  if (!lock) return;
  lock->SetLocalPosition({0, kLockOpenY * eng::Clamp01(value), 0});
  // A roll still in progress would overwrite the new position on its next tick.
  if (IEPool_Manager* pool = IEPool_Manager::instance()) pool->StopIE(LockActionName(*lock));
  (isLeftOrRight ? isOpeningLeftDoor : isOpeningRightDoor) = value >= 0.5f;
}

// Rolls the lock from wherever it stands now, so a change of direction half way causes no jump.
void _1_FloorStory_Base::SwitchDoorLock(bool isLeftOrRight, bool isSwitch) {
  eng::Transform* lock = (isLeftOrRight ? leftDoorLock : rightDoorLock).get();
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!lock || !pool) return;
  eng::Vec3 target = isSwitch ? eng::Vec3{0, kLockOpenY, 0} : eng::Vec3{0, 0, 0};
  eng::Vec3 start = lock->localPosition();
  // Twice the distance in seconds keeps the speed at 0.5 units per second: 0.5 units take 1 s and
  // 0.25 units take 0.5 s.
  float duration = 2 * eng::Vec3::Distance(start, target);
  bool& opening = isLeftOrRight ? isOpeningLeftDoor : isOpeningRightDoor;
  // The sound is played only when the direction changes, so pressing the button again while the
  // door is opening stays silent.
  if (opening != isSwitch) PlayAudio(isSwitch ? "RollingDoorMove_True" : "RollingDoorMove_False", lock, PlayerFollower());
  opening = isSwitch;
  eng::Ref<_1_FloorStory_Base> self(this);
  eng::Ref<eng::Transform> l(lock);
  // Acts only for an opening; a closing run leaves the opened flag as it was.
  auto opened = [self, isLeftOrRight, isSwitch] {
    if (self && isSwitch) (isLeftOrRight ? self->isOpenedLeftDoor : self->isOpenedRightDoor) = true;
  };
  pool->KeepTimeToDo(
      *this, LockActionName(*lock), duration, nullptr,
      [self, l, start, target, duration, opened, isSwitch](float remaining) {
        if (!self || !l) return false;
        float p = duration > 0 ? eng::Clamp01(1 - remaining / duration) : 1;
        l->SetLocalPosition(start + (target - start) * p);
        // The door becomes usable half way through this run, before the lock has reached the top.
        if (isSwitch && p >= 0.5f) opened();
        return true;
      },
      [l, target, opened] {
        if (!l) return;
        l->SetLocalPosition(target);
        opened();  // an opening that began past half way still leaves the door usable
      });
}

void _1_FloorStory_Base::SetFloorScreenNumber() { SetFloorScreenNumber(floorIndex); }

// Shows the number with one renderer per digit. The renderers are kept in the manager and shared
// by the floors, so a floor takes over those that the last one used and moves them to its own
// screen.
void _1_FloorStory_Base::SetFloorScreenNumber(int number) {
  Story_1_Manager* m = Story_1_Manager::main();
  if (!m || !elevatorScreen) return;
  std::string text = std::to_string(number);
  auto& list = m->elevatorScreenNumber_Renderers;
  size_t n = text.size();
  // Goes over the longer of the two lengths so that digits left from a longer number are hidden,
  // as when floor 9 follows floor 10.
  size_t count = std::max(n, list.size());
  // The digits share a width of 0.16. For 12 the step is 0.08 and the digits sit at -0.04 and
  // +0.04 from the centre; a single digit sits exactly on it.
  float step = 0.16f / static_cast<float>(n);
  eng::Vec3 centre = elevatorScreen->position();
  for (size_t i = 0; i < count; ++i) {
    // The size is tested first, as list[i] would otherwise read past the end. An entry whose
    // renderer has been destroyed is filled again in place.
    if (i >= list.size() || !list[i]) {
      eng::SceneObject* o = engine().CreateObject("Number_Renderer");
      auto* r = o->AddComponent<eng::SpriteRenderer>();
      r->material = m->unlitDefualtMaterial;
      r->lit = false;
      r->sortingLayerName = "DecorateBack";
      r->sortingOrder = 1;
      if (i >= list.size()) list.emplace_back(r);
      else list[i] = r;
    }
    eng::SpriteRenderer* r = list[i].get();
    if (i < n) {
      r->gameObject().SetActive(true);
      r->sprite = m->screenNumberSprite_Group[std::string(1, text[i])];
      float fi = static_cast<float>(i), fn = static_cast<float>(n);
      r->transform().SetPosition(centre + eng::Vec3{step * fi - step * (fn - 1) * 0.5f, 0, -0.01f});
    } else {
      r->gameObject().SetActive(false);
    }
  }
}

// Crossfades from the current track to the named one. An unknown name changes nothing, and isReal
// restarts a track that is already playing.
void _1_FloorStory_Base::PlayBgm(const std::string& bgmName, float targetVolume, float time, bool isReal) {
  const eng::Ref<eng::AudioSource>* found = bgms.Find(bgmName);
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!found || !*found || !pool) return;
  eng::Ref<eng::AudioSource> previous = currentBgm;
  eng::Ref<eng::AudioSource> next = *found;
  currentBgm = next;
  if (!next->isPlaying() || isReal) next->Play();
  // Asking for the current track again must not treat it as the outgoing one too, or the two
  // volume changes would be applied to the same source.
  if (previous == next) previous.reset();
  // Starts from the present volumes, so a fade cut short goes on without a jump. From 0.2 to a
  // target of 1, the halfway value is 0.6.
  float from0 = previous ? previous->volume : 0, from1 = next->volume;
  pool->KeepTimeToDo(
      *this, bgmIE, time, nullptr,
      [previous, next, from0, from1, targetVolume, time](float remaining) {
        float p = time > 0 ? eng::Clamp01(1 - remaining / time) : 1;
        if (previous) previous->volume = from0 * (1 - p);
        if (next) next->volume = from1 + (targetVolume - from1) * p;
        return static_cast<bool>(next);
      },
      [previous, next, targetVolume] {
        // The old track is silenced but not stopped.
        if (previous) previous->volume = 0;
        if (next) next->volume = targetVolume;
      });
}

// Uses the same key as PlayBgm, because both write the volume of the current track. currentBgm is
// kept, so a later PlayBgm can bring the track back.
void _1_FloorStory_Base::StopBgm(float time, bool isReal) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!currentBgm || !pool) return;
  eng::Ref<eng::AudioSource> s = currentBgm;
  float from = s->volume;
  pool->KeepTimeToDo(
      *this, bgmIE, time, nullptr,
      [s, from, time](float remaining) {
        if (!s) return false;
        s->volume = from * (time > 0 ? eng::Clamp01(remaining / time) : 0);
        return true;
      },
      [s, isReal] {
        if (!s) return;
        s->volume = 0;
        // Without isReal the source goes on playing at volume 0, and PlayBgm can raise it again
        // from the place it has reached.
        if (isReal) s->Stop();
      });
}

// Moves the floor's lights to one colour and intensity, then calls finishAction. If there are no
// lights or no pool it returns without calling it, so a chain built on that callback ends there.
void _1_FloorStory_Base::FloorLightPerformance(float time, eng::Color targetColor, float targetIntencity,
                                               std::function<void()> finishAction) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (lights.empty() || !pool) return;
  // The start is read from the first light alone and applied to the others as well, so lights that
  // differed become equal on the first tick.
  eng::Light2D* first = lights.front().first.get();
  float startI = first ? first->intensity : 0;
  eng::Color startC = first ? first->color : targetColor;
  const char* flick = engine().random().Range(0, 2) == 0 ? "LightElectry_0" : "LightElectry_1";
  BiologyUnit_Ctrl* actor = PlayerActor();
  PlayAudio(flick, actor ? &actor->transform() : &transform(), PlayerFollower());
  eng::Ref<_1_FloorStory_Base> self(this);
  // Uses self without a test, so both callbacks below check it before calling.
  auto apply = [self](eng::Color c, float i) {
    for (auto& [l, _] : self->lights)
      if (l) {
        l->color = c;
        l->intensity = i;
      }
  };
  pool->KeepTimeToDo(
      *this, lightIE, time, nullptr,
      [self, apply, startI, startC, targetColor, targetIntencity, time](float remaining) {
        if (!self) return false;
        float p = time > 0 ? eng::Clamp01(1 - remaining / time) : 1;
        eng::Color c{startC.r + (targetColor.r - startC.r) * p, startC.g + (targetColor.g - startC.g) * p,
                     startC.b + (targetColor.b - startC.b) * p, startC.a + (targetColor.a - startC.a) * p};
        apply(c, startI + (targetIntencity - startI) * p);
        return true;
      },
      [self, apply, targetColor, targetIntencity, finishAction] {
        if (!self) return;
        apply(targetColor, targetIntencity);
        if (finishAction) finishAction();
      });
}

eng::AudioSource* _1_FloorStory_Base::PlayAudio(const std::string& name, eng::Transform* source, eng::Transform* target) {
  eng::Vec3 at = source ? source->position() : transform().position();
  // The floor's own sounds go before the story's. If the floor has the pack but there is no
  // Audio_Manager, the result is null and the story is not asked.
  if (AudioPack* pack = audioGroup[name]) {
    if (Audio_Manager* audio = Audio_Manager::instance()) return audio->Play(*pack, at, target, 0.1f);
    return nullptr;
  }
  if (Story_Base<>* story = Story_Base<>::instance()) return story->PlayAudio(name, at, 0, 0, target);
  return nullptr;
}

float _1_FloorStory_Base::elevatorBlend() const {
  // A floor without an elevator animator reads as 0, which UnitTriggerEvent takes as closed.
  return elevatorDoor_Animator ? elevatorDoor_Animator->GetFloat("Blend") : 0;
}

void _1_FloorStory_Base::SetElevatorBlend(float blend) {
  if (elevatorDoor_Animator) elevatorDoor_Animator->SetFloat("Blend", blend);
}

void _1_FloorStory_Base::OpenElevator(float time) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<_1_FloorStory_Base> self(this);
  pool->KeepTimeToDo(
      *this, elevatorIE, time, nullptr,
      [self, time](float remaining) {
        if (!self) return false;
        self->SetElevatorBlend(eng::Clamp01(1 - remaining / time));
        return true;
      },
      [self] {
        // Sets exactly 1, since UnitTriggerEvent treats any smaller value as a door that is not
        // open yet.
        if (self) self->SetElevatorBlend(1);
      });
}

// ---- the spawning floor

void FlickerChain(_1_FloorStory_Base* floor, eng::Color finalColor, std::function<void()> last) {
  // A single stage of the flicker: its duration in seconds, white or the final colour, and the
  // intensity to reach.
  struct Step {
    float time;
    bool white;
    float intensity;
  };
  // Seven quick steps of 0.08 s and a slow one of 0.6 s make 1.16 s in all. The first five are
  // white, the last three use the final colour and end at 0.64.
  static const Step steps[] = {{0.08f, true, 0.16f}, {0.08f, true, 1},      {0.08f, true, 0.16f},  {0.08f, true, 1},
                               {0.08f, true, 0.16f}, {0.08f, false, 0.64f}, {0.08f, false, 0.16f}, {0.6f, false, 0.64f}};
  eng::Ref<_1_FloorStory_Base> f(floor);
  auto run = std::make_shared<std::function<void(size_t)>>();
  // The function holds only a weak pointer to itself. A strong one stored inside it would form a
  // cycle and never be freed.
  std::weak_ptr<std::function<void(size_t)>> weak = run;
  *run = [f, finalColor, last, weak](size_t i) {
    // If the floor has gone, the chain ends without calling last.
    if (!f) return;
    if (i >= std::size(steps)) {
      if (last) last();
      return;
    }
    // Taken as a strong pointer so that the next callback owns the function once the current one
    // is released.
    auto self = weak.lock();
    const Step& s = steps[i];
    f->FloorLightPerformance(s.time, s.white ? eng::Color::White() : finalColor, s.intensity, [self, i] {
      if (self) (*self)(i + 1);
    });
  };
  // The chain keeps itself alive through each step's finish callback.
  auto keeper = run;
  // Step 0 is started here, so its callback goes on with index 1. The floor passed in must not be
  // null, as it is used without a test.
  f->FloorLightPerformance(steps[0].time, eng::Color::White(), steps[0].intensity, [keeper] { (*keeper)(1); });
}

void _1_FloorStory_CreateEnemy::OnFirstFrame() {
  enemyCreatePointData_Dictionary.clear();
  // Pairs the index of each record with the number of creatures made so far. The index is stored
  // because positions shift once Update erases finished records.
  for (size_t i = 0; i < enemyCreatePointDatas.size(); ++i) enemyCreatePointData_Dictionary.emplace_back(static_cast<int>(i), 0);
}

int _1_FloorStory_CreateEnemy::spawned() const {
  int n = 0;
  for (auto& [_, c] : enemyCreatePointData_Dictionary) n += c;
  return n;
}

void _1_FloorStory_CreateEnemy::Update() {
  if (!isActive) return;
  // The clock advances only while isActive is true, so a pause delays the remaining creatures
  // instead of releasing them together afterwards.
  time += engine().time().deltaTime;
  // Runs backwards so that erasing an entry doesn't shift those still to be visited. One pass
  // makes at most one creature per record, even after a long frame.
  for (int i = static_cast<int>(enemyCreatePointData_Dictionary.size()) - 1; i >= 0; --i) {
    auto& [record, count] = enemyCreatePointData_Dictionary[static_cast<size_t>(i)];
    const EnemyCreatePointData& d = enemyCreatePointDatas[static_cast<size_t>(record)];
    // Checked before creating, so a record with Times 0 is removed without a creature. After the
    // erase, record and count refer to a removed entry, hence the immediate continue.
    if (count >= d.Times) {
      enemyCreatePointData_Dictionary.erase(enemyCreatePointData_Dictionary.begin() + i);
      continue;
    }
    // The k-th creature comes after the delay and k intervals.
    if (time < d.delayTime + d.intervalTime * static_cast<float>(count)) continue;
    // A record without a template still counts up, so it runs out and is removed like the others.
    if (!d.enemyTemplate) {
      ++count;
      continue;
    }
    eng::SceneObject* copy = engine().Instantiate(*d.enemyTemplate.get(), &transform());
    if (copy) {
      copy->SetActive(true);
      if (d.point) {
        copy->transform().SetPosition(d.point->position());
        // The scale is taken from the point as well, so a mirrored point yields a mirrored
        // creature.
        copy->transform().SetLocalScale(d.point->localScale());
      }
    }
    ++count;
  }
}

// The music starts only after the whole flicker has ended, fading in over 0.5 s, and a track that
// is already playing is not restarted.
void _1_FloorStory_CreateEnemy::LightPerformance_0() {
  eng::Ref<_1_FloorStory_CreateEnemy> self(this);
  FlickerChain(this, targetColor, [self] {
    if (self) self->PlayBgm("BGM", self->targetVolume, 0.5f, false);
  });
}
