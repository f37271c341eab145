#pragma once
#include <cstdint>

namespace eng {

// Frame clock. Scaled time stops when timeScale is 0; unscaled time never does.
struct Time {
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // physics step
  double fixedTime = 0;
  float maximumDeltaTime = 0.1f;  // a long stall is not replayed as a burst of physics steps
  uint64_t frameCount = 0;
  int targetFrameRate = 100;
  bool inFixedStep = false;
};

}  // namespace eng
