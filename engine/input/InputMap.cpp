/*
 * Keeps the list of keys and gamepad controls bound to each action, starting from a built-in
 * table. Rebind changes one binding and refuses a control that another action of the same context
 * holds; Load and Save carry the lists to and from Preferences as space-separated names.
 * ControlName and ControlFromName are the two halves of that text form, while ControlLabel is for
 * display. Every path that changes the lists after construction raises revision_.
 */
#include "engine/input/InputMap.h"

#include <algorithm>
#include <array>

#include "engine/data/Log.h"
#include "engine/data/Preferences.h"

namespace eng {
namespace {

// The order must follow Action, since the enum value is the index. The names are also part of the
// preference keys, so renaming one cuts players off from the binding they stored under it.
constexpr std::array<const char*, kActionCount> kActionNames = {
    "walkLeft", "walkRight", "into",    "interact", "use",      "bag",      "options",   "backToHub",
    "continue", "confirm",   "cancel",  "menuUp",   "menuDown", "menuLeft", "menuRight",
};

using P = PadControl;
Control K(Key k) { return Control::Of(k); }
Control G(PadControl p) { return Control::Of(p); }

// Built on first use and shared by all maps. A control may serve actions of different contexts, as
// Space does for continue and confirm, but not two in the same context; Load relies on that.
const std::array<std::vector<Control>, kActionCount>& DefaultTable() {
  static const std::array<std::vector<Control>, kActionCount> table = {{
      {K(Key::A), K(Key::Left), G(P::DpadLeft), G(P::StickLeft)},     // walkLeft
      {K(Key::D), K(Key::Right), G(P::DpadRight), G(P::StickRight)},  // walkRight
      {K(Key::W), K(Key::Up), G(P::South)},                           // into
      {K(Key::U), G(P::West)},                                        // interact
      {K(Key::I), G(P::RightShoulder)},                               // use
      {K(Key::P), G(P::North)},                                       // bag
      {K(Key::Escape), G(P::Start)},                                  // options
      {K(Key::F1), G(P::Back)},                                       // backToHub
      {K(Key::Space), G(P::South)},                                   // continue
      {K(Key::Enter), K(Key::Space), K(Key::U), G(P::South)},         // confirm
      {K(Key::Escape), G(P::East)},                                   // cancel
      {K(Key::W), K(Key::Up), G(P::DpadUp), G(P::StickUp)},           // menuUp
      {K(Key::S), K(Key::Down), G(P::DpadDown), G(P::StickDown)},     // menuDown
      {K(Key::A), K(Key::Left), G(P::DpadLeft), G(P::StickLeft)},     // menuLeft
      {K(Key::D), K(Key::Right), G(P::DpadRight), G(P::StickRight)},  // menuRight
  }};
  return table;
}

size_t Index(Action a) { return static_cast<size_t>(a); }

// Keys the platform keeps for itself or that would lock the player out of every menu.
bool Bindable(Control c) {
  if (c.device == Control::Device::Keyboard)
    return c.key() != Key::Unknown && static_cast<int>(c.key()) < kKeyCount && c.key() != Key::F11;
  return c.device == Control::Device::Pad && c.code < kPadControlCount;
}

// An empty result means failure, and error then says why; it must be empty on entry. One bad word
// rejects the whole list, so a stored binding is never half applied.
std::vector<Control> ParseList(std::string_view s, std::string* error) {
  std::vector<Control> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t e = s.find(' ', i);
    if (e == std::string_view::npos) e = s.size();
    if (e > i) {
      std::string_view word = s.substr(i, e - i);
      auto c = ControlFromName(word);
      if (!c || !Bindable(*c)) {
        *error = "\"" + std::string(word) + "\" is not a key or gamepad control";
        return {};
      }
      // Repeats are dropped and the first place is kept: "A Left A" becomes A, Left.
      if (std::find(out.begin(), out.end(), *c) == out.end()) out.push_back(*c);
    }
    i = e;
  }
  if (out.empty() && error->empty()) *error = "no control given";
  return out;
}

}  // namespace

const char* ActionName(Action a) {
  return Index(a) < kActionNames.size() ? kActionNames[Index(a)] : "unknown";
}

// Leaves out untouched when the name is unknown.
bool ActionFromName(std::string_view name, Action* out) {
  for (size_t i = 0; i < kActionNames.size(); ++i) {
    if (name == kActionNames[i]) {
      *out = static_cast<Action>(i);
      return true;
    }
  }
  return false;
}

