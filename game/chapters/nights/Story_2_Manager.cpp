/*
 * Runs the night-watch story from day choice to credits. A night is set up by StoryInit and opened
 * by StoryStart, and NightUpdate then moves it from Ready through Run to Finish on one clock,
 * realGameTime, which is below zero during the lead-in. Power, creature arrivals, the totem and
 * the bell hang on that clock and on the shared supply electryValue. Trigger events from units
 * feed the same state through UnitTriggerEvent. Delayed steps are pool jobs owned by the manager,
 * so ResetNight must stop them before a new night is built.
 */
#include "game/chapters/nights/Story_2_Manager.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/chapters/nights/UI_2_Panels.h"
#include "game/chapters/nights/_2_Corridor_Door_Ctrl.h"
#include "game/chapters/nights/_2_DoorEntranceEffect_Ctrl.h"
#include "game/chapters/nights/_2_ElectryConsunming_Ctrl.h"
#include "game/chapters/nights/_2_Toten_Entrance_Ctrl.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/LoadScene_Manager.h"
#include "game/creatures/OldGod_2_Biology_Ctrl.h"
#include "game/creatures/OldGod_3_Biology_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/RouteNodePath.h"
#include "game/navigation/RouteNodes.h"
#include "game/navigation/RoutePathFindManager.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/Collider2DEvent_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "game/world/WorldTalk.h"

TAPES_DEFINE_COMPONENT(Story_2_Manager)
TAPES_DEFINE_DATA_ASSET(_2_LevelConfig_Scriptable)
TAPES_DEFINE_DATA_ASSET(_2_EnemyLevelConfig_Scriptable)

void RegisterNightsTypes() {
  eng::RegisterType<Story_2_Manager>();
  eng::RegisterType<_2_LevelConfig_Scriptable>();
  eng::RegisterType<_2_EnemyLevelConfig_Scriptable>();
  eng::RegisterType<_2_Corridor_Door_Ctrl>();
  eng::RegisterType<_2_DoorEntranceEffect_Ctrl>();
  eng::RegisterType<_2_ElectryConsunming_Ctrl>();
  eng::RegisterType<_2_Toten_Entrance_Ctrl>();
  eng::RegisterType<UI_2_DaySelect_Panel>();
  eng::RegisterType<UI_2_Interlude_Popup>();
  eng::RegisterType<UI_2_Map_Panel>();
}

// Clamps the index, so nights past the end of the list reuse its last entry: with three entries,
// index 5 reads entry 2 and index -1 reads entry 0. An empty list gives null, which Arrival turns
// into a delay of zero.
const EnemyLevelData* _2_EnemyLevelConfig_Scriptable::At(int index) const {
  if (levelData.empty()) return nullptr;
  return &levelData[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(levelData.size()) - 1))];
}

namespace {

// The packed object handle serves as a text key, so the two corridor buttons get separate entries
// in the drain table.
std::string IdOf(const eng::Component& c) { return std::to_string(c.gameObject().handle().packed()); }

void TalkTo(const std::string& name, std::function<void()> finish = {}) {
  world_talk::Talk(name, "#FFFFFF", std::move(finish));
}

}  // namespace

float Story_2_Manager::Random(float a, float b) { return engine().random().Range(a, b); }
// The upper bound is exclusive, as the use with a list size for an index needs: RandomInt(7, 20)
// gives 7 to 19. An empty or reversed range returns a instead of asking the generator.
int Story_2_Manager::RandomInt(int a, int b) { return b <= a ? a : engine().random().Range(a, b); }

// Without a config the story counts as one night, so winning night 0 leads straight to the
// credits.
int Story_2_Manager::nightCount() { return levelConfig ? static_cast<int>(levelConfig->levelConfig_List.size()) : 1; }

// ---- start, clock, nights ----

void Story_2_Manager::Awake() {
  Story_Base<Story_2_Manager>::Awake();
  LocalizationManager::instance();
}

void Story_2_Manager::Start() {
  // Stamps the group's position into the route nodes as their level. A null node is skipped.
  for (int i = 0; i < enemyPointSceneLevelGroup.Count(); ++i)
    for (auto& node : enemyPointSceneLevelGroup[i])
      if (node) node->level = i;
  if (map_Panel) map_Panel->gameObject().SetActive(false);
  WireDoorEffects();
  WireCameraToggles();
  // The first opening of the monitor shows the office camera. After that webCamIndex keeps the
  // last camera viewed, also while the monitor is closed.
  if (const CameraToggle* office = cameraPointPair_Group.Find("office")) webCamIndex = office->value;
  office_LightEffectTime = static_cast<float>(RandomInt(7, 20));
  if (daySelect_Panel) daySelect_Panel->gameObject().SetActive(false);
  // The day panel is shown once at least one night has been won; a new player, or a scene without
  // the panel, goes directly to night 0.
  if (GetStoryStorage("finishLevel") != 0 && daySelect_Panel) {
    eng::Ref<Story_2_Manager> self(this);
    daySelect_Panel->Show([self](int level) {
      if (self) self->StoryStart(level);
    });
  } else {
    StoryStart(0);
  }
}

void Story_2_Manager::OnDestroy() { Story_Base<Story_2_Manager>::OnDestroy(); }

// Maps real seconds linearly onto game time: 0 gives initGameTime, realTargetGameTime gives
// targetGameTime, and half of it gives the midpoint.
std::string Story_2_Manager::ClockText(float realTime) const {
  double t = initGameTime + (targetGameTime - initGameTime) * static_cast<double>(realTime) / realTargetGameTime;
  int hours = static_cast<int>(std::floor(std::fmod(t / 3600.0, 24.0)));
  int minutes = static_cast<int>(std::floor(std::fmod(t / 60.0, 60.0)));
  // The lead-in can push the game time below midnight. For t = -60 the hours floor to -1 and
  // become 23, the minutes floor to -1 and become 59, so the text is 23:59. Past a day fmod wraps:
  // 90000 seconds read 01:00.
  if (hours < 0) hours += 24;
  if (minutes < 0) minutes += 60;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", hours, minutes);
  return buf;
}

// Small X followed by the drain to one decimal: a speed of 2.5 gives <size=24>X</size>2.5.
std::string Story_2_Manager::DrainText(float speed) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "<size=%d>X</size>%.1f", 24, static_cast<double>(speed));
  return buf;
}

// Every change to the supply that may overshoot ends here, since this is where it is clamped to
// zero. A capacity of zero or less draws an empty gauge instead of dividing by it.
void Story_2_Manager::RedrawGauge() {
  electryValue = std::max(electryValue, 0.0f);
  if (electry_Image) electry_Image->fillAmount = electryValueCount > 0 ? electryValue / electryValueCount : 0;
}

