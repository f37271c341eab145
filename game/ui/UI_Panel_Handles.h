#pragma once
// The on-screen controls: move, into (hold to peep), interact, pick up, use, bag and the options
// button. Each button shows only while the player's actor may do what it does.
// The buttons show on a phone, or while the last input was a touch; with keys or a gamepad one
// small line of hints takes their place, read from the input map so a rebinding shows at once.
// On a phone the buttons are smaller and see-through, in one low row along the bottom edge (moving
// at the left, the rest at the right), and the camera keeps the player's feet above that row.
#include <cstdint>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/IEPool_Manager.h"
#include "game/ui/ImageHandle_Ctrl.h"
#include "game/ui/UI_Panel_Base.h"

class UI_Panel_Handles : public UI_Panel_Base<UI_Panel_Handles> {
  TAPES_COMPONENT(UI_Panel_Handles, UI_Panel_Base<>)
 public:
  static constexpr float kWireDelay = 0.01f;  // s after start, so the player controller exists

  eng::Ref<ImageHandle_Ctrl> moveHandles;
  eng::Ref<ImageHandle_Ctrl> leftMove_Handle, rightMove_Handle;
  eng::Ref<ImageHandle_Ctrl> bagHandle, intoHandle, interactHandle, pickUpHandle, useHandle, returnHandle;
  eng::Ref<eng::ui::Text> hint_Text;
#ifdef __ANDROID__
  bool phone = true;
#else
  bool phone = false;  // tests set it to see the phone's layout
#endif
  static constexpr float kPhoneScale = 0.75f;
  static constexpr float kPhoneAlpha = 0.6f;  // of the authored alpha
  static constexpr float kPhoneEdge = 36;     // reference px from the screen's edges
  static constexpr float kPhoneGap = 24;      // between the buttons of the row
  // Set by the app's --phone: every panel starts laid out as on a phone.
  static bool& phoneByDefault();

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("moveHandles", &UI_Panel_Handles::moveHandles);
    r.Field("leftMove_Handle", &UI_Panel_Handles::leftMove_Handle);
    r.Field("rightMove_Handle", &UI_Panel_Handles::rightMove_Handle);
    r.Field("bagHandle", &UI_Panel_Handles::bagHandle);
    r.Field("intoHandle", &UI_Panel_Handles::intoHandle);
    r.Field("interactHandle", &UI_Panel_Handles::interactHandle);
    r.Field("pickUpHandle", &UI_Panel_Handles::pickUpHandle);
    r.Field("useHandle", &UI_Panel_Handles::useHandle);
    r.Field("returnHandle", &UI_Panel_Handles::returnHandle);
    r.Field("hint_Text", &UI_Panel_Handles::hint_Text);
  }

  bool isObstruct() const override { return false; }
  bool readsKeys() const override { return false; }
  bool isDestory() const override { return false; }
  void Init() override;
  void SetState(bool canMove, bool canInto, bool canInteract, bool canPickUp, bool canUse, bool canOpenBag);

  void Start() override;
  void Update() override;

  bool touchShown() const { return touchShown_; }
  // Whether the touch buttons show next, from whether they show now and the last device used: a touch brings
  // them, keys or a pad take them away, the mouse changes nothing (it clicks what is shown), and a phone always
  // has them. Screens without this panel decide the same way.
  static bool TouchShownAfter(bool shown, eng::InputDevice last, bool phone);
  // The top of the highest button shown, as a share of the screen's height (0 when none shows);
  // the options button in the top corner is not counted.
  float buttonsTop() const;
  // The hint line for these states, from the input map, for a keyboard or a gamepad.
  std::string HintText(bool pad) const;

 private:
  struct State {
    bool canMove = true, canInto = true, canInteract = true, canPickUp = true, canUse = true, canOpenBag = true;
  };
  void Wire();
  void Apply();
  void LayOutForPhone();
  IEHandle wireIE;
  State state_;
  bool touchShown_ = false;
  bool padHints_ = false;
  bool phoneLaidOut_ = false;
  bool applied_ = false;
  bool talkHidesHint_ = false;
  uint64_t mapRevision_ = 0;
};
