/*
 * Answers the player's triggers on three hospital floors: one that gates its stairs on the lock
 * flags, one whose elevator and old man depend on a reward advert, and one whose elevator falls.
 * On each floor BeforUnitTriggerEvent can refuse a trigger by returning false, while
 * UnitTriggerEvent carries out the effects. One-time events are kept in storyEventList, where
 * insert().second is true only for the first insertion. Longer scenes are chains of delayed
 * callbacks holding eng::Ref handles, because a floor can be destroyed while one is pending.
 */
#include "game/chapters/hospital/_1_FloorStory_Elevators.h"

#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/chapters/hospital/HospitalAds.h"
#include "game/chapters/hospital/HospitalTexts.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/services/AdManager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(_1_FloorStory_Default_0)
TAPES_DEFINE_COMPONENT(_1_FloorStory_HeavenElevator_0)
TAPES_DEFINE_COMPONENT(_1_FloorStory_WeirdElevator_0)

namespace {

// The game's advert service; with no network (or none loaded) nothing ever comes back as loaded.
class ServiceAds : public HospitalRewardAds {
 public:
  // Without a manager the callback is dropped rather than called, so the caller simply never hears
  // of a loaded advert.
  void LoadRewardAd(std::function<void()> loaded) override {
    AdManager* ads = AdManager::instance();
    if (!ads) return;
    // The manager fetches one at start; an advert it already holds is ready now, and one on its way
    // answers this caller too.
    if (ads->canShowRewardAd()) {
      if (loaded) loaded();
      return;
    }
    ads->LoadRewardAd(std::move(loaded));
  }
  // Unlike loading, playing without a manager reports failure at once, so the caller can react.
  void PlayRewardAd(std::function<void()> success, std::function<void()> fail) override {
    AdManager* ads = AdManager::instance();
    if (!ads) {
      if (fail) fail();
      return;
    }
    // The manager's failure callback carries an int that this interface has no place for, so it is
    // discarded here.
    ads->PlayRewardAd(std::move(success), [fail](int) {
      if (fail) fail();
    });
  }
};

// Holds the replacement service as a raw pointer that is not owned; null means the built-in one is
// used.
HospitalRewardAds*& AdsSlot() {
  static HospitalRewardAds* ads = nullptr;
  return ads;
}

// A null target gives false before its type is read, so callers may pass a target they have not
// checked.
bool Is(StoryTriggerType t, StoryTriggerType want, const Unit_Base* target, UnitType kind) {
  return t == want && target && target->unitType() == kind;
}

bool IsExitButton(const Unit_Base* u) { return u && (u->unitName == "LeftExitButton" || u->unitName == "RightExitButton"); }

// Places the follower by world x and keeps its height; ResetFollowTarget undoes this by zeroing
// the local x, which puts it back on its parent.
void MoveFollowTargetX(float worldX) {
  Player_Ctrl* p = Player_Ctrl::instance();
  if (!p || !p->playerCameraFollower) return;
  eng::Vec3 pos = p->playerCameraFollower->position();
  p->playerCameraFollower->SetPosition({worldX, pos.y, 0});
}

void ResetFollowTarget() {
  Player_Ctrl* p = Player_Ctrl::instance();
  if (!p || !p->playerCameraFollower) return;
  eng::Vec3 local = p->playerCameraFollower->localPosition();
  p->playerCameraFollower->SetLocalPosition({0, local.y, 0});
}

}  // namespace

// The slot is read on every call, so a replacement takes effect from the next request on; don't
// keep the returned reference across a swap.
HospitalRewardAds& HospitalAds() {
  static ServiceAds service;
  return AdsSlot() ? *AdsSlot() : service;
}

// The caller keeps ownership, and the object must outlive its use here. Passing null goes back to
// the built-in service.
void SetHospitalAds(HospitalRewardAds* ads) { AdsSlot() = ads; }

// ---- top floor

bool _1_FloorStory_Default_0::BeforUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) {
  // The base rule goes first and its refusal is final; the floor's own condition can only refuse
  // more.
  if (!_1_FloorStory_Base::BeforUnitTriggerEvent(t, source, target)) return false;
  if (Is(t, TriggerType::OnInto, target, UnitType::Entrance) &&
      ((Named(target, "LeftStairs_Door_0") && !isOpenedLeftDoor) || (Named(target, "RightStairs_Door") && !isOpenedRightDoor))) {
    Talk("StairsDoorLock_UnOpen");
    return false;
  }
  return true;
}

