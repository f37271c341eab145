#pragma once
// Chapter 1, the hospital. The ground floor and the forecourt belong to the scene and to this script;
// every floor above is a floor story: the top floor lives in the scene, the others are copied from
// templates drawn from a weighted table and destroyed when the player leaves them. The active floor
// sees every trigger first.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Curve.h"
#include "engine/object/Assets.h"
#include "engine/object/Handle.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ObjectGroup.h"
#include "game/story/Story_Base.h"

class BiologyUnit_Ctrl;
class Unit_Base;
class _1_FloorStory_Base;
namespace eng {
class Template;
}

// One row of the floor table.
class FloorCreateRatePack {
 public:
  using ReturnBoolDelegate = std::function<bool()>;

  std::string name;
  eng::AssetRef<eng::Template> floor;
  int timesCount = -1;  // negative: without limit; 0: used up
  int maxLevel = 0, minLevel = 0;
  int rate = 0;
  ReturnBoolDelegate preconditionAction;

  template <class R>
  static void Reflect(R& r) {
    r.Field("name", &FloorCreateRatePack::name);
    r.Field("floor", &FloorCreateRatePack::floor);
    r.Field("timesCount", &FloorCreateRatePack::timesCount);
    r.Field("maxLevel", &FloorCreateRatePack::maxLevel);
    r.Field("minLevel", &FloorCreateRatePack::minLevel);
    r.Field("rate", &FloorCreateRatePack::rate);
  }

  void SetPreconditionAction(ReturnBoolDelegate action) { preconditionAction = std::move(action); }
  // The template's floor story, or null when the row has no usable template.
  _1_FloorStory_Base* floorStory() const;
};

class FloorCreateRateGroup {
 public:
  std::vector<FloorCreateRatePack> floorCreateRatePacks;

  template <class R>
  static void Reflect(R& r) {
    r.Field("floorCreateRatePacks", &FloorCreateRateGroup::floorCreateRatePacks);
  }

  // Each eligible row wins with probability rate / total; the winner's count goes down by one.
  FloorCreateRatePack* RandomRate(int level, eng::Random& random);
  // The same choice for a given draw r in [0, total): the first row whose running sum exceeds r.
  FloorCreateRatePack* Choose(int level, int r);
  int TotalRate(int level);
  FloorCreateRatePack* GetFloor(const std::string& name);

 private:
  std::vector<FloorCreateRatePack*> Candidates(int level);
};

enum class Story_1_Event { QTE = 0 };

class Story_1_Manager : public Story_Base<Story_1_Manager> {
  TAPES_COMPONENT(Story_1_Manager, Story_Base<Story_1_Manager>)
 public:
  static constexpr float kMaskOut = 0.8f, kMaskIn = 0.32f;  // s
  static constexpr float kRollingDoorTravel = 1.54f;        // s of a full lock travel
  static constexpr float kLockOpenY = 0.77f;

