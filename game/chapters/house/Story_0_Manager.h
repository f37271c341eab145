/*
 * Keeps the chapter's state in one component. Scene objects, sounds, lights and colours come in
 * through Reflect, while the monster's AI, the sighting flag and the search timer exist only at
 * run time. Unit events enter through the two overridden trigger methods and frame work through
 * Update; the private handlers take the same unit pointers, some in a narrower type. Past events
 * are looked up by name in storyEventList. Day or night is a flag of its own, apart from the clock
 * value in currentTime.
 */
#pragma once
// Chapter 0, the house by the sea: day and night by the bed, the trigger script of the house's units, the
// house monster upstairs and the way out to the credits.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/object/Handle.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/story/Story_Base.h"

namespace eng {
// The header only names these types in pointers and references, so declarations are enough. A
// source file that calls into one of them has to include its full header.
class Animator;
class Transform;
}  // namespace eng
class Ai_Ctrl;
class BiologyUnit_Ctrl;
class EntranceUnit_Ctrl;
class InteractorUnit_Ctrl;

class Story_0_Manager : public Story_Base<Story_0_Manager> {
  TAPES_COMPONENT(Story_0_Manager, Story_Base<Story_0_Manager>)
 public:
  // 810 is 13:30 and 1320 is 22:00. 2250 is 13:30 again, one day on (1440 + 810), so a clock run
  // from night to the next day only has to increase, by 930 minutes, and never wraps at midnight.
  static constexpr float kDayTime = 810, kNightTime = 1320, kNextDayTime = 2250;  // minutes since midnight
  static constexpr float kSightDistance = 10;                                     // units

  bool isDayOrNight = false;
  int dayCount = 0;
  std::vector<eng::Ref<eng::SceneObject>> dayActiveObjects, nightActiveObjects;
  eng::Ref<eng::Light2D> globalLight;
  // Day and night colours come in pairs, here and for the other lights and the sky. Both halves
  // start white, so a pair that no data fills shows no difference between day and night.
  eng::Color dayGlobalLight_Color = eng::Color::White(), nightGlobalLight_Color = eng::Color::White();
  std::vector<eng::Ref<eng::Light2D>> otherLights;
  eng::Color dayOtherLight_Color = eng::Color::White(), nightOtherLight_Color = eng::Color::White();
  std::vector<eng::Ref<eng::SpriteRenderer>> sky_SpriteRenderers;
  eng::Color daySky_Color = eng::Color::White(), nightSky_Color = eng::Color::White();
  eng::Ref<eng::Transform> clockHourHand, clockMinuteHand;
  // Counts in the same minutes as the constants above and may pass 1440, as kNextDayTime does.
  float currentTime = kNightTime;
  eng::Ref<eng::Transform> start_Point, finishCamera_Point_0, outSideSea_Point;
  eng::Ref<eng::AudioSource> sea_AudioSource, house_AudioSource, music_Box_AudioSource, monsterHunt_AudioSource,
      finish_AudioSource;
  bool isEnemyActive = false;
  eng::Ref<eng::SceneObject> waterTap, wetBrokenShowerRoom, dryBrokenShowerRoom;
  eng::Ref<EntranceUnit_Ctrl> bed_Entrance_Ctrl;
  eng::Ref<BiologyUnit_Ctrl> houseMonster_Biology_Ctrl;
  // Not registered in Reflect, so no scene data fills it: it stays null until code creates the AI.
  // Ownership is shared, so a copy held elsewhere keeps the AI alive after this one is reset.
  std::shared_ptr<Ai_Ctrl> houseMonster_Ai_Ctrl;
  bool isSeeEnemy = false;
  eng::Ref<eng::Animator> viceHouseMonster_Animator, viceHouseMonster_Animator_1, viceHouseMonster_Animator_2;
  eng::Ref<InteractorUnit_Ctrl> bedRoomLightButton_Ctrl;
  // The credits after the title: one entry per role heading, the names below it.
  std::vector<std::string> creditNames;
  float searchTimer = 1;  // s until the patrolling monster may stop to search

