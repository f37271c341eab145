// The ground floor's script of the hospital chapter: the automatic door, the discoveries, the car key,
// the security man's body, the buzzer and the drive away.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/hospital/HospitalTalk.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EventManager.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/Ai_State.h"
#include "game/presentation/Audio2D_Ctrl.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "game/world/SceneUnit_Ctrl.h"

namespace {

// The unit Player_Ctrl steers at the moment. It is null without a Player_Ctrl or when no unit is
// assigned, so callers test it first.
BiologyUnit_Ctrl* Player() {
  Player_Ctrl* p = Player_Ctrl::instance();
  return p ? p->targetBiology_Ctrl.get() : nullptr;
}

using hospital_talk::Talk;

// Takes null and gives null back, so an unset reference's get() can be passed straight in and just
// the result tested.
eng::Animator* AnimatorOf(eng::SceneObject* o) { return o ? o->GetComponentInChildren<eng::Animator>(true) : nullptr; }

// Sets a flag and tells whether it was new: insert().second is true the first time a name goes in
// and false while it stays in the set. A branch behind it therefore runs once per name.
bool NewFlag(std::set<std::string>& flags, const std::string& name) { return flags.insert(name).second; }

void OrthographicSize(float size) {
  if (Camera_Ctrl* cam = Camera_Ctrl::instance())
    if (auto* c = cam->gameObject().GetComponent<eng::Camera>()) c->orthographicSize = size;
}

}  // namespace

// Answers false for one case, entering Security_Door after the security man's body has been seen,
// and says DoorLock then. The flag it tests is set by the Hospital_F1 case of GroundTrigger.
bool Story_1_Manager::GroundBefore(TriggerType t, Unit_Base*, Unit_Base* target) {
  if (t == TriggerType::OnInto && target && target->unitType() == UnitType::Entrance && target->unitName == "Security_Door" &&
      storyEventList.count("SeeSecurityManBody")) {
    Talk("DoorLock", {}, canFreezeWhenTalk());
    return false;
  }
  return true;
}