  eng::Ref<eng::Transform> floor_Case;
  eng::Ref<_1_FloorStory_Base> defaultFloorStory;
  FloorCreateRateGroup floorCreateRateGroup;
  eng::Ref<_1_FloorStory_Base> _currentFloorStory;
  bool isSeeOtherBiology = false;
  eng::Ref<eng::PostProcessVolume> volume;
  eng::Curve chromaticAberrationEffect_Curve = eng::Curve::Linear(0, 1, 1, 0);
  eng::Curve hospitalDoor_Curve = eng::Curve::Linear(0, 0, 1, 1);
  float hospitalDoor_Progress = 0;
  std::vector<eng::Ref<BiologyUnit_Ctrl>> touchHospritalDoorBiologys;
  ObjectGroup<eng::AssetRef<eng::Sprite>> screenNumberSprite_Group;
  std::vector<eng::Ref<eng::SpriteRenderer>> elevatorScreenNumber_Renderers;
  eng::MaterialType virtualMaterial = eng::MaterialType::Dissolve;
  eng::MaterialType defualtMaterial = eng::MaterialType::Default;
  eng::MaterialType unlitDefualtMaterial = eng::MaterialType::Unlit;
  eng::Ref<eng::AudioSource> carIdle_AudioSource, carRun_AudioSource;
  eng::Curve carMoveSpeed_Curve = eng::Curve::Linear(0, 0, 2, 1);
  eng::Curve carRunAudioVolume_Curve = eng::Curve::Linear(0, 0, 1, 1);
  eng::Ref<eng::SceneObject> hospitalDoor_Object;  // carries the automatic door's animation
  eng::Ref<eng::SceneObject> car_Object;           // moves on the drive; carries the car's animation
  std::vector<std::string> credits_Names;          // one line of names per role, "\r\n" between names

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("floor_Case", &Story_1_Manager::floor_Case);
    r.Field("defaultFloorStory", &Story_1_Manager::defaultFloorStory);
    r.Field("floorCreateRateGroup", &Story_1_Manager::floorCreateRateGroup);
    r.Field("volume", &Story_1_Manager::volume);
    r.Field("chromaticAberrationEffect_Curve", &Story_1_Manager::chromaticAberrationEffect_Curve);
    r.Field("hospitalDoor_Curve", &Story_1_Manager::hospitalDoor_Curve);
    r.Field("screenNumberSprite_Group", &Story_1_Manager::screenNumberSprite_Group);
    r.Field("virtualMaterial", &Story_1_Manager::virtualMaterial);
    r.Field("defualtMaterial", &Story_1_Manager::defualtMaterial);
    r.Field("unlitDefualtMaterial", &Story_1_Manager::unlitDefualtMaterial);
    r.Field("carIdle_AudioSource", &Story_1_Manager::carIdle_AudioSource);
    r.Field("carRun_AudioSource", &Story_1_Manager::carRun_AudioSource);
    r.Field("carMoveSpeed_Curve", &Story_1_Manager::carMoveSpeed_Curve);
    r.Field("carRunAudioVolume_Curve", &Story_1_Manager::carRunAudioVolume_Curve);
    r.Field("hospitalDoor_Object", &Story_1_Manager::hospitalDoor_Object);
    r.Field("car_Object", &Story_1_Manager::car_Object);
    r.Field("credits_Names", &Story_1_Manager::credits_Names);
    r.Method("PlayerExit", &Story_1_Manager::PlayerExit);
  }

  std::string sceneName() const override { return "_1"; }
  bool canFreezeWhenTalk() const override { return isSeeOtherBiology; }
  int topFloorIndex() const;
  _1_FloorStory_Base* currentFloor_Ctrl() const;
  void SetCurrentFloor(_1_FloorStory_Base* floor);

  // The floor stories' hooks, in registration order; the last answer counts.
  void RegisterFloor(_1_FloorStory_Base* floor);
  void UnregisterFloor(_1_FloorStory_Base* floor);
  int registeredFloorCount() const;

  bool BeforeUnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl) override;
  bool UnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl,
                        const std::string& sign = {}) override;

  void RuleCreateFloorStory(int addition);
  void TeleportPlayerToTopFloor_0();
  void TeleportPlayerToTopFloor_1();
  void CreateFloorStory(const std::string& name);
  _1_FloorStory_Base* RandomCreateFloorStory(int floorIndex);
  void WeirdRestoreEffectPerformance();
  // One sound wave at a point: grows to scale 3 over 0.48 s, fading in its last 0.4 s, then goes.
  void SendWave(eng::Vec3 at);
  void ChromaticAberrationEffectPerformance(float time);
  void LensDistortionEffectPerformance(float time);
  void PlayerExit();

  // The credits roll's entries: the title, then one entry per role.
  std::vector<std::string> CreditsList() const;
  bool isMovingFloor() const { return movingFloor_; }
  bool isExited() const { return exited_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool GroundBefore(TriggerType triggerType, Unit_Base* source, Unit_Base* target);
  bool GroundTrigger(TriggerType triggerType, Unit_Base* source, Unit_Base* target, const std::string& sign);
  void BuzzerWaves(Unit_Base* at);
  bool IsPlayerActor(const Unit_Base* unit) const;
  void OpenHospitalDoor(BiologyUnit_Ctrl* actor);
  void CloseHospitalDoor(BiologyUnit_Ctrl* actor);
  void StartHospitalDoorClosing();
  void Drive();
  void RaiseSecurityManBody();
  void SecurityManCatch(Unit_Base* touched);
  void LeaveFloorForTop();
  void After(float seconds, std::function<void()> action);
  void SetDoorBlend(float blend);
  bool LineOfSight(float direction);
  void FadeOutThen(std::function<void()> then);
  void FadeIn();
  void TakeOutOfEntrance();
  void WakeUpAtTop(std::function<void()> afterEyesOpen);
  void EnterGroundFloor();
  void ArriveOnCurrentFloor();

  std::vector<eng::Ref<_1_FloorStory_Base>> registeredFloors_;
  bool movingFloor_ = false;
  bool exited_ = false;
  int buzzerListener_ = 0;
  bool caughtBySecurityMan_ = false;
};

// Names a wave sends to the stone man floors, and the one the creatures send when they catch the player.
inline constexpr const char* kBuzzerWaveTouchEnemy = "BuzzerWaveTouchEnemy";

void RegisterHospitalTypes();