// Called at the head of StoryInit, before new values are set, so that whatever the last night left
// running, locked, open or spawned is undone first.
void Story_2_Manager::ResetNight() {
  // Nothing of an abandoned night (a power return, an interlude, the next
  // night) reaches the new one.
  if (auto* pool = IEPool_Manager::instance()) pool->StopOwnedBy(*this);
  powerReturnPending_ = false;
  eyeAnswersBell = false;
  if (isWebCamOn()) CloseWebCam();
  // Does nothing if CloseWebCam has just removed the entry; otherwise it clears a monitor drain
  // that outlived the switch.
  RemoveElectrySpeed("WebCam");
  if (BiologyUnit_Ctrl* actor = PlayerActor()) {
    if (actor->occupyEntrance_Ctrl) actor->OnInto(true);
    // FirstGame frees this lock at the end of its talk. Stopping the pool jobs above can cut that
    // chain short, so the lock is released here as well.
    actor->RemoveActionLock("Story", {BiologyActionType::Into});
    actor->RemoveActionLock("WatchWebCam",
                            {BiologyActionType::Interact, BiologyActionType::Into, BiologyActionType::OpenBag});
  }
  // The player no longer hides. The other marks in storyEventList stay, which is why introductions
  // such as MetBell are not repeated on later nights.
  storyEventList.erase("PlayerHide");
  if (corridor_Left) corridor_Left->Switch(false);
  if (corridor_Right) corridor_Right->Switch(false);
  // The map must be emptied together with its objects: EffectEnter refuses a creature that still
  // has a live effect.
  for (auto& [id, effect] : effectByCreature_)
    if (effect) engine().Destroy(effect.get());
  effectByCreature_.clear();
  // The player is out of it by now, so the totem can go.
  if (totem) {
    totem->SetActive(false);
    engine().Destroy(totem.get());
  }
  totem = {};
  // A negative time means that no totem is due. StoryInit may replace it with a drawn time.
  totemComeTime = -1;
  if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(0);
}

// Builds the night without starting it: the state stays None, so NightUpdate does nothing until
// StoryStart, FirstGame or the security room trigger sets Ready.
void Story_2_Manager::StoryInit(int level) {
  // Callbacks that belong to the actor, not to the pool, compare their saved number with this one
  // and give up when it has moved on.
  ++nightRun_;
  ResetNight();
  gameStateType = GameStateType::None;
  SwitchPowerState(PowerStateType::Full);
  // Must be set before the creatures are placed, because Arrival looks up their delay by
  // gameLevel.
  gameLevel = level;
  for (InteractorUnit_Ctrl* b : {stairsDoorButton_Left.get(), stairsDoorButton_Right.get()})
    if (b) b->SwitchState(false, false, nullptr);
  // The clock begins at the lead-in. NightUpdate starts Run and the drain when it reaches zero.
  realGameTime = kLeadIn;
  if (time_Text) time_Text->text = ClockText(realGameTime);
  for (eng::Transform* t : {electrySpeedTop_Image.get(), electrySpeedBottom_Image.get()})
    if (t) t->gameObject().SetActive(false);
  if (BiologyUnit_Ctrl* actor = PlayerActor()) {
    actor->gameObject().SetActive(true);
    if (const eng::Ref<eng::SceneObject>* p = templates_Group.Find("Player_Point_0"); p && *p)
      actor->transform().SetPosition((*p)->transform().position());
  }
  electryValue = electryValueCount;
  RedrawGauge();
  enemyComeDatas.clear();
  // A totem is drawn from night totemFirstNight on, and just when its template exists. NightUpdate
  // may still hold it back until the power is in the Less state.
  if (level >= totemFirstNight && templates_Group.Find("Totem"))
    totemComeTime = Random(totemComeTimeRange.key, totemComeTimeRange.value);
  // The order matters: index i here is also the index of the creature's start point in enemyPoints
  // below.
  Unit_Base* all[4] = {oldGod_Eye.get(), oldGod_Mouth.get(), oldGod_BigEye.get(), oldGod_Tentacle.get()};
  for (Unit_Base* u : all)
    if (u) u->gameObject().SetActive(false);
  // A level outside the config leaves the four creatures switched off.
  if (levelConfig && level >= 0 && level < nightCount()) {
    const LevelData& night = levelConfig->levelConfig_List[static_cast<size_t>(level)];
    if (!night.enemyGroupDatas.empty()) {
      // One group is picked at random from those listed for the night, so replaying a night can
      // bring other creatures.
      const EnemyGroupData& group =
          night.enemyGroupDatas[static_cast<size_t>(RandomInt(0, static_cast<int>(night.enemyGroupDatas.size())))];
      for (const std::string& name : group.enemyNames) {
        if (name == "OldGod_0" && oldGod_Eye) {
          oldGod_Eye->gameObject().SetActive(true);
          Arrival(oldGod_Eye.get(), oldGod_Eye_LevelConfig.get());
          // The behaviour is written before SetState, so the state that is entered already belongs
          // to the new script.
          WriteEnemyAi_Eye(oldGod_Eye.get());
          oldGod_Eye->ai_Ctrl->SetState("Patrol");
        } else if (name == "OldGod_1" && oldGod_Mouth) {
          oldGod_Mouth->gameObject().SetActive(true);
          Arrival(oldGod_Mouth.get(), oldGod_Mouth_LevelConfig.get());
          WriteEnemyAi_Mouth(oldGod_Mouth.get());
          oldGod_Mouth->ai_Ctrl->SetState("Patrol");
        } else if (name == "OldGod_2" && oldGod_BigEye) {
          oldGod_BigEye->gameObject().SetActive(true);
          oldGod_BigEye->SwitchView(false);  // unseen till it comes
          Arrival(oldGod_BigEye.get(), oldGod_BigEye_LevelConfig.get());
          WriteEnemyAi_2(oldGod_BigEye.get());
        } else if (name == "OldGod_3" && oldGod_Tentacle) {
          oldGod_Tentacle->gameObject().SetActive(true);
          Arrival(oldGod_Tentacle.get(), oldGod_Tentacle_LevelConfig.get());
          WriteEnemyAi_Tentacle(oldGod_Tentacle.get());
          oldGod_Tentacle->ai_Ctrl->SetState("Idle");
        }
      }
    }
  }
  // Creatures of tonight stand at their start points but stay inactive. NightUpdate sets isActive
  // when their arrival time comes, so being visible in the scene and being at work are two
  // separate things.
  for (size_t i = 0; i < 4; ++i) {
    if (!all[i]) continue;
    if (i < enemyPoints.size() && enemyPoints[i]) all[i]->transform().SetPosition(enemyPoints[i]->position());
    all[i]->isActive = false;
  }
  for (BiologyUnit_Ctrl* walker : {oldGod_Eye.get(), oldGod_Mouth.get()})
    if (walker && walker->gameObject().activeInHierarchy()) walker->Idle(true);
  if (oldGod_Tentacle && oldGod_Tentacle->gameObject().activeInHierarchy()) oldGod_Tentacle->Fall("Swing");
  ClearHuntBgm();
}

