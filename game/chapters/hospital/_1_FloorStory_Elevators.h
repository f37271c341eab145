/*
 * Declares three hospital floors as components on the shared _1_FloorStory_Base. Each one answers
 * floorStoryType and isWeird with constants and overrides the two unit event hooks,
 * BeforUnitTriggerEvent and UnitTriggerEvent, where a floor puts its own reactions. Scene
 * references are registered by name through Reflect, while the progress flags are left out of it
 * and begin at their defaults in each new object.
 */
#pragma once
// The top floor, the floor whose elevator leads to a white space with an old man and an advert, and the
// floor whose elevator falls.
#include "game/chapters/hospital/_1_FloorStory_Base.h"

class _1_FloorStory_Default_0 : public _1_FloorStory_BaseT<_1_FloorStory_Default_0> {
  TAPES_COMPONENT(_1_FloorStory_Default_0, _1_FloorStory_Base)
 public:
  template <class R>
  static void Reflect(R& r) {
    // Registers the base fields first. A floor that left this call out would lose every field the
    // base registers.
    Super::Reflect(r);
  }
  FloorLevel floorStoryType() const override { return FloorLevel::Easy; }
  bool isWeird() const override { return false; }
  bool BeforUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) override;
  bool UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) override;
};

class _1_FloorStory_HeavenElevator_0 : public _1_FloorStory_BaseT<_1_FloorStory_HeavenElevator_0> {
  TAPES_COMPONENT(_1_FloorStory_HeavenElevator_0, _1_FloorStory_Base)
 public:
  eng::Ref<BiologyUnit_Ctrl> oldMan_Ctrl;
  eng::Ref<eng::SceneObject> tears;
  eng::Ref<InteractorUnit_Ctrl> video_Ctrl;
  // These two flags, and the door flags below, are not registered in Reflect, so they are run-time
  // progress and start false.
  bool isOpenedDefaultDoor = false;
  bool isLoadedRewardAd = false;
  eng::Ref<eng::Transform> whiteSpace;
  eng::Ref<eng::Transform> targetPoint;
  eng::Ref<eng::Transform> doorLock;
  bool isOpeningDoor = false, isOpenedDoor = false;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    // The key is a separate string, so renaming the member does not rename the key. Keep the old
    // string if existing data uses it.
    r.Field("oldMan_Ctrl", &_1_FloorStory_HeavenElevator_0::oldMan_Ctrl);
    r.Field("tears", &_1_FloorStory_HeavenElevator_0::tears);
    r.Field("video_Ctrl", &_1_FloorStory_HeavenElevator_0::video_Ctrl);
    r.Field("whiteSpace", &_1_FloorStory_HeavenElevator_0::whiteSpace);
    r.Field("targetPoint", &_1_FloorStory_HeavenElevator_0::targetPoint);
    r.Field("doorLock", &_1_FloorStory_HeavenElevator_0::doorLock);
  }
  FloorLevel floorStoryType() const override { return FloorLevel::Easy; }
  bool isWeird() const override { return false; }
  bool BeforUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) override;
  bool UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) override;
  void OpenDoorLock();
  void WatchAdvert();
  void Update() override;

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;
};

class _1_FloorStory_WeirdElevator_0 : public _1_FloorStory_BaseT<_1_FloorStory_WeirdElevator_0> {
  TAPES_COMPONENT(_1_FloorStory_WeirdElevator_0, _1_FloorStory_Base)
 public:
  eng::Ref<eng::Transform> camera_Point;
  eng::Ref<eng::Transform> vicePlayer_Transform;
  eng::Ref<eng::Transform> ground_Transform;
  eng::Ref<eng::Transform> ground_Point_0, ground_Point_1;
  // Both values are registered in Reflect, so these numbers are defaults that registered data can
  // replace.
  float fallingTime = 5;
  float groundMoveTime = 0.5f;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("camera_Point", &_1_FloorStory_WeirdElevator_0::camera_Point);
    r.Field("vicePlayer_Transform", &_1_FloorStory_WeirdElevator_0::vicePlayer_Transform);
    r.Field("ground_Transform", &_1_FloorStory_WeirdElevator_0::ground_Transform);
    r.Field("ground_Point_0", &_1_FloorStory_WeirdElevator_0::ground_Point_0);
    r.Field("ground_Point_1", &_1_FloorStory_WeirdElevator_0::ground_Point_1);
    r.Field("fallingTime", &_1_FloorStory_WeirdElevator_0::fallingTime);
    r.Field("groundMoveTime", &_1_FloorStory_WeirdElevator_0::groundMoveTime);
  }
  FloorLevel floorStoryType() const override { return FloorLevel::Easy; }
  // The one floor of these three that reports itself as weird, though its level is Easy like the
  // others.
  bool isWeird() const override { return true; }
  bool BeforUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) override;
  bool UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) override;
  void Stroy();
  // Read-only view of falling_, which stays private so that outside code can ask about the fall
  // but not start or end it.
  bool isFalling() const { return falling_; }

 protected:
  void OnFirstFrame() override;

 private:
  void OpenBothIfReady();
  bool falling_ = false;
};
