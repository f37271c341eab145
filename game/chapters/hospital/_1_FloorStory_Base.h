#pragma once
// A floor of the hospital above the ground floor: two stairs doors with rolling locks, exit buttons, an
// elevator with a floor display, lights and music. The base arranges the floor for its index (which door
// is the way in), runs the locks, and judges the player's door against the floor's anomaly.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Light2D.h"
#include "game/core/EngineBound.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/ObjectGroup.h"
#include "game/presentation/AudioPack.h"
#include "game/core/StoryTriggerType.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng
class Unit_Base;
class EntranceUnit_Ctrl;
class InteractorUnit_Ctrl;
class BiologyUnit_Ctrl;
class Story_1_Manager;

enum class FloorLevel { Easy = 0, Normal = 1, Hard = 2 };

class _1_FloorStory_Base : public eng::Component {
  TAPES_COMPONENT(_1_FloorStory_Base, eng::Component)
 public:
  using TriggerType = StoryTriggerType;
  static constexpr float kLockOpenY = 0.77f;

  // The floor story that woke up last, of any kind (not cleared when it is destroyed: reads as null).
  static _1_FloorStory_Base* instance();

  bool isActive = true;
  ObjectGroup<eng::Color> colorGroup;
  int floorIndex = 1;
  ObjectGroup<eng::Ref<eng::AudioSource>> bgms;
  eng::Ref<eng::AudioSource> currentBgm;
  eng::Ref<eng::Animator> elevatorDoor_Animator;
  eng::Ref<eng::Transform> elevatorScreen;
  std::set<std::string> storyEventList;
  AudioGroup<AudioPack> audioGroup;
  eng::Ref<EntranceUnit_Ctrl> leftStairs_Door, rightStairs_Door;
  eng::Ref<InteractorUnit_Ctrl> leftExit_Hint, rightExit_Hint;
  eng::Ref<InteractorUnit_Ctrl> leftExitButton_Ctrl, rightExitButton_Ctrl;
  eng::Ref<eng::Transform> leftDoorLock, rightDoorLock;
  bool isOpenedLeftDoor = false, isOpenedRightDoor = false;
  bool isOpeningLeftDoor = false, isOpeningRightDoor = false;
  std::vector<std::pair<eng::Ref<eng::Light2D>, float>> lights;
  std::function<void()> successAction, failAction;
  IEHandle lightIE, elevatorIE, bgmIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("colorGroup", &_1_FloorStory_Base::colorGroup);
    r.Field("floorIndex", &_1_FloorStory_Base::floorIndex);
    r.Field("bgms", &_1_FloorStory_Base::bgms);
    r.Field("audioGroup", &_1_FloorStory_Base::audioGroup);
  }

  virtual FloorLevel floorStoryType() const = 0;
  virtual bool isWeird() const = 0;
  bool isLeftToRight() const;

  virtual void RestField();
  void RefreshFloor();
  void SetActive(bool isSwitch) { isActive = isSwitch; }
  void PlayBgm(const std::string& bgmName, float targetVolume, float time, bool isReal);
  void StopBgm(float time, bool isReal);
  virtual bool BeforUnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl);
  virtual bool UnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl,
                                const std::string& sign);
  void SetDoorLockProgress(bool isLeftOrRight, float value);
  void SwitchDoorLock(bool isLeftOrRight, bool isSwitch);
  void OpenDoorLock(bool isLeftOrRight) { SwitchDoorLock(isLeftOrRight, true); }
  void SetFloorScreenNumber();
  void SetFloorScreenNumber(int number);
  void FloorLightPerformance(float time, eng::Color targetColor, float targetIntencity, std::function<void()> finishAction);
  virtual eng::AudioSource* PlayAudio(const std::string& name, eng::Transform* source, eng::Transform* target);

  // The elevator door's opening: 0 closed, 1 open.
  float elevatorBlend() const;
  void SetElevatorBlend(float blend);
  // "Blend" from 0 to 1 over `time` in the elevator handle.
  void OpenElevator(float time);
  // Named like a lock's move, so a new move of the same lock replaces the running one.
  static std::string LockActionName(const eng::Transform& lock);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Runs the trigger hook's answer for a lock: the base's own rule on the two exit buttons and doors.
  static BiologyUnit_Ctrl* PlayerActor();
  static eng::Transform* PlayerFollower();
  static bool IsPlayer(const Unit_Base* unit);
  static bool Named(const Unit_Base* unit, const char* name);
  void Talk(const std::string& dialogue, std::function<void()> finish = {});
  void After(float seconds, std::function<void()> action);
  virtual void OnFirstFrame() {}
  virtual void OnBecomeActive() {}
  virtual void OnBecomeInactive() {}

 private:
  void Unregister();
  static eng::Ref<_1_FloorStory_Base>& instanceSlot();
};

// The floor story of class T that woke up last.
template <class T>
class _1_FloorStory_BaseT : public _1_FloorStory_Base {
 public:
  static T* main() { return mainSlot().get(); }
  void Awake() override {
    _1_FloorStory_Base::Awake();
    mainSlot() = static_cast<T*>(this);
  }

 private:
  static eng::Ref<T>& mainSlot() {
    static EngineBound<eng::Ref<T>> s;
    return s.get();
  }
};

// A floor that spawns creatures on a schedule.
struct EnemyCreatePointData {
  float delayTime = 0;     // s of floor time before the first
  float intervalTime = 0;  // s between the next ones; 0: all at once
  eng::AssetRef<eng::Template> enemyTemplate;
  eng::Ref<eng::Transform> point;
  int Times = 1;
  template <class R>
  static void Reflect(R& r) {
    r.Field("delayTime", &EnemyCreatePointData::delayTime);
    r.Field("intervalTime", &EnemyCreatePointData::intervalTime);
    r.Field("enemyTemplate", &EnemyCreatePointData::enemyTemplate);
    r.Field("point", &EnemyCreatePointData::point);
    r.Field("Times", &EnemyCreatePointData::Times);
  }
};

class _1_FloorStory_CreateEnemy : public _1_FloorStory_BaseT<_1_FloorStory_CreateEnemy> {
  TAPES_COMPONENT(_1_FloorStory_CreateEnemy, _1_FloorStory_Base)
 public:
  std::vector<EnemyCreatePointData> enemyCreatePointDatas;
  std::vector<std::pair<int, int>> enemyCreatePointData_Dictionary;  // (record index, spawned so far)
  float targetVolume = 0.5f;
  float time = 0;
  eng::Color targetColor{0.7f, 0.2f, 0.2f, 1};

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("enemyCreatePointDatas", &_1_FloorStory_CreateEnemy::enemyCreatePointDatas);
    r.Field("targetVolume", &_1_FloorStory_CreateEnemy::targetVolume);
    r.Field("targetColor", &_1_FloorStory_CreateEnemy::targetColor);
    r.Method("LightPerformance_0", &_1_FloorStory_CreateEnemy::LightPerformance_0);
  }

  FloorLevel floorStoryType() const override { return FloorLevel::Hard; }
  bool isWeird() const override { return true; }
  void LightPerformance_0();
  int spawned() const;
  void Update() override;

 protected:
  void OnFirstFrame() override;
};

// The flicker chain of a spawning floor and the shy man floor: (seconds, white?, intensity) steps.
void FlickerChain(_1_FloorStory_Base* floor, eng::Color finalColor, std::function<void()> last);
