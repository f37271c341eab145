/*
 * Chooses between touch buttons and a line of key hints, and passes button events on to the player
 * link. An event about the player's actor changes the stored permissions, while Update() watches
 * the input device, key map, phone flag and dialogue. Both paths end in Apply(), which sets
 * visibility and text from the stored fields. The buttons get their listeners in Wire(), a short
 * delay after Start().
 */
#include "game/ui/UI_Panel_Handles.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"
#include "game/core/EventManager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_PlayerLink.h"

TAPES_DEFINE_COMPONENT(UI_Panel_Handles)

namespace {
void Show(const eng::Ref<ImageHandle_Ctrl>& h, bool on) {
  if (h) h->gameObject().SetActive(on);
}
// Runs `op` on the player controller when there is one.
template <class F>
auto OnPlayer(F op) {
  // The returned callable ignores its arguments, so it fits any of the button events. It looks the
  // player up when the event fires, so a controller registered later is still found.
  return [op](auto&&...) {
    if (UI_PlayerLink* p = UI_PlayerLink::current()) op(*p);
  };
}
}  // namespace

void UI_Panel_Handles::Init() {
  EventManager::Instance().Regist("BiologyFreshState", *this, [this](const EventArgs& args) {
    UI_PlayerLink* p = UI_PlayerLink::current();
    // Events about other actors must not change the player's buttons. The empty check has to come
    // before args[0].
    if (!p || args.empty() || !p->IsPlayerActor(args[0])) return;
    PlayerActionState s = p->ActionState();
    // Use needs both the permission and an item in hand: with canUse true and holdsItem false, the
    // use button stays hidden.
    SetState(s.canMove, s.canInto, s.canInteract, s.canPickUp, s.canUse && s.holdsItem, s.canOpenBag);
  });
}

void UI_Panel_Handles::SetState(bool canMove, bool canInto, bool canInteract, bool canPickUp, bool canUse,
                                bool canOpenBag) {
  // Filled by position, so this order must match the fields of State. A swapped pair of bools
  // would still compile.
  state_ = {canMove, canInto, canInteract, canPickUp, canUse, canOpenBag};
  Apply();
}

void UI_Panel_Handles::Update() {
  const eng::Input& in = engine().input();
  const eng::InputDevice last = in.lastDevice();
  const bool touch = TouchShownAfter(touchShown_, last, phone);
  bool pad = padHints_;
  // Touch and mouse leave the hint style as it was, so the line comes back in the style last used.
  if (last == eng::InputDevice::Keyboard || last == eng::InputDevice::Pad) pad = last == eng::InputDevice::Pad;
  const bool talking = UI_Pane_Talk::isTalking();
  // Nothing that affects the layout has changed, so Apply() is skipped. applied_ is false until
  // the first pass, which forces one even if all the other values match.
  if (applied_ && touch == touchShown_ && pad == padHints_ && in.map().revision() == mapRevision_ &&
      phone == phoneLaidOut_ && talking == talkHidesHint_) {
    // The language may change under an open hint line.
    if (!touchShown_ && hint_Text) {
      std::string hint = HintText(padHints_);
      if (hint != hint_Text->text) hint_Text->text = std::move(hint);
    }
    return;
  }
  touchShown_ = touch;
  padHints_ = pad;
  talkHidesHint_ = talking;
  Apply();
}

void UI_Panel_Handles::Apply() {
  applied_ = true;
  // The layout multiplies alpha in place, so it must run once: an authored alpha of 1 becomes 0.6,
  // and a second run would make it 0.36.
  if (phone && !phoneLaidOut_) LayOutForPhone();
  const bool t = touchShown_;
  Show(moveHandles, t && state_.canMove);
  Show(intoHandle, t && state_.canInto);
  Show(interactHandle, t && state_.canInteract);
  Show(pickUpHandle, t && state_.canPickUp);
  Show(useHandle, t && state_.canUse);
  Show(bagHandle, t && state_.canOpenBag);
  Show(returnHandle, t);
  // Remembering the revision used here lets Update() notice the next rebinding.
  if (eng::Engine* e = eng::Engine::Current()) mapRevision_ = e->input().map().revision();
  if (!hint_Text) return;
  // The dialogue box covers the bottom of the screen, and its own arrow says how to go on.
  hint_Text->gameObject().SetActive(!t && !talkHidesHint_);
  if (!t) hint_Text->text = HintText(padHints_);
}