// Draws the creature's arrival time from the range for this night and queues it as not yet come.
// With no config or an empty one the time is 0, the moment the lead-in ends.
void Story_2_Manager::Arrival(Unit_Base* creature, const _2_EnemyLevelConfig_Scriptable* config) {
  const EnemyLevelData* data = config ? config->At(gameLevel) : nullptr;
  float time = data ? Random(data->delayTimeRange.key, data->delayTimeRange.value) : 0;
  enemyComeDatas.push_back({eng::Ref<Unit_Base>(creature), {time, false}});
}

// Sets the night up, then plays its opening. Night 0 starts with the elevator ride and leaves the
// state at None; the others go to Ready at once, so their lead-in clock runs from the first frame.
void Story_2_Manager::StoryStart(int level) {
  StoryInit(level);
  UI_Manager* ui = UI_Manager::instance();
  BiologyUnit_Ctrl* actor = PlayerActor();
  switch (level) {
    case 0: {
      if (actor)
        if (const eng::Ref<eng::SceneObject>* p = templates_Group.Find("Elevator_Point_0"); p && *p)
          actor->transform().SetPosition((*p)->transform().position());
      if (ui) {
        ui->BlackMaskPerformance(1);
        ui->BlackMaskPerformance(1, 0);
      }
      eng::Ref<EntranceUnit_Ctrl> door(UnitNamed<EntranceUnit_Ctrl>("Elevator_Door"));
      // Captures the door by reference handle, so a door that has been destroyed is skipped while
      // the closing is still running.
      auto blend = [door](float v) {
        if (door && door->animator) door->animator->SetFloat("Blend", v);
      };
      blend(1);
      PlayAudio("ElevatorBell");
      PlayAudio("ElevatorDoor_Open");
      eng::Ref<Story_2_Manager> self(this);
      // Saved so that the walk-out callback can tell whether its night is still the current one.
      int run = nightRun_;
      // The walk out is the actor's own work: a night set up again meanwhile
      // takes no part of it.
      if (actor)
        IntoPerformance(actor, false, 1, [self, blend, run] {
          if (!self || self->nightRun_ != run) return;
          self->PlayAudio("ElevatorDoor_Close");
          auto* pool = IEPool_Manager::instance();
          if (!pool) return;
          pool->KeepTimeToDo(
              *self, self->firstGameIE, 2.5f, nullptr,
              [blend](float remaining) {
                // Closes the doors over 2.5 seconds, from 1 down to 0: with 1.25 seconds left the
                // blend is 0.5.
                blend(eng::Clamp01(remaining / 2.5f));
                return true;
              },
              [self, blend] {
                blend(0);
                // The greeting is dropped if the player reached the security room first and
                // FirstGame has already begun.
                if (self && !self->storyEventList.count("FirstGame")) TalkTo("InitEnter");
              });
        });
      break;
    }
    case 1:
      // Night 1 opens with the player in the bed and the bell switched on, then continues with the
      // common opening below.
      if (actor && bed_Entrance) bed_Entrance->OnInto(actor);
      if (InteractorUnit_Ctrl* bell = Bell()) bell->SwitchState(true, false, nullptr);
      [[fallthrough]];
    default:
      gameStateType = GameStateType::Ready;
      if (ui) {
        ui->BlackMaskPerformance(1);
        ui->BlackMaskPerformance(1, 0);
      }
      IntroduceNight(level);
      break;
  }
}

// Collects the words for things met for the first time. The insert into storyEventList both tests
// and marks, so a creature is introduced on the first night that has it, whichever that is. This
// reads enemyComeDatas and so must follow StoryInit.
void Story_2_Manager::IntroduceNight(int level) {
  std::vector<std::string> talks;
  if (level == 1 && storyEventList.insert("MetBell").second) talks.push_back("Night_Bell");
  bool mouth = false, tentacle = false;
  for (auto& [unit, come] : enemyComeDatas) {
    mouth = mouth || (unit && unit.get() == oldGod_Mouth.get());
    tentacle = tentacle || (unit && unit.get() == oldGod_Tentacle.get());
  }
  if (mouth && storyEventList.insert("MetMouth").second) talks.push_back("Meet_Mouth");
  if (tentacle && storyEventList.insert("MetTentacle").second) talks.push_back("Meet_Tentacle");
  auto* pool = IEPool_Manager::instance();
  if (talks.empty() || !pool) return;
  eng::Ref<Story_2_Manager> self(this);
  // Once the fade-in is over; the words stop the lead-in's clock while they are read.
  pool->WaitTimeToDo(*this, introIE, kIntroDelay, nullptr, [self, talks] {
    if (self) self->TalkInTurn(talks, 0);
  });
}

// Plays the list one talk after another: the finish callback of talk 0 calls this again with 1,
// and the chain ends when next reaches the size.
void Story_2_Manager::TalkInTurn(std::vector<std::string> talks, size_t next) {
  if (next >= talks.size()) return;
  // Copied before the call, because the closure moves the list away in the same argument list,
  // where the order of evaluation is not fixed.
  std::string name = talks[next];
  eng::Ref<Story_2_Manager> self(this);
  TalkTo(name, [self, talks = std::move(talks), next] {
    if (self) self->TalkInTurn(talks, next + 1);
  });
}

void Story_2_Manager::RestartLevel() {
  StoryInit(gameLevel);
  StoryStart(gameLevel);
}

// The office lamp is driven outside NightUpdate, which returns early in None and Finish, so the
// lamp keeps flickering in those states too.
void Story_2_Manager::Update() {
  Story_Base<Story_2_Manager>::Update();
  float dt = engine().time().deltaTime;
  NightUpdate(dt);
  OfficeLight(dt);
}

