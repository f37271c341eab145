#pragma once
// Reading a popup's arguments: absent or ill-typed values read as empty.
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "game/ui/UI_Popup_Base.h"

namespace popup_args {
// An answer that only closes the popup (a "No" that changes nothing). Escape may choose it.
struct JustClose {};
bool IsJustClose(const Objects& o, size_t i);
std::string String(const Objects& o, size_t i);
std::function<void()> Action(const Objects& o, size_t i);
float Float(const Objects& o, size_t i);
eng::Vec3 Vec3(const Objects& o, size_t i);
}  // namespace popup_args
