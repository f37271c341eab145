#include "game/chapters/house/Story_0_Manager.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/chapters/house/UI_Story_0_SafeBox_Popup.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EventPack_Ctrl.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/presentation/LocalizationManager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/chapters/house/HouseBodyTurn.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/core/ItemData_Scriptable.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(Story_0_Manager)

void RegisterHouseTypes() {
  eng::RegisterType<Story_0_Manager>();
  eng::RegisterType<UI_Story_0_SafeBox_Popup>();
  eng::RegisterType<HouseBodyTurn>();
}

namespace {

using Types = BiologyUnit_Ctrl::ActionTypes;
const Types kWindowLock{BiologyActionType::Move, BiologyActionType::PickUp, BiologyActionType::Into,
                        BiologyActionType::OpenBag};
const Types kSleepLock{BiologyActionType::Into, BiologyActionType::Interact, BiologyActionType::OpenBag};
const Types kIntoOnly{BiologyActionType::Into};
constexpr const char* kStory = "Story";
// Pauses between the ten toggles of the second night's light flicker.
constexpr float kFlickerPauses[9] = {1, 0.5f, 0.32f, 0.32f, 0.16f, 0.16f, 0.32f, 0.32f, 0.32f};

bool Named(const Unit_Base* u, const char* name) { return u && u->unitName == name; }
bool HasTag(const Unit_Base* u, const char* tag) {
  return u && std::find(u->tags.begin(), u->tags.end(), tag) != u->tags.end();
}
void Show(eng::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
eng::Vec2 Flat(eng::Vec3 v) { return {v.x, v.y}; }

// The localised text of `id`, else the given default.

}  // namespace

// ---- helpers

BiologyUnit_Ctrl* Story_0_Manager::player() const {
  Player_Ctrl* p = Player_Ctrl::instance();
  return p ? p->targetBiology_Ctrl.get() : nullptr;
}

bool Story_0_Manager::IsPlayer(const Unit_Base* unit) const {
  BiologyUnit_Ctrl* actor = player();
  return actor && unit && (unit == actor || const_cast<Unit_Base*>(unit)->root_Ctrl() == actor);
}

void Story_0_Manager::Talk(const std::string& name, std::function<void()> finish, bool mayFreeze) {
  UI_Pane_Talk* pane = UI_Pane_Talk::main();
  if (!pane) {
    eng::Log::Warn("house: no dialogue panel for \"" + name + "\"");
    if (finish) finish();
    return;
  }
  if (!pane->Talk(name, "#FFFFFF", std::move(finish), {}, mayFreeze))
    eng::Log::Warn("house: dialogue \"" + name + "\" is missing");
}

void Story_0_Manager::Lock() {
  if (BiologyUnit_Ctrl* a = player()) a->AddAcionLock(kStory, true, {});
}

void Story_0_Manager::Unlock() {
  if (BiologyUnit_Ctrl* a = player()) a->RemoveActionLock(kStory, {});
}

void Story_0_Manager::LockedTalk(const std::string& name, float after, bool mayFreeze) {
  Lock();
  eng::Ref<Story_0_Manager> self(this);
  After(after, [self, name, mayFreeze] {
    self->Talk(name, [self] {
      if (self) self->Unlock();
    }, mayFreeze);
  });
}

void Story_0_Manager::Sound(const std::string& name, float volume, float pitch) {
  if (!audioGroup.Contains(name)) {
    eng::Log::Warn("house: sound \"" + name + "\" is missing");
    return;
  }
  PlayAudio(name, {}, volume, pitch);
}

void Story_0_Manager::After(float time, std::function<void()> action) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<Story_0_Manager> self(this);
  pool->WaitTimeToDo("", time, nullptr, [self, action] {
    if (self && action) action();
  });
}

void Story_0_Manager::Over(float time, std::function<void(float)> step, std::function<void()> end,
                           const std::string& name) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<Story_0_Manager> self(this);
  pool->KeepTimeToDo(
      name, time, nullptr,
      [self, step, time](float remaining) {
        if (!self) return false;
        if (step) step(eng::Clamp01(1 - remaining / time));
        return true;
      },
      [self, step, end] {
        if (!self) return;
        if (step) step(1);
        if (end) end();
      });
}

InteractorUnit_Ctrl* Story_0_Manager::Interactor(const std::string& name) const {
  for (InteractorUnit_Ctrl* i : const_cast<Story_0_Manager*>(this)->engine().FindObjectsOfType<InteractorUnit_Ctrl>(true))
    if (i->unitName == name) return i;
  return nullptr;
}

// A toilet's own interactor (the flush, the water) sits on the entrance or on one of its children.
static InteractorUnit_Ctrl* OwnInteractor(Unit_Base* entrance) {
  if (!entrance) return nullptr;
  if (auto* own = entrance->GetComponent<InteractorUnit_Ctrl>()) return own;
  return entrance->gameObject().GetComponentInChildren<InteractorUnit_Ctrl>(true);
}

void Story_0_Manager::SwitchOn(const std::string& name) {
  if (InteractorUnit_Ctrl* i = Interactor(name)) i->SwitchState(true, false, nullptr);
}

void Story_0_Manager::FadeSource(eng::AudioSource* source, float to, float time) {
  if (!source) return;
  eng::Ref<eng::AudioSource> s(source);
  float from = source->volume;
  if (to > 0 && !source->isPlaying()) source->Play();
  Over(time, [s, from, to](float p) {
    if (s) s->volume = eng::Lerp(from, to, p);
  });
}

void Story_0_Manager::FadeSeaAndHouse(float sea, float house, float time) {
  eng::Ref<eng::AudioSource> s(sea_AudioSource.get()), h(house_AudioSource.get());
  float seaFrom = s ? s->volume : 0, houseFrom = h ? h->volume : 0;
  if (s && sea > 0 && !s->isPlaying()) s->Play();
  if (h && house > 0 && !h->isPlaying()) h->Play();
  Over(
      time,
      [s, h, seaFrom, houseFrom, sea, house](float p) {
        if (s) s->volume = eng::Lerp(seaFrom, sea, p);
        if (h) h->volume = eng::Lerp(houseFrom, house, p);
      },
      {}, "ChangeBgm");
}

void Story_0_Manager::GivePickUp(const std::string& item, std::function<void()> finish) {
  BiologyUnit_Ctrl* actor = player();
  if (!actor) return;
  if (!ItemData_Scriptable::Lookup(item)) {
    // Without a table entry the pick-up never reaches its end; warn and go on.
    eng::Log::Warn("house: item \"" + item + "\" has no item-table entry");
    ItemUnit_Ctrl::PickUpItem(item, actor, {});
    if (finish) finish();
    return;
  }
  ItemUnit_Ctrl::PickUpItem(item, actor, std::move(finish));
}