// One frame of the night. The order carries meaning: clock, drain, arrivals, then the win test
// ahead of the power tests, and the bell script last, with the power state already settled for the
// frame.
void Story_2_Manager::NightUpdate(float dt) {
  if (gameStateType != GameStateType::Ready && gameStateType != GameStateType::Run) return;
  realGameTime += dt;
  if (time_Text) time_Text->text = ClockText(realGameTime);
  if (realGameTime >= 0) {
    // Entered on the single frame where the lead-in ends. The switch to Run keeps the interlude
    // from being queued again.
    if (gameStateType == GameStateType::Ready) {
      gameStateType = GameStateType::Run;
      eng::Ref<Story_2_Manager> self(this);
      if (auto* pool = IEPool_Manager::instance())
        pool->WaitTimeToDo(*this, interludeIE, kInterludeDelay, nullptr, [self] {
          if (!self) return;
          self->UpdateEelectry();
          if (UI_Manager* ui = UI_Manager::instance()) {
            std::string text = LocalizationManager::Text("nightDay", "第{0}天");
            // Puts the night number into the localised text, counted from one: level 0 shows 1. A
            // translation without the placeholder is shown as it is.
            auto at = text.find("{0}");
            if (at != std::string::npos) text.replace(at, 3, std::to_string(self->gameLevel + 1));
            Objects args{text};
            ui->OpenPopupByType(UI_2_Interlude_Popup::StaticType(), false, &args);
          }
        });
    }
    // Drains by seconds, whatever the power state, so the dark after the lead-in costs supply too.
    // With a speed of 2 and a frame of 0.02 seconds, 0.04 is taken.
    electryValue -= electrySpeed * dt;
  }
  // The flag makes an arrival happen once. The test also runs during the lead-in, so a time below
  // zero would bring the creature before the night begins.
  for (auto& [unit, come] : enemyComeDatas)
    if (!come.second && come.first <= realGameTime) {
      come.second = true;
      if (unit) unit->isActive = true;
      // The big eye fades in behind the window when it comes.
      if (unit && unit.get() == oldGod_BigEye.get()) oldGod_BigEye->SwitchView(true);
    }
  // It watches the player, and searches the room while the player hides.
  if (OldGod_2_Biology_Ctrl* eye = oldGod_BigEye.get(); eye && eye->isActive) {
    bool searching = storyEventList.count("PlayerHide") != 0;
    // Calls LookRound just when the wish differs from the present state, so it is not called again
    // on each frame of a search.
    if (eye->isLookRound != searching) eye->LookRound(searching);
  }
  RedrawGauge();
  // A totem whose time falls in the dark is not lost: the test stays true and it appears on the
  // first frame with Less power.
  if (gameStateType == GameStateType::Run && totemComeTime >= 0 && realGameTime >= totemComeTime &&
      powerStateType == PowerStateType::Less)
    SpawnTotem();
  // Morning is tested before the supply, and the return skips the rest: a supply that runs out on
  // the last frame does not cause a blackout in a night already won.
  if (gameStateType == GameStateType::Run && realGameTime >= realTargetGameTime) {
    EndNight();
    return;
  }
  // An empty supply shuts the power down once, since the state is None afterwards. It is tested
  // first, so it also takes precedence over the scripted blackout below.
  if (electryValue <= 0 && powerStateType != PowerStateType::None) {
    PlayAudio("ShutDown");
    SwitchPowerState(PowerStateType::None);
  } else if (realGameTime >= 0 && powerStateType == PowerStateType::Full) {
    SwitchPowerState(PowerStateType::None);
    PlayAudio("ShutDown");
    eng::Ref<Story_2_Manager> self(this);
    if (auto* pool = IEPool_Manager::instance())
      pool->WaitTimeToDo(*this, powerReturnIE, kPowerReturnDelay, nullptr, [self] {
        if (!self || self->gameStateType != GameStateType::Run) return;
        // An empty supply stays dark: the doors are open and the buttons
        // dead till morning.
        if (self->electryValue <= 0) return;
        self->PlayAudio("PowerOn");
        self->SwitchBGM("LightWeird", 1);
        self->SwitchPowerState(PowerStateType::Less);
      });
  } else if (realGameTime < 0 && powerStateType != PowerStateType::Full) {
    SwitchPowerState(PowerStateType::Full);
  }
  if (gameStateType == GameStateType::Run) StoryRun(gameLevel);
}

// Makes the night's single totem. It is given its position before it is activated.
void Story_2_Manager::SpawnTotem() {
  // Cleared first, so a missing point or template is not tried again on the next frame.
  totemComeTime = -1;
  const eng::Ref<eng::SceneObject>* point = templates_Group.Find("Totem_Point_0");
  eng::SceneObject* copy = point && *point ? Create("Totem") : nullptr;
  if (!copy) return;
  copy->transform().SetPosition((*point)->transform().position());
  // Active in the room it registers its drain; broken, it lets go of it before
  // its dying frames.
  copy->SetActive(true);
  totem = copy;
  PlayAudio("TotemSpawn");
  if (auto* t = copy->GetComponent<_2_Toten_Entrance_Ctrl>()) {
    eng::Ref<Story_2_Manager> self(this);
    t->destroyedAction = [self](_2_Toten_Entrance_Ctrl* broken) {
      // The action can run after the manager is gone, so both ends are tested.
      if (!self || !broken) return;
      if (auto* leech = broken->GetComponent<_2_ElectryConsunming_Ctrl>()) leech->SetEnabled(false);
      self->PlayAudio("TotemBreak");
    };
  }
  if (storyEventList.insert("TotemSeen").second) TalkTo("Totem_Appear");
}

// Ends a won night. Finish stops NightUpdate and makes UnitTriggerEvent refuse enemy contact, so
// the player can't be caught while the result is on its way.
void Story_2_Manager::EndNight() {
  gameStateType = GameStateType::Finish;
  if (oldGod_Eye) oldGod_Eye->gameObject().SetActive(false);
  if (oldGod_Mouth) oldGod_Mouth->gameObject().SetActive(false);
  PlayAudio("PowerOn");
  SwitchPowerState(PowerStateType::Full);
  if (isWebCamOn()) CloseWebCam();
  SwitchBGM("", 0.32f);
  PlayAudio("FinishLevel");
  // The last frame may have carried the clock past the end, so the exact closing time is written.
  if (time_Text) time_Text->text = ClockText(realTargetGameTime);
  eng::Ref<Story_2_Manager> self(this);
  if (auto* pool = IEPool_Manager::instance())
    pool->WaitTimeToDo(*this, finishIE, 0.5f, nullptr, [self] {
      if (!self) return;
      if (UI_Manager* ui = UI_Manager::instance()) {
        std::function<void()> next = [self] {
          if (self) self->AfterSuccess();
        };
        Objects args{LocalizationManager::Text("nightWon", "你成功了！"), next};
        ui->OpenPopupByType(UI_2_Interlude_Popup::StaticType(), false, &args);
      }
    });
}

void Story_2_Manager::AfterSuccess() {
  // Progress grows only when the night won is the furthest one reached: with finishLevel 3,
  // winning level 3 adds one, while replaying level 1 changes nothing.
  if (gameLevel >= GetStoryStorage("finishLevel")) AddStoryStorage("finishLevel");
  UI_Manager* ui = UI_Manager::instance();
  eng::Ref<Story_2_Manager> self(this);
  auto then = [self] {
    if (!self) return;
    // Levels count from zero, so with five nights level 3 still has a successor and level 4 goes
    // to the credits.
    if (self->gameLevel < self->nightCount() - 1) {
      if (auto* pool = IEPool_Manager::instance())
        pool->WaitTimeToDo(*self, self->nextNightIE, 2, nullptr, [self] {
          if (!self) return;
          int next = self->gameLevel + 1;
          self->StoryInit(next);
          self->StoryStart(next);
        });
    } else {
      self->OpenCredits();
    }
  };
  // The next step normally waits for the black mask. Without a UI it runs directly, so the story
  // does not stop here.
  if (ui)
    ui->BlackMaskPerformance(1, 1, then);
  else
    then();
}