namespace {
// An action with no binding on the chosen device gives an empty label, and HintText() then leaves
// that entry out.
std::string Label(const eng::InputMap& map, eng::Action a, bool pad) {
  auto c = map.First(a, pad ? eng::Control::Device::Pad : eng::Control::Device::Keyboard);
  return c ? eng::ControlLabel(*c) : std::string();
}
// The button's caption in the player's language, from its id: a button never shown was never
// translated.
std::string Caption(const eng::Ref<ImageHandle_Ctrl>& h) {
  if (!h) return {};
  auto* t = GetChild<eng::ui::Text>(h->transform(), std::string_view("Text"));
  std::string text = t ? t->text : std::string();
  auto* item = GetChild<LocalizationTextItem_Ctrl>(h->transform(), std::string_view("Text"));
  LocalizationManager* loc = LocalizationManager::instance();
  // Without a localization item or manager, the text now on the button is used.
  return item && loc ? loc->GetText(item->id, text) : text;
}
}  // namespace

std::string UI_Panel_Handles::HintText(bool pad) const {
  eng::Engine* e = eng::Engine::Current();
  if (!e) return {};
  const eng::InputMap& map = e->input().map();
  using eng::Action;
  std::string out, lastKey;
  // Appends one entry, merging it when its key equals that of the entry just before. "U" with
  // "Act", "U" with "Take", then "B" with "Bag" gives "U Act/Take   B Bag".
  auto add = [&](const std::string& key, const std::string& what) {
    if (key.empty()) return;
    // Two actions on one key read as one entry ("U Act/Take"), not the key twice.
    if (key == lastKey && !what.empty()) {
      out += "/" + what;
      return;
    }
    if (!out.empty()) out += "   ";
    out += what.empty() ? key : key + " " + what;
    // An entry without a caption clears lastKey, so a later caption is not joined to a bare key
    // with a slash.
    lastKey = what.empty() ? std::string() : key;
  };
  if (state_.canMove) {
    std::string l = Label(map, Action::WalkLeft, pad), r = Label(map, Action::WalkRight, pad);
    // With one direction unbound, l + r is just the other label, without a slash. With both
    // unbound it is empty and add() drops it.
    add(l.empty() || r.empty() ? l + r : l + "/" + r, "");
  }
  if (state_.canInto) {
    // Seated or hidden, the same key takes the player out again.
    UI_PlayerLink* link = UI_PlayerLink::current();
    std::string what = Caption(intoHandle);
    if (link && link->ActionState().inside) what = LocalizationManager::Text("handleLeave", "离开");
    add(Label(map, Action::Into, pad), what);
  }
  if (state_.canInteract) add(Label(map, Action::Interact, pad), Caption(interactHandle));
  // Pick up shares the Interact action, so it must directly follow the interact entry for the two
  // to merge.
  if (state_.canPickUp) add(Label(map, Action::Interact, pad), Caption(pickUpHandle));
  if (state_.canUse) add(Label(map, Action::Use, pad), Caption(useHandle));
  if (state_.canOpenBag) add(Label(map, Action::Bag, pad), Caption(bagHandle));
  add(Label(map, Action::Options, pad), Caption(returnHandle));
  return out;
}

bool UI_Panel_Handles::TouchShownAfter(bool shown, eng::InputDevice last, bool phone) {
  if (last == eng::InputDevice::Touch) shown = true;
  if (last == eng::InputDevice::Keyboard || last == eng::InputDevice::Pad) shown = false;
  return shown || phone;
}

