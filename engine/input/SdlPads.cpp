/*
 * Turns SDL controller events into pad connections, button changes and axis values queued on
 * Input. The opened controllers are owned by pads_, and whatever is still open is closed by the
 * destructor. That has to happen before SDL itself shuts down.
 */
#include "engine/input/SdlPads.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace eng {

SdlPads::~SdlPads() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

bool SdlPads::Handle(const SDL_Event& ev, Input& in) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_IsGameController(ev.cdevice.which)) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
          pads_.push_back(pad);
          in.QueuePadConnection(true);
        }
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // A removal carries an instance id, while an added event carries a device index, so the pad
      // is found by comparing ids. The loop must stop after erase, which invalidates the iterator.
      for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == ev.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          in.QueuePadConnection(false);
          break;
        }
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadControl c;
      if (PadControlFromSdlButton(ev.cbutton.button, &c)) in.QueuePad(c, ev.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      PadAxis a;
      // Scales SDL's signed 16-bit value to about -1 to 1; 16384 becomes roughly 0.5.
      if (PadAxisFromSdlAxis(ev.caxis.axis, &a)) in.QueuePadAxis(a, static_cast<float>(ev.caxis.value) / 32767.0f);
      return true;
    }
    default: return false;
  }
}

}  // namespace eng