bool _1_FloorStory_Default_0::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  _1_FloorStory_Base::UnitTriggerEvent(t, source, target, sign);
  if (!Is(t, TriggerType::OnInto, target, UnitType::Entrance)) return true;
  if (Named(target, "LeftStairs_Door") || Named(target, "RightStairs_Door")) return false;
  if (Named(target, "PresidentOffice_Door")) {
    // Progress is set to 1 before the closing switch, so the order of these two calls matters. The
    // opposite lock is put straight to 0 with no switch.
    SetDoorLockProgress(isLeftToRight(), 1);
    SwitchDoorLock(isLeftToRight(), false);
    SetDoorLockProgress(!isLeftToRight(), 0);
  }
  return true;
}

// ---- heaven elevator floor

void _1_FloorStory_HeavenElevator_0::OnFirstFrame() {
  eng::Ref<_1_FloorStory_HeavenElevator_0> self(this);
  HospitalAds().LoadRewardAd([self] {
    if (self && !self->gameObject().isDestroyed()) self->isLoadedRewardAd = true;  // late news of a gone floor is dropped
  });
  if (tears) tears->SetActive(false);
}

// doorLock is separate from the base's left and right locks, so its move is stopped here, under
// the same name OpenDoorLock started it with.
void _1_FloorStory_HeavenElevator_0::OnDestroy() {
  _1_FloorStory_Base::OnDestroy();
  if (doorLock)
    if (IEPool_Manager* pool = IEPool_Manager::instance()) pool->StopIE(LockActionName(*doorLock));
}

void _1_FloorStory_HeavenElevator_0::Update() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor) return;
  float px = actor->transform().position().x;
  if (whiteSpace) {
    eng::Vec3 w = whiteSpace->position();
    // Keeps the backdrop around the player by jumping 12 units once the gap exceeds 6. With the
    // backdrop at 0 and the player at 6.5 it goes to 12, leaving a gap of 5.5, so it does not jump
    // back. A gap above 18 takes several frames to close.
    if (std::abs(w.x - px) > 6) whiteSpace->SetPosition({w.x + (px > w.x ? 12.0f : -12.0f), w.y, w.z});
  }
  if (oldMan_Ctrl) oldMan_Ctrl->SetDirection(px > oldMan_Ctrl->transform().position().x ? 1 : -1);
}

bool _1_FloorStory_HeavenElevator_0::BeforUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) {
  if (!_1_FloorStory_Base::BeforUnitTriggerEvent(t, source, target)) return false;
  // isOpenedDoor turns true halfway through the lock's roll, so the player can pass before the
  // lock has stopped.
  if (Is(t, TriggerType::OnInto, target, UnitType::Entrance) && Named(target, "Stairs_Door") && !isOpenedDoor) {
    Talk("StairsDoorLock_UnOpen");
    return false;
  }
  // While an advert is loaded the exit buttons are refused, which leaves the elevator as the way
  // on. With none loaded the press goes through and UnitTriggerEvent opens both stairs locks
  // instead.
  if (Is(t, TriggerType::OnInteract, target, UnitType::Interactor) && IsExitButton(target) && isLoadedRewardAd &&
      !isOpenedDefaultDoor) {
    Talk("ElevatorFloor_PressExitButton_0");
    // The dialogue repeats on each refused press, but the light change runs only on the first.
    if (storyEventList.insert("PressExitButton").second) FloorLightPerformance(0.3f, eng::Color::White(), 0.24f, {});
    return false;
  }
  return true;
}

bool _1_FloorStory_HeavenElevator_0::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target,
                                                      const std::string& sign) {
  _1_FloorStory_Base::UnitTriggerEvent(t, source, target, sign);
  if (!target) return true;
  if (t == TriggerType::OnTriggerEnter && target->unitType() == UnitType::Interactor && Named(target, "GodMan")) {
    // Other units can enter this trigger too; they must not use up the one-time talk.
    if (!IsPlayer(source)) return false;
    if (storyEventList.insert("MyTalk").second) Talk("MyTalk_0");
    return true;
  }
  if (Is(t, TriggerType::OnInteract, target, UnitType::Interactor)) {
    if (Named(target, "ElevatorButton")) {
      // The elevator answers only with an advert loaded and the stairs locks not yet released. The
      // event is inserted after that test, so a press that did not work does not spend the single
      // use.
      if (!isLoadedRewardAd || isOpenedDefaultDoor) Talk("PressNotWork");
      else if (storyEventList.insert("PressElevatorButton").second) {
        if (elevatorBlend() == 0) OpenElevator(0.64f);
        else Talk("ElevatorOpen");
      }
    } else if (IsExitButton(target)) {
      // Fallback exit: both locks open, and isOpenedDefaultDoor then disables the elevator button
      // for the rest of this floor's life.
      SwitchDoorLock(true, true);
      SwitchDoorLock(false, true);
      isOpenedDefaultDoor = true;
    } else if (Named(target, "ExitButton")) {
      OpenDoorLock();
    } else if (Named(target, "Video")) {
      UI_Manager* ui = UI_Manager::instance();
      if (!ui) return true;
      eng::Ref<_1_FloorStory_HeavenElevator_0> self(this);
      std::function<void()> confirm = [self] {
        if (self) self->WatchAdvert();
      };
      std::function<void()> cancel = [] {};
      Objects args{hospital_text::Get("adTitle", "支持一下作者"), hospital_text::Get("adContent", "确定看广告吗？"),
                   hospital_text::Get("adConfirm", "好的"), confirm, hospital_text::Get("adCancel", "算了"), cancel};
      ui->OpenPopup<UI_Popup_ConfirmCase>(false, &args);
    }
    return true;
  }
  if (Is(t, TriggerType::OnInto, target, UnitType::Entrance)) {
    if (Named(target, "ElevatorDoor") && elevatorBlend() >= 1) {
      UI_Manager* ui = UI_Manager::instance();
      // The mask turns opaque white before the player is moved, which hides the jump to
      // targetPoint; it is lifted 2 s later.
      if (ui) ui->SetMaskColor({1, 1, 1, 1});
      if (BiologyUnit_Ctrl* actor = PlayerActor(); actor && targetPoint) actor->transform().SetPosition(targetPoint->position());
      if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
      eng::Ref<_1_FloorStory_HeavenElevator_0> self(this);
      After(2, [self] {
        if (UI_Manager* ui = UI_Manager::instance()) ui->MaskPerformance(2, 0);
        self->PlayBgm("BGM", 0.64f, 1, true);
      });
    } else if (Named(target, "Stairs_Door")) {
      if (Story_1_Manager* m = Story_1_Manager::main()) m->RuleCreateFloorStory(-1);
    }
  }
  return true;
}