// Runs the floor's reaction to one event, picked by the target's unit type, then its name and the
// trigger. Item use is sorted out first because the buzzer needs no target. False is returned for
// a use that does not work and for sources a case does not accept, such as a non-player in
// Hospital_F1.
bool Story_1_Manager::GroundTrigger(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  BiologyUnit_Ctrl* player = Player();
  // Only an item being used carries its name here that way; a pick-up names its item too, and is no use.
  if (t == TriggerType::OnUse && !sign.empty()) {
    if (sign == "Buzzer") {
      // The user's own items are searched first, then the kept ones. If neither holds a buzzer the
      // pointer stays null, the event still goes out with a null second argument, and the waves
      // are sent all the same.
      ItemUnit_Ctrl* buzzer = nullptr;
      if (auto* actor = dynamic_cast<BiologyUnit_Ctrl*>(source)) {
        auto it = actor->ownItem_Ctrls.find("Buzzer");
        if (it != actor->ownItem_Ctrls.end()) buzzer = it->second.get();
      }
      if (!buzzer) {
        auto it = keepItems.find("Buzzer");
        if (it != keepItems.end()) buzzer = dynamic_cast<ItemUnit_Ctrl*>(it->second.get());
      }
      EventManager::Instance().DispatchEvent("OnUse", {static_cast<Unit_Base*>(source), static_cast<Unit_Base*>(buzzer)});
      BuzzerWaves(source);
      return true;
    }
    // The car key used on the car is the single use that goes on to the switch below. The same key
    // used with no target, or on anything else, ends here with Unwork.
    if (!(sign == "CarKey" && target && target->unitName == "Car")) {
      Talk("Unwork");
      return false;
    }
  }
  if (!target) return true;
  const std::string& name = target->unitName;
  auto* sourceActor = dynamic_cast<BiologyUnit_Ctrl*>(source);
  switch (target->unitType()) {
    case UnitType::Biology:
      if (name == "StoneMan" && t == TriggerType::OnTriggerEnter && source && source->unitName == "BuzzerWave") {
        EventManager::Instance().DispatchEvent(kBuzzerWaveTouchEnemy, {});
        // The cast is unchecked and relies on unitType() Biology meaning a BiologyUnit_Ctrl.
        auto* stone = static_cast<BiologyUnit_Ctrl*>(target);
        // The stone man is switched off while he covers his ears and back on after 2 s. The
        // instance id in the timer's name keeps several stone men apart, and the reference is
        // tested again because he may be destroyed meanwhile.
        stone->isActive = false;
        if (eng::Animator* a = stone->animator()) a->Play("CoverEars");
        if (stone->ai_Ctrl) stone->ai_Ctrl->SetState("Patrol");
        eng::Ref<BiologyUnit_Ctrl> s(stone);
        if (IEPool_Manager* pool = IEPool_Manager::instance())
          pool->WaitTimeToDo(std::to_string(stone->gameObject().instanceId()) + "CoverEars", 2, nullptr, [s] {
            if (!s) return;
            s->isActive = true;
            if (eng::Animator* a = s->animator()) a->Play("Main");
          });
      }
      break;
    case UnitType::Interactor:
      // NewFlag comes last in the condition on purpose: it sets the flag as a side effect, so an
      // event with another name or trigger must not reach it.
      if (name == "SecurityRoom_Light" && t == TriggerType::OnInteract && NewFlag(storyEventList, "SeeSecurityManHead")) {
        PlayAudio("Panic_0");
        if (const eng::Ref<eng::SceneObject>* h = templates_Group.Find("SecurityManHead"); h && *h) {
          (*h)->SetActive(true);
          if (auto* body = (*h)->GetComponent<eng::Rigidbody2D>()) body->SetVelocity({1.2f, 0});
        }
        if (sourceActor) {
          sourceActor->SetDirection(-1);
          // The lock stays on through the 2 s wait and the dialogue. The dialogue's finish
          // callback is what releases it, under the same "Story" key.
          sourceActor->LockAllActions("Story", true);
          eng::Ref<BiologyUnit_Ctrl> who(sourceActor);
          After(2, [who] {
            Talk("SeeSecurityManHead", [who] {
              if (who) who->UnlockAllActions("Story");
            });
          });
        }
      } else if (name == "WorkMateBody" && t == TriggerType::OnInteract) {
        if (NewFlag(storyEventList, "InvestigateWorkMateBody_0")) {
          eng::Ref<BiologyUnit_Ctrl> who(sourceActor);
          Talk("InvestigateWorkMateBody_0", [who] {
            if (who) ItemUnit_Ctrl::PickUpItem("NoteBook", who.get(), {});
            Talk("InvestigateWorkMateBody_2");
          });
        } else {
          Talk("InvestigateWorkMateBody_1");
        }
      }
      break;
    case UnitType::Entrance:
      if (name == "HospitalDoor") {
        if (t == TriggerType::OnTriggerEnter || t == TriggerType::OnTriggerExit) {
          if (!sourceActor) return false;
          if (t == TriggerType::OnTriggerEnter) OpenHospitalDoor(sourceActor);
          else CloseHospitalDoor(sourceActor);
        }
      } else if (name == "Car") {
        auto* car = static_cast<EntranceUnit_Ctrl*>(target);
        if (t == TriggerType::OnInteract) {
          // With the car unlocked, the player leaves 2 s into the drive, while the movement and
          // sound started by Drive run for 4 s.
          if (storyEventList.count("CarUnLock")) {
            Drive();
            After(2, [self = eng::Ref<Story_1_Manager>(this)] {
              if (self) self->PlayerExit();
            });
          } else {
            // This also covers the use of player below: IsPlayerActor rejects a null unit, so a
            // match means Player() was not null.
            if (!IsPlayerActor(source)) return false;
            auto& items = player->ownItems;
            Talk(std::find(items.begin(), items.end(), "CarKey") != items.end() ? "CarLock_1" : "CarLock_0");
          }
        } else if (t == TriggerType::OnInto && storyEventList.count("CarUnLock")) {
          if (eng::Animator* a = AnimatorOf(car_Object.get())) a->SetFloat("shakeBlend", 1);
        } else if (t == TriggerType::OnUse && sign == "CarKey") {
          // The key works from inside: the player must be the unit occupying the car. Used from
          // outside it says so and leaves the car locked.
          if (!player || car->occupyBiology_Ctrl.get() != player) {
            Talk("CarUnLock_OutSide");
            return false;
          }
          PlayAudio("CarOn");
          if (carIdle_AudioSource) carIdle_AudioSource->Play();
          if (eng::Animator* a = AnimatorOf(car_Object.get())) a->SetFloat("shakeBlend", 1);
          After(0.5f, [] { Talk("CarUnLock_0"); });
          // Set at once, although the dialogue starts half a second later, so interacting with the
          // car in that gap already drives off.
          storyEventList.insert("CarUnLock");
        }
      }
      break;
    case UnitType::Scene: {
      if (t == TriggerType::OnTriggerEnter && IsPlayerActor(source)) {
        std::string bed;
        // With several matching tags the last one wins. A scene with neither tag passes an empty
        // name on to PlayNoiseBgm.
        for (const std::string& tag : target->tags) {
          if (tag == "Inside") bed = "Inside";
          else if (tag == "Outside") bed = "Outside";
        }
        PlayNoiseBgm(bed, 1);
      }
      if (name == "Hospital_F1") {
        if (!IsPlayerActor(source)) return false;
        // The key is tested before NewFlag, so visits without it do not use up the flag. The first
        // event here after the pick-up raises the body, and from then on GroundBefore refuses
        // Security_Door.
        if (storyEventList.count("PickUp_CarKey") && NewFlag(storyEventList, "SeeSecurityManBody")) RaiseSecurityManBody();
      }
      break;
    }
    default: break;
  }
  return true;
}

