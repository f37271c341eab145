/*
 * Runs a dialog with one or two answers. Init writes the texts, wires the buttons so that an
 * answer's action runs before the popup closes, and puts the focus frame on the confirm button.
 * Update turns menu keys into Select calls and presses the chosen button, so keys and touches end
 * in the same listeners. OnEnable takes the "ConfirmCase" action lock on the player and starts the
 * scale-in; OnExit gives the lock back.
 */
#include "game/ui/UI_Popup_ConfirmCase.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/ui/PopupArgs.h"
#include "game/ui/UI_PlayerLink.h"

TAPES_DEFINE_COMPONENT(UI_Popup_ConfirmCase)

namespace {
LocalizationTextItem_Ctrl* LabelItem(eng::ui::Button* b) {
  return b ? GetChild<LocalizationTextItem_Ctrl>(b->transform(), std::string_view("Text")) : nullptr;
}
// A label given by the caller is already in the player's language; without one the template's own
// text comes back. The label's table id must follow, or the next language refresh (or the label's
// enabling) would write the template's word over the caller's.
void SetLabel(eng::ui::Button* b, const std::string& label, const std::string& templateId) {
  if (!b) return;
  LocalizationTextItem_Ctrl* item = LabelItem(b);
  if (item) {
    item->id = label.empty() ? templateId : std::string();
    item->initContent = label;
    item->Init();
  }
  // Written after the item's Init, so the caller's words are the last ones set.
  if (!label.empty())
    if (auto* t = GetChild<eng::ui::Text>(b->transform(), std::string_view("Text"))) t->text = label;
}
}  // namespace

void UI_Popup_ConfirmCase::Init(const Objects& o) {
  if (title_Text) title_Text->text = popup_args::String(o, 0);
  if (content_Text) content_Text->text = popup_args::String(o, 1);
  // The ids are read once, before the first SetLabel. SetLabel empties an item's id when the
  // caller brings a label, so reading it again on a second Init would lose the template's id.
  if (!labelIdsKept_) {
    labelIdsKept_ = true;
    if (auto* item = LabelItem(confirm_Button.get())) confirmLabelId_ = item->id;
    if (auto* item = LabelItem(cancle_Button.get())) cancelLabelId_ = item->id;
  }
  SetLabel(confirm_Button.get(), popup_args::String(o, 2), confirmLabelId_);
  SetLabel(cancle_Button.get(), popup_args::String(o, 4), cancelLabelId_);
  eng::Ref<UI_Popup_ConfirmCase> self(this);
  auto confirm = popup_args::Action(o, 3);
  auto cancel = popup_args::Action(o, 5);
  const bool cancelCloses = !cancel && popup_args::IsJustClose(o, 5);
  // Escape works where closing changes nothing: a cancel that only closes, or a message with no
  // action at all. With a confirm action and no cancel entry it is false, so the player has to
  // answer.
  escapeCancels_ = cancelCloses || (!confirm && !cancel);
  if (confirm_Button) {
    confirm_Button->onClick.RemoveAllListeners();
    // The action may itself destroy the popup, so the Ref is tested after it has run and before
    // OnExit.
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
  // A lone confirm button moves to x 0 from its anchor instead of staying in its place beside the
  // hidden one.
  if (!cancel && !cancelCloses && confirm_Button)
    if (auto* rt = confirm_Button->GetComponent<eng::ui::RectTransform>()) rt->anchoredPosition.x = 0;
  Select(0);
}

// Index 1 counts only while the cancel button is active; anything else falls back to 0. On a
// message with one button, Select(1) therefore leaves the confirm button chosen.
void UI_Popup_ConfirmCase::Select(int index) {
  const bool cancelShown = cancle_Button && cancle_Button->gameObject().activeSelf();
  selected_ = index == 1 && cancelShown ? 1 : 0;
  eng::ui::Button* b = selected_ == 1 ? cancle_Button.get() : confirm_Button.get();
  if (!select_Image) return;
  select_Image->gameObject().SetActive(b != nullptr);
  auto* frame = select_Image->GetComponent<eng::ui::RectTransform>();
  auto* target = b ? b->GetComponent<eng::ui::RectTransform>() : nullptr;
  if (!frame || !target) return;
  // A sibling drawn before the buttons: a lit border around the chosen one.
  constexpr float kBorder = 10;
  // Position and size are relative to anchors and pivot, so these are copied first; the numbers
  // below would mean another place otherwise.
  frame->anchorMin = target->anchorMin;
  frame->anchorMax = target->anchorMax;
  frame->pivot = target->pivot;
  // The pivot stays put, so the border reaches out by kBorder on every side whatever the pivot.
  frame->anchoredPosition = target->anchoredPosition + eng::Vec2(kBorder * (2 * target->pivot.x - 1),
                                                                 kBorder * (2 * target->pivot.y - 1));
  // With pivot x 0 the frame starts 10 further left and is 20 wider, so it ends 10 past the right
  // edge; with pivot 0.5 the position does not shift.
  frame->sizeDelta = target->sizeDelta + eng::Vec2(2 * kBorder, 2 * kBorder);
}

void UI_Popup_ConfirmCase::Update() {
  if (!isTop()) return;
  using eng::Action;
  // The cancel button sits on the left.
  bool left = TakeActionDown(this, Action::MenuLeft);
  // The call stands before the ||, so the second key is taken even when the first was pressed in
  // the same frame.
  left = TakeActionDown(this, Action::MenuUp) || left;
  bool right = TakeActionDown(this, Action::MenuRight);
  right = TakeActionDown(this, Action::MenuDown) || right;
  if (left) Select(1);
  // Tested last, so when both directions come in one frame the confirm button is chosen.
  if (right) Select(0);
  if (TakeActionDown(this, Action::Confirm)) {
    eng::ui::Button* chosen = selected_ == 1 ? cancle_Button.get() : confirm_Button.get();
    if (chosen) chosen->Press();
  } else if (escapeCancels_ && TakeActionDown(this, Action::Cancel)) {
    // A visible cancel button is pressed like a touch would; without one the popup closes
    // directly.
    if (cancle_Button && cancle_Button->gameObject().activeInHierarchy())
      cancle_Button->Press();
    else
      OnExit();
  }
}

void UI_Popup_ConfirmCase::OnExit() {
  // Released before the base class hides or destroys the popup.
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->RemoveActionLock("ConfirmCase");
  UI_Popup_Base<>::OnExit();
}

void UI_Popup_ConfirmCase::OnEnable() {
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->AddActionLock("ConfirmCase");
  UI_Popup_Base<>::OnEnable();
  if (!case_Transform) return;
  if (IEPool_Manager* pool = IEPool_Manager::instance())
    pool->KeepTimeToDo(
        *this, showIE, kScaleInTime, nullptr,
        [this](float remaining) {
          // Remaining runs from kScaleInTime down to 0, so with 0.08 s left of 0.32 the curve is
          // read at 0.75.
          if (!case_Transform) return false;
          float s = curve.Evaluate(1 - remaining / kScaleInTime);
          case_Transform->transform().SetLocalScale({s, s, s});
          return true;
        },
        [this] {
          // Ends at exactly full size, whatever the curve's last value is.
          if (case_Transform) case_Transform->transform().SetLocalScale({1, 1, 1});
        });
}

void UI_Popup_ConfirmCase::OnDisable() {
  UI_Popup_Base<>::OnDisable();
}
