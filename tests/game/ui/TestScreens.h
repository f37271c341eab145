/*
 * Provides small concrete panels, popups, a player and a story whose answers to the base class
 * queries are fixed or set by the test. The screens do no drawing of their own; some record what
 * they were given so that a test can check it afterwards. The player registers itself as the
 * UI_PlayerLink when it awakes, keeps a log of the operations called on it and serves items from
 * plain containers the test fills.
 */
#pragma once
// Small screens for the manager tests: one of each kind the manager treats differently.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/ui/UI_Panel_Base.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_PlayerLink.h"
#include "game/ui/UI_Popup_Base.h"

// Neither obstructs nor is destroyed, so inits can go on counting over repeated openings of one
// instance.
class Test_Panel : public UI_Panel_Base<Test_Panel> {
  TAPES_COMPONENT(Test_Panel, UI_Panel_Base<>)
 public:
  int inits = 0;
  bool isObstruct() const override { return false; }
  bool isDestory() const override { return false; }
  void Init() override { ++inits; }
  bool ListensTo(eng::Action a) const override { return a == eng::Action::Cancel; }
};

// Gives the opposite answer to Test_Panel on both obstructing and destruction.
class Test_ObstructPanel : public UI_Panel_Base<Test_ObstructPanel> {
  TAPES_COMPONENT(Test_ObstructPanel, UI_Panel_Base<>)
 public:
  bool isObstruct() const override { return true; }
  bool isDestory() const override { return true; }
  void Init() override {}
};

class Test_Popup : public UI_Popup_Base<Test_Popup> {
  TAPES_COMPONENT(Test_Popup, UI_Popup_Base<>)
 public:
  Objects args;
  int initCalls = 0;
  std::string popupName() const override { return "TestPopup"; }
  bool isSingleton() const override { return false; }
  void Init(const Objects& o) override {
    // The arguments are overwritten while the count grows, so after two calls args holds the
    // second set and initCalls is 2.
    args = o;
    ++initCalls;
  }
};

// Does not override isSingleton, so the base class's answer applies, whereas Test_Popup answers
// false.
class Test_SingletonPopup : public UI_Popup_Base<Test_SingletonPopup> {
  TAPES_COMPONENT(Test_SingletonPopup, UI_Popup_Base<>)
 public:
  std::string popupName() const override { return "TestSingleton"; }
  void Init(const Objects&) override {}
};

// The player as the screens see it: records the locks it is given.
class Test_Player : public eng::Component, public UI_PlayerLink {
  TAPES_COMPONENT(Test_Player, eng::Component)
 public:
  // A name may be in the list more than once, one entry for each time it was added.
  std::vector<std::string> locks;
  std::vector<std::string> calls;  // the controller operations the screens made, in order
  PlayerActionState state{true, true, true, true, true, true, false};
  // Held directions as the controller keeps them: the newest press wins, a release falls back.
  std::vector<int> moveControlList;
  bool isHoldInto = false;
  int intos = 0;
  // 0 means that no direction is held.
  int direction() const { return moveControlList.empty() ? 0 : moveControlList.back(); }
  void OnPressMove(int d) override {
    calls.push_back("press" + std::to_string(d));
    // A repeated press of the current direction is logged but leaves the list as it is.
    if (!moveControlList.empty() && moveControlList.back() == d) return;
    // Removing an older entry first keeps each direction in the list once, so one release clears
    // it. Pressing -1 and then 1 gives direction 1; releasing 1 falls back to -1.
    std::erase(moveControlList, d);
    moveControlList.push_back(d);
  }
  void OnUpMove(int d) override { std::erase(moveControlList, d); }
  void OnDownInto() override {
    calls.push_back("downInto");
    isHoldInto = true;
  }
  void OnUpInto() override {
    // A release without a press is ignored, so the log has no "upInto" without an earlier
    // "downInto".
    if (!isHoldInto) return;
    isHoldInto = false;
    calls.push_back("upInto");
  }
  void OnUpInteract() override { calls.push_back("interact"); }
  void OnUpPickUp() override { calls.push_back("pickUp"); }
  void OnUseItem() override { calls.push_back("use"); }
  void OnOpenBag() override { calls.push_back("bag"); }
  // The actor stands in as this object's name.
  bool IsPlayerActor(const std::any& a) const override {
    // The pointer form gives null for another type where the reference form would throw. The value
    // must hold a std::string; a plain literal does not match.
    auto* s = std::any_cast<std::string>(&a);
    return s && *s == "PlayerActor";
  }
  PlayerActionState ActionState() const override { return state; }
  std::vector<std::string> items;
  std::map<std::string, BagItemInfo> table;
  std::vector<std::string> ownItems() const override { return items; }
  void UseItem(const std::string& id) override { calls.push_back("use:" + id); }
  void HoldItem(const std::string& id) override { calls.push_back("hold:" + id); }
  std::optional<BagItemInfo> ItemInfo(const std::string& id) const override {
    // The table is separate from items, so an id listed there without an entry here gives nullopt.
    auto it = table.find(id);
    return it == table.end() ? std::nullopt : std::optional<BagItemInfo>(it->second);
  }
  void AddActionLock(const std::string& name) override { locks.push_back(name); }
  void RemoveActionLock(const std::string& name) override {
    auto it = std::find(locks.begin(), locks.end(), name);
    // Takes out one entry only: after two adds of a name and one removal, locked is still true. An
    // unknown name is ignored, since erasing end() is undefined.
    if (it != locks.end()) locks.erase(it);
  }
  bool locked(const std::string& name) const { return std::find(locks.begin(), locks.end(), name) != locks.end(); }
  void Awake() override { UI_PlayerLink::Register(this); }
  // Pairs with Awake, so that the link does not keep a pointer to a destroyed player.
  void OnDestroy() override { UI_PlayerLink::Unregister(this); }
};

class Test_Story : public Story_Base<Test_Story> {
  TAPES_COMPONENT(Test_Story, Story_Base<>)
 public:
  // Public so that a test can switch the answer of canFreezeWhenTalk.
  bool freezeWhenTalk = true;
  std::string sceneName() const override { return "Test"; }
  bool canFreezeWhenTalk() const override { return freezeWhenTalk; }
  bool BeforeUnitTriggerEvent(TriggerType, Unit_Base*, Unit_Base*) override { return true; }
  bool UnitTriggerEvent(TriggerType, Unit_Base*, Unit_Base*, const std::string&) override { return true; }
};

void RegisterTestScreens();