// The null test matters: when there is no player, Player() is null too, and a null unit would
// otherwise count as the player.
bool Story_1_Manager::IsPlayerActor(const Unit_Base* unit) const {
  return unit && unit == static_cast<const Unit_Base*>(Player());
}

// Sends three waves, at 0, 0.08 and 0.16 s. Each reads the origin's position when it fires, so the
// waves follow a moving user, and those still due are dropped once the origin is destroyed or
// inactive.
void Story_1_Manager::BuzzerWaves(Unit_Base* at) {
  eng::Ref<Unit_Base> origin(at);
  eng::Ref<Story_1_Manager> self(this);
  for (int k = 0; k < 3; ++k)
    After(0.08f * static_cast<float>(k), [self, origin] {
      if (!self || !origin || !origin->isActive) return;
      origin->PlayAudio(std::string("Buzzer"));
      self->SendWave(origin->transform().position() + eng::Vec3{0, 0.5f, 0});
    });
}

void Story_1_Manager::SendWave(eng::Vec3 at) {
  const eng::Ref<eng::SceneObject>* tpl = templates_Group.Find("BuzzerWave");
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!tpl || !*tpl || !pool) return;
  eng::SceneObject* copy = engine().Instantiate(**tpl);
  if (!copy) return;
  static constexpr float kGrow = 0.48f, kFade = 0.40f;
  // Position and zero scale are set before activation, so the copy of an inactive template first
  // appears as a point at the origin.
  copy->transform().SetPosition(at);
  copy->transform().SetLocalScale({0, 0, 0});
  copy->SetActive(true);
  eng::Ref<eng::SceneObject> wave(copy);
  pool->KeepTimeToDo(
      "", kGrow, nullptr,
      [wave](float remaining) {
        if (!wave) return false;
        float s = 3 * eng::Clamp01(1 - remaining / kGrow);
        wave->transform().SetLocalScale({s, s, s});
        float alpha = remaining < kFade ? remaining / kFade : 1;
        for (auto* r : wave->GetComponentsInChildren<eng::SpriteRenderer>(true)) r->color = {1, 1, 1, alpha};
        return true;
      },
      [wave] {
        if (wave) wave->engine().Destroy(wave.get());
      });
}

void Story_1_Manager::SetDoorBlend(float blend) {
  if (eng::Animator* a = AnimatorOf(hospitalDoor_Object.get())) a->SetFloat("blend", blend);
}

// Opens the door from wherever it stands. Progress runs from 0 shut to 1 open at one unit per
// second, so the time needed is what is left: from 0.4 it takes 0.6 s. HospitalDoor_Moving marks
// opening alone; closing does not set it.
void Story_1_Manager::OpenHospitalDoor(BiologyUnit_Ctrl* actor) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  storyEventList.insert("HospitalDoor_Moving");
  if (std::none_of(touchHospritalDoorBiologys.begin(), touchHospritalDoorBiologys.end(),
                   [actor](const eng::Ref<BiologyUnit_Ctrl>& b) { return b.get() == actor; }))
    touchHospritalDoorBiologys.emplace_back(actor);
  // The sound belongs to a start from fully shut; turning back a half-closed door is silent.
  if (hospitalDoor_Progress <= 0) PlayAudio("AutoDoorMove", hospitalDoor_Object ? hospitalDoor_Object->transform().position() : eng::Vec3{});
  eng::Ref<Story_1_Manager> self(this);
  pool->KeepTimeToDo(
      "HospitalDoor", 1 - hospitalDoor_Progress, nullptr,
      [self](float) {
        if (!self) return false;
        self->hospitalDoor_Progress = std::min(1.0f, self->hospitalDoor_Progress + self->engine().time().deltaTime);
        self->SetDoorBlend(self->hospitalDoor_Curve.Evaluate(self->hospitalDoor_Progress));
        return true;
      },
      [self] {
        if (!self) return;
        self->hospitalDoor_Progress = 1;  // exactly open, so the next closing ends exactly shut
        self->storyEventList.erase("HospitalDoor_Moving");
        self->SetDoorBlend(1);
      });
}