// ---- day and night

std::pair<float, float> Story_0_Manager::GetTimeHand(float time) {
  float hours = std::trunc(time / 60);
  float hour = -hours / 12 * 360;
  float minute = -(std::fmod(time, 60.0f) / 60) * 360;
  return {hour, minute};
}

namespace {
void SetHands(eng::Transform* hourHand, eng::Transform* minuteHand, float time) {
  auto [h, m] = Story_0_Manager::GetTimeHand(time);
  if (hourHand) hourHand->SetLocalRotation(eng::Quat::Euler(0, 0, h));
  if (minuteHand) minuteHand->SetLocalRotation(eng::Quat::Euler(0, 0, m));
}
}  // namespace

void Story_0_Manager::SetDayOrNight(bool isSwitch) {
  isDayOrNight = isSwitch;
  for (auto& o : dayActiveObjects) Show(o, isSwitch);
  for (auto& o : nightActiveObjects) Show(o, !isSwitch);
  if (globalLight) globalLight->color = isSwitch ? dayGlobalLight_Color : nightGlobalLight_Color;
  for (auto& l : otherLights)
    if (l) l->color = isSwitch ? dayOtherLight_Color : nightOtherLight_Color;
  for (auto& s : sky_SpriteRenderers)
    if (s) s->color = isSwitch ? daySky_Color : nightSky_Color;
  OnSwitchDayOrNight(isSwitch);
  currentTime = isSwitch ? kDayTime : kNightTime;
  SetHands(clockHourHand.get(), clockMinuteHand.get(), currentTime);
}

void Story_0_Manager::OnSwitchDayOrNight(bool isDay) {
  if (!isDay) return;
  bool running = waterTap && waterTap->activeSelf();
  Show(wetBrokenShowerRoom, running);
  Show(dryBrokenShowerRoom, !running);
}

void Story_0_Manager::SetDayOrNightPerformance(bool isSwitch, float time) {
  isDayOrNight = isSwitch;
  eng::Color globalFrom = isSwitch ? nightGlobalLight_Color : dayGlobalLight_Color;
  eng::Color globalTo = isSwitch ? dayGlobalLight_Color : nightGlobalLight_Color;
  eng::Color otherFrom = isSwitch ? nightOtherLight_Color : dayOtherLight_Color;
  eng::Color otherTo = isSwitch ? dayOtherLight_Color : nightOtherLight_Color;
  eng::Color skyFrom = isSwitch ? nightSky_Color : daySky_Color;
  eng::Color skyTo = isSwitch ? daySky_Color : nightSky_Color;
  float start = currentTime;
  float target = (isSwitch ? kDayTime : kNightTime) < currentTime ? kNextDayTime : kNightTime;
  eng::Ref<Story_0_Manager> self(this);
  Over(
      time,
      [self, start, target, globalFrom, globalTo, otherFrom, otherTo, skyFrom, skyTo](float f) {
        self->currentTime = eng::Lerp(start, target, f);
        SetHands(self->clockHourHand.get(), self->clockMinuteHand.get(), self->currentTime);
        if (self->globalLight) self->globalLight->color = eng::Color::Lerp(globalFrom, globalTo, f);
        for (auto& l : self->otherLights)
          if (l) l->color = eng::Color::Lerp(otherFrom, otherTo, f);
        for (auto& s : self->sky_SpriteRenderers)
          if (s) s->color = eng::Color::Lerp(skyFrom, skyTo, f);
      },
      [self, isSwitch] {
        if (isSwitch) ++self->dayCount;
        self->SetDayOrNight(isSwitch);
      });
}

// ---- start, frame, exit

void Story_0_Manager::Awake() {
  Story_Base<Story_0_Manager>::Awake();
  LocalizationManager::instance();
}

void Story_0_Manager::Start() {
  Story_Home_Manager::isFirstEnter() = false;
  if (viceHouseMonster_Animator_2) Show(viceHouseMonster_Animator_2.get(), false);
  SetDayOrNight(isDayOrNight);
  PrepareMonster();
  if (BiologyUnit_Ctrl* actor = player()) {
    if (start_Point) actor->transform().SetPosition(start_Point->position());
    actor->AddAcionLock(kStory, true, {});
    actor->SetAnimatorFloat("stateBlend", 3);
    actor->SetCloseEyes(true);
  }
  if (UI_Manager* ui = UI_Manager::instance()) {
    ui->BlackMaskPerformance(1);
    eng::Ref<Story_0_Manager> self(this);
    ui->BlackMaskPerformance(0.5f, 0, [self] {
      if (self) self->After(1, [self] { self->WakeUp(); });
    });
  } else {
    After(1.5f, [this] { WakeUp(); });
  }
  storyEventList = {};
}

void Story_0_Manager::WakeUp() {
  eng::Ref<Story_0_Manager> self(this);
  if (BiologyUnit_Ctrl* actor = player()) actor->SetCloseEyes(false);
  Over(
      0.64f,
      [self](float p) {
        if (BiologyUnit_Ctrl* a = self->player()) a->SetAnimatorFloat("stateBlend", eng::Lerp(3, 2, p));
      },
      [self] {
        self->Talk("House_F1_WakeUp", [self] {
          if (!self) return;
          self->After(0.5f, [self] {
            if (BiologyUnit_Ctrl* a = self->player()) a->SetAnimatorFloat("stateBlend", 0);
            self->Unlock();
          });
        });
      });
}

void Story_0_Manager::Update() {
  Story_Base<Story_0_Manager>::Update();
  MonsterUpdate();
  Sight();
}

void Story_0_Manager::OnDestroy() { Super::OnDestroy(); }

std::vector<std::string> Story_0_Manager::Credits() const {
  static const std::pair<const char*, const char*> kRoles[] = {
      {"credits0_Lead", "主策划"}, {"credits0_Design", "策划"}, {"credits0_Code", "程序"}, {"credits0_Art", "美术"},
      {"credits0_Sound", "音效"},  {"credits0_Music", "配乐"},  {"credits0_Test", "测试"}};
  std::vector<std::string> out{LocalizationManager::Text("credits0_Title", "海滨别墅")};
  for (size_t i = 0; i < std::size(kRoles); ++i) {
    std::string names = i < creditNames.size() ? creditNames[i] : std::string();
    // Each line is a table id (the studio, a person, the players thanked), so the roll reads in the
    // player's language and script; a line with no row stands as written.
    std::string shown;
    for (size_t at = 0; at <= names.size();) {
      size_t end = std::min(names.find("\r\n", at), names.size());
      std::string line = names.substr(at, end - at);
      if (at > 0) shown += "\r\n";
      shown += LocalizationManager::Text(line, line);
      at = end + 2;
    }
    out.push_back("<size=48>" + LocalizationManager::Text(kRoles[i].first, kRoles[i].second) + "</size>\r\n" + shown);
  }
  return out;
}

