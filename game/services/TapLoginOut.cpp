/*
 * Signs the player out from two places: a panel button that asks for confirmation first, and a
 * popup whose yes button acts at once. Both finish in BackToGate, which forgets the account and
 * loads the login scene; the popup also tells the account and anti-addiction services before that.
 */
#include "game/services/TapLoginOut.h"

#include "engine/data/Preferences.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/LoadScene_Manager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/services/AccountService.h"
#include "game/services/PlatformServices.h"
#include "game/services/TapLoginInPanel_Ctrl.h"
#include "game/ui/PopupArgs.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"

TAPES_DEFINE_COMPONENT(TapLoginOutPanel_Ctrl)
TAPES_DEFINE_COMPONENT(TapLoginOutPopup_Ctrl)

namespace {
std::string Text(const char* id, const char* initContent) {
  LocalizationManager* loc = LocalizationManager::instance();
  return loc ? loc->GetText(id, initContent) : initContent;
}
// Both copies of the account must go. If the stored key stayed, the gate would read the unionid
// back at its next start; the shared profile decides whether the panel shows its button.
void BackToGate(eng::Engine& e) {
  e.prefs().DeleteKey(TapLoginInPanel_Ctrl::profileKey);
  TapLoginInPanel_Ctrl::profile().reset();
  if (LoadScene_Manager* loader = LoadScene_Manager::instance()) loader->LoadScene(TapLoginInPanel_Ctrl::sceneName);
}
}  // namespace

void TapLoginOutPanel_Ctrl::Start() {
  eng::Ref<TapLoginOutPanel_Ctrl> self(this);
  if (auto* b = loginOut_Button.get()) {
    // With no account signed in there is nothing to leave, so the button is hidden.
    b->gameObject().SetActive(TapLoginInPanel_Ctrl::profile().has_value());
    b->onClick.AddListener([self] {
      if (self) self->LoginOutOnClick();
    });
  }
}

void TapLoginOutPanel_Ctrl::LoginOutOnClick() {
  UI_Manager* ui = UI_Manager::instance();
  if (!ui) return;
  eng::Engine* e = &engine();
  // Captures the engine and not the panel, so the action does not depend on the panel still being
  // alive when the player confirms.
  std::function<void()> confirm = [e] { BackToGate(*e); };
  // The arguments go by position: title, question, confirm label and action, then cancel label and
  // action.
  Objects args{Text("loginOutTitle", "退出登录"), Text("loginOutAsk", "是否退出 TapTap 账号？"), Text("loginOutConfirm", "确认"),
               confirm, Text("UI_Cancel", "取消"), popup_args::JustClose{}};
  ui->OpenPopup<UI_Popup_ConfirmCase>(false, &args);
}

void TapLoginOutPopup_Ctrl::Start() {
  eng::Ref<TapLoginOutPopup_Ctrl> self(this);
  if (auto* b = yes_Button.get()) b->onClick.AddListener([self] {
      if (self) self->YesOnClick();
    });
  if (auto* b = no_Button.get()) b->onClick.AddListener([self] {
      if (self) self->NoOnClick();
    });
}

void TapLoginOutPopup_Ctrl::YesOnClick() {
  // The services are told before the scene change begins; either may be absent, and the player
  // still returns to the gate.
  if (AccountService* account = PlatformServices::account()) account->Logout();
  if (AntiAddictionService* check = PlatformServices::antiAddiction()) check->Exit();
  BackToGate(engine());
}

void TapLoginOutPopup_Ctrl::NoOnClick() { engine().Destroy(&gameObject()); }
