/*
 * Declares the options menu's references, handlers and key handling. Reflect exposes the fields
 * and handlers by name, and the actions in ListensTo have to match those that Update takes.
 */
#pragma once
// The game-options menu: freezes game time and holds the world's sound while shown; continue, restart
// the scene, go home, or open the settings.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UI_Popup_Base.h"

class UI_GameOption_Popup : public UI_Popup_Base<UI_GameOption_Popup> {
  TAPES_COMPONENT(UI_GameOption_Popup, UI_Popup_Base<>)
 public:
  std::vector<eng::Ref<eng::ui::Button>> buttons;
  // Index into `buttons`. SelectButton clamps it, and showing the menu with a player present
  // selects 0, so the initial 1 does not last.
  int selectButtonIndex = 1;
  eng::Ref<eng::ui::Image> select_Image;
  eng::Ref<eng::ui::Image> blackMask_Image;
  eng::Ref<eng::ui::Button> test_Button;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("buttons", &UI_GameOption_Popup::buttons);
    r.Field("selectButtonIndex", &UI_GameOption_Popup::selectButtonIndex);
    r.Field("select_Image", &UI_GameOption_Popup::select_Image);
    r.Field("blackMask_Image", &UI_GameOption_Popup::blackMask_Image);
    r.Field("test_Button", &UI_GameOption_Popup::test_Button);
    r.Method("OnExit", &UI_GameOption_Popup::OnExit);
    r.Method("OnReturnHome", &UI_GameOption_Popup::OnReturnHome);
    r.Method("OnRestart", &UI_GameOption_Popup::OnRestart);
    r.Method("OnSettings", &UI_GameOption_Popup::OnSettings);
    r.Method("SelectButton", &UI_GameOption_Popup::SelectButton);
  }

  // UI_Manager::ShowGameOptions looks the menu up by this exact text, and UI_Manager::Start
  // registers listed popups under what this returns.
  std::string popupName() const override { return "GameOption"; }
  bool isSingleton() const override { return false; }
  void Init(const Objects&) override {}
  // While this menu is topmost, the world is refused a control bound to one of these actions. An
  // action read in Update but left out here could be taken by the world first.
  bool ListensTo(eng::Action a) const override {
    using eng::Action;
    return a == Action::MenuUp || a == Action::MenuDown || a == Action::Confirm || a == Action::Cancel ||
           a == Action::Options;
  }

  void SelectButton(int index);
  // The sum may fall outside the list; SelectButton brings it back to the nearest end.
  void MoveSelectButton(int addtion) { SelectButton(selectButtonIndex + addtion); }
  void OnReturnHome();
  void OnRestart();
  void OnSettings();  // the settings page over the menu; closing it comes back here

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