void Story_0_Manager::PlayerExit() {
  if (hasFlag("Exit_0")) return;  // the finishing point is reported more than once per passage
  storyEventList.insert("Exit_0");
  engine().prefs().SetInt("Story_0_Finish", 1);
  engine().prefs().Save();
  BiologyUnit_Ctrl* actor = player();
  if (actor) {
    actor->AddAcionLock(kStory, true, {});
    actor->SetAnimatorFloat("stateBlend", 1);
  }
  UI_Manager* ui = UI_Manager::instance();
  float maskFrom = ui && ui->blackMask_Image ? ui->blackMask_Image->color.a : 0;
  eng::Ref<Story_0_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  auto mask = [](float a) {
    if (UI_Manager* u = UI_Manager::instance()) u->BlackMaskPerformance(a);
  };
  Over(
      2,
      [self, who, maskFrom, mask](float p) {
        if (who && who->animatorRoot) {
          eng::Vec3 pos = who->animatorRoot->position();
          who->animatorRoot->SetPosition({pos.x, pos.y - 0.24f * self->engine().time().deltaTime, pos.z});
        }
        mask(eng::Lerp(maskFrom, 1, p));
      },
      [self, who, mask] {
        mask(1);
        if (Camera_Ctrl* cam = Camera_Ctrl::instance()) {
          cam->isFollowTarget = false;
          if (self->finishCamera_Point_0) {
            eng::Vec3 p = self->finishCamera_Point_0->position();
            cam->transform().SetPosition({p.x, p.y, cam->transform().position().z});
          }
        }
        if (who) who->SetAnimatorFloat("stateBlend", 0);
        self->After(1, [self, mask] {
          self->Sound("Panic_1");
          eng::Ref<eng::Animator> vice(self->viceHouseMonster_Animator_1.get());
          Show(vice.get(), true);
          auto moveLeft = [self, vice] {
            if (!vice) return;
            eng::Vec3 p = vice->transform().position();
            vice->transform().SetPosition({p.x - self->engine().time().deltaTime, p.y, p.z});
          };
          self->Over(
              2,
              [moveLeft, mask](float p) {
                moveLeft();
                mask(std::max(0.0f, 1 - 2 * p));
              },
              [self, moveLeft, mask] {
                self->Over(
                    2,
                    [moveLeft, mask](float p) {
                      moveLeft();
                      mask(p < 0.5f ? 0 : (p - 0.5f) * 2);
                    },
                    [self, mask] {
                      self->FadeSource(self->sea_AudioSource.get(), 0, 0.32f);
                      mask(0);
                      UI_Manager* u = UI_Manager::instance();
                      auto* credits = u ? u->OpenPopup<UI_Popup_VideoContinue>("VideoContinue") : nullptr;
                      if (!credits) return;
                      eng::Ref<eng::AudioSource> music(self->finish_AudioSource.get());
                      std::function<void()> skip = [] {
                        DebugPanel_Ctrl::Log("返回主界面");
                        if (LoadScene_Manager* loader = LoadScene_Manager::instance()) loader->LoadSceneSync("Home");
                      };
                      std::function<void()> start = [music] {
                        if (music) music->Play();
                      };
                      credits->Init(Objects{skip, start});
                      credits->InitMember(self->Credits());
                    });
              });
        });
      });
}

// ---- veto

bool Story_0_Manager::BeforeUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) {
  return Veto(t, source, target);
}

bool Story_0_Manager::Veto(TriggerType t, Unit_Base* source, Unit_Base* target) {
  if (!target) return true;
  bool byPlayer = IsPlayer(source);
  if (target->unitType() == UnitType::Interactor) {
    if ((HasTag(target, "NightThing_0") && !hasFlag("On_house_0_F1_Light")) ||
        (HasTag(target, "NightThing_1") && !hasFlag("On_house_0_F2_Light"))) {
      Talk("TooDark_0");
      return false;
    }
    if (Named(target, "music_Box")) {
      eng::Transform* disk = GetChild(target->transform(), "Disk");
      if (disk && disk != &target->transform() && !disk->gameObject().activeSelf()) return false;
    }
    return true;
  }
  if (target->unitType() != UnitType::Entrance) return true;
  if (t == TriggerType::OnPeep && Named(target, "broken_House_F2_StudyDoor"))
    return hasFlag("Broken_House_F2_StudyDoor_UnLock");
  if (t == TriggerType::OnInto) {
    if (Named(target, "wetClosestool") && byPlayer) {
      Talk("CantSitWetClosestool");
      return false;
    }
    if (Named(target, "broken_House_F2_StudyDoor") && byPlayer && !hasFlag("Broken_House_F2_StudyDoor_UnLock")) {
      Sound("LockDoor");
      if (hasFlag("Defalut_House_Study_Enter") && !hasFlag("Broken_House_F2_StudyDoor_Lock"))
        Talk("Broken_House_F2_StudyDoor_Lock_AfterUnlock");
      else
        Talk("Broken_House_F2_StudyDoor_Lock", {}, true);
      storyEventList.insert("Broken_House_F2_StudyDoor_Lock");
      return false;
    }
    if (Named(target, "default_House_F2_ShowerDoor") && byPlayer && !hasFlag("HouseMonster_Appear")) {
      Sound("LockDoor");
      Talk("Door_Lock", {}, true);
      return false;
    }
    if ((Named(target, "house_BedRoom_ToF2") || Named(target, "default_House_F1_ToF2") ||
         Named(target, "default_Study_ToF2")) &&
        hasFlag("HouseMonster_Appear") && !hasFlag("See_HouseMonster")) {
      Talk("UnSee_Monster_0");
      return false;
    }
  }
  if (t == TriggerType::OnInteract && Named(target, "bed") && byPlayer) {
    if (hasFlag("HouseMonster_Appear") && !hasFlag("See_HouseMonster")) {
      Talk("CantSleep_MonsterAppear");
      return false;
    }
    if (!isDayOrNight && !hasFlag("Talk_HouseChange_0")) {
      Talk("CantSleep_NotExploreYet");
      return false;
    }
  }
  return true;
}

// ---- reports

