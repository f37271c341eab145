#include "game/ui/UI_Popup_ConfirmCase.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/ui/PopupArgs.h"
#include "game/ui/UiServices.h"
#include "game/ui/UI_PlayerLink.h"

TAPES_DEFINE_COMPONENT(UI_Popup_ConfirmCase)

namespace {
void SetLabel(eng::ui::Button* b, const std::string& label) {
  if (!b || label.empty()) return;
  if (auto* t = GetChild<eng::ui::Text>(b->transform(), std::string_view("Text"))) t->text = label;
}
}  // namespace

void UI_Popup_ConfirmCase::Init(const Objects& o) {
  if (title_Text) title_Text->text = popup_args::String(o, 0);
  if (content_Text) content_Text->text = popup_args::String(o, 1);
  SetLabel(confirm_Button.get(), popup_args::String(o, 2));
  SetLabel(cancle_Button.get(), popup_args::String(o, 4));
  eng::Ref<UI_Popup_ConfirmCase> self(this);
  auto confirm = popup_args::Action(o, 3);
  auto cancel = popup_args::Action(o, 5);
  const bool cancelCloses = !cancel && popup_args::IsJustClose(o, 5);
  escapeCancels_ = cancelCloses || (!confirm && !cancel);
  if (confirm_Button) {
    confirm_Button->onClick.RemoveAllListeners();
    confirm_Button->onClick.AddListener([self, confirm] {
      if (confirm) confirm();
      if (self) self->OnExit();
    });
  }
  if (cancle_Button) {
    cancle_Button->onClick.RemoveAllListeners();
    cancle_Button->gameObject().SetActive(cancel || cancelCloses);
    if (cancel || cancelCloses)
      cancle_Button->onClick.AddListener([self, cancel] {
        if (cancel) cancel();
        if (self) self->OnExit();
      });
  }
  if (!cancel && !cancelCloses && confirm_Button)
    if (auto* rt = confirm_Button->GetComponent<eng::ui::RectTransform>()) rt->anchoredPosition.x = 0;
}

void UI_Popup_ConfirmCase::Update() {
  if (!isTop()) return;
  if (TakeKeyDown(this, eng::Key::Enter) || TakeKeyDown(this, eng::Key::Space)) {
    if (confirm_Button) confirm_Button->Press();
  } else if (escapeCancels_ && TakeKeyDown(this, eng::Key::Escape)) {
    if (cancle_Button && cancle_Button->gameObject().activeInHierarchy())
      cancle_Button->Press();
    else
      OnExit();
  }
}

void UI_Popup_ConfirmCase::OnExit() {
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->RemoveActionLock("ConfirmCase");
  UI_Popup_Base<>::OnExit();
}

void UI_Popup_ConfirmCase::OnEnable() {
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->AddActionLock("ConfirmCase");
  UI_Popup_Base<>::OnEnable();
  if (!case_Transform) return;
  eng::Ref<UI_Popup_ConfirmCase> self(this);
  if (IEPool_Manager* pool = IEPool_Manager::instance())
    pool->KeepTimeToDo(
        showIE, kScaleInTime, nullptr,
        [self](float remaining) {
          if (!self || !self->case_Transform) return false;
          float s = self->curve.Evaluate(1 - remaining / kScaleInTime);
          self->case_Transform->transform().SetLocalScale({s, s, s});
          return true;
        },
        [self] {
          if (self && self->case_Transform) self->case_Transform->transform().SetLocalScale({1, 1, 1});
        });
}

void UI_Popup_ConfirmCase::OnDisable() {
  StopInPool(showIE);
  UI_Popup_Base<>::OnDisable();
}
