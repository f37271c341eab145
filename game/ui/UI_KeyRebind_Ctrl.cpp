/*
 * Drives one key-binding row as a small state machine. Begin starts the wait, Update polls keys
 * and then pad controls until one goes down, Take offers it to the InputMap and words the outcome,
 * and Stop ends the wait and redraws. The frame numbers of start and stop keep a single press from
 * acting twice.
 */
#include "game/ui/UI_KeyRebind_Ctrl.h"

#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/presentation/LocalizationManager.h"

TAPES_DEFINE_COMPONENT(UI_KeyRebind_Ctrl)

namespace {

std::string Localized(const std::string& id, const std::string& fallback) {
  LocalizationManager* loc = LocalizationManager::instance();
  return loc ? loc->GetText(id, fallback) : fallback;
}

std::string Fill(std::string pattern, const std::string& a, const std::string& b = {}) {
  // Each mark is replaced once, at its first place: "{0} is already used for {1}" with "E" and
  // "Jump" gives "E is already used for Jump". A translation lacking a mark is left as it is
  // there.
  for (auto [mark, with] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}}) {
    size_t at = pattern.find(mark);
    if (at != std::string::npos) pattern.replace(at, 3, *with);
  }
  return pattern;
}

}  // namespace

bool UI_KeyRebind_Ctrl::Resolve(eng::Action* out) const {
  // `out` is meaningful only after a true result, so callers return early on false.
  if (eng::ActionFromName(actionName, out)) return true;
  eng::Log::Warn("settings: \"" + actionName + "\" is no action; its row binds nothing");
  return false;
}

std::string UI_KeyRebind_Ctrl::KeysText(const eng::InputMap& map, eng::Action action) {
  std::string out;
  for (eng::Control c : map.Controls(action)) {
    std::string label = eng::ControlLabel(c);
    // The stick repeats the d-pad's arrows; one of each is enough.
    if (c.device == eng::Control::Device::Pad && eng::IsStickControl(c.pad())) continue;
    // Brackets tell pad controls from keys; a label that already opens with one is kept. front()
    // needs a label that isn't empty.
    if (c.device == eng::Control::Device::Pad && label.front() != '(') label = "(" + label + ")";
    out += (out.empty() ? "" : "  ") + label;
  }
  return out;
}

std::string UI_KeyRebind_Ctrl::ActionText(eng::Action action) {
  return Localized(std::string("Input_") + eng::ActionName(action), eng::ActionName(action));
}

void UI_KeyRebind_Ctrl::Refresh() {
  eng::Action a;
  if (!Resolve(&a)) return;
  if (name_Text) name_Text->text = ActionText(a);
  if (keys_Text) keys_Text->text = KeysText(engine().input().map(), a);
  if (message_Text) {
    message_Text->text = waiting_ ? Localized("Input_pressKey", "Press the new key (Esc cancels)") : message_;
  }
}

void UI_KeyRebind_Ctrl::OnEnable() {
  UI_Item_Base::OnEnable();
  waiting_ = false;
  message_.clear();
  Refresh();
}

void UI_KeyRebind_Ctrl::Begin() {
  eng::Action a;
  if (!Resolve(&a)) return;
  waiting_ = true;
  // The press that chose this row is down this frame; the new key comes after it.
  beganFrame_ = engine().time().frameCount;
  message_.clear();
  Refresh();
}

bool UI_KeyRebind_Ctrl::holdsKeys() const {
  // If the wait ends in frame 100, this stays true through 100 and turns false in 101. A row
  // hidden during that frame gives the keys up at once.
  return waiting_ || (isActiveAndEnabled() && engine().time().frameCount == stoppedFrame_);
}

void UI_KeyRebind_Ctrl::Stop() {
  // Stamped only when a wait really ended; otherwise stopping an idle row would claim the keys for
  // a frame.
  if (waiting_) stoppedFrame_ = engine().time().frameCount;
  waiting_ = false;
  Refresh();
}

void UI_KeyRebind_Ctrl::Clear() {
  // Unlike Stop, this leaves stoppedFrame_ alone, so the keys are not held for the rest of the
  // frame.
  waiting_ = false;
  message_.clear();
  Refresh();
}

void UI_KeyRebind_Ctrl::Update() {
  if (!waiting_ || engine().time().frameCount == beganFrame_) return;
  const eng::Input& in = engine().input();
  // Checked before the scans below, so these two controls cancel and cannot be bound from this
  // row.
  if (in.GetKeyDown(eng::Key::Escape) || in.GetPadDown(eng::PadControl::Back)) return Stop();
  // The scan starts at 1, leaving out key value 0. If several go down together, the lowest key
  // wins, and keys win over pad controls.
  for (int k = 1; k < eng::kKeyCount; ++k)
    if (in.GetKeyDown(static_cast<eng::Key>(k))) return Take(eng::Control::Of(static_cast<eng::Key>(k)));
  for (int p = 0; p < eng::kPadControlCount; ++p)
    if (in.GetPadDown(static_cast<eng::PadControl>(p))) return Take(eng::Control::Of(static_cast<eng::PadControl>(p)));
}

void UI_KeyRebind_Ctrl::Take(eng::Control c) {
  eng::Action a;
  if (!Resolve(&a)) return Stop();
  eng::InputMap& map = engine().input().map();
  eng::InputMap::RebindResult r = map.Rebind(a, c);
  const std::string label = eng::ControlLabel(c);
  if (r.ok) {
    message_.clear();
    map.Save(engine().prefs());
  } else if (r.conflict) {
    message_ = Fill(Localized("Input_conflict", "{0} is already used for {1}"), label, ActionText(*r.conflict));
  } else {
    message_ = Fill(Localized("Input_cannotBind", "{0} cannot be bound"), label);
  }
  // Comes last because it clears waiting_ and redraws, which makes the message chosen above
  // visible in place of the prompt.
  Stop();
}
