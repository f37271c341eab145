#pragma once
// The base of every chapter controller: the single receiver of story triggers, the scene's named
// data, story flags, stored counters and achievements, countdown timers, music and noise beds.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/EngineBound.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/ObjectGroup.h"
#include "game/presentation/AudioPack.h"
#include "game/story/AudioSourcePack.h"
#include "game/story/StoryActor.h"
#include "game/core/StoryTriggerType.h"

class Unit_Base;  // world units; the story only passes them on to the chapter script

template <class T = void>
class Story_Base;

template <>
class Story_Base<void> : public eng::Component {
  TAPES_COMPONENT(Story_Base<>, eng::Component)
 public:
  using TriggerType = StoryTriggerType;

  // The current story controller, or null (none in the scene, or the last one was destroyed).
  static Story_Base* instance();
  static void SetInstance(Story_Base* story);
  static bool isDestroy();

  // Trigger contract helpers for units: nothing when no controller exists.
  static std::optional<bool> AskBefore(TriggerType triggerType, Unit_Base* source, Unit_Base* target);
  static std::optional<bool> Report(TriggerType triggerType, Unit_Base* source, Unit_Base* target,
                                    const std::string& sign = {});

  // Supplied by each chapter.
  virtual std::string sceneName() const = 0;
  virtual bool canFreezeWhenTalk() const = 0;
  virtual bool BeforeUnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl,
                                      Unit_Base* targetUnit_Ctrl) = 0;
  virtual bool UnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl,
                                const std::string& sign = {}) = 0;

  eng::Ref<eng::Transform> _objectBox;
  std::set<std::string> storyEventList;  // flags of this visit; never stored
  ObjectGroup<std::string, int> storyStorage;
  ObjectGroup<std::string, int> achievementStorage;
  AudioGroup<AudioPack> audioGroup;
  ObjectGroup<eng::Ref<eng::SceneObject>> templates_Group;
  ObjectGroup<eng::Ref<eng::Component>> unit_Group;  // units by name
  ObjectGroup<eng::AssetRef<eng::Sprite>> sprite_Group;
  ObjectGroup<std::string, float> coolDownTime_Group;  // s; may run below zero
  AudioGroup<AudioSourcePack> whiteNoise_Bgms;
  eng::Ref<eng::AudioSource> currentBgm;
  int currentNoiseAudioSourceIndex = 0;
  eng::Ref<eng::AudioSource> noise_AudioSource_0, noise_AudioSource_1;
  int currentBgmAudioSourceIndex = 0;
  eng::Ref<eng::AudioSource> bgm_AudioSource_0, bgm_AudioSource_1;
  std::map<std::string, eng::Ref<eng::Component>> keepItems;  // item name -> template item unit
  IEHandle noiseSwitchIE, bgmSwitchIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("_objectBox", &Story_Base::_objectBox);
    r.Field("audioGroup", &Story_Base::audioGroup);
    r.Field("templates_Group", &Story_Base::templates_Group);
    r.Field("unit_Group", &Story_Base::unit_Group);
    r.Field("sprite_Group", &Story_Base::sprite_Group);
    r.Field("whiteNoise_Bgms", &Story_Base::whiteNoise_Bgms);
    r.Field("noise_AudioSource_0", &Story_Base::noise_AudioSource_0);
    r.Field("noise_AudioSource_1", &Story_Base::noise_AudioSource_1);
    r.Field("bgm_AudioSource_0", &Story_Base::bgm_AudioSource_0);
    r.Field("bgm_AudioSource_1", &Story_Base::bgm_AudioSource_1);
  }

  eng::Transform& objectBox();

  // The preference keys of this story: its class name, and the same + "Achievement".
  std::string storageKey() const { return typeName(); }
  std::string achievementKey() const { return typeName() + "Achievement"; }
  int GetStoryStorage(const std::string& name);
  int AddStoryStorage(const std::string& name);
  void ClearStoryStorage();
  void ShowAchievement(const std::string& achievementId);
  void ClearAchievement();

  // Base behaviour: runs intoAction, moves the actor to the entrance's target point and plays the
  // entrance's "OnInto" sound. A chapter's override that calls it still moves the actor.
  virtual void EnterEntrancePerformance(Unit_Base* entrance_Ctrl, Unit_Base* biology_Ctrl,
                                        std::function<void()> intoAction = {});
  // The passage itself (the move and the sound) belongs to the world layer, which owns units; it installs
  // it once. Without one, the base performance only runs intoAction.
  using TeleportPassage = void (*)(Unit_Base* entrance_Ctrl, Unit_Base* biology_Ctrl);
  static void SetTeleportPassage(TeleportPassage passage);
  // The actor's visual slides 0.2 x yDirection up or down into (isToDoor) or out of a doorway over 1 s of
  // scaled time, every action locked meanwhile; then finishAction.
  static constexpr float kIntoTime = 1.0f;     // s
  static constexpr float kIntoOffset = 0.2f;   // world units per unit of yDirection
  static void IntoPerformance(StoryActor* actor, bool isToDoor, float yDirection,
                              std::function<void()> finishAction = {});
  // Volume or pitch 0: the pack's own. Null when the name is not listed or the sound did not start.
  eng::AudioSource* PlayAudio(const std::string& name, eng::Vec3 pos = {}, float volume = 0, float pitch = 0,
                              eng::Transform* target = nullptr);
  eng::SceneObject* Create(const std::string& name);

  void SwitchNoise(const std::string& bgmName, float time);
  void SwitchBGM(const std::string& bgmName, float time);
  void PlayNoiseBgm(const std::string& bgmName, float time, bool isReal = false);
  void StopBgm(float time, bool isReal = false);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // Shows the badge through the interface (StoryScreens), which builds the toast from its template.
  virtual void ShowAchievementPanel(const std::string& achievementId);

 private:
  void LoadGroup(const std::string& key, ObjectGroup<std::string, int>& group);
  void SaveGroup(const std::string& key, const ObjectGroup<std::string, int>& group);
  void FadeNamed(const std::string& name, eng::AudioSource* source, float to, float time, bool stopAtEnd);
};

// The chapter controller T as itself: Story_Base<T>::main().
template <class T>
class Story_Base : public Story_Base<> {
 public:
  static T* main() {
    if (Story_Base<>::isDestroy()) return nullptr;
    auto& m = mainSlot();
    if (!m) {
      if (eng::Engine* e = eng::Engine::Current())
        if (eng::SceneObject* gm = e->Find("GameManager")) m = gm->GetComponent<T>();
    }
    return m.get();
  }

  void Awake() override {
    Story_Base<>::Awake();
    mainSlot() = static_cast<T*>(this);
  }

 private:
  static eng::Ref<T>& mainSlot() {
    static EngineBound<eng::Ref<T>> s;
    return s.get();
  }
};