bool Story_0_Manager::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  switch (t) {
    case TriggerType::OnUse: {
      // Only a bag item's use answers with a rule; holding an item or using the held one reports OnUse too.
      auto* actor = dynamic_cast<BiologyUnit_Ctrl*>(source);
      if (!actor || !actor->isUsingBagItem || sign.empty()) return true;
      return UseItem(source, target, sign);
    }
    case TriggerType::OnTriggerEnter:
    case TriggerType::OnTriggerExit:
      if (Named(source, "cameraView")) {
        OnCameraView(t, target);
      } else if (target && target->unitType() == UnitType::Scene && IsPlayer(source)) {
        OnRoom(t, source, target);
      } else if (t == TriggerType::OnTriggerExit && Named(target, "wet_Shower_Mirror") && IsPlayer(source) &&
                 !hasFlag("wet_Shower_Mirror_ShowWhiteMan")) {
        Sound("Panic_0");
        storyEventList.insert("wet_Shower_Mirror_ShowWhiteMan");
        eng::SpriteRenderer* figure = nullptr;
        for (eng::Transform* c : target->transform().children())
          if (c->gameObject().activeSelf())
            if ((figure = c->gameObject().GetComponent<eng::SpriteRenderer>())) break;
        if (figure) {
          eng::Ref<eng::SpriteRenderer> f(figure);
          f->color = eng::Color::White();
          After(1, [this, f] {
            Over(1, [f](float p) {
              if (f) f->color = {1, 1, 1, 1 - p};
            }, [f] {
              if (f) f->color = {0, 0, 0, 0};
            });
          });
        }
      }
      return true;
    case TriggerType::OnInteract:
      if (auto* i = dynamic_cast<InteractorUnit_Ctrl*>(target)) OnInteractor(source, i);
      else if (auto* e = dynamic_cast<EntranceUnit_Ctrl*>(target)) OnEntranceInteract(source, e);
      return true;
    case TriggerType::OnInto:
      if (Named(target, "finish_Point") && target->unitType() == UnitType::Entrance) PlayerExit();
      return true;
    default: return true;
  }
}

bool Story_0_Manager::UseItem(Unit_Base* source, Unit_Base* target, const std::string& item) {
  DebugPanel_Ctrl::Log((target ? target->unitName : std::string()) + "||" + item);
  auto* actor = dynamic_cast<BiologyUnit_Ctrl*>(source);
  auto unwork = [this] {
    Talk("Unwork", {}, true);
    return false;
  };
  if (!target) return unwork();
  auto* entrance = dynamic_cast<EntranceUnit_Ctrl*>(target);
  bool sitting = entrance && actor && entrance->occupyBiology_Ctrl.get() == actor;
  const std::string& name = target->unitName;
  if (name == "broken_House_F2_StudyDoor" && item == "studyKey") {
    Sound("UnLockDoor");
    eng::Ref<Story_0_Manager> self(this);
    Talk("Door_UnLock", [self] {
      if (self) self->storyEventList.insert("Broken_House_F2_StudyDoor_UnLock");
    }, true);
    return true;
  }
  if (name == "default_Shower_Closetool" && item == "toiletPlunger") {
    if (sitting) {
      Talk("CantDoThis_0");
      return false;
    }
    if (!hasFlag("default_Shower_Closetool_Clear")) {
      storyEventList.insert("default_Shower_Closetool_Clear");
      ClearToilet(entrance);
      return true;
    }
    return unwork();
  }
  if ((name == "wetClosestool" || name == "broken_Drg_Shower_Closetool") && item == "garbageFolder" &&
      hasFlag("see_Note_SafeBoxPassword")) {
    if (sitting) {
      Talk("CantDoThis_0");
      return false;
    }
    if (hasFlag("pickup_Note_SafeBoxPassword")) return true;
    Sound("Success");
    storyEventList.insert("pickup_Note_SafeBoxPassword");
    eng::Ref<Story_0_Manager> self(this);
    Talk("PickUp_Note_SafeBoxPassword", [self] {
      if (!self) return;
      // The note leaves the bowl as it goes into the bag.
      if (InteractorUnit_Ctrl* shown = self->Interactor("broken_Drg_Shower_Closetool_Note"))
        shown->SwitchState(false, false, nullptr);
      self->GivePickUp("note_SafeBoxPassword", {});
    });
    return true;
  }
  if (name == "outside_0_Door" && item == "oldKey") {
    auto* door = dynamic_cast<InteractorUnit_Ctrl*>(target);
    if (isDayOrNight && door && !door->isSwitch) {
      storyEventList.insert("Open_outside_0_Door");
      Sound("Success");
      Sound("UnLockDoor");
      door->SwitchState(true, false, nullptr);
      Talk("Exit_OutSide");
      door->isActive = false;
      return true;
    }
    return unwork();
  }
  if (name == "house_F1_HintArrow" && item == "cutter") {
    if (hasFlag("See_SafeBox")) return true;
    Sound("Paper_Cut");
    eng::Ref<Story_0_Manager> self(this);
    if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(0.32f, 1);
    After(1.2f, [self] {
      if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(0.32f, 0);
      self->Sound("Panic_0");
      self->storyEventList.insert("See_SafeBox");
      self->SwitchOn("house_F1_HintArrow");
      self->Talk("See_SafeBox");
    });
    return true;
  }
  if (name == "music_Box" && item == "cd_Kestrow_0") {
    Sound("SendCD");
    if (eng::Transform* disk = GetChild(target->transform(), "Disk")) disk->gameObject().SetActive(true);
    SwitchOn("music_Box");
    return true;
  }
  return unwork();
}

void Story_0_Manager::OnCameraView(TriggerType t, Unit_Base* target) {
  if (!target) return;
  if (target == houseMonster_Biology_Ctrl.get()) {
    if (t == TriggerType::OnTriggerExit) {
      storyEventList.erase("CameraView_HouseMonster");
      return;
    }
    storyEventList.insert("CameraView_HouseMonster");
    if (!hasFlag("See_HouseMonster") && isEnemyActive) {
      Sound("Scare_0");
      storyEventList.insert("See_HouseMonster");
      MonsterSighting(false);
    }
    return;
  }
  if (t == TriggerType::OnTriggerEnter && Named(target, "house_F1_HintArrow")) storyEventList.insert("House_F1_HintArrow");
}

void Story_0_Manager::MonsterSighting(bool) {
  Lock();
  eng::Ref<Story_0_Manager> self(this);
  After(0.5f, [self] {
    if (Player_Ctrl* p = Player_Ctrl::instance()) p->isHoldInto = false;
    auto done = [self] {
      if (!self) return;
      self->Unlock();
      if (Player_Ctrl* p = Player_Ctrl::instance()) p->ExitPeep(true);
    };
    if (self->hasFlag("Scan_Bookcase"))
      self->Talk("See_HouseMonster_1", done, true);
    else
      self->Talk("See_HouseMonster_0", done, true);
  });
}