  // The keys are plain strings: renaming a member does not rename its key, and the compiler checks
  // only the member pointer. houseMonster_Ai_Ctrl, isSeeEnemy, searchTimer and viceWatchIE are not
  // registered and begin from their initialisers.
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("isDayOrNight", &Story_0_Manager::isDayOrNight);
    r.Field("dayCount", &Story_0_Manager::dayCount);
    r.Field("dayActiveObjects", &Story_0_Manager::dayActiveObjects);
    r.Field("nightActiveObjects", &Story_0_Manager::nightActiveObjects);
    r.Field("globalLight", &Story_0_Manager::globalLight);
    r.Field("dayGlobalLight_Color", &Story_0_Manager::dayGlobalLight_Color);
    r.Field("nightGlobalLight_Color", &Story_0_Manager::nightGlobalLight_Color);
    r.Field("otherLights", &Story_0_Manager::otherLights);
    r.Field("dayOtherLight_Color", &Story_0_Manager::dayOtherLight_Color);
    r.Field("nightOtherLight_Color", &Story_0_Manager::nightOtherLight_Color);
    r.Field("sky_SpriteRenderers", &Story_0_Manager::sky_SpriteRenderers);
    r.Field("daySky_Color", &Story_0_Manager::daySky_Color);
    r.Field("nightSky_Color", &Story_0_Manager::nightSky_Color);
    r.Field("clockHourHand", &Story_0_Manager::clockHourHand);
    r.Field("clockMinuteHand", &Story_0_Manager::clockMinuteHand);
    r.Field("currentTime", &Story_0_Manager::currentTime);
    r.Field("start_Point", &Story_0_Manager::start_Point);
    r.Field("finishCamera_Point_0", &Story_0_Manager::finishCamera_Point_0);
    r.Field("outSideSea_Point", &Story_0_Manager::outSideSea_Point);
    r.Field("sea_AudioSource", &Story_0_Manager::sea_AudioSource);
    r.Field("house_AudioSource", &Story_0_Manager::house_AudioSource);
    r.Field("music_Box_AudioSource", &Story_0_Manager::music_Box_AudioSource);
    r.Field("monsterHunt_AudioSource", &Story_0_Manager::monsterHunt_AudioSource);
    r.Field("finish_AudioSource", &Story_0_Manager::finish_AudioSource);
    r.Field("isEnemyActive", &Story_0_Manager::isEnemyActive);
    r.Field("waterTap", &Story_0_Manager::waterTap);
    r.Field("wetBrokenShowerRoom", &Story_0_Manager::wetBrokenShowerRoom);
    r.Field("dryBrokenShowerRoom", &Story_0_Manager::dryBrokenShowerRoom);
    r.Field("bed_Entrance_Ctrl", &Story_0_Manager::bed_Entrance_Ctrl);
    r.Field("houseMonster_Biology_Ctrl", &Story_0_Manager::houseMonster_Biology_Ctrl);
    r.Field("viceHouseMonster_Animator", &Story_0_Manager::viceHouseMonster_Animator);
    r.Field("viceHouseMonster_Animator_1", &Story_0_Manager::viceHouseMonster_Animator_1);
    r.Field("viceHouseMonster_Animator_2", &Story_0_Manager::viceHouseMonster_Animator_2);
    r.Field("bedRoomLightButton_Ctrl", &Story_0_Manager::bedRoomLightButton_Ctrl);
    r.Field("creditNames", &Story_0_Manager::creditNames);
  }

  std::string sceneName() const override { return "_0"; }
  // Reads the flag at the moment of the call, so the answer changes as soon as isSeeEnemy does.
  bool canFreezeWhenTalk() const override { return isSeeEnemy; }
  bool BeforeUnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl) override;
  // A default argument is chosen by the static type of the caller's pointer. A call through the
  // base class uses the base's default for sign, so the two defaults have to stay equal.
  bool UnitTriggerEvent(TriggerType triggerType, Unit_Base* sourceUnit_Ctrl, Unit_Base* targetUnit_Ctrl,
                        const std::string& sign = {}) override;

  void SetDayOrNight(bool isSwitch);
  // Passes the opposite of the flag as it stands now. Calling it twice returns to the start only
  // if SetDayOrNight has stored the new value in between.
  void SwitchDayOrNight() { SetDayOrNight(!isDayOrNight); }
  void SetDayOrNightPerformance(bool isSwitch, float time);
  // Inside the body the parameter hides the member of the same name; the stored flag is reached
  // there only as this->isDayOrNight.
  void OnSwitchDayOrNight(bool isDayOrNight);
  // GetTime(22, 0) gives 1320, which equals kNightTime. Hours are not limited to 23: GetTime(37,
  // 30) gives 2250, the next day's 13:30.
  static float GetTime(int hour, int minute) { return static_cast<float>(hour * 60 + minute); }
  static std::pair<float, float> GetTimeHand(float time);
  void PlayerDeath();
  void PlayerExit();

  // The credits handed to the popup "VideoContinue": the title, then one entry per role.
  std::vector<std::string> Credits() const;
  // Looks the name up with count, so asking for an unknown flag adds no entry to the list.
  bool hasFlag(const std::string& flag) const { return storyEventList.count(flag) != 0; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  BiologyUnit_Ctrl* player() const;
  bool IsPlayer(const Unit_Base* unit) const;
  // Dialogue: white name, no portrait; mayFreeze lets it freeze time while the monster is in sight.
  void Talk(const std::string& name, std::function<void()> finish = {}, bool mayFreeze = false);
  void LockedTalk(const std::string& name, float after, bool mayFreeze = false);
  void Lock();
  void Unlock();
  void Sound(const std::string& name, float volume = 0, float pitch = 0);
  void After(float time, std::function<void()> action);
  // step receives the progress 0..1 of `time` seconds of scaled time; end runs after the last step.
  void Over(float time, std::function<void(float)> step, std::function<void()> end = {}, const std::string& name = {});
  void SwitchOn(const std::string& unitName);
  InteractorUnit_Ctrl* Interactor(const std::string& unitName) const;
  void FadeSource(eng::AudioSource* source, float to, float time);
  void FadeSeaAndHouse(float sea, float house, float time);
  void GivePickUp(const std::string& item, std::function<void()> finish);

  bool Veto(TriggerType t, Unit_Base* source, Unit_Base* target);
  bool UseItem(Unit_Base* source, Unit_Base* target, const std::string& item);
  // The trigger methods deliver plain Unit_Base pointers. Handlers with a narrower parameter, like
  // this one and OnEntranceInteract, need the caller to settle the unit's real type first.
  void OnInteractor(Unit_Base* source, InteractorUnit_Ctrl* target);
  void OnEntranceInteract(Unit_Base* source, EntranceUnit_Ctrl* target);
  void OnRoom(TriggerType t, Unit_Base* source, Unit_Base* room);
  void OnCameraView(TriggerType t, Unit_Base* target);
  void UpstairsLight(Unit_Base* source, InteractorUnit_Ctrl* light);
  void StudyWindow(InteractorUnit_Ctrl* window);
  void MonsterSighting(bool withDelayOnly);
  void MonsterAppear();
  void ViceApparition();
  void ClearToilet(EntranceUnit_Ctrl* toilet);
  void Sleep();
  void ChangeOfTime();
  void Flicker(int toggle);
  void WakeUp();

  // The house monster.
  void PrepareMonster();
  void PaintMonster(bool lit);
  void LookAhead();
  void MonsterTouch(Unit_Base* unit);
  void Execute();
  void MonsterUpdate();
  void Sight();
  void SetMonsterState(const std::string& state);
  void MonsterWall(bool thenPatrol);

  eng::Transform* monsterBody() const;
  // A member and not a local, so that one method can start the wait and another can stop it.
  IEHandle viceWatchIE;
};

// A free function, so types can be registered before a Story_0_Manager exists.
void RegisterHouseTypes();