void _1_FloorStory_HeavenElevator_0::WatchAdvert() {
  eng::Ref<_1_FloorStory_HeavenElevator_0> self(this);
  // On success the scene waits 0.64 s, swaps the video for the tears and aims the camera follower
  // at the old man, then waits another 0.64 s before the thanks. The follower is released only
  // when that dialogue finishes. On failure another advert is requested with an empty callback, so
  // isLoadedRewardAd is left as it was.
  HospitalAds().PlayRewardAd(
      [self] {
        if (!self) return;
        self->After(0.64f, [self] {
          if (self->video_Ctrl) self->video_Ctrl->gameObject().SetActive(false);
          if (self->tears) self->tears->SetActive(true);
          if (self->oldMan_Ctrl) MoveFollowTargetX(self->oldMan_Ctrl->transform().position().x);
          self->After(0.64f, [self] { self->Talk("MyThanks", [] { ResetFollowTarget(); }); });
        });
      },
      [] { HospitalAds().LoadRewardAd({}); });
}

// Moves this floor's own doorLock; the left and right locks go through SwitchDoorLock.
void _1_FloorStory_HeavenElevator_0::OpenDoorLock() {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!doorLock || !pool) return;
  eng::Vec3 start = doorLock->localPosition(), target{0, kLockOpenY, 0};
  // Two seconds per unit of local distance, measured from where the lock is now: 0 to 0.77 takes
  // 1.54 s, and a restart from 0.385 takes 0.77 s, so the speed stays the same.
  float duration = 2 * eng::Vec3::Distance(start, target);
  // isOpeningDoor is not cleared here, so pressing again restarts the move without repeating the
  // sound.
  if (!isOpeningDoor) PlayAudio("RollingDoorMove_True", doorLock.get(), PlayerFollower());
  isOpeningDoor = true;
  eng::Ref<_1_FloorStory_HeavenElevator_0> self(this);
  eng::Ref<eng::Transform> l = doorLock;
  pool->KeepTimeToDo(
      *this, LockActionName(*doorLock), duration, nullptr,
      [self, l, start, target, duration](float remaining) {
        if (!self || !l) return false;
        // `remaining` counts down: with 0.77 s left of 1.54 s, p is 0.5 and the door already
        // counts as open. A lock that is already at the target has duration 0, and the test avoids
        // dividing by it.
        float p = duration > 0 ? eng::Clamp01(1 - remaining / duration) : 1;
        l->SetLocalPosition(start + (target - start) * p);
        if (p >= 0.5f) self->isOpenedDoor = true;
        return true;
      },
      [self, l, target] {
        // Snaps to the exact end and sets the flag again, in case no step reached the halfway
        // mark.
        if (l) l->SetLocalPosition(target);
        if (self) self->isOpenedDoor = true;
      });
}

// ---- falling elevator floor

void _1_FloorStory_WeirdElevator_0::OnFirstFrame() {
  if (ground_Transform && ground_Point_0) ground_Transform->SetPosition(ground_Point_0->position());
}

// Both buttons are needed, in either order, so each button's handler calls this after its press
// has been recorded.
void _1_FloorStory_WeirdElevator_0::OpenBothIfReady() {
  if (storyEventList.count("PressExitButton") && storyEventList.count("PressElevatorButton")) {
    OpenDoorLock(true);
    OpenDoorLock(false);
  }
}

