#pragma once
// Small screens for the manager tests: one of each kind the manager treats differently.
#include <string>

#include "game/ui/UI_Panel_Base.h"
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

void RegisterTestScreens();