void Story_1_Manager::StartHospitalDoorClosing() {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool || !touchHospritalDoorBiologys.empty()) return;
  eng::Ref<Story_1_Manager> self(this);
  pool->KeepTimeToDo(
      "HospitalDoor", hospitalDoor_Progress, nullptr,
      [self](float) {
        if (!self) return false;
        self->hospitalDoor_Progress = std::max(0.0f, self->hospitalDoor_Progress - self->engine().time().deltaTime);
        self->SetDoorBlend(self->hospitalDoor_Curve.Evaluate(self->hospitalDoor_Progress));
        return true;
      },
      [self] {
        if (!self) return;
        self->hospitalDoor_Progress = 0;
        self->SetDoorBlend(0);
      });
}

void Story_1_Manager::CloseHospitalDoor(BiologyUnit_Ctrl* actor) {
  // Destroyed units are dropped along with the leaving one, since a dead entry would keep the list
  // from ever becoming empty.
  std::erase_if(touchHospritalDoorBiologys, [actor](const eng::Ref<BiologyUnit_Ctrl>& b) { return !b || b.get() == actor; });
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  if (storyEventList.count("HospitalDoor_Moving")) {
    eng::Ref<Story_1_Manager> self(this);
    // An opening in progress is allowed to finish first. True keeps this watch waiting; it ends
    // when the flag is gone and the doorway is empty, so a unit stepping in meanwhile postpones
    // the closing.
    pool->KeepTrueToDo("HospitalDoor_Moving", [self] {
      if (!self) return false;
      std::erase_if(self->touchHospritalDoorBiologys, [](const eng::Ref<BiologyUnit_Ctrl>& b) { return !b; });
      if (self->storyEventList.count("HospitalDoor_Moving") || !self->touchHospritalDoorBiologys.empty()) return true;
      self->StartHospitalDoorClosing();
      return false;
    });
  } else {
    StartHospitalDoorClosing();
  }
}

// Locks the player, flips the car's stateBlend between 0 and 1, and for 4 s moves the car while
// the idle sound gives way to the running one. The "Story" lock is not released here.
void Story_1_Manager::Drive() {
  BiologyUnit_Ctrl* actor = Player();
  if (actor) actor->LockAllActions("Story", true);
  eng::Animator* anim = AnimatorOf(car_Object.get());
  if (anim) anim->SetFloat("stateBlend", anim->GetFloat("stateBlend") < 0.5f ? 1 : 0);
  if (carIdle_AudioSource)
    if (auto* a2d = carIdle_AudioSource->gameObject().GetComponent<Audio2D_Ctrl>()) a2d->SetEnabled(false);
  if (carRun_AudioSource) {
    carRun_AudioSource->volume = 0;
    carRun_AudioSource->Play();
  }
  float idleVolume = carIdle_AudioSource ? carIdle_AudioSource->volume : 0;
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<Story_1_Manager> self(this);
  constexpr float kDrive = 4;
  pool->KeepTimeToDo(
      "", kDrive, nullptr,
      [self, idleVolume](float remaining) {
        if (!self) return false;
        float e = kDrive - remaining;
        // The idle sound fades out within the first second: at 0.5 s it has half its starting
        // volume.
        if (self->carIdle_AudioSource) self->carIdle_AudioSource->volume = idleVolume * (1 - eng::Clamp01(e));
        if (self->carRun_AudioSource)
          self->carRun_AudioSource->volume = eng::Clamp01(self->carRunAudioVolume_Curve.Evaluate(e / kDrive));
        // This curve is read in seconds, 0 to 4, while the volume curve above is read over 0 to 1.
        // The animator gets the raw value but the car's movement clamps it, so a value of 2 still
        // moves the car at 1.5 units per second.
        float speed = self->carMoveSpeed_Curve.Evaluate(e);
        if (eng::Animator* a = AnimatorOf(self->car_Object.get())) a->speed = speed;
        if (self->car_Object) {
          eng::Transform& t = self->car_Object->transform();
          t.SetPosition(t.position() + eng::Vec3{self->engine().time().deltaTime * 1.5f * eng::Clamp01(speed), 0, 0});
        }
        return true;
      },
      [self] {
        if (!self) return;
        if (self->carIdle_AudioSource) self->carIdle_AudioSource->volume = 0;
        if (self->carRun_AudioSource) self->carRun_AudioSource->volume = 0;
      });
}