bool& UI_Panel_Handles::phoneByDefault() {
  // One flag shared by all panels. Start() reads it, so it must be set before a panel starts.
  static bool phoneLayout = false;
  return phoneLayout;
}

// Measures from the bottom of this panel's own canvas rect. With height 1080, y -540 and a highest
// button yMax of -396, top is 144 and the result about 0.13. A missing or zero-height rect gives
// 0, which also avoids dividing by zero.
float UI_Panel_Handles::buttonsTop() const {
  auto* own = GetComponent<eng::ui::RectTransform>();
  const float height = own ? own->canvasRect().height : 0;
  if (height <= 0) return 0;
  float top = 0;
  for (const eng::Ref<ImageHandle_Ctrl>* h :
       {&moveHandles, &intoHandle, &interactHandle, &pickUpHandle, &useHandle, &bagHandle}) {
    // A button under a hidden parent is not counted, even if it is active itself.
    if (!*h || !(*h)->gameObject().activeInHierarchy()) continue;
    if (auto* rt = (*h)->GetComponent<eng::ui::RectTransform>())
      top = std::max(top, rt->canvasRect().yMax() - own->canvasRect().y);
  }
  return top / height;
}

void UI_Panel_Handles::LayOutForPhone() {
  phoneLaidOut_ = true;
  // Every button is anchored to a bottom corner with its pivot there, so scaling keeps that corner.
  // One row: the move pad at the left edge; from the right edge inwards interact, pick up, into,
  // use and the bag. A single low row leaves the floor line of the room above it.
  auto place = [](const eng::Ref<ImageHandle_Ctrl>& h, float x) {
    if (!h) return 0.0f;
    auto* rt = h->GetComponent<eng::ui::RectTransform>();
    if (!rt) return 0.0f;
    rt->anchoredPosition = {x, kPhoneEdge};
    h->transform().SetLocalScale({kPhoneScale, kPhoneScale, 1});
    for (eng::ui::Image* img : h->gameObject().GetComponentsInChildren<eng::ui::Image>(true)) img->color.a *= kPhoneAlpha;
    // The scaled width, which the caller needs to place the next button.
    return rt->sizeDelta.x * kPhoneScale;
  };
  place(moveHandles, kPhoneEdge);
  // Distance from the right edge to the next button. After a button 100 wide it grows from 36 to
  // 36 + 75 + 24 = 135, so the next one sits at x = -135.
  float fromRight = kPhoneEdge;
  for (const eng::Ref<ImageHandle_Ctrl>* h : {&interactHandle, &pickUpHandle, &intoHandle, &useHandle, &bagHandle})
    fromRight += place(*h, -fromRight) + kPhoneGap;
}

void UI_Panel_Handles::Start() {
  if (phoneByDefault()) phone = true;
  if (IEPool_Manager* pool = IEPool_Manager::instance())
    pool->WaitTimeToDo(*this, wireIE, kWireDelay, nullptr, [this] { Wire(); });
}

void UI_Panel_Handles::Wire() {
  // Leaving either move button releases both directions, so neither stays held when a finger
  // slides from one to the other.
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
  // Into can be held, so it reports press and release separately instead of a click.
  if (intoHandle) {
    intoHandle->downEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnDownInto(); }));
    intoHandle->upOrExitEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnUpInto(); }));
  }
  if (interactHandle) interactHandle->clickEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnUpInteract(); }));
  if (pickUpHandle) pickUpHandle->clickEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnUpPickUp(); }));
  if (useHandle) useHandle->clickEvent.AddListener(OnPlayer([](UI_PlayerLink& p) { p.OnUseItem(); }));
  // Options bypasses the player link, so it also works when no player is registered.
  if (returnHandle)
    returnHandle->clickEvent.AddListener([](const eng::ui::PointerEventData&) {
      if (UI_Manager* ui = UI_Manager::instance()) ui->OpenPopup<>("GameOption", false);
    });
}