// Depends on the order of Action: Confirm and everything after it belong to menus, and whatever
// comes before it, apart from Continue, to play. A new action's place in the enum therefore
// decides what it can clash with.
ActionContext ContextOf(Action a) {
  if (a == Action::Continue) return ActionContext::Dialogue;
  return Index(a) >= Index(Action::Confirm) ? ActionContext::Menu : ActionContext::Play;
}

std::string ControlName(Control c) {
  switch (c.device) {
    case Control::Device::Keyboard: return KeyName(c.key());
    case Control::Device::Pad: return std::string("Pad") + PadControlName(c.pad());
    case Control::Device::None: break;
  }
  return "Unknown";
}

std::optional<Control> ControlFromName(std::string_view name) {
  // "PadSouth" is looked up as the pad control "South". A name with this prefix is never tried as
  // a key.
  if (name.starts_with("Pad")) {
    PadControl p;
    if (PadControlFromName(name.substr(3), &p)) return Control::Of(p);
    return std::nullopt;
  }
  Key k = KeyFromName(name);
  if (k == Key::Unknown) return std::nullopt;
  return Control::Of(k);
}

// For showing to the player only: ControlFromName cannot read labels such as "(A)" back, so stored
// text has to use ControlName.
std::string ControlLabel(Control c) {
  if (c.device == Control::Device::Pad) {
    switch (c.pad()) {
      case P::South: return "(A)";
      case P::East: return "(B)";
      case P::West: return "(X)";
      case P::North: return "(Y)";
      case P::Back: return "Back";
      case P::Start: return "Start";
      case P::LeftShoulder: return "LB";
      case P::RightShoulder: return "RB";
      case P::DpadUp:
      case P::StickUp: return "↑";
      case P::DpadDown:
      case P::StickDown: return "↓";
      case P::DpadLeft:
      case P::StickLeft: return "←";
      case P::DpadRight:
      case P::StickRight: return "→";
      case P::Count: break;
    }
    return "?";
  }
  switch (c.key()) {
    case Key::Left: return "←";
    case Key::Right: return "→";
    case Key::Up: return "↑";
    case Key::Down: return "↓";
    case Key::Escape: return "Esc";
    case Key::Num0: case Key::Num1: case Key::Num2: case Key::Num3: case Key::Num4:
    case Key::Num5: case Key::Num6: case Key::Num7: case Key::Num8: case Key::Num9:
      // Relies on Num0 to Num9 having consecutive values: Num7 is 7 past Num0 and gives the
      // character '7'.
      return std::string(1, static_cast<char>('0' + (static_cast<int>(c.key()) - static_cast<int>(Key::Num0))));
    case Key::Comma: return ",";
    case Key::Period: return ".";
    case Key::Minus: return "-";
    case Key::Equals: return "=";
    default: return KeyName(c.key());
  }
}

InputMap::InputMap() {
  for (int i = 0; i < kActionCount; ++i) controls_[i] = DefaultTable()[static_cast<size_t>(i)];
}

// The remainder keeps an out-of-range action inside the table, so there is always a list to refer
// to; Controls does the same.
const std::vector<Control>& InputMap::Defaults(Action a) { return DefaultTable()[Index(a) % kActionCount]; }

const std::vector<Control>& InputMap::Controls(Action a) const { return controls_[Index(a) % kActionCount]; }

bool InputMap::Binds(Action a, Control c) const {
  const auto& l = Controls(a);
  return std::find(l.begin(), l.end(), c) != l.end();
}

// For a bound device this is the control that Rebind would replace, as the first one of a device
// is its main one.
std::optional<Control> InputMap::First(Action a, Control::Device device) const {
  for (Control c : Controls(a))
    if (c.device == device) return c;
  return std::nullopt;
}

// Looks only at other actions in the same context, so Escape on both options and cancel is no
// conflict. If several hold the control, the first in enum order is returned.
std::optional<Action> InputMap::Holder(Action a, Control c) const {
  for (int i = 0; i < kActionCount; ++i) {
    auto other = static_cast<Action>(i);
    if (other != a && ContextOf(other) == ContextOf(a) && Binds(other, c)) return other;
  }
  return std::nullopt;
}

