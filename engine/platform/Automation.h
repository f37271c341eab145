#pragma once
// The automation protocol (`game --automation`): a bot or an outside test drives the game with one
// command a line and reads one line of JSON back for each. The game only advances on "step", so a
// bot can look (find, get, prefs) between frames and walk to what it finds. docs/automation.md lists
// the commands. Input given here goes through the same queue as live input, so it is recorded too.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

class Automation {
 public:
  struct Hooks {
    std::function<void()> step;                            // runs one frame
    std::function<std::string(const std::string&)> screenshot;  // empty answer: written; else why not
    int screenWidth = 1280, screenHeight = 720;            // window pixels that pointer events use
  };
  Automation(Engine& engine, Hooks hooks);

  // One command line in, one line of JSON out (no newline).
  std::string Execute(std::string_view line);
  bool quitRequested() const { return quit_; }

  static constexpr int kReferenceWidth = 1920, kReferenceHeight = 1080;
  static constexpr int kMaxStep = 1000000;

 private:
  void Step(int frames);
  bool ToScreen(std::string_view xs, std::string_view ys, float& x, float& y) const;

  Engine& engine_;
  Hooks hooks_;
  bool quit_ = false;
  std::vector<int> pendingUps_;  // taps: the finger lifts after one frame
  float lastTapX_ = 0, lastTapY_ = 0;
};

}  // namespace eng