void Story_2_Manager::OpenCredits() {
  UI_Manager* ui = UI_Manager::instance();
  if (!ui) return;
  // The popup receives two callbacks in this order: leaving for the Home scene, and the closing
  // music.
  std::function<void()> leave = [] {
    DebugPanel_Ctrl::Log("返回主界面");
    if (auto* loader = LoadScene_Manager::instance()) loader->LoadScene("Home");
  };
  eng::Ref<Story_2_Manager> self(this);
  std::function<void()> roll = [self] {
    if (self) self->PlayNoiseBgm("Finish", 0.32f);
  };
  Objects args{leave, roll};
  auto* popup = ui->OpenPopup<UI_Popup_VideoContinue>(false, &args);
  if (!popup) return;
  if (popup->text) {
    // The title label localises itself by id: point it at this tape's title.
    if (auto* item = popup->text->GetComponent<LocalizationTextItem_Ctrl>()) {
      // The id and fallback are set before Init. The text is also written directly below, so a
      // label without the localising component gets the title too.
      item->id = "tapeTitle_2";
      item->initContent = "守夜";
      item->Init();
    }
    popup->text->text = LocalizationManager::Text("tapeTitle_2", "守夜");
  }
  // Builds one credit block: a heading at size 48, a line break, then the names.
  auto role = [](const char* id, const char* fallback, const char* names) {
    return "<size=48>" + LocalizationManager::Text(id, fallback) + "</size>\r\n" + names;
  };
  const std::string studio = LocalizationManager::Text("creditStudio", "工作室全体");
  const std::string testers = LocalizationManager::Text("creditTesters", "我们的夜班");
  popup->InitMember({role("creditLead", "主策划", "Wen Lu"), role("creditDesign", "策划", "Wen Lu\r\nAn Qi"),
                     role("creditCode", "程序", studio.c_str()), role("creditArt", "美术", studio.c_str()),
                     role("creditSound", "音效", studio.c_str()), role("creditMusic", "配乐", studio.c_str()),
                     role("creditTest", "测试", testers.c_str())});
}

// Counts down to the lamp's next flicker. A flicker takes 0.64 and then 0.48 seconds, 1.12 in
// total, well under the shortest wait of 7, so two of them do not overlap.
void Story_2_Manager::OfficeLight(float dt) {
  if (!office_Light) return;
  office_LightEffectTime -= dt;
  if (office_LightEffectTime > 0) return;
  int r = RandomInt(7, 20);
  // Drawing twice favours long waits: r = 15 leaves 15 to 19. The same number picks the level to
  // settle at, odd for the brighter 0.64 and even for 0.16.
  int n = RandomInt(r, 20);
  office_LightEffectTime = static_cast<float>(n);
  float target = n % 2 ? 0.64f : 0.16f;
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<eng::Light2D> light = office_Light;
  eng::Ref<Story_2_Manager> self(this);
  pool->KeepTimeToDo(
      *this, "OfficeLight", 0.64f, nullptr,
      [light](float remaining) {
        if (!light) return false;
        // Remaining falls from 0.64 to 0, so the sine runs through nearly four cycles. Clamping
        // cuts off its negative halves, which leaves four dips from 0.7 down to 0.6.
        light->intensity = 0.7f - 0.1f * eng::Clamp01(std::sin((1 - remaining) * 12 * 3.14159265f));
        return true;
      },
      [self, light, target] {
        auto* pool = IEPool_Manager::instance();
        if (!self || !light || !pool) return;
        pool->KeepTimeToDo(
            *self, "OfficeLight", 0.48f, nullptr,
            [light, target](float remaining) {
              if (!light) return false;
              // With 0.48 seconds left the factor is 1 - 0.75 = 0.25, so the rise to 0.64 begins
              // at 0.08 + 0.56 * 0.25 = 0.22 and ends on the target.
              light->intensity = 0.08f + (target - 0.08f) * eng::Clamp01(1 - remaining / 0.64f);
              return true;
            },
            [light, target] {
              if (light) light->intensity = target;
            });
      });
}

// ---- power ----

void Story_2_Manager::SwitchPowerState(PowerStateType state) {
  // Set first, because UpdateEelectry at the end reads it to decide whether the drain is shown.
  powerStateType = state;
  InteractorUnit_Ctrl* bell = Bell();
  if (state == PowerStateType::None) {
    if (corridor_Left) corridor_Left->SwitchPerformance(false, true);
    if (corridor_Right) corridor_Right->SwitchPerformance(false, true);
    // A bell still on when the dark comes in the first half of the night is switched off and earns
    // the achievement. For a night of 300 seconds that means before 150, and the blackout right
    // after the lead-in counts as well.
    if (realGameTime < realTargetGameTime / 2 && bell && bell->isSwitch) {
      bell->SwitchState(false, false, nullptr);
      ShowAchievement("Patience_0");
    }
  } else if (state == PowerStateType::Full) {
    electryValue = electryValueCount;
    if (bell && bell->isSwitch) bell->SwitchState(false, false, nullptr);
  }
  RedrawGauge();
  // The state's number picks the intensity from each light's list. A list too short for it leaves
  // that light unchanged.
  int index = static_cast<int>(state);
  for (auto& pack : lightSwitch_ListGroup.objects)
    if (pack.key && index < static_cast<int>(pack.value.size()))
      pack.key->intensity = pack.value[static_cast<size_t>(index)];
  bool powered = state != PowerStateType::None;
  // The stored flag says when the object is shown: true means with power, false means in the dark.
  for (auto& pack : objectSwitch_Group.objects)
    if (pack.key) pack.key->SetActive(pack.value == powered);
  if (state == PowerStateType::None) {
    // Closing the view also gives the player back the camera and the locked actions, which the
    // dark would otherwise leave tied to a dead monitor.
    if (isWebCamOn()) CloseWebCam();
    for (InteractorUnit_Ctrl* b : {stairsDoorButton_Left.get(), stairsDoorButton_Right.get()})
      if (b && b->isSwitch) b->SwitchState(false, false, nullptr);
  }
  for (InteractorUnit_Ctrl* b : {stairsDoorButton_Left.get(), stairsDoorButton_Right.get()})
    if (b) b->isActive = powered;
  UpdateEelectry();
}

// Registers a consumer under its sign and takes its one-off cost. A sign already present returns
// before the cost, so switching on twice neither charges nor drains twice.
void Story_2_Manager::AdditionElectrySpeed(const std::string& sign, float addition, float substruct) {
  if (electrySpeedAddition_Group.count(sign)) return;
  electryValue -= substruct;
  electrySpeedAddition_Group[sign] = addition;
  RedrawGauge();
  UpdateEelectry();
}