// Changes nothing unless ok is set in the result. A refusal carries a message, and also names the
// other action when the cause is a conflict.
InputMap::RebindResult InputMap::Rebind(Action a, Control c) {
  RebindResult r;
  if (Index(a) >= static_cast<size_t>(kActionCount) || !Bindable(c)) {
    r.message = ControlName(c) + " cannot be bound";
    return r;
  }
  if (auto other = Holder(a, c)) {
    r.conflict = other;
    r.message = ControlName(c) + " is already used for " + ActionName(*other);
    return r;
  }
  auto& l = controls_[Index(a)];
  auto same = std::find(l.begin(), l.end(), c);
  if (same != l.end()) l.erase(same);  // moving a secondary control to the front
  // Only the first control of the same device is replaced. Rebinding the default walkLeft to S
  // gives S, Left, PadDpadLeft, PadStickLeft; menuDown also has S, but in another context. If the
  // action has no control of that device, a key goes to the front and a pad control to the end.
  auto first = std::find_if(l.begin(), l.end(), [&](Control x) { return x.device == c.device; });
  if (first != l.end())
    *first = c;
  else if (c.device == Control::Device::Keyboard)
    l.insert(l.begin(), c);
  else
    l.push_back(c);
  ++revision_;
  r.ok = true;
  return r;
}

void InputMap::Reset(Action a) {
  controls_[Index(a) % kActionCount] = Defaults(a);
  ++revision_;
}

void InputMap::ResetAll() {
  for (int i = 0; i < kActionCount; ++i) controls_[i] = DefaultTable()[static_cast<size_t>(i)];
  ++revision_;
}

std::string InputMap::PrefKey(Action a) { return std::string("input.") + ActionName(a); }

// Works in two steps: first each action takes its stored list, or its defaults if that is missing
// or unreadable, then clashes between the lists are settled. The stored text itself is not
// changed, even where it is turned down.
void InputMap::Load(const Preferences& prefs) {
  bool stored[kActionCount] = {};
  for (int i = 0; i < kActionCount; ++i) {
    auto a = static_cast<Action>(i);
    controls_[i] = Defaults(a);
    const std::string key = PrefKey(a);
    if (!prefs.HasKey(key)) continue;
    if (prefs.IsInt(key)) {
      Log::Warn("input: " + key + " is a number, not key names; the default keys stay");
      continue;
    }
    std::string error;
    std::vector<Control> list = ParseList(prefs.GetString(key), &error);
    if (list.empty()) {
      Log::Warn("input: " + key + ": " + error + "; the default keys stay");
      continue;
    }
    controls_[i] = std::move(list);
    stored[i] = true;
  }
  // A clash between two stored lists (or a stored list and a default) gives the stored one back its
  // defaults; each pass resets at least one action, so this ends.
  for (bool changed = true; changed;) {
    changed = false;
    // A reset brings back default controls that may clash with an action already checked, so the
    // scan stops and starts again from the first action.
    for (int i = 0; i < kActionCount && !changed; ++i) {
      auto a = static_cast<Action>(i);
      for (Control c : controls_[i]) {
        auto other = Holder(a, c);
        if (!other) continue;
        int o = static_cast<int>(*other);
        // The stored list gives way to a default one: with walkRight stored as "A" and walkLeft at
        // its defaults, the clash is found at walkLeft but walkRight is reset. If both are stored,
        // the earlier action is reset and the later one keeps its list.
        int culprit = stored[i] ? i : o;
        if (!stored[culprit]) continue;  // two defaults never clash
        Log::Warn("input: " + PrefKey(static_cast<Action>(culprit)) + " uses " + ControlName(c) + ", already used for " +
                  ActionName(static_cast<Action>(culprit == i ? o : i)) + "; the default keys stay");
        controls_[culprit] = Defaults(static_cast<Action>(culprit));
        stored[culprit] = false;
        changed = true;
        break;
      }
    }
  }
  ++revision_;
}

void InputMap::Save(Preferences& prefs) const {
  for (int i = 0; i < kActionCount; ++i) {
    auto a = static_cast<Action>(i);
    const std::string key = PrefKey(a);
    // Actions at their defaults are not stored, and an old entry is removed, so they follow the
    // built-in table if it changes. The order of the list counts in this comparison.
    if (controls_[i] == Defaults(a)) {
      if (prefs.HasKey(key)) prefs.DeleteKey(key);
      continue;
    }
    std::string s;
    // Gives text such as "S Left PadDpadLeft PadStickLeft", which ParseList reads back in the same
    // order.
    for (Control c : controls_[i]) s += (s.empty() ? "" : " ") + ControlName(c);
    prefs.SetString(key, s);
  }
}

}  // namespace eng
