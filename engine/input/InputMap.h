#pragma once
// The one table from what the player means (an Action) to the keys and gamepad controls that say it.
// Every reader of play or menu input asks Input for an action; only text entry reads raw keys.
//
// Rules:
// - An action holds any number of controls, keyboard keys first in the order they were given.
// - Actions fall into three contexts: walking about (walk, into, interact, use, bag, options, back to
//   hub), dialogue (continue) and menus (confirm, cancel, the four directions). Within one context a
//   control means one action; across contexts it may repeat (W goes into a door and moves up a menu).
// - Rebind(action, control) puts the control in place of the action's first control of the same
//   device (key for key, pad for pad). It is refused, with a message, when another action of the
//   same context already holds the control, and for Unknown keys.
// - Stored bindings are one preference string per action changed from its defaults, "input.<name>",
//   the control names split by spaces ("J Left PadWest"). A string that does not parse, that is
//   empty, or that clashes with another action falls back to the defaults, with a warning.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/Pad.h"

namespace eng {

class Preferences;

enum class Action : uint8_t {
  WalkLeft, WalkRight, Into, Interact, Use, Bag, Options, BackToHub,
  Continue,
  Confirm, Cancel, MenuUp, MenuDown, MenuLeft, MenuRight,
  Count
};
constexpr int kActionCount = static_cast<int>(Action::Count);

enum class ActionContext : uint8_t { Play, Dialogue, Menu };

struct Control {
  enum class Device : uint8_t { None, Keyboard, Pad };
  Device device = Device::None;
  uint8_t code = 0;

  static Control Of(Key k) { return {Device::Keyboard, static_cast<uint8_t>(k)}; }
  static Control Of(PadControl p) { return {Device::Pad, static_cast<uint8_t>(p)}; }
  Key key() const { return device == Device::Keyboard ? static_cast<Key>(code) : Key::Unknown; }
  PadControl pad() const { return static_cast<PadControl>(code); }
  bool operator==(const Control&) const = default;
};

const char* ActionName(Action a);  // "walkLeft", "confirm"
bool ActionFromName(std::string_view name, Action* out);
ActionContext ContextOf(Action a);
// "A", "Left", "PadSouth": key names as KeyName, pad controls prefixed with "Pad".
std::string ControlName(Control c);
std::optional<Control> ControlFromName(std::string_view name);
// Short text for a hint on screen: "A", "←", "Space", "Esc", "(A)" for the south button.
std::string ControlLabel(Control c);

class InputMap {
 public:
  InputMap();  // the defaults

  static const std::vector<Control>& Defaults(Action a);
  const std::vector<Control>& Controls(Action a) const;
  bool Binds(Action a, Control c) const;
  // The first control of that device, for hints; nullopt when the action has none.
  std::optional<Control> First(Action a, Control::Device device) const;

  struct RebindResult {
    bool ok = false;
    std::optional<Action> conflict;  // the action that already holds the control
    std::string message;             // empty when ok
  };
  RebindResult Rebind(Action a, Control c);
  void Reset(Action a);
  void ResetAll();

  // Reads "input.<name>" for every action; a bad entry warns and keeps that action's defaults.
  void Load(const Preferences& prefs);
  // Writes every changed action and deletes the keys of actions back at their defaults.
  void Save(Preferences& prefs) const;
  static std::string PrefKey(Action a);

  // Changes with every rebinding or load, so hints can tell when to redraw.
  uint64_t revision() const { return revision_; }

 private:
  std::optional<Action> Holder(Action a, Control c) const;  // another action of a's context holding c

  std::vector<Control> controls_[kActionCount];
  uint64_t revision_ = 0;
};

}  // namespace eng
