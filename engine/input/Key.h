#pragma once
// Keyboard keys the game knows, independent of any backend.
#include <cstdint>
#include <string_view>

namespace eng {

enum class Key : uint16_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Escape, Enter, Backspace, Tab,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt,
  Comma, Period, Minus, Equals,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// The enumerator's own name: "A", "Num1", "Space", "F1", "Left". "Unknown" for anything out of range.
const char* KeyName(Key key);
// Exact, case-sensitive inverse of KeyName; Unknown if nothing matches.
Key KeyFromName(std::string_view name);

}  // namespace eng