void Story_2_Manager::RemoveElectrySpeed(const std::string& sign) {
  // Erasing a sign that is not there changes nothing, so callers may remove without checking.
  if (electrySpeedAddition_Group.erase(sign)) UpdateEelectry();
}

// Sums the drain afresh from a base of 1, so nothing is left behind by removed consumers:
// additions of 0.5 and 1 give 2.5. Outside Less the indicators are hidden and electrySpeed keeps
// its last value.
void Story_2_Manager::UpdateEelectry() {
  eng::Transform* indicators[2] = {electrySpeedTop_Image.get(), electrySpeedBottom_Image.get()};
  if (powerStateType != PowerStateType::Less) {
    for (eng::Transform* t : indicators)
      if (t) t->gameObject().SetActive(false);
    return;
  }
  electrySpeed = 1;
  for (auto& [key, add] : electrySpeedAddition_Group) electrySpeed += add;
  for (eng::Transform* t : indicators) {
    if (!t) continue;
    t->gameObject().SetActive(true);
    if (eng::Transform* child = t->Find("Text"))
      if (auto* text = child->gameObject().GetComponent<eng::ui::Text>()) text->text = DrainText(electrySpeed);
  }
}

// ---- the script ----

bool Story_2_Manager::BeforeUnitTriggerEvent(TriggerType triggerType, Unit_Base* source, Unit_Base* target) {
  if (triggerType != TriggerType::OnInteract || !target || target->unitType() != UnitType::Interactor) return true;
  if (target->unitName == "DoorLeft_Button") return !(corridor_Left && corridor_Left->isDoorMoving);
  if (target->unitName == "DoorRight_Button") return !(corridor_Right && corridor_Right->isDoorMoving);
  if (target->unitName == "OutDoorBell") {
    auto* bell = dynamic_cast<InteractorUnit_Ctrl*>(target);
    if (bell && !bell->isSwitch) {
      TalkTo("OutDoorBell_UnActive");
      return false;
    }
  }
  return true;
}

// Turns unit events into story state. The tests are ordered: item use comes before the null test
// because it needs no target, and the caught test comes before the tests by target type.
bool Story_2_Manager::UnitTriggerEvent(TriggerType triggerType, Unit_Base* source, Unit_Base* target,
                                       const std::string& sign) {
  BiologyUnit_Ctrl* actor = PlayerActor();
  bool byPlayer = actor && source == actor;
  if (triggerType == TriggerType::OnUse && !sign.empty()) {
    TalkTo("Unwork");
    return false;
  }
  if (!target) return true;
  auto hasTag = [](Unit_Base* u, const char* tag) { return u && u->gameObject().tag() == tag; };
  if (triggerType == TriggerType::OnTriggerEnter && target == actor && hasTag(source, "Enemy")) {
    // The night is already won, so contact no longer counts.
    if (gameStateType == GameStateType::Finish) return false;
    bool hidden = storyEventList.count("PlayerHide") != 0;
    // Hiding helps against OldGod_0 but not against OldGod_1, which catches the player either way.
    if (source->unitName == "OldGod_0" && !hidden)
      Caught("OldGod_0_Execute");
    else if (source->unitName == "OldGod_1")
      Caught("OldGod_1_Execute");
    return true;
  }
  if (target->unitType() == UnitType::Interactor) {
    auto* interactor = static_cast<InteractorUnit_Ctrl*>(target);
    // The creature that answers the bell turns it off on arrival, with itself as the source, which
    // is how this differs from the player doing it.
    if (triggerType == TriggerType::OnTriggerEnter && target->unitName == "OutDoorBell" && source &&
        source->unitName == "OldGod_0" && interactor->isSwitch) {
      interactor->SwitchState(false, false, source);
      return true;
    }
    if (hasTag(target, "DoorSwitch")) {
      // The button's own id is the sign, so each door adds and removes its own share.
      if (triggerType == TriggerType::OnSwitchOn) AdditionElectrySpeed(IdOf(*target), kConsumerDrain, kDoorCost);
      if (triggerType == TriggerType::OnSwitchOff) RemoveElectrySpeed(IdOf(*target));
      return true;
    }
    if (triggerType == TriggerType::OnSwitchOff && target->unitName == "OutDoorBell") {
      eyeAnswersBell = false;
      if (gameLevel == 1 && byPlayer && storyEventList.insert("BellRing").second) TalkTo("Level_1_BellRing");
      // Nested draws push the wait towards the top: 5 to 49 first, then from that value up, and
      // again. A first draw of 30 and a second of 45 end between 45 and 49.
      coolDownTime_Group.Upsert("bellRing", static_cast<float>(RandomInt(RandomInt(RandomInt(5, 50), 50), 50)));
      return true;
    }
  }
  if (target->unitType() == UnitType::Entrance && hasTag(target, "Hide") && byPlayer) {
    // This mark is what spares the player from OldGod_0 and sets the big eye searching.
    if (triggerType == TriggerType::OnInto) storyEventList.insert("PlayerHide");
    if (triggerType == TriggerType::OnExit) storyEventList.erase("PlayerHide");
    return true;
  }
  if (target->unitType() == UnitType::Scene && triggerType == TriggerType::OnTriggerEnter && byPlayer) {
    if (target->unitName == "Corridor_0") SwitchNoise("", 0.48f);
    if (target->unitName == "SecurityRoom") {
      SwitchNoise("ComputerRoom_WhiteNoise", 0.48f);
      // The first entry on night 0 plays the phone scene, which sets Ready itself when it ends. If
      // night 0 is played again with the mark still set, entering the room sets Ready directly.
      if (gameLevel == 0 && storyEventList.insert("FirstGame").second)
        FirstGame();
      else if (gameStateType == GameStateType::None)
        gameStateType = GameStateType::Ready;
    }
  }
  return true;
}

