/*
 * Turns Key values into names and back through one table indexed by the enumerator's number, so
 * the table must follow the order of the Key enum exactly.
 */
#include "engine/input/Key.h"

#include <array>

namespace eng {
namespace {

constexpr std::array<const char*, kKeyCount> kNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Space", "Escape", "Enter", "Backspace", "Tab",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt",
    "Comma", "Period", "Minus", "Equals",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// A table one name short would end in a null pointer, which this catches; names in the wrong order
// still pass.
static_assert(kNames.back() != nullptr, "every Key needs a name");

}  // namespace

const char* KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : "Unknown";
}

Key KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<Key>(i);
  }
  return Key::Unknown;
}

}  // namespace eng
