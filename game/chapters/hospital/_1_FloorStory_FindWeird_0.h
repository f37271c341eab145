#pragma once
// The ordinary floor of the descent: it may carry one small anomaly among its candidate units. Each
// candidate is used once before any is used again, for the whole run of the game, and never more than
// two normal floors in a row come from the draw.
#include <set>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"
#include "game/world/Unit_Base.h"

class _1_WeirdUnit_Ctrl;

class _1_FloorStory_FindWeird_0 : public _1_FloorStory_BaseT<_1_FloorStory_FindWeird_0> {
  TAPES_COMPONENT(_1_FloorStory_FindWeird_0, _1_FloorStory_Base)
 public:
  static std::set<int>& usedWiredIndexs();
  static int& normalCount();

  std::vector<eng::Ref<_1_WeirdUnit_Ctrl>> weirdUnits;
  std::set<_1_WeirdUnit_Ctrl*> weirdActiveUnits;
  int _activeWeirdCount = 0;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("weirdUnits", &_1_FloorStory_FindWeird_0::weirdUnits);
  }
  FloorLevel floorStoryType() const override { return FloorLevel::Easy; }
  bool isWeird() const override { return activeWeirdCount() > 0; }
  int activeWeirdCount() const { return static_cast<int>(weirdActiveUnits.size()); }
  void RandomWeird();
  void Update() override;

 protected:
  void OnFirstFrame() override { RandomWeird(); }
};

enum class WeirdType { Sprite = 0, FloorScreenNumber = 1, Active = 2, Color = 3 };
TAPES_ENUM_NAMES(WeirdType, "Sprite", "FloorScreenNumber", "Active", "Color");

class _1_WeirdUnit_Ctrl : public Unit_Base {
  TAPES_COMPONENT(_1_WeirdUnit_Ctrl, Unit_Base)
 public:
  static constexpr float kLookTime = 2;      // s of standing in the area that dispels it
  static constexpr float kDissolveTime = 1.6f;

  WeirdType weirdType = WeirdType::Sprite;
  bool isWeird = false;
  eng::Ref<eng::SceneObject> target;
  eng::AssetRef<eng::Sprite> defaultSprite;
  std::vector<eng::AssetRef<eng::Sprite>> sprites;
  eng::Color defaultColor = eng::Color::White(), weirdColor{1, 0.3f, 0.3f, 1};
  bool isLooking = false;
  float lookingTime = 0;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("weirdType", &_1_WeirdUnit_Ctrl::weirdType);
    r.Field("target", &_1_WeirdUnit_Ctrl::target);
    r.Field("defaultSprite", &_1_WeirdUnit_Ctrl::defaultSprite);
    r.Field("sprites", &_1_WeirdUnit_Ctrl::sprites);
    r.Field("defaultColor", &_1_WeirdUnit_Ctrl::defaultColor);
    r.Field("weirdColor", &_1_WeirdUnit_Ctrl::weirdColor);
  }
  UnitType unitType() const override { return UnitType::Other; }
  void RandomWeird();
  void Restore();
  void RestorePerformance();
  void BeAttacked(Unit_Base* source_Ctrl) override;
  bool OnUnitTriggerEnter(Unit_Base* unit) override;
  void OnUnitTriggerExit(Unit_Base* unit) override;
  void Update() override;

 private:
  eng::SpriteRenderer* renderer();
  void Dissolve(bool colour);
  void Unlist();
};