void Story_0_Manager::OnInteractor(Unit_Base* source, InteractorUnit_Ctrl* target) {
  const std::string& name = target->unitName;
  bool byPlayer = IsPlayer(source);
  eng::Ref<Story_0_Manager> self(this);
  if (name == "safeBox") {
    if (hasFlag("Unlock_SafeBox")) return;
    UI_Manager* ui = UI_Manager::instance();
    auto* popup = ui ? ui->OpenPopup<UI_Story_0_SafeBox_Popup>("SafeBox") : nullptr;
    if (!popup) {
      eng::Log::Warn("house: the popup \"SafeBox\" is missing");
      return;
    }
    std::function<void()> success = [self] {
      if (!self) return;
      self->SwitchOn("safeBox");
      self->storyEventList.insert("Unlock_SafeBox");
      self->Talk("Unlock_SafeBox", [self] {
        if (!self) return;
        self->GivePickUp("oldKey", [self] {
          if (self) self->Talk("PickUp_OldKey");
        });
      });
    };
    std::function<void()> failure = [self] {
      if (self) self->Talk("Lock_SafeBox");
    };
    popup->Init(Objects{success, failure});
  } else if (name == "waterTap") {
    if (byPlayer && !target->isSwitch && !hasFlag("TurnOff_WaterTap")) {
      storyEventList.insert("TurnOff_WaterTap");
      Talk("TurnOff_WaterTap");
    }
  } else if (name == "house_0_F2_Light") {
    UpstairsLight(source, target);
  } else if (name == "outside_0_Door") {
    if (target->isSwitch) return;
    if (hasFlag("Open_outside_0_Door")) {
      Talk("NightDoor_Interact_DayCanExit");
    } else if (hasFlag("First_See_OutSiedDoor")) {
      Talk("See_OutSideDoor");
    } else {
      storyEventList.insert("First_See_OutSiedDoor");
      Talk("First_See_OutSideDoor");
    }
  } else if (name == "study_Window") {
    StudyWindow(target);
  } else if (name == "house_0_F1_Light") {
    if (byPlayer && !hasFlag("Talk_HouseChange_0") && hasFlag("On_house_0_F1_Light")) {
      Sound("Panic_0");
      storyEventList.insert("Talk_HouseChange_0");
      LockedTalk("HouseChange_0", 1);
    }
  } else if (name == "bookcase") {
    if (hasFlag("Scan_Bookcase")) {
      Talk("Study_Bookcase_2");
    } else {
      storyEventList.insert("Scan_Bookcase");
      if (hasFlag("See_HouseMonster"))
        Talk("Study_Bookcase_1");
      else
        Talk("Study_Bookcase_0");
    }
  }
}

void Story_0_Manager::UpstairsLight(Unit_Base* source, InteractorUnit_Ctrl* light) {
  isEnemyActive = light->isSwitch;
  if (hasFlag("CameraView_HouseMonster") && !hasFlag("See_HouseMonster") && isEnemyActive) {
    storyEventList.insert("See_HouseMonster");
    Lock();
    MonsterSighting(true);
  }
  PaintMonster(light->isSwitch);
  if (!IsPlayer(source)) return;
  if (!hasFlag("Talk_HouseChange_0") && hasFlag("Enter_Default_House_0_F2") && hasFlag("On_house_0_F2_Light")) {
    Sound("Panic_0");
    storyEventList.insert("Talk_HouseChange_0");
    LockedTalk("HouseChange_0", 1);
  }
  if (!hasFlag("Talk_AHuan_Hint_0") && hasFlag("Enter_Broken_House_0_F2") && hasFlag("On_house_0_F2_Light")) {
    Sound("Mystery");
    storyEventList.insert("Talk_AHuan_Hint_0");
    LockedTalk("Broken_House_F2_Light_On", 1, true);
  }
}

void Story_0_Manager::StudyWindow(InteractorUnit_Ctrl* window) {
  window->isSwitch = !window->isSwitch;
  BiologyUnit_Ctrl* actor = player();
  Camera_Ctrl* cam = Camera_Ctrl::instance();
  float sea = 0, house = 1;
  if (window->isSwitch) {
    if (!hasFlag("See_OutSide")) {
      storyEventList.insert("See_OutSide");
      Talk("See_OutSide");
    }
    if (actor) actor->AddAcionLock(kStory, true, kWindowLock);
    if (cam) {
      cam->isFollowTarget = false;
      if (outSideSea_Point) {
        eng::Vec3 p = outSideSea_Point->position();
        cam->transform().SetPosition({p.x, p.y, cam->transform().position().z});
      }
    }
    sea = 0.64f;
    house = 0;
  } else {
    if (actor) actor->RemoveActionLock(kStory, kWindowLock);
    if (cam) {
      cam->RePos();
      cam->isFollowTarget = true;
    }
  }
  FadeSeaAndHouse(sea, house, 0.24f);
}

void Story_0_Manager::OnEntranceInteract(Unit_Base* source, EntranceUnit_Ctrl* target) {
  const std::string& name = target->unitName;
  eng::Ref<Story_0_Manager> self(this);
  if (name == "bed") {
    if (!IsPlayer(source)) return;
    if (hasFlag("On_music_Box"))
      Talk("CantSleep_MusicOn");
    else
      Sleep();
  } else if (name == "default_Shower_Closetool") {
    Sound("ClosetoolButton_UseBroken");
    Talk("Default_Closetool");
  } else if (name == "broken_Drg_Shower_Closetool") {
    Sound("ClosetoolButton_Use");
    if (!hasFlag("default_Shower_Closetool_Clear")) {
      Talk("Broken_Drg_Closetool_0");
    } else if (!hasFlag("see_Note_SafeBoxPassword")) {
      Sound("Closetool_Use");
      if (InteractorUnit_Ctrl* own = OwnInteractor(target)) own->SwitchState(true, false, nullptr);
      else eng::Log::Warn("house: \"" + name + "\" has no interactor of its own");
      storyEventList.insert("see_Note_SafeBoxPassword");
      LockedTalk("Broken_Drg_Closetool_1", 1);
    } else if (hasFlag("pickup_Note_SafeBoxPassword")) {
      Talk("Broken_Drg_Closetool_3");
    } else {
      Talk("Broken_Drg_Closetool_2");
    }
  }
}

