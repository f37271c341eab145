/*
 * Declares the three floors with their scene references and run-time state. A floor keeps handles
 * to its figure and lights or animations, reacts in UnitTriggerEvent, and in the nurse's and shy
 * man's case is advanced by Update. Reflect registers the scene references, and on those two
 * floors also the methods that start story steps. Counters, timers and current indexes are not
 * registered, so they start from the defaults given here.
 */
#pragma once
// Floors with a figure that acts on its own: the nurse under red lights, the shy man who keeps popping
// up beside the player, and the old man in the shower room who must be provoked out.
#include <vector>

#include "engine/object/Assets.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"

class SceneUnit_Ctrl;
class FrameAnimation_Ctrl;
class FrameAnimationData_Scriptable;

class _1_FloorStory_NurseScene_0 : public _1_FloorStory_BaseT<_1_FloorStory_NurseScene_0> {
  TAPES_COMPONENT(_1_FloorStory_NurseScene_0, _1_FloorStory_Base)
 public:
  std::vector<eng::Ref<eng::Light2D>> redLights;
  // Spawn points that match redLights by index.
  std::vector<eng::Ref<eng::Transform>> points;
  eng::Ref<BiologyUnit_Ctrl> nurse_Ctrl;
  bool isChangeVice = false;
  // Index of the light and point last used; -1 until the nurse has appeared.
  int currentIndex = -1;
  // Seconds counted while the nurse is hidden during her cycle, compared with intervalTime.
  float time = 0;
  float intervalTime = 2;
  // True for the whole cycle, including the pauses between appearances, so it does not tell
  // whether she is visible.
  bool isActiveNurse = false;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("redLights", &_1_FloorStory_NurseScene_0::redLights);
    r.Field("points", &_1_FloorStory_NurseScene_0::points);
    r.Field("nurse_Ctrl", &_1_FloorStory_NurseScene_0::nurse_Ctrl);
    r.Field("intervalTime", &_1_FloorStory_NurseScene_0::intervalTime);
    // Registered under a string, so a caller that finds the method by name depends on that string
    // staying the same.
    r.Method("ChangeVibe", &_1_FloorStory_NurseScene_0::ChangeVibe);
    r.Method("Story_0", &_1_FloorStory_NurseScene_0::Story_0);
  }
  FloorLevel floorStoryType() const override { return FloorLevel::Hard; }
  bool isWeird() const override { return true; }
  bool UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) override;
  void ChangeVibe();
  void ResetVibe();
  void Story_0(int index);
  void JudgeShowNurse();
  void ShowNurse(int index);
  void HideNurse();
  void Update() override;

 protected:
  void OnFirstFrame() override;

 private:
  // Shared by the Idle and Hunt states. Only one state runs at a time, and each resets the timer
  // on entry.
  float stateTimer_ = 0, lifeTime_ = 0;
};

// Horizontal strip of one scene in which the shy man may appear. minPos, maxPos and height are
// relative to the scene unit, so the strip moves with it.
struct SceneData {
  eng::Ref<SceneUnit_Ctrl> scene_Ctrl;
  float height = 0, minPos = 0, maxPos = 0;
  eng::Vec3 leftPos() const;
  eng::Vec3 rightPos() const;
  template <class R>
  static void Reflect(R& r) {
    r.Field("scene_Ctrl", &SceneData::scene_Ctrl);
    r.Field("height", &SceneData::height);
    r.Field("minPos", &SceneData::minPos);
    r.Field("maxPos", &SceneData::maxPos);
  }
};

