#pragma once
// Maps an SDL_Keycode (passed as its integer so callers need not include SDL) to our Key.
#include <cstdint>

#include "engine/input/Key.h"

namespace eng {

Key KeyFromSdlKeycode(int32_t sdlKeycode);  // Unknown for keys the game does not use

}  // namespace eng
