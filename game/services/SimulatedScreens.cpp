/*
 * Runs a mock video and a sign-in sheet as components that receive their callbacks in Begin. The
 * video freezes the game through GameManager, counts down in Update, pays the reward at zero, and
 * ends through Close. The sheet gathers a name from keys or buttons and ends through Choose,
 * SignIn or Cancel. Each keeps a flag that is set on ending, so a button, a key and a repeated
 * call cannot report the end twice.
 */
#include "game/services/SimulatedScreens.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/GameManager.h"
#include "game/presentation/LocalizationManager.h"

TAPES_DEFINE_COMPONENT(SimulatedAdVideo_Ctrl)
TAPES_DEFINE_COMPONENT(SimulatedSignIn_Ctrl)

namespace {
std::string Localised(const char* id, const char* fallback) {
  LocalizationManager* loc = LocalizationManager::instance();
  return loc ? loc->GetText(id, fallback) : fallback;
}
}  // namespace

void SimulatedAdVideo_Ctrl::Begin(float seconds, RewardedVideoNotices notices) {
  notices_ = std::move(notices);
  // A length of zero or less becomes 0.01 so that Refresh never divides by zero.
  seconds_ = remaining_ = seconds > 0 ? seconds : 0.01f;
  finished_ = closed_ = false;
  if (GameManager* gm = GameManager::instance()) {
    gm->AddTimeScale(timeScaleName, 0);
    frozen_ = gm;
  }
  Refresh();
}

// Close calls this directly as well as the engine, so it must bear running twice: once frozen_ is
// cleared, a second run does nothing.
void SimulatedAdVideo_Ctrl::OnDestroy() {
  if (GameManager* gm = frozen_.get()) gm->RemoveTimeScale(timeScaleName);
  frozen_.reset();
}

void SimulatedAdVideo_Ctrl::Start() {
  // The listener holds a Ref and tests it, so a click after the component is gone does nothing.
  eng::Ref<SimulatedAdVideo_Ctrl> self(this);
  if (auto* b = close_Button.get())
    b->onClick.AddListener([self] {
      if (self) self->Close();
    });
  Refresh();
}

void SimulatedAdVideo_Ctrl::Update() {
  if (closed_) return;
  if (engine().input().GetActionDown(eng::Action::Cancel)) {
    Close();
    return;
  }
  if (finished_) {
    if (engine().input().GetActionDown(eng::Action::Confirm)) Close();
    return;
  }
  // Unscaled time is needed because Begin set the game's time scale to 0; a scaled delta would
  // never move the countdown.
  remaining_ -= engine().time().unscaledDeltaTime;
  if (remaining_ <= 0) {
    remaining_ = 0;
    finished_ = true;
    // The reward is paid when the time runs out, not on closing. finished_ is already true here,
    // so leaving afterwards does not report skipped.
    if (notices_.rewarded) notices_.rewarded(1, "reward");
    if (notices_.completed) notices_.completed();
  }
  Refresh();
}

void SimulatedAdVideo_Ctrl::Close() {
  if (closed_) return;
  closed_ = true;
  // The notices move to a local, so the closed notice at the end does not read members after
  // Destroy.
  auto notices = std::move(notices_);
  notices_ = {};
  if (!finished_ && notices.skipped) notices.skipped();
  OnDestroy();  // the game runs again before the notices reach it
  engine().Destroy(&gameObject());
  if (notices.closed) notices.closed();
}

// Begin can run this before Start, and each widget is optional. With 1.5 of 5 seconds left the
// text shows 2 and the bar is filled to 0.7.
void SimulatedAdVideo_Ctrl::Refresh() {
  if (auto* t = countdown_Text.get())
    t->text = finished_ ? "" : std::to_string(static_cast<int>(std::ceil(remaining_)));
  if (auto* t = status_Text.get())
    t->text = finished_ ? Localised("adRewarded", "已获得奖励") : Localised("adWatching", "看完即可获得奖励");
  if (auto* img = progress_Image.get()) img->fillAmount = 1 - remaining_ / seconds_;
}

void SimulatedSignIn_Ctrl::Begin(int typedAge, std::function<void(const std::string&, int)> chosen,
                                 std::function<void()> cancelled) {
  // This age goes with a typed name that matches none of the ready accounts.
  typedAge_ = typedAge;
  chosen_ = std::move(chosen);
  cancelled_ = std::move(cancelled);
  done_ = false;
  typed_.clear();
  Refresh();
}

void SimulatedSignIn_Ctrl::Start() {
  eng::Ref<SimulatedSignIn_Ctrl> self(this);
  auto hook = [&](eng::ui::Button* b, std::function<void(SimulatedSignIn_Ctrl&)> f) {
    if (b)
      b->onClick.AddListener([self, f] {
        if (self) f(*self);
      });
  };
  hook(account0_Button.get(), [](SimulatedSignIn_Ctrl& s) { s.Choose(0); });
  hook(account1_Button.get(), [](SimulatedSignIn_Ctrl& s) { s.Choose(1); });
  hook(signIn_Button.get(), [](SimulatedSignIn_Ctrl& s) { s.SignIn(); });
  hook(cancel_Button.get(), [](SimulatedSignIn_Ctrl& s) { s.Cancel(); });
  Refresh();
}

