// What the play tests share: one engine on the real content stepped at a fixed frame time, keys, the mouse and fingers
// pressed where the screen shows a widget, the boot → hub → tape walk, and a recording played again into a fresh
// engine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/object/Engine.h"

struct SDL_Window;
class UI_Popup_VideoContinue;

namespace eng {
class Component;
class SceneObject;
}  // namespace eng

namespace playtest {

// The modules without the renderer, the interface mapping pointers onto `window`'s size.
void AttachReplayAtSize(eng::Engine& e, SDL_Window* window);

// An X11 window for the runs that draw every frame; outlives the engine whose renderer draws into it.
struct TestWindow {
  SDL_Window* w = nullptr;
  bool video = false;
  // Empty when the window is open; otherwise why not, for the test's skip.
  std::string Open(const char* title, int width = 1280, int height = 720);
  ~TestWindow();
};

class PlayTest : public ::testing::Test {
 protected:
  explicit PlayTest(uint64_t seed, float dt = 0.02f);
  ~PlayTest() override;

  // Every type registered and the game's own modules on this engine, made current, drawing headless into the default
  // 1280 × 720 window, which the interface maps pointers onto.
  void AttachGame();
  // A recorded run: a scratch folder named after it, every type registered, Attach(), made current.
  void SetUpRun(const std::string& name);
  // A run's modules, and those of the engine that replays it (pointers must map to the same screen).
  virtual void Attach();
  virtual void AttachReplay(eng::Engine& e);

  // Frames, each counted in `stepped` (the length of a recording).
  void Step();
  void Frames(int n);
  void Seconds(float s);
  // Steps until `done`, at most `seconds`; false when it never came.
  bool Until(const std::function<bool()>& done, float seconds);

  // A key down for `frames` frames, then up for as many.
  void Tap(eng::Key key, int frames = 2);
  // Holds a key while `going` holds, at most `seconds`; false when it still held.
  bool Hold(eng::Key key, const std::function<bool()>& going, float seconds);

  static bool Shown(const eng::SceneObject* o);
  bool Shown(const std::string& path) const;
  // The middle of a widget's rectangle as the screen shows it (a window letterboxes the 1920 × 1080 canvas).
  eng::Vec2 Centre(const eng::SceneObject* o) const;
  // The mouse pressed on a widget for `holdFrames` frames, then released.
  void Press(const eng::Component& widget, int holdFrames = 2);
  // A finger's tap on a shown widget: down for a frame, then up for `afterFrames`.
  void Tap(const eng::SceneObject* o, int finger = 1, int afterFrames = 2);
  void Tap(const std::string& path, int finger = 1);
  // Saves what the renderer drew to <working folder>/screens/<name>.png.
  void Shoot(const std::string& name);

  std::string Scene() const;
  // Boot loaded and left for the hub.
  ::testing::AssertionResult BootToHub();
  // In the hub: the row turned right to `tape` and the tape put in; the caller waits for its chapter.
  ::testing::AssertionResult PlayTape(int tape);
  ::testing::AssertionResult BootAndPlayTape(int tape);

  // The credits once they can be skipped, waited for at most `seconds`; null when they never could.
  // A credits roll still under the black mask fails the test.
  UI_Popup_VideoContinue* SkippableCredits(float seconds = 20);

  // A scratch folder for the recording, removed with the fixture.
  std::filesystem::path MakeDir(const std::string& name);
  std::filesystem::path record() const { return dir / "run.txt"; }
  // Plays the recording from boot into a fresh engine with AttachReplay() for as many frames as the live run took (stop
  // the recording first); `before` sees that engine before it loads, `check` once the frames are played.
  void Replay(const std::function<void(eng::Engine&)>& check, const std::function<void(eng::Engine&)>& before = {});

  TestWindow window;
  eng::LogCapture quiet;
  std::filesystem::path dir;
  float dt;
  uint64_t seed;
  uint64_t stepped = 0;
  eng::Engine engine;
};

// A run drawn in an X11 window every frame, lights and post effects on; skipped without a display. The
// replay runs headless, its pointers mapped onto the window's size so they land where the live run's did.
template <class Run>
class WindowRun : public Run {
 protected:
  void SetUp() override {
    if (std::string why = this->window.Open("play test"); !why.empty()) GTEST_SKIP() << why;
    Run::SetUp();
  }
  void Attach() override { game::AttachModules(this->engine, this->window.w); }
  void AttachReplay(eng::Engine& e) override { AttachReplayAtSize(e, this->window.w); }
};

}  // namespace playtest
