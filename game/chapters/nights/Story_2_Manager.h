#pragma once
// Chapter 2, the night watch: nights in a security room from 23:30 to 00:00 on
// a fast clock, on a power supply that every switched-on consumer drains
// faster, while four creatures walk the building's route graph level by level
// towards the room. Also the night's trigger script, the camera monitor, the
// door bell and the hunting music, and the creatures' behaviours.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/object/Handle.h"
#include "engine/object/SceneObject.h"
#include "game/chapters/nights/_2_LevelConfig_Scriptable.h"
#include "game/core/ObjectGroup.h"
#include "game/creatures/NightCatch.h"
#include "game/story/Story_Base.h"

namespace eng {
class Light2D;
class PostProcessVolume;
class SceneObject;
class Transform;
namespace ui {
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace eng
class BiologyUnit_Ctrl;
class Collider2DEvent_Ctrl;
class EntranceUnit_Ctrl;
class InteractorUnit_Ctrl;
class OldGod_2_Biology_Ctrl;
class OldGod_3_Biology_Ctrl;
class RouteNode_Scene_Ctrl;
class RouteNodePath;
class RouteWalker;
class UI_2_DaySelect_Panel;
class UI_2_Map_Panel;
class _2_Corridor_Door_Ctrl;

enum class GameStateType { None = 0, Ready = 1, Run = 2, Finish = 3 };
TAPES_ENUM_NAMES(GameStateType, "None", "Ready", "Run", "Finish");
enum class PowerStateType { Full = 0, Less = 1, None = 2 };
TAPES_ENUM_NAMES(PowerStateType, "Full", "Less", "None");

// A door's effect wiring: the two entrances of the passage, the trigger at its
// far end and the start point.
using EntrancePair = ObjectPack<eng::Ref<EntranceUnit_Ctrl>, eng::Ref<EntranceUnit_Ctrl>>;
using EffectEnd = ObjectPack<eng::Ref<Collider2DEvent_Ctrl>, eng::Ref<eng::Transform>>;
using EnemyEntranceEffectTrigger = ObjectPack<EntrancePair, EffectEnd>;
using CameraToggle = ObjectPack<eng::Ref<eng::ui::Toggle>, int>;
using SceneNodeList = std::vector<eng::Ref<RouteNode_Scene_Ctrl>>;

class Story_2_Manager : public Story_Base<Story_2_Manager>, public NightCatch_Base {
  TAPES_COMPONENT(Story_2_Manager, Story_Base<Story_2_Manager>)
 public:
  static constexpr float kLeadIn = -20;          // s of night time before 23:30
  static constexpr float kPowerReturnDelay = 3;  // s dark at 23:30
  static constexpr float kInterludeDelay = 6;    // s into the night
  static constexpr float kConsumerDrain = 0.5f;  // per second, a door or the monitor
  static constexpr float kDoorCost = 5, kWebCamCost = 1;
  static constexpr float kNearX = 3,
                         kNearY = 1;     // a creature notices the player this close
  static constexpr int kRouteTries = 8;  // route draws per frame before the Eye gives up for now
  static constexpr float kIntroDelay = 1.2f;  // s after a night starts: its fade-in is over