void Story_0_Manager::OnRoom(TriggerType t, Unit_Base*, Unit_Base* room) {
  const std::string& name = room->unitName;
  bool enter = t == TriggerType::OnTriggerEnter;
  eng::Ref<Story_0_Manager> self(this);
  if (name == "default_House_F2") {
    if (enter) {
      storyEventList.insert("Enter_Default_House_0_F2");
      if (!hasFlag("Talk_HouseChange_0") && hasFlag("On_house_0_F2_Light")) {
        Sound("Panic_0");
        Lock();
        storyEventList.insert("Talk_HouseChange_0");
        Talk("HouseChange_0", [self] {
          if (self) self->Unlock();
        });
      }
    } else {
      storyEventList.erase("Enter_Default_House_0_F2");
      if (!hasFlag("HouseMonster_Appear") && hasFlag("Talk_HouseChange_0")) {
        if (BiologyUnit_Ctrl* a = player()) a->AddAcionLock(kStory, true, kIntoOnly);
        storyEventList.insert("HouseMonster_Appear");
        After(1, [self] { self->MonsterAppear(); });
      }
    }
  } else if (name == "broken_House_F2") {
    if (!enter) {
      storyEventList.erase("Enter_Broken_House_0_F2");
      return;
    }
    storyEventList.insert("Enter_Broken_House_0_F2");
    if (!hasFlag("Talk_AHuan_Hint_0") && hasFlag("On_house_0_F2_Light")) {
      Sound("Mystery");
      Lock();
      storyEventList.insert("Talk_AHuan_Hint_0");
      Talk("Broken_House_F2_Light_On", [self] {
        if (self) self->Unlock();
      }, true);
    }
    if (hasFlag("pickup_Note_SafeBoxPassword") && storyEventList.insert("viceHouseMonster_Scare").second) ViceApparition();
  } else if (name == "default_House_Study") {
    if (!enter || !storyEventList.insert("Defalut_House_Study_Enter").second) return;
    if (!hasFlag("Broken_House_F2_StudyDoor_Lock")) return;
    Lock();
    After(0.5f, [self] {
      auto done = [self] {
        if (self) self->Unlock();
      };
      if (self->hasFlag("Talk_HouseChange_0"))
        self->Talk("Defalut_House_Study_Enter_AfterLock_1", done);
      else
        self->Talk("Defalut_House_Study_Enter_AfterLock_0", done);
    });
  } else if (name == "outside_0") {
    if (!enter) return;
    FadeSource(music_Box_AudioSource.get(), 0, 0.64f);
    FadeSeaAndHouse(0.64f, 0, 0.5f);
    if (!hasFlag("See_OutSide")) {
      storyEventList.insert("See_OutSide");
      Talk("See_OutSide");
    }
  } else if (name == "House_F1") {
    if (enter) FadeSeaAndHouse(0, 1, 0.5f);
  } else if (name == "house_BedRoom") {
    if (!enter) {
      FadeSource(music_Box_AudioSource.get(), 0, 0.64f);
      return;
    }
    FadeSource(music_Box_AudioSource.get(), 1, 0.64f);
    if (!storyEventList.insert("House_BedRoom_Enter_0").second) return;
    if (BiologyUnit_Ctrl* a = player()) a->Move(1, false);
    LockedTalk("House_BedRoom_Enter_0", 1);
  }
}

void Story_0_Manager::MonsterAppear() {
  if (houseMonster_Biology_Ctrl) Show(houseMonster_Biology_Ctrl.get(), true);
  Sound("OpenDoor", 0.16f, 1);
  Lock();
  eng::Ref<Story_0_Manager> self(this);
  After(0.32f, [self] {
    self->Talk("HouseMonster_Appear", [self] {
      if (self) self->Unlock();
    });
  });
}

void Story_0_Manager::ViceApparition() {
  Sound("Scare_0");
  eng::Animator* vice = viceHouseMonster_Animator.get();
  if (!vice) return;
  Show(vice, true);
  eng::Ref<eng::Animator> v(vice);
  eng::Ref<Story_0_Manager> self(this);
  Over(1, [self, v](float) {
    if (v && v->gameObject().activeSelf()) {
      eng::Vec3 p = v->transform().position();
      v->transform().SetPosition({p.x + self->engine().time().deltaTime, p.y, p.z});
    }
  }, [v] {
    Show(v.get(), false);
  });
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  pool->KeepTrueToDo(viceWatchIE, [self, v] {
    if (!self) return false;
    // Walking into the figure makes it vanish.
    if (BiologyUnit_Ctrl* a = self->player(); a && v && v->gameObject().activeSelf() &&
        std::abs(a->transform().position().x - v->transform().position().x) < 0.45f &&
        std::abs(a->transform().position().y - v->transform().position().y) < 1)
      v->gameObject().SetActive(false);
    if (v && v->gameObject().activeSelf()) return true;
    self->After(0.5f, [self] { self->Talk("See_ViceHouseMonster"); });
    return false;
  });
}

void Story_0_Manager::ClearToilet(EntranceUnit_Ctrl* toilet) {
  BiologyUnit_Ctrl* actor = player();
  if (!toilet || !actor) return;
  auto* clear = GetChild<eng::Animator>(toilet->transform(), std::optional<std::string_view>("Clear_Animator"));
  eng::Ref<EntranceUnit_Ctrl> t(toilet);
  eng::Ref<Story_0_Manager> self(this);
  auto finish = [self, t] {
    if (!self || !t) return;
    if (auto* c = GetChild<eng::Animator>(t->transform(), std::optional<std::string_view>("Clear_Animator"))) {
      c->Play(c->currentStateName(), 0, 0);
      c->SetEnabled(false);
      c->gameObject().SetActive(false);
    }
    if (BiologyUnit_Ctrl* a = self->player()) {
      a->RebindAnimator();
      a->RemoveActionLock("Clear", {});
    }
    if (InteractorUnit_Ctrl* own = OwnInteractor(t.get())) own->SwitchState(true, false, nullptr);
    else eng::Log::Warn("house: \"" + t->unitName + "\" has no interactor of its own");
    self->Talk("Cleared_Closetool");
  };
  if (!clear) {
    eng::Log::Warn("house: \"" + toilet->unitName + "\" has no Clear_Animator");
    finish();
    return;
  }
  // The animation takes the player's body: nothing else may move it until it is given back.
  actor->AddAcionLock("Clear", true, {});
  if (eng::Animator* a = actor->animator()) a->SetEnabled(false);
  clear->gameObject().SetActive(true);
  if (actor->animatorRoot) {
    actor->animatorRoot->SetParent(&clear->transform(), true);
    actor->animatorRoot->SetLocalPosition({0, 0, 0});
  }
  clear->SetEnabled(true);
  clear->Rebind();
  clear->Play(clear->currentStateName(), 0, 0);
  if (auto* relay = clear->GetComponent<EventPack_Ctrl>()) relay->SetEvent("Finish", std::function<void()>(finish));
  else finish();
}

