#include "game/ui/UI_Panel_Handles.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_PlayerLink.h"
#include "game/ui/UiServices.h"

TAPES_DEFINE_COMPONENT(UI_Panel_Handles)

namespace {
void Show(const eng::Ref<ImageHandle_Ctrl>& h, bool on) {
  if (h) h->gameObject().SetActive(on);
}
// Runs `op` on the player controller when there is one.
template <class F>
auto OnPlayer(F op) {
  return [op](auto&&...) {
    if (UI_PlayerLink* p = UI_PlayerLink::current()) op(*p);
  };
}
}  // namespace

void UI_Panel_Handles::Init() {
  EventManager::Instance().Regist("BiologyFreshState", *this, [this](const EventArgs& args) {
    UI_PlayerLink* p = UI_PlayerLink::current();
    if (!p || args.empty() || !p->IsPlayerActor(args[0])) return;
    PlayerActionState s = p->ActionState();
    SetState(s.canMove, s.canInto, s.canInteract, s.canPickUp, s.canUse && s.holdsItem, s.canOpenBag);
  });
}

void UI_Panel_Handles::SetState(bool canMove, bool canInto, bool canInteract, bool canPickUp, bool canUse,
                                bool canOpenBag) {
  Show(moveHandles, canMove);
  Show(intoHandle, canInto);
  Show(interactHandle, canInteract);
  Show(pickUpHandle, canPickUp);
  Show(useHandle, canUse);
  Show(bagHandle, canOpenBag);
}

void UI_Panel_Handles::Start() {
  eng::Ref<UI_Panel_Handles> self(this);
  if (IEPool_Manager* pool = IEPool_Manager::instance())
    pool->WaitTimeToDo(wireIE, kWireDelay, nullptr, [self] {
      if (self) self->Wire();
    });
}

void UI_Panel_Handles::Wire() {
  auto releaseBoth = OnPlayer([](UI_PlayerLink& p) {
    p.OnUpMove(-1);
    p.OnUpMove(1);
  });
  if (leftMove_Handle) {
    leftMove_Handle->downOrEnterEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnPressMove(-1); }));
    leftMove_Handle->upOrExitEvent.AddListener(releaseBoth);
  }
  if (rightMove_Handle) {
    rightMove_Handle->downOrEnterEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnPressMove(1); }));
    rightMove_Handle->upOrExitEvent.AddListener(releaseBoth);
  }
  if (bagHandle) bagHandle->clickEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnOpenBag(); }));
  if (intoHandle) {
    intoHandle->downEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnDownInto(); }));
    intoHandle->upOrExitEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnUpInto(); }));
  }
  if (interactHandle) interactHandle->clickEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnUpInteract(); }));
  if (pickUpHandle) pickUpHandle->clickEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnUpPickUp(); }));
  if (useHandle) useHandle->clickEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnUseItem(); }));
  if (returnHandle)
    returnHandle->clickEvent.AddListener([](const eng::ui::PointerEventData&) {
      if (UI_Manager* ui = UI_Manager::instance()) ui->OpenPopup<>("GameOption", false);
    });
}

void UI_Panel_Handles::OnDestroy() {
  StopInPool(wireIE);
}
