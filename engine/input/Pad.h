#pragma once
// Gamepad controls the game knows, in the layout of SDL's game controller (south = the bottom face
// button). The stick directions are controls of their own, pressed when the left stick leans far
// enough, so a stick walks and moves through menus the way the d-pad does.
#include <cstdint>
#include <string_view>

namespace eng {

enum class PadControl : uint8_t {
  South, East, West, North,
  Back, Start,
  LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  StickLeft, StickRight, StickUp, StickDown,
  Count
};

constexpr int kPadControlCount = static_cast<int>(PadControl::Count);

enum class PadAxis : uint8_t { LeftX, LeftY, Count };

const char* PadControlName(PadControl c);  // "South", "DpadLeft"; "Unknown" out of range
bool PadControlFromName(std::string_view name, PadControl* out);
const char* PadAxisName(PadAxis a);  // "LeftX", "LeftY"
bool PadAxisFromName(std::string_view name, PadAxis* out);
bool IsStickControl(PadControl c);

// SDL_GameControllerButton (as its integer) to our control; false for buttons the game does not use.
bool PadControlFromSdlButton(int sdlButton, PadControl* out);
// SDL_GameControllerAxis to ours; false for the other axes.
bool PadAxisFromSdlAxis(int sdlAxis, PadAxis* out);

}  // namespace eng