  GameStateType gameStateType = GameStateType::None;
  eng::Ref<eng::PostProcessVolume> volume;
  int gameLevel = 0;
  eng::Ref<UI_2_DaySelect_Panel> daySelect_Panel;
  PowerStateType powerStateType = PowerStateType::Full;
  ObjectListGroup<eng::Ref<eng::Light2D>, float> lightSwitch_ListGroup;
  ObjectGroup<eng::Ref<eng::SceneObject>, bool> objectSwitch_Group;
  float electryValueCount = 320;
  float electryValue = 320;
  float electrySpeed = 0;
  std::map<std::string, float> electrySpeedAddition_Group;
  eng::Ref<eng::ui::Image> electry_Image;
  eng::Ref<eng::Transform> electrySpeedTop_Image, electrySpeedBottom_Image;
  float initGameTime = 84600;
  float targetGameTime = 86400;
  float realGameTime = kLeadIn;
  float realTargetGameTime = 270;
  eng::Ref<eng::ui::Text> time_Text;
  std::vector<EnemyEntranceEffectTrigger> enemyEntranceEffectTrigger_Group;
  int webCamIndex = 0;
  std::vector<eng::Ref<eng::Transform>> cameraPoints;
  ObjectGroup<CameraToggle> cameraPointPair_Group;
  eng::AssetRef<_2_LevelConfig_Scriptable> levelConfig;
  eng::Ref<BiologyUnit_Ctrl> oldGod_Eye, oldGod_Mouth;
  eng::Ref<OldGod_2_Biology_Ctrl> oldGod_BigEye;
  eng::Ref<OldGod_3_Biology_Ctrl> oldGod_Tentacle;
  eng::AssetRef<_2_EnemyLevelConfig_Scriptable> oldGod_Eye_LevelConfig, oldGod_Mouth_LevelConfig,
      oldGod_BigEye_LevelConfig, oldGod_Tentacle_LevelConfig;
  std::vector<eng::Ref<eng::Transform>> enemyPoints;
  std::set<uint64_t> huntBgmEnemyID;
  std::vector<std::pair<eng::Ref<Unit_Base>, std::pair<float, bool>>> enemyComeDatas;
  eng::Ref<InteractorUnit_Ctrl> stairsDoorButton_Left, stairsDoorButton_Right;
  eng::Ref<_2_Corridor_Door_Ctrl> corridor_Left, corridor_Right;
  eng::Ref<EntranceUnit_Ctrl> bed_Entrance;
  std::vector<eng::Ref<eng::Transform>> pathPoint_Group;
  eng::Ref<UI_2_Map_Panel> map_Panel;
  eng::Ref<InteractorUnit_Ctrl> camComputer_Interactor_Ctrl;
  ObjectGroup<SceneNodeList> enemyPointSceneLevelGroup;
  float office_LightEffectTime = 0;
  eng::Ref<eng::Light2D> office_Light;
  // From this night on a totem grows in the room at a random moment of the
  // reduced-power hours and leeches power until the player breaks it.
  int totemFirstNight = 1;
  FloatRange totemComeTimeRange{40, 150};  // s of night time

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("volume", &Story_2_Manager::volume);
    r.Field("daySelect_Panel", &Story_2_Manager::daySelect_Panel);
    r.Field("lightSwitch_ListGroup", &Story_2_Manager::lightSwitch_ListGroup);
    r.Field("objectSwitch_Group", &Story_2_Manager::objectSwitch_Group);
    r.Field("electryValueCount", &Story_2_Manager::electryValueCount);
    r.Field("electry_Image", &Story_2_Manager::electry_Image);
    r.Field("electrySpeedTop_Image", &Story_2_Manager::electrySpeedTop_Image);
    r.Field("electrySpeedBottom_Image", &Story_2_Manager::electrySpeedBottom_Image);
    r.Field("initGameTime", &Story_2_Manager::initGameTime);
    r.Field("targetGameTime", &Story_2_Manager::targetGameTime);
    r.Field("realTargetGameTime", &Story_2_Manager::realTargetGameTime);
    r.Field("time_Text", &Story_2_Manager::time_Text);
    r.Field("enemyEntranceEffectTrigger_Group", &Story_2_Manager::enemyEntranceEffectTrigger_Group);
    r.Field("cameraPoints", &Story_2_Manager::cameraPoints);
    r.Field("cameraPointPair_Group", &Story_2_Manager::cameraPointPair_Group);
    r.Field("levelConfig", &Story_2_Manager::levelConfig);
    r.Field("oldGod_Eye", &Story_2_Manager::oldGod_Eye);
    r.Field("oldGod_Mouth", &Story_2_Manager::oldGod_Mouth);
    r.Field("oldGod_BigEye", &Story_2_Manager::oldGod_BigEye);
    r.Field("oldGod_Tentacle", &Story_2_Manager::oldGod_Tentacle);
    r.Field("oldGod_Eye_LevelConfig", &Story_2_Manager::oldGod_Eye_LevelConfig);
    r.Field("oldGod_Mouth_LevelConfig", &Story_2_Manager::oldGod_Mouth_LevelConfig);
    r.Field("oldGod_BigEye_LevelConfig", &Story_2_Manager::oldGod_BigEye_LevelConfig);
    r.Field("oldGod_Tentacle_LevelConfig", &Story_2_Manager::oldGod_Tentacle_LevelConfig);
    r.Field("enemyPoints", &Story_2_Manager::enemyPoints);
    r.Field("stairsDoorButton_Left", &Story_2_Manager::stairsDoorButton_Left);
    r.Field("stairsDoorButton_Right", &Story_2_Manager::stairsDoorButton_Right);
    r.Field("corridor_Left", &Story_2_Manager::corridor_Left);
    r.Field("corridor_Right", &Story_2_Manager::corridor_Right);
    r.Field("bed_Entrance", &Story_2_Manager::bed_Entrance);
    r.Field("pathPoint_Group", &Story_2_Manager::pathPoint_Group);
    r.Field("map_Panel", &Story_2_Manager::map_Panel);
    r.Field("camComputer_Interactor_Ctrl", &Story_2_Manager::camComputer_Interactor_Ctrl);
    r.Field("enemyPointSceneLevelGroup", &Story_2_Manager::enemyPointSceneLevelGroup);
    r.Field("office_Light", &Story_2_Manager::office_Light);
    r.Field("totemFirstNight", &Story_2_Manager::totemFirstNight);
    r.Field("totemComeTimeRange", &Story_2_Manager::totemComeTimeRange);
    r.Method("SwitchWebCam", &Story_2_Manager::SwitchWebCam);
    r.Method("OpenWebCam", &Story_2_Manager::OpenWebCam);
    r.Method("CloseWebCam", &Story_2_Manager::CloseWebCam);
    r.Method("SetWebCam", &Story_2_Manager::SetWebCam);
  }

  std::string sceneName() const override { return "_2"; }
  bool canFreezeWhenTalk() const override { return true; }
  float gameTimeOffset() const { return targetGameTime - initGameTime; }
  int nightCount();

