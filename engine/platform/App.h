#pragma once
// The app loop around the engine: a window with SDL (events feed the input, frames paced to the target
// frame rate) or a headless run at a fixed frame time, plus the command-line features shared by both
// (record and replay input, dump the final state, a screenshot of the last frame).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/AppOptions.h"
#include "engine/platform/CursorHider.h"
#include "engine/time/FrameStats.h"

struct SDL_Window;

namespace eng {

class Engine;
class SdlPads;

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Filled in by the game before Run: attach modules (renderer, audio) and register types.
  std::function<void(App&, Engine&)> onEngineCreated;
  // Writes a PNG of the last frame; set by whoever owns the renderer.
  std::function<bool(const std::string& file)> saveScreenshot;
  // Named state the automation protocol's "query NAME" answers with (JSON text).
  std::map<std::string, std::function<std::string()>> automationQueries;
  // The window went in or out of fullscreen by its own key (F11, Alt+Enter).
  std::function<void(bool fullscreen)> onFullscreenToggled;
  std::string bootScene = "Boot";
  std::string appName = "tapes";

  int Run();  // process exit code

  const AppOptions& options() const { return options_; }
  Engine* engine() const { return engine_.get(); }
  SDL_Window* window() const { return window_; }
  bool headless() const { return options_.headless; }
  void RequestQuit() { quit_ = true; }
  // Desktop fullscreen on or off; nothing without a window.
  void SetFullscreen(bool on);

  // JSON of the active scene, frame count, time scale, every object and the preferences.
  static std::string DumpState(Engine& engine);
  // JSON of the frame-time distribution per scene, milliseconds (what --stats writes).
  static std::string StatsJson(const FrameStats& stats);

 private:
  bool PumpEvents();
  void RunFrame(float dt);
  // Empty when written; else why not.
  std::string WriteScreenshot(const std::filesystem::path& file, const std::filesystem::path& dataDir);
  void ToggleFullscreen();

  AppOptions options_;
  std::unique_ptr<Engine> engine_;
  SDL_Window* window_ = nullptr;
  FrameStats frameStats_;
  bool quit_ = false;
  bool sdlVideo_ = false;
  CursorHider cursor_;
  bool cursorShown_ = true;
  bool sdlPads_ = false;
  std::unique_ptr<SdlPads> pads_;  // gamepads, while the controller subsystem is up
};

// Why an output file (state dump, screenshot) may not be written to `target`, empty when it may: its
// folder is missing, it is a folder, or it is one of the game's own files in the data folder.
std::string OutputRefusal(const std::filesystem::path& target, const std::filesystem::path& dataDir);

}  // namespace eng