// Wakes the body and gives it a one-state AI that walks at the player. The touch handler is
// attached before the hunt starts, so an early contact already counts as a catch.
void Story_1_Manager::RaiseSecurityManBody() {
  const eng::Ref<eng::Component>* found = unit_Group.Find("SecurityManBody");
  auto* body = found && *found ? (*found)->gameObject().GetComponent<BiologyUnit_Ctrl>() : nullptr;
  if (!body) return;
  body->gameObject().SetActive(true);
  body->isActive = true;
  PlayAudio("Scare");
  eng::Ref<Story_1_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> b(body);
  body->touchOtherUnitAction = [self](Unit_Base* touched) {
    if (self) self->SecurityManCatch(touched);
  };
  auto ai = std::make_shared<Ai_Ctrl>();
  ai->AddState(std::make_shared<Ai_State>(
      "Hunt",
      [b] {
        if (!b) return;
        b->SetAnimatorFloat("moveBlend", 1);
        b->moveSpeed = 1.4f;
        if (eng::Animator* a = b->animator()) a->speed = 2;
        BiologyUnit_Ctrl* p = Player();
        // The heading is chosen here and not in the second function, which just keeps walking
        // along direction(); the body does not turn round if the player slips past.
        if (p) b->SetDirection(p->transform().position().x > b->transform().position().x ? 1 : -1);
      },
      [b] {
        if (b) b->Move(b->direction(), false);
      }));
  body->ai_Ctrl = ai;
  ai->SetState("Hunt");
}

// Reacts to the player alone and a single time, as further touches meet the flag. It hides the
// body, shows the default floor and plays the waking scene at the top as a chain in which each
// step starts from the callback of the one before. References are tested again after waits, since
// their objects may be gone by then.
void Story_1_Manager::SecurityManCatch(Unit_Base* touched) {
  BiologyUnit_Ctrl* actor = Player();
  if (!actor || touched != static_cast<Unit_Base*>(actor) || caughtBySecurityMan_) return;
  caughtBySecurityMan_ = true;
  // The logged text means "caught the protagonist".
  DebugPanel_Ctrl::Log("抓住主角");
  TakeOutOfEntrance();
  if (defaultFloorStory) defaultFloorStory->gameObject().SetActive(true);
  if (const eng::Ref<eng::Component>* found = unit_Group.Find("SecurityManBody"); found && *found)
    (*found)->gameObject().SetActive(false);
  OrthographicSize(0.8f);
  eng::Ref<Story_1_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  WakeUpAtTop([self, who] {
    if (!self) return;
    self->After(1, [self, who] {
      if (_1_FloorStory_Base* top = self->currentFloor_Ctrl()) top->PlayBgm("BGM", 0.64f, 1, false);
      Talk("FirstWakeUp_0", [self, who] {
        if (!self) return;
        self->After(0.32f, [self, who] {
          if (IEPool_Manager* pool = IEPool_Manager::instance())
            pool->KeepTimeToDo(
                "", 0.32f, nullptr,
                [](float remaining) {
                  // Zooms out from 0.8 to 1.35 in 0.32 s; halfway the size is 0.8 + 0.55 * 0.5 =
                  // 1.075. The finishing callback sets 1.35 exactly, wherever the last step
                  // landed.
                  OrthographicSize(0.8f + 0.55f * eng::Clamp01(1 - remaining / 0.32f));
                  return true;
                },
                [] { OrthographicSize(1.35f); });
          if (who)
            if (eng::Animator* a = who->animator()) a->Play("Main");
          self->After(0.32f, [self, who] {
            Talk("FirstWakeUp_1", [self, who] {
              if (!self) return;
              self->After(0.32f, [self, who] {
                Talk("FirstWakeUp_2", [self, who] {
                  IEPool_Manager* pool = IEPool_Manager::instance();
                  if (!self || !pool) return;
                  // The player is walked to the right for 2.4 s by the script, then set idle
                  // before the last dialogue.
                  pool->KeepTimeToDo(
                      "", 2.4f, nullptr,
                      [who](float) {
                        if (!who) return false;
                        who->Move(1, true);
                        return true;
                      },
                      [self, who] {
                        if (who) who->Idle(true);
                        Talk("FirstWakeUp_3", [self, who] {
                          // End of the chain: control returns to the player here, so a step that
                          // never calls back would leave a "Story" lock in place.
                          if (who) who->UnlockAllActions("Story");
                          if (self)
                            if (_1_FloorStory_Base* top = self->currentFloor_Ctrl()) top->StopBgm(1, false);
                        });
                      });
                });
              });
            });
          });
        });
      });
    });
  });
}
