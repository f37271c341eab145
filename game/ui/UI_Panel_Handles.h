#pragma once
// The on-screen controls: move, into (hold to peep), interact, pick up, use, bag and the options
// button. Each button shows only while the player's actor may do what it does.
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
  }

  bool isObstruct() const override { return false; }
  bool readsKeys() const override { return false; }
  bool isDestory() const override { return false; }
  void Init() override;
  void SetState(bool canMove, bool canInto, bool canInteract, bool canPickUp, bool canUse, bool canOpenBag);

  void Start() override;
  void OnDestroy() override;

 private:
  void Wire();
  IEHandle wireIE;
};