// Plays the phone scene: lock the entrances, wait a second, turn player and camera to the phone,
// then talk. The night's clock stands still throughout, since the state is still None.
void Story_2_Manager::FirstGame() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (actor) actor->AddAcionLock("Story", true, {BiologyActionType::Into});
  // The stored counter is raised on each run, and a result of 1 marks the first one, which gets
  // its own talk.
  std::string talk = AddStoryStorage("FirstGame") == 1 ? "Manager_0_0" : "Start_0";
  eng::Ref<Story_2_Manager> self(this);
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  pool->WaitTimeToDo(*this, firstGameIE, 1, nullptr, [self, talk] {
    if (!self) return;
    eng::SceneObject* phone = nullptr;
    if (const eng::Ref<eng::SceneObject>* p = self->templates_Group.Find("MetaphoneSound")) phone = p->get();
    if (BiologyUnit_Ctrl* actor = PlayerActor(); actor && phone) {
      eng::Vec3 s = actor->transform().localScale();
      // Turns the player towards the phone by the sign of the x scale and keeps its size: standing
      // to the right of it, a scale of 1.2 becomes -1.2.
      float side = actor->transform().position().x > phone->transform().position().x ? -1.0f : 1.0f;
      actor->transform().SetLocalScale({side * std::abs(s.x), s.y, s.z});
    }
    if (phone) {
      phone->SetActive(true);
      if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->target = &phone->transform();
    }
    IEPool_Manager::instance()->WaitTimeToDo(*self, self->firstGameIE, 0.48f, nullptr, [self, talk] {
      if (!self) return;
      if (self->isWebCamOn()) self->CloseWebCam();
      // Undoes the scene: phone off, camera back on the player, entrances unlocked, clock
      // released. It has to run once the talk is over, or the night would not begin.
      auto done = [self] {
        if (!self) return;
        if (const eng::Ref<eng::SceneObject>* p = self->templates_Group.Find("MetaphoneSound"); p && *p)
          (*p)->SetActive(false);
        if (Camera_Ctrl* cam = Camera_Ctrl::instance())
          if (Player_Ctrl* player = Player_Ctrl::instance()) cam->target = player->playerCameraFollower;
        if (BiologyUnit_Ctrl* actor = PlayerActor()) actor->RemoveActionLock("Story", {BiologyActionType::Into});
        if (self->gameStateType == GameStateType::None) self->gameStateType = GameStateType::Ready;
      };
      // When the talk can't be started its finish callback is not relied on, so the ending is run
      // by hand.
      if (!world_talk::Talk(talk, "#FFFFFF", done)) done();
    });
  });
}

void Story_2_Manager::Caught(const std::string& picture) { CatchPlayer(picture); }

// ---- bell, monitor, music ----

void Story_2_Manager::RingBell() {
  InteractorUnit_Ctrl* bell = Bell();
  if (!bell) return;
  bell->SwitchState(true, false, nullptr);
  if (oldGod_Eye && oldGod_Eye->ai_Ctrl && oldGod_Eye->gameObject().activeInHierarchy()) {
    oldGod_Eye->ai_Ctrl->SetState("Patrol", {}, true);
    if (auto path = RouteTo(oldGod_Eye.get(), bell->transform().position())) {
      oldGod_Eye->SetPath(path);
      eyeAnswersBell = true;
    }
  }
}

// The bell script by night. Night 1 rings whenever no countdown is left, even over a bell already
// on, while nights 2 and 3 first draw a countdown and then wait for the bell to be off. Other
// nights have no script here.
void Story_2_Manager::StoryRun(int level) {
  InteractorUnit_Ctrl* bell = Bell();
  auto* countdown = coolDownTime_Group.Get("bellRing");
  if (level == 1) {
    if (countdown && countdown->value > 0) return;
    // The new wait, 5 to 59 and mostly long, is stored before ringing, so the next frame finds it
    // above zero and returns.
    coolDownTime_Group.Upsert("bellRing", static_cast<float>(RandomInt(RandomInt(RandomInt(5, 60), 60), 60)));
    RingBell();
  } else if (level == 2 || level == 3) {
    if (!countdown) {
      coolDownTime_Group.Upsert("bellRing", static_cast<float>(RandomInt(RandomInt(RandomInt(5, 50), 50), 50)));
      return;
    }
    if (countdown->value <= 0 && bell && !bell->isSwitch) RingBell();
  }
}

InteractorUnit_Ctrl* Story_2_Manager::Bell() { return UnitNamed<InteractorUnit_Ctrl>("OutDoorBell"); }

bool Story_2_Manager::isWebCamOn() const {
  return camComputer_Interactor_Ctrl && camComputer_Interactor_Ctrl->isSwitch;
}

// Opens the monitor on the last camera viewed. A bad index returns before the cost is taken.
void Story_2_Manager::OpenWebCam() {
  if (webCamIndex < 0 || webCamIndex >= static_cast<int>(cameraPoints.size()) ||
      !cameraPoints[static_cast<size_t>(webCamIndex)])
    return;
  AdditionElectrySpeed("WebCam", kConsumerDrain, kWebCamCost);
  if (camComputer_Interactor_Ctrl) camComputer_Interactor_Ctrl->isSwitch = true;
  if (map_Panel) map_Panel->gameObject().SetActive(true);
  if (BiologyUnit_Ctrl* actor = PlayerActor())
    actor->AddAcionLock("WatchWebCam", true,
                        {BiologyActionType::Interact, BiologyActionType::Into, BiologyActionType::OpenBag});
  int index = webCamIndex;
  webCamIndex = -1;  // the first view of an opening plays no switch sound
  SetWebCam(index);
  if (Player_Ctrl* player = Player_Ctrl::instance()) {
    player->isDontBreakMove = true;
    eng::Ref<Story_2_Manager> self(this);
    // Starting to walk closes the monitor. CloseWebCam clears this action again, so it does not
    // outlast the view.
    player->moveStartBreakAction = [self](int) {
      if (self) self->CloseWebCam();
    };
  }
  // Gives the picture a monitor look. CloseWebCam sets the same four values back and must be kept
  // in step with these.
  if (volume) {
    volume->filmGrain.type = eng::FilmGrainType::Custom;
    volume->lensDistortion.intensity = 0.6f;
    volume->whiteBalance.enabled = true;
    volume->bloom.enabled = false;
  }
}

// Shows one camera and marks its toggle without notifying, since the toggle's listener calls this
// method again. A bad index leaves the present view alone.
void Story_2_Manager::SetWebCam(int index) {
  if (index < 0 || index >= static_cast<int>(cameraPoints.size()) || !cameraPoints[static_cast<size_t>(index)]) return;
  if (index != webCamIndex && webCamIndex >= 0) PlayAudio("SwitchCam");
  webCamIndex = index;
  // The map marks the camera on the screen, and only that one.
  for (auto& pack : cameraPointPair_Group.objects)
    if (pack.target.key) pack.target.key->SetIsOnWithoutNotify(pack.target.value == index);
  Camera_Ctrl* cam = Camera_Ctrl::instance();
  if (!cam) return;
  eng::Transform* point = cameraPoints[static_cast<size_t>(index)].get();
  cam->isFollowTarget = false;
  // The camera hangs on the point, so it follows a point that moves. The world position is set
  // after that, with z at -10 to keep the view in front of the flat scene.
  cam->transform().SetParent(point, true);
  eng::Vec3 p = point->position();
  cam->transform().SetPosition({p.x, p.y, -10});
}

