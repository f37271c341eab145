#pragma once
// An object that can be picked up into the bag, held in the hand and used: a plain item, a switchable
// one (a torch) or a weapon.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/world/Unit_Base.h"

namespace eng {
class Transform;
}
class BiologyUnit_Ctrl;

enum class ItemType { None = 0, Weapon = 1, Switch = 2 };
TAPES_ENUM_NAMES(ItemType, "None", "Weapon", "Switch");

class ItemUnit_Ctrl : public Unit_Base {
  TAPES_COMPONENT(ItemUnit_Ctrl, Unit_Base)
 public:
  using ItemType = ::ItemType;

  ItemType itemType = ItemType::None;
  eng::Ref<eng::Transform> _hold_Point;
  std::set<std::string> eventting;  // swing marks: "attack", "attacking"
  bool isSwitch = false;
  std::vector<eng::Ref<eng::SceneObject>> activeChilds, unactiveChilds;
  eng::Ref<BiologyUnit_Ctrl> sourceBiolohgy_Ctrl;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("itemType", &ItemUnit_Ctrl::itemType);
    r.Field("_hold_Point", &ItemUnit_Ctrl::_hold_Point);
    r.Field("isSwitch", &ItemUnit_Ctrl::isSwitch);
    r.Field("activeChilds", &ItemUnit_Ctrl::activeChilds);
    r.Field("unactiveChilds", &ItemUnit_Ctrl::unactiveChilds);
    r.Method("SwitchState", static_cast<void (ItemUnit_Ctrl::*)()>(&ItemUnit_Ctrl::SwitchState));
  }

  UnitType unitType() const override { return UnitType::Item; }
  eng::Transform& hold_Point() { return _hold_Point ? *_hold_Point : transform(); }
  virtual void OnPickUp(BiologyUnit_Ctrl* biology_Ctrl);
  void OnHold(BiologyUnit_Ctrl* biology_Ctrl);
  void OnUse(BiologyUnit_Ctrl* biology_Ctrl);
  // Puts a name into the actor's bag, reports the pick-up and shows the item's explanation.
  static void PickUpItem(const std::string& unitName, BiologyUnit_Ctrl* biology_Ctrl,
                         std::function<void()> finishAction);
  void SwitchState();
  void SwitchState(bool isSwitchValue, bool isSelf);

  bool OnUnitTriggerEnter(Unit_Base* unit_Ctrl) override;
  void OnStart() override;

 private:
  void Hit(Unit_Base* unit);
  void ShowChilds(bool on);
};
