/*
 * Runs the options menu while it is shown. OnEnable takes an action lock, a zero time scale and a
 * hold on the world's sound, all under the key "GameOption", and OnDisable releases them by that
 * same key, so the strings must stay equal. Update reads keys while the menu is topmost and moves
 * the highlight through SelectButton or presses the chosen button.
 */
#include "game/ui/UI_GameOption_Popup.h"

#include <algorithm>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/presentation/SoundMix.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_PlayerLink.h"

TAPES_DEFINE_COMPONENT(UI_GameOption_Popup)

void UI_GameOption_Popup::SelectButton(int index) {
  // With no buttons the upper bound below would be -1, under the lower one, which std::clamp does
  // not allow.
  if (buttons.empty()) return;
  // Moving past an end stops there instead of wrapping: with three buttons, 2 + 1 = 3 is clamped
  // back to 2.
  selectButtonIndex = std::clamp(index, 0, static_cast<int>(buttons.size()) - 1);
  eng::ui::Button* b = buttons[static_cast<size_t>(selectButtonIndex)].get();
  if (!select_Image || !b) return;
  // The highlight sits behind the button's label, filling the button.
  select_Image->transform().SetParent(&b->transform(), false);
  select_Image->transform().SetAsFirstSibling();
  if (auto* rt = select_Image->GetComponent<eng::ui::RectTransform>()) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {12, 12};
  }
}

void UI_GameOption_Popup::OnReturnHome() {
  if (auto* loader = LoadScene_Manager::instance()) loader->LoadSceneSync("Home");
  if (blackMask_Image) blackMask_Image->gameObject().SetActive(true);
}

void UI_GameOption_Popup::OnRestart() {
  if (auto* loader = LoadScene_Manager::instance()) loader->LoadSceneSync(engine().activeSceneName());
  if (blackMask_Image) blackMask_Image->gameObject().SetActive(true);
}

void UI_GameOption_Popup::OnSettings() {
  if (UI_Manager* ui = UI_Manager::instance()) ui->OpenPopup("Settings");
}

void UI_GameOption_Popup::Update() {
  if (!isTop()) return;
  using eng::Action;
  if (TakeActionDown(this, Action::MenuUp)) MoveSelectButton(-1);
  if (TakeActionDown(this, Action::MenuDown)) MoveSelectButton(1);
  // The press may hide this menu, which is why the closing test after it asks again whether the
  // menu is still enabled.
  if (TakeActionDown(this, Action::Confirm) && !buttons.empty())
    if (auto* b = buttons[static_cast<size_t>(selectButtonIndex)].get()) b->Press();
  // The key that opened the options closes them again.
  if (isActiveAndEnabled() && (TakeActionDown(this, Action::Cancel) || TakeActionDown(this, Action::Options))) OnExit();
}

void UI_GameOption_Popup::OnEnable() {
  UI_Popup_Base<>::OnEnable();
  transform().SetAsLastSibling();  // shown again over a popup opened since, it must cover it
  UI_PlayerLink* player = UI_PlayerLink::current();
  if (!player) {
    // Without a player the menu hides itself before taking any of the holds below.
    gameObject().SetActive(false);
    return;
  }
  player->AddActionLock("GameOption");
  SelectButton(0);
  // OnReturnHome and OnRestart switch this mask on, so each showing starts with it off.
  if (blackMask_Image) blackMask_Image->gameObject().SetActive(false);
  if (GameManager* gm = GameManager::instance()) gm->AddTimeScale("GameOption", 0);
  HoldWorldSound(engine(), "GameOption", true);
}

void UI_GameOption_Popup::OnDisable() {
  if (GameManager* gm = GameManager::instance()) gm->RemoveTimeScale("GameOption");
  HoldWorldSound(engine(), "GameOption", false);
  UI_Popup_Base<>::OnDisable();
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->RemoveActionLock("GameOption");
}
