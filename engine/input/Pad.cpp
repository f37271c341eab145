/*
 * Translates pad controls and axes between the engine's enums, plain names and SDL's integers. An
 * enum value serves as an index to find its name, and a linear search of the same table turns the
 * name back, so the two directions agree. Nothing here keeps state, and a lookup that fails
 * returns false and leaves the out value untouched.
 */
#include "engine/input/Pad.h"

#include <SDL_gamecontroller.h>

#include <array>

namespace eng {
namespace {

// Indexed by PadControl, so the order must match the enum: DpadUp is 8 and picks the ninth name.
// The array takes its size from the enum, so a name left out would leave a null pointer at the
// end.
constexpr std::array<const char*, kPadControlCount> kNames = {
    "South", "East", "West", "North", "Back", "Start", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "StickLeft", "StickRight", "StickUp", "StickDown",
};
constexpr std::array<const char*, 2> kAxisNames = {"LeftX", "LeftY"};

}  // namespace

const char* PadControlName(PadControl c) {
  auto i = static_cast<size_t>(c);
  return i < kNames.size() ? kNames[i] : "Unknown";
}

// The match is exact and case-sensitive: "south" finds nothing, and neither does "Unknown", which
// is not in the table.
bool PadControlFromName(std::string_view name, PadControl* out) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) {
      *out = static_cast<PadControl>(i);
      return true;
    }
  }
  return false;
}

const char* PadAxisName(PadAxis a) {
  auto i = static_cast<size_t>(a);
  return i < kAxisNames.size() ? kAxisNames[i] : "Unknown";
}

bool PadAxisFromName(std::string_view name, PadAxis* out) {
  for (size_t i = 0; i < kAxisNames.size(); ++i) {
    if (name == kAxisNames[i]) {
      *out = static_cast<PadAxis>(i);
      return true;
    }
  }
  return false;
}

bool IsStickControl(PadControl c) {
  return c == PadControl::StickLeft || c == PadControl::StickRight || c == PadControl::StickUp ||
         c == PadControl::StickDown;
}

// SDL names the face buttons by letter and the engine by position, so A, the bottom one, becomes
// South. No case gives a stick direction, because SDL reports sticks as axes.
bool PadControlFromSdlButton(int b, PadControl* out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: *out = PadControl::South; return true;
    case SDL_CONTROLLER_BUTTON_B: *out = PadControl::East; return true;
    case SDL_CONTROLLER_BUTTON_X: *out = PadControl::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: *out = PadControl::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: *out = PadControl::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: *out = PadControl::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: *out = PadControl::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: *out = PadControl::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: *out = PadControl::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: *out = PadControl::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: *out = PadControl::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: *out = PadControl::DpadRight; return true;
    default: return false;
  }
}

bool PadAxisFromSdlAxis(int a, PadAxis* out) {
  if (a == SDL_CONTROLLER_AXIS_LEFTX) {
    *out = PadAxis::LeftX;
    return true;
  }
  if (a == SDL_CONTROLLER_AXIS_LEFTY) {
    *out = PadAxis::LeftY;
    return true;
  }
  return false;
}

}  // namespace eng
