/*
 * Takes four digits and answers with one of two callbacks. Init stores the callbacks and clears
 * the entry, OnEnable locks the player's actions, and keys read in Update or buttons on screen
 * feed SetNumber. The fourth digit turns isActive off, which blocks further input, and a pooled
 * wait then runs the chosen callback and closes the popup. OnDisable cancels that wait and lifts
 * the lock.
 */
#include "game/chapters/house/UI_Story_0_SafeBox_Popup.h"

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/story/Story_Base.h"
#include "game/ui/PopupArgs.h"
#include "game/ui/UI_PlayerLink.h"
#include "game/ui/UiServices.h"

TAPES_DEFINE_COMPONENT(UI_Story_0_SafeBox_Popup)

void UI_Story_0_SafeBox_Popup::Init(const Objects& objects) {
  // SetNumber hides this button at the fourth digit, so a keypad used again has to bring it back.
  if (exit_Button) exit_Button->gameObject().SetActive(true);
  if (screen_Image) screen_Image->color = default_Color;
  for (auto& slot : number_Images)
    if (slot) slot->sprite = defalut_Sprite;
  successAction = popup_args::Action(objects, 0);
  failAction = popup_args::Action(objects, 1);
  index = 0;
  passwords = {};
  // A keypad copied just now was shown before its key references were set.
  if (!gridHandle.currentGridPack()) {
    gridHandle.CatchGrid({1, 2});
    PlaceSelector();
  }
}

void UI_Story_0_SafeBox_Popup::OnEnable() {
  UI_Popup_Base<>::OnEnable();
  UI_PlayerLink* player = UI_PlayerLink::current();
  // Without a player there is nobody to lock, so the popup switches itself off before it accepts
  // input.
  if (!player) {
    gameObject().SetActive(false);
    return;
  }
  player->AddActionLock("SafeBox");
  // Init leaves isActive alone. After a finished entry, only this enabling makes the keypad accept
  // digits again.
  isActive = true;
  gridHandle.CatchGrid({1, 2});
  PlaceSelector();
}

void UI_Story_0_SafeBox_Popup::OnDisable() {
  UI_Popup_Base<>::OnDisable();
  // A result still showing when the keypad closes must not act on the next opening.
  StopInPool(resultIE);
  // The name has to match the one given to AddActionLock, or the player stays locked.
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->RemoveActionLock("SafeBox");
}

void UI_Story_0_SafeBox_Popup::PlaceSelector() {
  GridPack* pack = gridHandle.currentGridPack();
  if (!pack || !pack->item || !selectKey_Image) return;
  auto* key = pack->item->GetComponent<eng::ui::RectTransform>();
  auto* frame = selectKey_Image->GetComponent<eng::ui::RectTransform>();
  if (key && frame) frame->anchoredPosition = key->anchoredPosition;  // siblings on the keypad
}

void UI_Story_0_SafeBox_Popup::Update() {
  if (!isTop()) return;
  // While the result shows, the keypad takes its keys but does nothing with them.
  using eng::Action;
  const std::pair<Action, eng::Vec2> moves[] = {{Action::MenuUp, {0, kStep}},
                                                {Action::MenuDown, {0, -kStep}},
                                                {Action::MenuLeft, {-kStep, 0}},
                                                {Action::MenuRight, {kStep, 0}}};
  // The press is taken before isActive is tested; with the two swapped, a press during the result
  // would not be consumed.
  for (const auto& [action, dir] : moves)
    if (TakeActionDown(this, action) && isActive) {
      gridHandle.MoveCatchGrid(dir);
      PlaceSelector();
    }
  // U is interact and confirm at once: one press, one digit.
  bool press = TakeActionDown(this, Action::Interact);
  // The call stands left of the || so that it runs even when Interact was already pressed.
  // Otherwise Confirm would stay untaken.
  press = TakeActionDown(this, Action::Confirm) || press;
  if (press && isActive) Interact();
  bool close = TakeActionDown(this, Action::Use);
  close = TakeActionDown(this, Action::Cancel) || close;
  if (close && isActive) OnExit();
}

void UI_Story_0_SafeBox_Popup::SetNumber(int number) {
  if (!isActive) return;
  if (number < 0 || number > 9) return;
  // The digit doubles as an index into gridPacks, so pack n has to be key n. This moves the
  // selector to a key that was touched.
  if (number < static_cast<int>(gridHandle.gridPacks.size())) {
    gridHandle.currentIndex = number;
    gridHandle.currentPos = gridHandle[number].pos;
    PlaceSelector();
  }
  if (index <= 3) {
    passwords[static_cast<size_t>(index)] = number;
    // A missing slot or sprite costs only the picture; the digit is already stored.
    if (index < static_cast<int>(number_Images.size()) && number_Images[static_cast<size_t>(index)] &&
        number < static_cast<int>(number_Sprites.size()))
      number_Images[static_cast<size_t>(index)]->sprite = number_Sprites[static_cast<size_t>(number)];
  }
  Story_Base<>* story = Story_Base<>::instance();
  if (story) story->PlayAudio("Button_Press");
  ++index;
  if (index < 4) return;
  isActive = false;
  if (exit_Button) exit_Button->gameObject().SetActive(false);
  bool right = enteredValue() == targetPassword;
  if (story) story->PlayAudio(right ? "PasswordSuccess" : "PasswordError");
  DebugPanel_Ctrl::Log(right ? "成功" : "失败");
  if (screen_Image) screen_Image->color = right ? success_Color : fail_Color;
  IEPool_Manager* pool = IEPool_Manager::instance();
  // The popup may be destroyed during the wait, so the callback holds a reference it can test.
  eng::Ref<UI_Story_0_SafeBox_Popup> self(this);
  auto finish = [self, right] {
    if (!self) return;
    // Works on a copy, because the action may call Init and replace the stored function while it
    // runs.
    std::function<void()> action = right ? self->successAction : self->failAction;
    if (action) action();
    self->OnExit();
  };
  if (pool)
    pool->WaitTimeToDo(resultIE, kResultTime, nullptr, finish);
  else
    finish();
}
