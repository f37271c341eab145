#pragma once
// A constant argument of an authored listener or a message sent by name.
#include <string>
#include <variant>

namespace eng {

using Value = std::variant<std::monostate, int, float, std::string, bool>;

inline bool HasValue(const Value& v) { return !std::holds_alternative<std::monostate>(v); }

}  // namespace eng