class _1_FloorStory_ShyMan_0 : public _1_FloorStory_BaseT<_1_FloorStory_ShyMan_0> {
  TAPES_COMPONENT(_1_FloorStory_ShyMan_0, _1_FloorStory_Base)
 public:
  std::vector<SceneData> sceneDatas;
  // Entry of sceneDatas for the scene the player entered last. It starts at the first entry, and
  // Jump checks it against the list size.
  int sceneIndex = 0;
  eng::Ref<eng::Transform> trigger_Transform;
  eng::Ref<eng::Transform> monster_Transform;
  eng::Ref<eng::Transform> monsterHead_Transform;
  // Seconds left until the next jump. It counts down, unlike the nurse's time, which counts up.
  float time = 0;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("sceneDatas", &_1_FloorStory_ShyMan_0::sceneDatas);
    r.Field("trigger_Transform", &_1_FloorStory_ShyMan_0::trigger_Transform);
    r.Field("monster_Transform", &_1_FloorStory_ShyMan_0::monster_Transform);
    r.Field("monsterHead_Transform", &_1_FloorStory_ShyMan_0::monsterHead_Transform);
    r.Method("TriggerStory_0", &_1_FloorStory_ShyMan_0::TriggerStory_0);
    r.Method("LightPerformance_0", &_1_FloorStory_ShyMan_0::LightPerformance_0);
  }
  FloorLevel floorStoryType() const override { return FloorLevel::Easy; }
  bool isWeird() const override { return true; }
  bool UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) override;
  void TriggerStory_0();
  void LightPerformance_0();
  void Update() override;

 protected:
  void OnFirstFrame() override;

 private:
  void Jump();
};

class _1_FloorStory_ShowerOldMan_0 : public _1_FloorStory_BaseT<_1_FloorStory_ShowerOldMan_0> {
  TAPES_COMPONENT(_1_FloorStory_ShowerOldMan_0, _1_FloorStory_Base)
 public:
  eng::Ref<BiologyUnit_Ctrl> oldMan_Ctrl;
  eng::Ref<BiologyUnit_Ctrl> nurse_Ctrl;
  eng::Ref<FrameAnimation_Ctrl> viceOldManAnimation_Ctrl;
  // Shown until OldManOut hides it and activates oldMan_Ctrl in its place.
  eng::Ref<eng::SceneObject> viceOldMan;
  eng::Ref<eng::SceneObject> oldManAngry_Hint, nurseAngry_Hint;
  eng::AssetRef<FrameAnimationData_Scriptable> animationData_WatchPhone, animationData_DirtyTalk;
  // How often closetoolRoom_0 has been switched on. The first two times only provoke him; the
  // third brings him out.
  int times = 0;
  // End of the route that the old man walks once he is out.
  eng::Ref<eng::Transform> targetPoint;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("oldMan_Ctrl", &_1_FloorStory_ShowerOldMan_0::oldMan_Ctrl);
    r.Field("nurse_Ctrl", &_1_FloorStory_ShowerOldMan_0::nurse_Ctrl);
    r.Field("viceOldManAnimation_Ctrl", &_1_FloorStory_ShowerOldMan_0::viceOldManAnimation_Ctrl);
    r.Field("viceOldMan", &_1_FloorStory_ShowerOldMan_0::viceOldMan);
    r.Field("oldManAngry_Hint", &_1_FloorStory_ShowerOldMan_0::oldManAngry_Hint);
    r.Field("nurseAngry_Hint", &_1_FloorStory_ShowerOldMan_0::nurseAngry_Hint);
    r.Field("animationData_WatchPhone", &_1_FloorStory_ShowerOldMan_0::animationData_WatchPhone);
    r.Field("animationData_DirtyTalk", &_1_FloorStory_ShowerOldMan_0::animationData_DirtyTalk);
    r.Field("targetPoint", &_1_FloorStory_ShowerOldMan_0::targetPoint);
  }
  FloorLevel floorStoryType() const override { return FloorLevel::Easy; }
  bool isWeird() const override { return false; }
  // Before he is out, the stairs send the player one floor up in place of the base rule (not after it).
  bool UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) override;
  // Has an effect only on the first call. From then on the stairs follow the base rule again.
  void OldManOut();

 protected:
  void OnFirstFrame() override;

 private:
  // after may be empty; otherwise it runs when the dialogue ends, just before the player is
  // unlocked.
  void NurseTalk(const std::string& dialogue, bool faceAway, std::function<void()> after);
};
