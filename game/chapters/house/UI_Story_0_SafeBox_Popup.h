/*
 * Declares the keypad's entry state, its two result callbacks and the scene parts it draws with.
 * Screen buttons call the reflected methods and keys arrive through Update, but both paths end in
 * SetNumber and so pass the same checks.
 */
#pragma once
// The safe's keypad: four digits by touch or by a selector moved over the keys, a green or red display,
// then the success or failure action a second later.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/IEPool_Manager.h"
#include "game/ui/GridHandle.h"
#include "game/ui/UI_Popup_Base.h"

class UI_Story_0_SafeBox_Popup : public UI_Popup_Base<UI_Story_0_SafeBox_Popup> {
  TAPES_COMPONENT(UI_Story_0_SafeBox_Popup, UI_Popup_Base<>)
 public:
  static constexpr float kResultTime = 1;  // s the result shows before the popup closes
  static constexpr float kStep = 1.3f;     // grid units a selector key moves

  bool isActive = true;
  eng::Ref<eng::ui::Image> screen_Image;
  eng::Color default_Color{0.18f, 0.22f, 0.2f, 1}, success_Color{0.25f, 0.75f, 0.35f, 1}, fail_Color{0.8f, 0.2f, 0.18f, 1};
  eng::Ref<eng::ui::Image> selectKey_Image;
  std::vector<eng::Ref<eng::ui::Image>> number_Images;
  std::vector<eng::AssetRef<eng::Sprite>> number_Sprites;
  eng::AssetRef<eng::Sprite> defalut_Sprite;
  // The next slot to fill, 0 to 3; 4 means the entry is complete.
  int index = 0;
  // Compared as one whole number, so leading zeros vanish: a code of 0042 is stored here as 42.
  int targetPassword = 5176;
  // An unfilled slot holds 0, which is also a valid digit. Only index tells how many were entered.
  std::array<int, 4> passwords{};
  std::function<void()> successAction, failAction;
  eng::Ref<eng::ui::Button> exit_Button;
  GridHandle gridHandle;
  IEHandle resultIE;

  // The entry itself, the callbacks and isActive are left out, since Init and OnEnable set them
  // for each use.
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("screen_Image", &UI_Story_0_SafeBox_Popup::screen_Image);
    r.Field("default_Color", &UI_Story_0_SafeBox_Popup::default_Color);
    r.Field("success_Color", &UI_Story_0_SafeBox_Popup::success_Color);
    r.Field("fail_Color", &UI_Story_0_SafeBox_Popup::fail_Color);
    r.Field("selectKey_Image", &UI_Story_0_SafeBox_Popup::selectKey_Image);
    r.Field("number_Images", &UI_Story_0_SafeBox_Popup::number_Images);
    r.Field("number_Sprites", &UI_Story_0_SafeBox_Popup::number_Sprites);
    r.Field("defalut_Sprite", &UI_Story_0_SafeBox_Popup::defalut_Sprite);
    r.Field("targetPassword", &UI_Story_0_SafeBox_Popup::targetPassword);
    r.Field("exit_Button", &UI_Story_0_SafeBox_Popup::exit_Button);
    r.Field("gridHandle", &UI_Story_0_SafeBox_Popup::gridHandle);
    r.Method("SetNumber", &UI_Story_0_SafeBox_Popup::SetNumber);
    r.Method("Interact", &UI_Story_0_SafeBox_Popup::Interact);
    // The key OnExit leads to the wrapper OnExitButton, so the key and the C++ name differ here.
    r.Method("OnExit", &UI_Story_0_SafeBox_Popup::OnExitButton);
  }

  std::string popupName() const override { return "SafeBox"; }
  // [0] the success action, [1] the failure action.
  void Init(const Objects& objects) override;
  void SetNumber(int number);
  // Presses the key under the selector. Its grid index serves as the digit, and SetNumber drops an
  // index above 9.
  void Interact() { SetNumber(gridHandle.currentIndex); }
  void OnExitButton() { OnExit(); }
  // Names the same eight actions that Update takes; one added there has to be added here too.
  bool ListensTo(eng::Action a) const override {
    using eng::Action;
    return a == Action::MenuUp || a == Action::MenuDown || a == Action::MenuLeft || a == Action::MenuRight ||
           a == Action::Confirm || a == Action::Interact || a == Action::Use || a == Action::Cancel;
  }
  int enteredValue() const { return passwords[0] * 1000 + passwords[1] * 100 + passwords[2] * 10 + passwords[3]; }

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceSelector();
};
