#pragma once
// Gamepads through SDL's game controller API: opens each pad as it is plugged in (those present at
// the start arrive as plugged in too), closes it when pulled out, and turns its buttons and left
// stick into Input's pad events. Needs SDL's game controller subsystem; without it Handle does
// nothing and the game plays with keys and touch.
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Input;

class SdlPads {
 public:
  SdlPads() = default;
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // True when the event was a gamepad's (handled or not).
  bool Handle(const SDL_Event& ev, Input& in);
  int open() const { return static_cast<int>(pads_.size()); }

 private:
  std::vector<_SDL_GameController*> pads_;
};

}  // namespace eng
