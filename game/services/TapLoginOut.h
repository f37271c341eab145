#pragma once
// Signing out. The hub's panel forgets the stored account and goes back to the gate (the account
// service stays signed in, so the gate signs in again without asking); the popup also signs out of the
// account service and leaves the anti-addiction service.
#include "engine/object/Component.h"
#include "engine/ui/Button.h"

class TapLoginOutPanel_Ctrl : public eng::Component {
  TAPES_COMPONENT(TapLoginOutPanel_Ctrl, eng::Component)
 public:
  eng::Ref<eng::ui::Button> loginOut_Button;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("loginOut_Button", &TapLoginOutPanel_Ctrl::loginOut_Button);
    r.Method("LoginOutOnClick", &TapLoginOutPanel_Ctrl::LoginOutOnClick);
  }

  void LoginOutOnClick();

 protected:
  void Start() override;
};

class TapLoginOutPopup_Ctrl : public eng::Component {
  TAPES_COMPONENT(TapLoginOutPopup_Ctrl, eng::Component)
 public:
  static constexpr const char* templatePath = "Templates/Services/TapLoginOutPopup";

  eng::Ref<eng::ui::Button> yes_Button;
  eng::Ref<eng::ui::Button> no_Button;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("yes_Button", &TapLoginOutPopup_Ctrl::yes_Button);
    r.Field("no_Button", &TapLoginOutPopup_Ctrl::no_Button);
  }

  void YesOnClick();
  void NoOnClick();

 protected:
  void Start() override;
};
