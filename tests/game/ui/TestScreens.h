#pragma once
// Small screens for the manager tests: one of each kind the manager treats differently.
#include <algorithm>
#include <string>
#include <vector>

#include "game/ui/UI_Panel_Base.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_PlayerLink.h"
#include "game/ui/UI_Popup_Base.h"

class Test_Panel : public UI_Panel_Base<Test_Panel> {
  TAPES_COMPONENT(Test_Panel, UI_Panel_Base<>)
 public:
  int inits = 0;
  bool isObstruct() const override { return false; }
  bool isDestory() const override { return false; }
  void Init() override { ++inits; }
  bool ListensTo(eng::Key k) const override { return k == eng::Key::Escape; }
};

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
    args = o;
    ++initCalls;
  }
};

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
  std::vector<std::string> locks;
  void AddActionLock(const std::string& name) override { locks.push_back(name); }
  void RemoveActionLock(const std::string& name) override {
    auto it = std::find(locks.begin(), locks.end(), name);
    if (it != locks.end()) locks.erase(it);
  }
  bool locked(const std::string& name) const { return std::find(locks.begin(), locks.end(), name) != locks.end(); }
  void Awake() override { UI_PlayerLink::Register(this); }
  void OnDestroy() override { UI_PlayerLink::Unregister(this); }
};

class Test_Story : public Story_Base<Test_Story> {
  TAPES_COMPONENT(Test_Story, Story_Base<>)
 public:
  bool freezeWhenTalk = true;
  std::string sceneName() const override { return "Test"; }
  bool canFreezeWhenTalk() const override { return freezeWhenTalk; }
  bool BeforeUnitTriggerEvent(TriggerType, Unit_Base*, Unit_Base*) override { return true; }
  bool UnitTriggerEvent(TriggerType, Unit_Base*, Unit_Base*, const std::string&) override { return true; }
};

void RegisterTestScreens();
