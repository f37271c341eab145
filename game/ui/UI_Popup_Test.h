#pragma once
// Follows a panel: shown exactly while the panel named by sourcePanelName is shown.
#include <string>

#include "game/ui/UI_Popup_Base.h"

class UI_Popup_Test : public UI_Popup_Base<UI_Popup_Test> {
  TAPES_COMPONENT(UI_Popup_Test, UI_Popup_Base<>)
 public:
  std::string sourcePanelName;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("sourcePanelName", &UI_Popup_Test::sourcePanelName);
  }

  std::string popupName() const override { return "Test"; }
  bool readsKeys() const override { return false; }
  void Init(const Objects&) override {}

 protected:
  void Start() override;
  void OnEnable() override;
};