void SimulatedSignIn_Ctrl::Update() {
  if (done_) return;
  eng::Input& in = engine().input();
  if (in.GetActionDown(eng::Action::Cancel)) return Cancel();
  // Space and U type into the name, so only Enter (and the gamepad's confirm) signs in.
  if (in.GetKeyDown(eng::Key::Enter) || in.GetPadDown(eng::PadControl::South)) return SignIn();
  if (in.GetKeyDown(eng::Key::Backspace) && !typed_.empty()) {
    typed_.pop_back();
    while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80) typed_.pop_back();
  }
  // Letters, digits and spaces from the keys (the desktop build has no text field); typed text as well.
  std::string add = in.text();
  bool shift = in.GetKey(eng::Key::LeftShift) || in.GetKey(eng::Key::RightShift);
  // Key presses count only when the input gave no text, or a letter would be entered twice. The
  // first letter is a capital even without shift: C on an empty name gives 'A' + 2, which is 'C'.
  // The loops rely on the key codes for letters and digits being consecutive.
  for (int k = static_cast<int>(eng::Key::A); k <= static_cast<int>(eng::Key::Z); ++k)
    if (in.GetKeyDown(static_cast<eng::Key>(k)) && in.text().empty())
      add += static_cast<char>((typed_.empty() || shift ? 'A' : 'a') + (k - static_cast<int>(eng::Key::A)));
  for (int k = static_cast<int>(eng::Key::Num0); k <= static_cast<int>(eng::Key::Num9); ++k)
    if (in.GetKeyDown(static_cast<eng::Key>(k)) && in.text().empty())
      add += static_cast<char>('0' + (k - static_cast<int>(eng::Key::Num0)));
  if (in.GetKeyDown(eng::Key::Space) && in.text().empty() && !typed_.empty()) add += ' ';
  for (char c : add) {
    if (static_cast<unsigned char>(c) < 0x20) continue;
    // The limit counts bytes, but continuation bytes still pass so a character is not cut. With 15
    // bytes held, a three-byte character starts as the 16th byte and ends at 18; the next
    // character is then refused.
    if (typed_.size() >= kMaxNameLength && (static_cast<unsigned char>(c) & 0xC0) != 0x80) break;
    typed_ += c;
  }
  Refresh();
}

void SimulatedSignIn_Ctrl::Choose(size_t account) {
  if (done_ || account >= accountNames.size()) return;
  typed_ = accountNames[account];
  // An account with no entry in accountAges gets the typed-name age.
  int age = account < accountAges.size() ? accountAges[account] : typedAge_;
  Finish();
  if (chosen_) chosen_(typed_, age);
}

void SimulatedSignIn_Ctrl::SignIn() {
  while (!typed_.empty() && typed_.back() == ' ') typed_.pop_back();
  // Trailing spaces are already gone, so a name made only of spaces counts as empty and the sheet
  // stays open.
  if (done_ || typed_.empty()) return;
  int age = typedAge_;
  // Typing a ready account's exact name gives that account's age, so both ways in agree. If names
  // repeat, the last one with an age wins.
  for (size_t i = 0; i < accountNames.size(); ++i)
    if (accountNames[i] == typed_ && i < accountAges.size()) age = accountAges[i];
  Finish();
  if (chosen_) chosen_(typed_, age);
}

void SimulatedSignIn_Ctrl::Cancel() {
  if (done_) return;
  Finish();
  if (cancelled_) cancelled_();
}

// Runs before the callback, so a callback that re-enters the sheet finds done_ set. The callers
// still read their members afterwards, so Destroy must leave the object alive until they return.
void SimulatedSignIn_Ctrl::Finish() {
  done_ = true;
  engine().Destroy(&gameObject());
}

void SimulatedSignIn_Ctrl::Refresh() {
  if (auto* t = name_Text.get()) {
    // The colour is kept once, before the first dimming. Reading it back each time would fade the
    // hint further: alpha 1, then 0.45, then about 0.2.
    if (!colourKept_) typedColour_ = t->color, colourKept_ = true;
    t->text = typed_.empty() ? Localised("signInType", "输入玩家名") : typed_ + "_";
    // The hint is dimmed so it never reads as a name already typed.
    t->color = typed_.empty() ? eng::Color{typedColour_.r, typedColour_.g, typedColour_.b, typedColour_.a * 0.45f}
                              : typedColour_;
  }
  if (auto* b = signIn_Button.get()) b->interactable = !typed_.empty();
}