  bool BeforeUnitTriggerEvent(TriggerType triggerType, Unit_Base* source, Unit_Base* target) override;
  bool UnitTriggerEvent(TriggerType triggerType, Unit_Base* source, Unit_Base* target,
                        const std::string& sign = {}) override;

  // "HH:MM" of the clock at `realGameTime` seconds into the night.
  std::string ClockText(float realTime) const;
  void StoryInit(int level);
  void StoryStart(int level);
  void StoryRun(int level);
  void SwitchPowerState(PowerStateType state);
  void AdditionElectrySpeed(const std::string& sign, float addition, float substruct);
  void RemoveElectrySpeed(const std::string& sign);
  void UpdateEelectry();
  // "<size=24>X</size>1.5" for a drain of 1.5.
  static std::string DrainText(float speed);

  void OpenWebCam();
  void SetWebCam(int index);
  void CloseWebCam();
  void SwitchWebCam(bool isSwitch);
  bool isWebCamOn() const;
  void AddHuntBgm(uint64_t id);
  void RemoveHuntBgm(uint64_t id);
  void ClearHuntBgm();
  void RingBell();
  InteractorUnit_Ctrl* Bell();
  // A unit of unit_Group by name, whichever component of its object the scene
  // listed.
  template <class T>
  T* UnitNamed(const std::string& name) {
    const eng::Ref<eng::Component>* u = unit_Group.Find(name);
    if (!u || !*u) return nullptr;
    if (auto* t = dynamic_cast<T*>(u->get())) return t;
    return (*u)->gameObject().GetComponent<T>();
  }

  // The next stopping point of a creature on scene level `level`; the node's
  // level goes to `currentSceneLevel`.
  std::optional<eng::Vec3> RandomGetNextPointByLevel(int level, int& currentSceneLevel,
                                                     const _2_EnemyLevelConfig_Scriptable* enemyLevelConfig);
  // The level a creature on `level` moves to (the draw behind
  // RandomGetNextPointByLevel).
  int RandomNextLevel(int level, const _2_EnemyLevelConfig_Scriptable* enemyLevelConfig);
  std::optional<eng::Vec3> GetNextPointByLevel(int level);
  static RouteNode_Scene_Ctrl* NodeUnder(eng::Vec3 pos, int tries = 1);
  void WriteEnemyAi_Eye(BiologyUnit_Ctrl* eye);
  void WriteEnemyAi_Mouth(BiologyUnit_Ctrl* mouth);
  void WriteEnemyAi_2(OldGod_2_Biology_Ctrl* bigEye);
  void WriteEnemyAi_Tentacle(OldGod_3_Biology_Ctrl* tentacle);
  // The target the Eye is walking to because the bell rang, until it gets there
  // or the bell falls silent.
  bool eyeAnswersBell = false;
  // The night's totem while it stands, and when it comes (negative: not this
  // night, or already come).
  eng::Ref<eng::SceneObject> totem;
  float totemComeTime = -1;
  void SpawnTotem();

  // Caught by a walking creature: the execution, then the question.
  void Caught(const std::string& picture);
  bool isLevelFinished() const override { return gameStateType == GameStateType::Finish; }
  void FinishLevel() override { gameStateType = GameStateType::Finish; }
  void RestartLevel() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The roll after the last night.
  void OpenCredits();

 private:
  void NightUpdate(float dt);
  void OfficeLight(float dt);
  void EndNight();
  void AfterSuccess();
  void FirstGame();
  void ResetNight();
  void RedrawGauge();
  void Arrival(Unit_Base* creature, const _2_EnemyLevelConfig_Scriptable* config);
  void WireDoorEffects();
  void WireCameraToggles();
  void EffectEnter(BiologyUnit_Ctrl* creature, int entry, bool entering);
  void EffectExit(BiologyUnit_Ctrl* creature);
  const EnemyLevelData* NightData(const eng::AssetRef<_2_EnemyLevelConfig_Scriptable>& config) const;
  std::shared_ptr<RouteNodePath> RouteTo(BiologyUnit_Ctrl* creature, eng::Vec3 target) const;
  // One step along the creature's path; true when it is used up.
  bool FollowPath(RouteWalker& walker, BiologyUnit_Ctrl* creature);
  bool PlayerNear(BiologyUnit_Ctrl* creature) const;
  float Random(float a, float b);
  int RandomInt(int a, int b);

  std::map<uint64_t, eng::Ref<eng::SceneObject>> effectByCreature_;
  bool powerReturnPending_ = false;
  int nightRun_ = 0;  // counts set-ups, for work the manager does not own
  // Every delay a night starts; a new night or a restart stops them all.
  IEHandle powerReturnIE, interludeIE, finishIE, nextNightIE, firstGameIE, caughtIE, introIE;
  // A night's new danger (the bell, the Mouth, the tentacle) is told once a visit as that night fades in.
  void IntroduceNight(int level);
  void TalkInTurn(std::vector<std::string> talks, size_t next);
};

void RegisterNightsTypes();