// ---- sleep

void Story_0_Manager::Sleep() {
  BiologyUnit_Ctrl* actor = player();
  if (!actor) return;
  actor->SetCloseEyes(true);
  actor->AddAcionLock("Sleep", true, kSleepLock);
  eng::Ref<eng::Animator> bed(bed_Entrance_Ctrl ? bed_Entrance_Ctrl->animator.get() : nullptr);
  Over(0.64f, [bed](float p) {
    if (bed) bed->SetFloat("stateBlend", p);
  });
  if (dayCount == 1 && !isDayOrNight) {
    bool lit = bedRoomLightButton_Ctrl && bedRoomLightButton_Ctrl->isSwitch;
    eng::Ref<Story_0_Manager> self(this);
    After(lit ? 0 : 0.32f, [self] {
      self->Sound("Panic_1");
      self->After(1.2f, [self] { self->Flicker(1); });
    });
    return;
  }
  ChangeOfTime();
}

void Story_0_Manager::Flicker(int toggle) {
  InteractorUnit_Ctrl* button = bedRoomLightButton_Ctrl.get();
  eng::Animator* vice = viceHouseMonster_Animator_2.get();
  if (toggle == 9 || toggle == 10) Show(vice, false);
  if (button) button->SwitchState(!button->isSwitch, false, nullptr);
  if ((toggle == 8 || toggle == 9) && button && button->isSwitch) Show(vice, true);
  eng::Ref<Story_0_Manager> self(this);
  if (toggle == 10) {
    After(0.5f, [self] { self->ChangeOfTime(); });
    return;
  }
  After(kFlickerPauses[toggle - 1], [self, toggle] { self->Flicker(toggle + 1); });
}

void Story_0_Manager::ChangeOfTime() {
  eng::Ref<Story_0_Manager> self(this);
  eng::Ref<eng::Animator> bed(bed_Entrance_Ctrl ? bed_Entrance_Ctrl->animator.get() : nullptr);
  After(0.4f, [self, bed] {
    self->Sound("TikTak");
    self->SetDayOrNightPerformance(!self->isDayOrNight, 0.64f);
    self->After(1, [self, bed] {
      if (BiologyUnit_Ctrl* a = self->player()) a->SetCloseEyes(false);
      self->After(0.5f, [self, bed] {
        self->Over(0.32f, [bed](float p) {
          if (bed) bed->SetFloat("stateBlend", 1 - p);
        }, [self, bed] {
          if (bed) bed->SetFloat("stateBlend", 0);
          if (BiologyUnit_Ctrl* a = self->player()) a->RemoveActionLock("Sleep", kSleepLock);
        });
      });
    });
  });
}

// ---- the house monster

eng::Transform* Story_0_Manager::monsterBody() const {
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  if (!m) return nullptr;
  return m->animatorRoot ? m->animatorRoot.get() : &m->transform();
}

void Story_0_Manager::PaintMonster(bool lit) {
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  if (!m) return;
  for (eng::SpriteRenderer* s : m->gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true))
    s->color = lit ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 0};
}

void Story_0_Manager::SetMonsterState(const std::string& state) {
  if (houseMonster_Ai_Ctrl) houseMonster_Ai_Ctrl->SetState(state);
}

void Story_0_Manager::MonsterWall(bool thenPatrol) {
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  if (!m) return;
  eng::Ref<Story_0_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> monster(m);
  m->enterTriggerAction = [self, monster, thenPatrol](eng::Collider2D& c) {
    if (!self || !monster || !c.gameObject().CompareTag("Wall")) return;
    monster->SetDirection(monster->direction() <= 0 ? 1 : -1);
    if (thenPatrol) self->SetMonsterState("Patrol");
  };
}

