#pragma once
// In fullscreen the mouse cursor hides after a while without movement and shows
// again on the next move; in a window it always shows.
namespace eng {

class CursorHider {
 public:
  static constexpr double kHideAfter = 3.0;  // seconds without movement

  // Call once a frame: whether the cursor should show now. `now` in seconds,
  // any fixed origin.
  bool Update(bool fullscreen, bool moved, double now) {
    if (moved || !started_) {
      lastMove_ = now;
      started_ = true;
    }
    return !fullscreen || now - lastMove_ < kHideAfter;
  }

 private:
  double lastMove_ = 0;
  bool started_ = false;
};

}  // namespace eng
