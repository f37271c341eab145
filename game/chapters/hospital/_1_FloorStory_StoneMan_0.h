#pragma once
// The blind doctor's floor: a stone man who hunts by sound walks the corridor between the player and the
// way back; bells drop near the player and draw him when rung; a buzzer hidden on the floor stuns him.
// The floor always holds an anomaly. The first pass meets him unarmed, later passes armed.
#include "game/chapters/hospital/_1_FloorStory_Base.h"

class StoneManBiology_Ctrl;
class LineRenderer_Ctrl;

class _1_FloorStory_StoneMan_0 : public _1_FloorStory_BaseT<_1_FloorStory_StoneMan_0> {
  TAPES_COMPONENT(_1_FloorStory_StoneMan_0, _1_FloorStory_Base)
 public:
  static int& gameTimes();  // passes the right way in this run of the game

  int state = 0;
  eng::Ref<eng::Transform> left_Point, right_Point;
  eng::Ref<StoneManBiology_Ctrl> stoneMan_Ctr_Default, stoneMan_Ctr_Weapon;
  eng::Ref<InteractorUnit_Ctrl> closetoolDoor_Ctrl, roomCase_Ctrl;
  eng::Ref<LineRenderer_Ctrl> bellLine_Ctrl;
  bool isBellRing = false, isBellRinged = false;
  float bellCreateIntervalTime = 2, bellCreateTime = 1;
  float bellActiveIntervalTime = 3, bellActiveTime = 3;
  bool canCreateBell = true;
  IEHandle bellMoveIE, bellRingIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("left_Point", &_1_FloorStory_StoneMan_0::left_Point);
    r.Field("right_Point", &_1_FloorStory_StoneMan_0::right_Point);
    r.Field("stoneMan_Ctr_Default", &_1_FloorStory_StoneMan_0::stoneMan_Ctr_Default);
    r.Field("stoneMan_Ctr_Weapon", &_1_FloorStory_StoneMan_0::stoneMan_Ctr_Weapon);
    r.Field("closetoolDoor_Ctrl", &_1_FloorStory_StoneMan_0::closetoolDoor_Ctrl);
    r.Field("roomCase_Ctrl", &_1_FloorStory_StoneMan_0::roomCase_Ctrl);
    r.Field("bellLine_Ctrl", &_1_FloorStory_StoneMan_0::bellLine_Ctrl);
    r.Field("bellCreateIntervalTime", &_1_FloorStory_StoneMan_0::bellCreateIntervalTime);
    r.Field("bellActiveIntervalTime", &_1_FloorStory_StoneMan_0::bellActiveIntervalTime);
  }
  FloorLevel floorStoryType() const override { return FloorLevel::Hard; }
  bool isWeird() const override { return true; }
  // The armed one once the floor has been passed; the other is simply the one that is not current.
  StoneManBiology_Ctrl* currentEnemy_Ctrl() const;
  StoneManBiology_Ctrl* otherEnemy_Ctrl() const;
  bool UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) override;
  void Update() override;

 protected:
  void OnFirstFrame() override;
  void OnBecomeActive() override;
  void OnBecomeInactive() override;
  void OnDestroy() override;

 private:
  void DoctorTalk();
  void Ring();
  void RetreatBell();
  void DropBell();
  eng::SceneObject* bellObject() const;
  float ringCountdown_ = 0;
};