void Story_0_Manager::PrepareMonster() {
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  if (!m) return;
  PaintMonster(isEnemyActive);
  auto ai = std::make_shared<Ai_Ctrl>();
  houseMonster_Ai_Ctrl = ai;
  eng::Ref<Story_0_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> monster(m);
  m->touchOtherUnitAction = [self](Unit_Base* unit) {
    if (self) self->MonsterTouch(unit);
  };
  auto anim = [monster]() -> eng::Animator* { return monster ? monster->animator() : nullptr; };
  ai->AddState(std::make_shared<Ai_State>(
      "Patrol",
      [self, monster, anim] {
        if (!self || !monster) return;
        if (eng::Animator* a = anim()) {
          a->SetBool("search", false);
          a->SetFloat("moveBlend", 0);
        }
        monster->moveSpeed = 0.32f;
        self->MonsterWall(false);
        eng::Random& rnd = self->engine().random();
        if (std::fmod(self->searchTimer, 3.0f) != 0 && self->isEnemyActive)
          self->searchTimer = rnd.Range(2.0f, 8.0f);
        else
          self->searchTimer = static_cast<float>(rnd.Range(8, 11));
      },
      [self, monster] {
        if (!self || !monster) return;
        self->searchTimer -= self->engine().time().deltaTime;
        if (self->searchTimer <= 0) {
          eng::Random& rnd = self->engine().random();
          bool search = rnd.Range(0, 2) == 0;
          self->searchTimer = rnd.Range(2.0f, 8.0f);
          if (search) {
            self->SetMonsterState("Search");
            return;
          }
        }
        if (monster->gameObject().activeInHierarchy()) {
          monster->Move(monster->direction(), false);
          if (self->isEnemyActive) self->LookAhead();
        }
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Hunt",
      [self, monster, anim] {
        if (!self || !monster || !monster->gameObject().activeInHierarchy()) return;
        if (eng::AudioSource* chase = self->monsterHunt_AudioSource.get()) {
          if (chase->volume <= 0) chase->Play();
          chase->volume = 0.64f;
        }
        if (eng::Animator* a = anim()) {
          a->SetBool("search", false);
          a->SetFloat("moveBlend", 1);
          a->speed = 1.8f;
        }
        monster->moveSpeed = 1.8f;
        self->MonsterWall(true);
      },
      [monster] {
        if (monster && monster->gameObject().activeInHierarchy()) monster->Move(monster->direction(), false);
      },
      [anim] {
        if (eng::Animator* a = anim()) a->speed = 1;
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Search",
      [self, monster, anim] {
        if (!self || !monster) return;
        eng::Animator* a = anim();
        if (!a) return;
        a->SetBool("search", true);
        if (auto* relay = a->GetComponent<EventPack_Ctrl>())
          relay->SetEvent("Search", std::function<void()>([self, monster] {
            if (!self || !monster) return;
            self->SetMonsterState("Patrol");
            monster->SetDirection(-monster->direction());
          }));
      },
      [self, monster] {
        if (!self || !monster) return;
        if (self->isEnemyActive) self->LookAhead();
        if (!monster->gameObject().activeInHierarchy()) self->SetMonsterState("Patrol");
      }));
  ai->SetState("Patrol");
}

void Story_0_Manager::LookAhead() {
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  BiologyUnit_Ctrl* actor = player();
  eng::Transform* body = monsterBody();
  if (!m || !actor || !body) return;
  eng::Vec2 dir{static_cast<float>(m->direction()), 0};
  for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(Flat(body->position()), dir, kSightDistance)) {
    if (!hit.collider) continue;
    if (hit.collider->gameObject().CompareTag("Wall")) return;
    auto* unit = hit.collider->gameObject().GetComponent<Unit_Base>();
    if (unit && unit->root_Ctrl() == actor) {
      SetMonsterState("Hunt");
      return;
    }
  }
}

void Story_0_Manager::MonsterTouch(Unit_Base* unit) {
  if (!unit) return;
  Unit_Base* root = unit->root_Ctrl();
  if (Named(root, "house_0_F2_Light") && root->unitType() == UnitType::Interactor) {
    auto* light = static_cast<InteractorUnit_Ctrl*>(root);
    if (!light->isSwitch) light->OnInteract(houseMonster_Biology_Ctrl.get());
    return;
  }
  BiologyUnit_Ctrl* actor = player();
  if (root == actor && actor && isEnemyActive && !actor->moveLocks.count("Execute")) Execute();
}

void Story_0_Manager::Execute() {
  BiologyUnit_Ctrl* actor = player();
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  if (!actor || !m) return;
  if (houseMonster_Ai_Ctrl) houseMonster_Ai_Ctrl->SetState(-1);
  if (Player_Ctrl* p = Player_Ctrl::instance()) p->ExitPeep(true);
  actor->AddAcionLock("Execute", true, {});
  auto* human = GetChild(m->transform(), "Human");
  auto* monsterPlace = GetChild(m->transform(), "Monster");
  if (eng::Animator* a = actor->animator()) a->SetEnabled(false);
  if (actor->animatorRoot && human) {
    actor->animatorRoot->SetParent(human, true);
    actor->animatorRoot->SetLocalPosition({0, 0, 0});
  }
  if (eng::Animator* a = m->animator()) a->SetEnabled(false);
  if (m->animatorRoot && monsterPlace) {
    m->animatorRoot->SetParent(monsterPlace, true);
    m->animatorRoot->SetLocalPosition({0, 0, 0});
  }
  auto* exec = GetChild<eng::Animator>(m->transform(), std::optional<std::string_view>("Execute_Animator"));
  if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->BreakTalk();
  eng::Ref<Story_0_Manager> self(this);
  if (!exec) {
    eng::Log::Warn("house: the monster has no Execute_Animator");
    PlayerDeath();
    return;
  }
  exec->gameObject().SetActive(true);
  exec->SetEnabled(true);
  exec->Rebind();
  exec->Play(exec->currentStateName(), 0, 0);
  if (auto* relay = exec->GetComponent<EventPack_Ctrl>())
    relay->SetEvent("finish", std::function<void()>([self] {
      if (self) self->PlayerDeath();
    }));
}

void Story_0_Manager::PlayerDeath() {
  BiologyUnit_Ctrl* actor = player();
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(1);
  if (actor) actor->RebindAnimator();
  if (m) {
    eng::Rigidbody2D* rb = m->rigidbody();
    auto kind = rb ? rb->bodyType : eng::RigidbodyType2D::Kinematic;
    m->RebindAnimator();
    if (rb) rb->bodyType = kind;  // rebinding makes the body dynamic; the monster walks, it does not fall
    if (auto* exec = GetChild<eng::Animator>(m->transform(), std::optional<std::string_view>("Execute_Animator"))) {
      exec->Play(exec->currentStateName(), 0, 0);
      exec->gameObject().SetActive(false);
    }
  }
  eng::Ref<Story_0_Manager> self(this);
  After(1, [self] {
    BiologyUnit_Ctrl* a = self->player();
    if (a && self->bed_Entrance_Ctrl && self->bed_Entrance_Ctrl->occupyBiology_Ctrl.get() != a)
      self->bed_Entrance_Ctrl->OnInto(a, {});
    if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(0.32f, 0);
    eng::Ref<eng::Animator> bed(self->bed_Entrance_Ctrl ? self->bed_Entrance_Ctrl->animator.get() : nullptr);
    self->Over(0.5f, [bed](float p) {
      if (bed) bed->SetFloat("stateBlend", 1 - p);
    }, [self] {
      self->SetMonsterState("Patrol");
      if (BiologyUnit_Ctrl* a = self->player()) a->RemoveActionLock("Execute", {});
      if (self->storyEventList.insert("Dead_0").second) self->Talk("Dead_0");
    });
  });
}

void Story_0_Manager::MonsterUpdate() {
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  if (m && m->gameObject().activeInHierarchy() && houseMonster_Ai_Ctrl) {
    std::shared_ptr<Ai_Ctrl> ai = houseMonster_Ai_Ctrl;
    ai->Run();
  }
  if (houseMonster_Ai_Ctrl && houseMonster_Ai_Ctrl->currentState() && houseMonster_Ai_Ctrl->currentStateName() != "Hunt")
    if (eng::AudioSource* chase = monsterHunt_AudioSource.get(); chase && chase->volume > 0) {
      chase->volume = std::max(0.0f, chase->volume - engine().time().deltaTime);
      if (chase->volume <= 0) chase->Stop();
    }
}

void Story_0_Manager::Sight() {
  isSeeEnemy = false;
  BiologyUnit_Ctrl* actor = player();
  BiologyUnit_Ctrl* m = houseMonster_Biology_Ctrl.get();
  if (!actor || !m) return;
  eng::Vec3 from = actor->animatorRoot ? actor->animatorRoot->position() : actor->transform().position();
  for (float sign : {-1.0f, 1.0f}) {
    eng::Vec2 dir{sign * static_cast<float>(actor->direction()), 0};
    for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(Flat(from), dir, kSightDistance)) {
      if (!hit.collider) continue;
      if (hit.collider->gameObject().CompareTag("Wall")) break;
      auto* unit = hit.collider->gameObject().GetComponent<Unit_Base>();
      if (unit && unit->root_Ctrl() == m) {
        isSeeEnemy = true;
        return;
      }
    }
  }
}