bool _1_FloorStory_WeirdElevator_0::BeforUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) {
  if (!_1_FloorStory_Base::BeforUnitTriggerEvent(t, source, target)) return false;
  if (Is(t, TriggerType::OnInteract, target, UnitType::Interactor) && IsExitButton(target)) {
    // Recorded even when the press is refused below. If the exit button comes first, the later
    // elevator press finds both events and opens the locks without a second exit press.
    storyEventList.insert("PressExitButton");
    if (!storyEventList.count("PressElevatorButton")) {
      Talk("ElevatorFloor_PressExitButton_0");
      return false;
    }
  }
  return true;
}

bool _1_FloorStory_WeirdElevator_0::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target,
                                                     const std::string& sign) {
  // Here a false from the base ends the handling, whereas the other two floors ignore its answer.
  if (!_1_FloorStory_Base::UnitTriggerEvent(t, source, target, sign)) return false;
  if (Is(t, TriggerType::OnInteract, target, UnitType::Interactor)) {
    if (Named(target, "ElevatorButton")) {
      if (storyEventList.insert("PressElevatorButton").second) {
        if (elevatorBlend() != 0) Talk("ElevatorOpen");
        else OpenElevator(0.64f);
        OpenBothIfReady();
      }
    } else if (IsExitButton(target)) {
      OpenBothIfReady();
    }
  } else if (Is(t, TriggerType::OnInto, target, UnitType::Entrance) && Named(target, "ElevatorDoor") && elevatorBlend() == 1) {
    Stroy();  // closed or half open was answered by the base
  }
  return true;
}

// Plays the fall: black screen, 1.5 s pause, dialogue, fallingTime with the picture back, then the
// ground moving into place and the teleport. falling_ is set at the start and not cleared here, so
// entering the elevator again cannot start a second run.
void _1_FloorStory_WeirdElevator_0::Stroy() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor || falling_) return;
  falling_ = true;
  // The lock is taken under a key; the unlock at the end of the fall must use the same string.
  actor->LockAllActions("FallingElevator", true);
  if (vicePlayer_Transform) vicePlayer_Transform->SetLocalScale({static_cast<float>(actor->direction()), 1, 1});
  if (Camera_Ctrl* cam = Camera_Ctrl::instance()) {
    // Following is switched off before the camera is placed, otherwise it would be drawn back to
    // its target. Only x and y come from camera_Point; the camera keeps its own z.
    cam->isFollowTarget = false;
    if (camera_Point) {
      eng::Vec3 p = camera_Point->position();
      cam->transform().SetPosition({p.x, p.y, cam->transform().position().z});
    }
  }
  if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(0, 1);
  eng::Ref<_1_FloorStory_WeirdElevator_0> self(this);
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  After(1.5f, [self, who] {
    self->Talk("ElevatorFalling", [self, who] {
      if (!self) return;
      if (UI_Manager* ui = UI_Manager::instance())
        ui->BlackMaskPerformance(0.32f, 0, [self] {
          if (self) self->PlayAudio("Falling", &self->transform(), nullptr);
        });
      // This wait starts together with the mask's fade, not after it, so the 0.32 s fade counts
      // towards fallingTime.
      self->After(self->fallingTime, [self, who] {
        IEPool_Manager* pool = IEPool_Manager::instance();
        if (!pool) return;
        eng::Vec3 a = self->ground_Point_0 ? self->ground_Point_0->position() : eng::Vec3{};
        // With no end point the ground stays at its start, but the move still runs its time and
        // reaches the finishing steps.
        eng::Vec3 b = self->ground_Point_1 ? self->ground_Point_1->position() : a;
        float time = self->groundMoveTime;
        // Uses elevatorIE, the same handle as the elevator door's opening.
        pool->KeepTimeToDo(
            *self.get(), self->elevatorIE, time, nullptr,
            [self, a, b, time](float remaining) {
              if (!self) return false;
              // Linear from a to b: with a time of 4 s and 1 s remaining, the ground is three
              // quarters of the way.
              if (self->ground_Transform) self->ground_Transform->SetPosition(a + (b - a) * eng::Clamp01(1 - remaining / time));
              return true;
            },
            [self, who, b] {
              if (!self) return;
              if (self->ground_Transform) self->ground_Transform->SetPosition(b);
              self->PlayAudio("Falled", &self->transform(), nullptr);
              // Control and camera following are given back before the teleport, so the player
              // arrives on the top floor able to move.
              if (who) who->UnlockAllActions("FallingElevator");
              if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->isFollowTarget = true;
              if (Story_1_Manager* m = Story_1_Manager::main()) m->TeleportPlayerToTopFloor_1();
            });
      });
    });
  });
}