// Takes back what OpenWebCam did and leaves webCamIndex alone, so the next opening returns to the
// same camera.
void Story_2_Manager::CloseWebCam() {
  RemoveElectrySpeed("WebCam");
  if (camComputer_Interactor_Ctrl) camComputer_Interactor_Ctrl->isSwitch = false;
  if (map_Panel) map_Panel->gameObject().SetActive(false);
  if (BiologyUnit_Ctrl* actor = PlayerActor())
    actor->RemoveActionLock("WatchWebCam",
                            {BiologyActionType::Interact, BiologyActionType::Into, BiologyActionType::OpenBag});
  if (Camera_Ctrl* cam = Camera_Ctrl::instance()) {
    cam->isFollowTarget = true;
    // Let go of the point before RePos, so the camera is placed free of its former parent.
    cam->transform().SetParent(nullptr, true);
    cam->RePos();
  }
  if (Player_Ctrl* player = Player_Ctrl::instance()) player->moveStartBreakAction = {};
  if (volume) {
    volume->filmGrain.type = eng::FilmGrainType::Thin2;
    volume->lensDistortion.intensity = 0.32f;
    volume->whiteBalance.enabled = false;
    volume->bloom.enabled = true;
  }
}

void Story_2_Manager::SwitchWebCam(bool isSwitch) {
  if (isSwitch)
    OpenWebCam();
  else
    CloseWebCam();
}

void Story_2_Manager::WireCameraToggles() {
  eng::Ref<Story_2_Manager> self(this);
  for (auto& pack : cameraPointPair_Group.objects) {
    if (!pack.target.key) continue;
    int index = pack.target.value;
    eng::Ref<eng::ui::Toggle> toggle = pack.target.key;
    // Index and toggle are copied into the listener because the loop's variables are gone by the
    // time it runs.
    pack.target.key->onValueChanged.AddListener([self, index, toggle](bool on) {
      if (!self) return;
      if (on)
        self->SetWebCam(index);
      else if (toggle && self->webCamIndex == index)
        toggle->SetIsOnWithoutNotify(true);  // the camera on the screen stays marked
    });
  }
}

// Hunters are kept as a set of ids, so a creature reported twice still counts once and a single
// removal is enough.
void Story_2_Manager::AddHuntBgm(uint64_t id) {
  huntBgmEnemyID.insert(id);
  SwitchBGM("Hunt", 0.32f);
}

void Story_2_Manager::RemoveHuntBgm(uint64_t id) {
  // An id that was not hunting must not touch the music; without this return it could start the
  // calm track in a quiet scene. The calm track comes back when the last hunter leaves.
  if (!huntBgmEnemyID.erase(id)) return;
  if (huntBgmEnemyID.empty()) SwitchBGM("LightWeird", 1);
}

void Story_2_Manager::ClearHuntBgm() {
  huntBgmEnemyID.clear();
  SwitchBGM("", 0.64f);
}

// ---- door effects ----

void Story_2_Manager::WireDoorEffects() {
  eng::Ref<Story_2_Manager> self(this);
  for (int i = 0; i < static_cast<int>(enemyEntranceEffectTrigger_Group.size()); ++i) {
    auto& entry = enemyEntranceEffectTrigger_Group[static_cast<size_t>(i)];
    if (EntranceUnit_Ctrl* a = entry.key.key.get())
      a->IntoAction.AddListener([self, i](BiologyUnit_Ctrl* who) {
        if (self) self->EffectEnter(who, i, true);
      });
    if (EntranceUnit_Ctrl* b = entry.key.value.get())
      b->IntoAction.AddListener([self](BiologyUnit_Ctrl* who) {
        if (self) self->EffectExit(who);
      });
    if (Collider2DEvent_Ctrl* c = entry.value.key.get()) {
      auto creatureOf = [](eng::Collider2D* col) -> BiologyUnit_Ctrl* {
        // The collider may sit on a child of the creature, so the parents are climbed until one
        // has the component. Null comes out for other objects, and both effect methods ignore
        // null.
        for (eng::Transform* t = col ? &col->transform() : nullptr; t; t = t->parent())
          if (auto* b = t->gameObject().GetComponent<BiologyUnit_Ctrl>()) return b;
        return nullptr;
      };
      c->triggerEnterEvent.AddListener([self, i, creatureOf](eng::Collider2D* col) {
        if (self) self->EffectEnter(creatureOf(col), i, false);
      });
      c->triggerExitEvent.AddListener([self, creatureOf](eng::Collider2D* col) {
        if (self) self->EffectExit(creatureOf(col));
      });
    }
  }
}

// Starts a door effect for OldGod_0 or OldGod_1, one per creature at a time. The index i must come
// from WireDoorEffects, as it is not checked here.
void Story_2_Manager::EffectEnter(BiologyUnit_Ctrl* creature, int entry, bool entering) {
  if (!creature || (creature->unitName != "OldGod_0" && creature->unitName != "OldGod_1")) return;
  uint64_t id = creature->gameObject().handle().packed();
  // A reference whose object is already gone does not count, so its entry is simply overwritten
  // below.
  if (effectByCreature_.count(id) && effectByCreature_[id]) return;
  auto& wiring = enemyEntranceEffectTrigger_Group[static_cast<size_t>(entry)];
  EntranceUnit_Ctrl* a = wiring.key.key.get();
  eng::SceneObject* copy = Create(creature->unitName + "_EntranceEffect");
  if (!copy || !a) return;
  copy->SetActive(true);
  copy->transform().SetPosition(a->transform().position());
  // Recorded before the child is looked up, so EffectExit and ResetNight can destroy the copy even
  // if it has no usable child.
  effectByCreature_[id] = copy;
  eng::Transform* child = copy->transform().Find(entering ? "Enter" : "Exit");
  auto* effect = child ? child->gameObject().GetComponent<_2_DoorEntranceEffect_Ctrl>() : nullptr;
  if (!effect) return;
  child->gameObject().SetActive(true);
  eng::Transform* p = wiring.value.value.get();
  eng::Transform* c = wiring.value.key ? &wiring.value.key->transform() : nullptr;
  // Entering runs from the point to the collider, leaving runs the other way. Both ends are set
  // before EnterTrigger starts the effect.
  effect->initPoint = entering ? p : c;
  effect->targetPoint = entering ? c : p;
  effect->EnterTrigger(creature);
}

void Story_2_Manager::EffectExit(BiologyUnit_Ctrl* creature) {
  if (!creature) return;
  auto it = effectByCreature_.find(creature->gameObject().handle().packed());
  if (it == effectByCreature_.end()) return;
  if (eng::SceneObject* copy = it->second.get()) {
    // The direction was not stored, so both children are told to end before the copy is destroyed.
    for (const char* name : {"Enter", "Exit"})
      if (eng::Transform* t = copy->transform().Find(name))
        if (auto* e = t->gameObject().GetComponent<_2_DoorEntranceEffect_Ctrl>()) e->ExitTrigger();
    engine().Destroy(copy);
  }
  // Erased even when the object had already gone, which keeps dead entries from gathering.
  effectByCreature_.erase(it);
}
