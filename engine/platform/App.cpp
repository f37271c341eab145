/*
 * Hosts the game: opens the SDL window and gamepads unless headless, settles the data and content
 * folders, creates the engine, loads the first scene and runs frames until something ends the run.
 * Frames come either from bot commands on standard input or from the normal paced loop, and both
 * use the same frame function, which also collects timings. In windowed runs the SDL events are
 * drained into the engine's input before a frame. After the loop come the optional screenshot,
 * state dump and statistics, and then the preferences are saved.
 */
#include "engine/platform/App.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <tuple>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/data/AtomicFile.h"
#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/data/ShippedFiles.h"
#include "engine/input/Input.h"
#include "engine/input/SdlKeys.h"
#include "engine/input/SdlPads.h"
#include "engine/object/Engine.h"
#include "engine/platform/Automation.h"

namespace eng {

// Why an output file (state dump, screenshot) may not go to `target`; empty when it may. The game's
// own files in the data folder are never replaced by a dump.
std::string OutputRefusal(const std::filesystem::path& target, const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  // The error_code overloads report failures without throwing; a folder that cannot be examined
  // counts as missing.
  std::error_code ec;
  fs::path folder = target.parent_path();
  // A bare name such as "dump.json" has no parent path and is meant for the current folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  // A path that ends in a separator, such as "out/", has an empty file name.
  if (target.filename().empty() || fs::is_directory(target, ec)) return "it is a folder";
  if (!dataDir.empty()) {
    // The canonical forms let a link or a spelling with ".." compare equal to the data folder it
    // leads to.
    fs::path a = fs::weakly_canonical(folder, ec), b = fs::weakly_canonical(dataDir, ec);
    const std::string name = target.filename().string();
    // Finding the text at position 0 is a starts-with test, so names such as "game.log.1" are
    // refused too.
    if (!ec && a == b && (name.rfind("prefs.json", 0) == 0 || name.rfind("game.log", 0) == 0))
      return "it is one of the game's own save or log files";
  }
  return {};
}

App::App(AppOptions options) : options_(std::move(options)) {}

// The engine goes first, while the window and SDL are still up, and the window goes before the
// video subsystem it came from. The flags tell what Run() managed to start, so this also cleans up
// after an early return.
App::~App() {
  engine_.reset();
  pads_.reset();
  if (sdlPads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

static std::filesystem::path DefaultDataDir(const std::string& appName) {
  // SDL returns a string the caller must free, or null on failure, in which case "data" under the
  // current folder is used. The path takes its own copy before the free, and SDL_free accepts
  // null.
  char* p = SDL_GetPrefPath("studio", appName.c_str());
  std::filesystem::path out = p ? std::filesystem::path(p) : std::filesystem::current_path() / "data";
  SDL_free(p);
  return out;
}

// The content folder and where it came from, for the log (never the path: it names the user's folders).
static std::pair<std::filesystem::path, const char*> DefaultAssetsDir() {
  // A copy shipped with the executable (beside it, or an installed copy's share folder), then the
  // source tree the build came from.
  auto dirs = ShippedDirs();
  std::vector<std::pair<std::filesystem::path, const char*>> candidates;
  for (size_t i = 0; i < dirs.size(); ++i)
    candidates.emplace_back(dirs[i] / "assets", i == 0 ? "the copy beside the executable" : "the installed copy");
  if (!dirs.empty()) candidates.emplace_back(dirs.front() / ".." / "assets", "the build's source tree");
  // The first candidate with a "scenes" folder inside wins, so an "assets" folder without scenes
  // is passed over.
  for (const auto& c : candidates) {
    std::error_code ec;
    if (std::filesystem::is_directory(c.first / "scenes", ec)) return c;
  }
  // The last resort is returned without checking that it exists.
  return {TAPES_SOURCE_ASSETS, "the build's source tree"};
}

// Returns 0 on success, 2 when start-up fails and 1 when the run finished but a requested output
// could not be written. Start-up failures return at once and leave the releasing to the
// destructor.
int App::Run() {
  if (!options_.headless) {
    // Phones play in landscape only; desktops ignore the hint.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "game: no display available (%s); use --headless to run without a window\n",
                   SDL_GetError());
      return 2;
    }
    // Set before the driver is judged, so the destructor shuts video down even when the driver is
    // turned away below.
    sdlVideo_ = true;
    // With no display SDL may still come up on an offscreen driver; a window there shows nobody anything.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string d = driver ? driver : "";
    if (d == "dummy" || d == "offscreen" || d == "evdev") {
      std::fprintf(stderr, "game: no display available (video driver \"%s\"); use --headless to run without a window\n",
                   d.c_str());
      return 2;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Tapes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
      std::fprintf(stderr, "game: cannot open a window (%s); use --headless to run without one\n", SDL_GetError());
      return 2;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // Gamepads plugged in before the start arrive as added events too. Without the subsystem the
    // game still plays with keys and touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      sdlPads_ = true;
      pads_ = std::make_unique<SdlPads>();
    } else {
      Log::Warn(std::string("gamepads unavailable: ") + SDL_GetError());
    }
  }

  std::filesystem::path dataDir = options_.dataDir.empty() ? DefaultDataDir(appName) : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "game: cannot use data folder %s: %s\n", dataDir.string().c_str(), ec.message().c_str());
    return 2;
  }
  // The log file lies in the data folder, so this has to follow the folder's creation.
  Log::SetFile(dataDir / "game.log");
  std::filesystem::path assets = options_.assetsDir;
  if (assets.empty()) {
    const char* from = nullptr;
    std::tie(assets, from) = DefaultAssetsDir();
    Log::Info(std::string("content: ") + from);
  } else {
    Log::Info("content: the folder given with --assets");
  }

  EngineConfig cfg;
  cfg.assetsRoot = assets;
  cfg.prefsFile = dataDir / "prefs.json";
  cfg.seed = options_.seed;
  engine_ = std::make_unique<Engine>(cfg);
  Engine& e = *engine_;
  // The callback gets the engine before any scene is loaded, so what it sets up is in place when
  // the first scene starts.
  if (onEngineCreated) onEngineCreated(*this, e);

  // Replay and recording both begin before the scene loads, so they cover the run from its first
  // frame.
  if (!options_.replay.empty() && !e.input().StartReplay(options_.replay)) {
    std::fprintf(stderr, "game: cannot replay %s\n", options_.replay.string().c_str());
    return 2;
  }
  if (!options_.record.empty() && !e.input().StartRecording(options_.record)) {
    std::fprintf(stderr, "game: cannot record to %s\n", options_.record.string().c_str());
    return 2;
  }

  std::string scene = options_.scene.empty() ? bootScene : options_.scene;
  if (!e.LoadSceneNow(scene)) {
    std::fprintf(stderr, "game: cannot load scene \"%s\" (see the log)\n", scene.c_str());
    return 2;
  }
  // The host's start-up messages reach the first scene by method name, before its first frame.
  auto sendToAll = [&](const char* method, const std::string& arg) {
    // Walks each tree with an explicit stack. A parent gets the message before its children, and
    // siblings are reached last to first because the last one pushed is popped first.
    for (SceneObject* r : e.roots()) {
      std::vector<SceneObject*> stack{r};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->SendMessage(method, Value(arg));
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
      }
    }
  };
  if (!options_.platform.empty()) sendToAll("InitAdPlatform", options_.platform);
  if (!options_.language.empty()) sendToAll("InitLanguage", options_.language);

  uint64_t freq = SDL_GetPerformanceFrequency();
  // Read after the scene has loaded, so the loading time does not end up in the first frame's dt.
  uint64_t last = SDL_GetPerformanceCounter();
  if (options_.automation) {
    // Frames advance only on "step", at the fixed frame time, windowed or not.
    Automation::Hooks hooks;
    // When the window is asked to close, this step still runs its frame; the command loop ends
    // after the answer has been sent.
    hooks.step = [&] {
      if (!options_.headless && !PumpEvents()) quit_ = true;
      RunFrame(options_.fixedDt);
    };
    hooks.screenshot = [&](const std::string& file) { return WriteScreenshot(file, dataDir); };
    hooks.queries = automationQueries;
    // The window as the player sees it, for bots checking the fullscreen switch.
    hooks.queries.emplace("window", [this] {
      int w = options_.width, h = options_.height, dw = 0, dh = 0;
      bool full = false;
      if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
        // SDL's desktop fullscreen flag includes this bit, so the test holds for both kinds of
        // fullscreen.
        full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        // The output size is in pixels and can exceed the window size on a high-DPI display.
        // Without a renderer it stays 0 by 0.
        if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &dw, &dh);
      }
      return "{\"window\":" + std::string(window_ ? "true" : "false") + ",\"width\":" + std::to_string(w) +
             ",\"height\":" + std::to_string(h) + ",\"fullscreen\":" + (full ? "true" : "false") +
             ",\"drawWidth\":" + std::to_string(dw) + ",\"drawHeight\":" + std::to_string(dh) + "}";
    });
    hooks.screenWidth = options_.width;
    hooks.screenHeight = options_.height;
    // The real size replaces the requested one, which a fullscreen window, for example, need not
    // have.
    if (window_) SDL_GetWindowSize(window_, &hooks.screenWidth, &hooks.screenHeight);
    Automation bot(e, hooks);
    std::string line;
    // One command per input line and one answer line for each. The flush matters when a bot reads
    // through a pipe: it would otherwise wait for an answer still held in the buffer. End of input
    // also ends the loop.
    while (!quit_ && !bot.quitRequested() && std::getline(std::cin, line)) {
      std::string answer = bot.Execute(line);
      std::fwrite(answer.data(), 1, answer.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    }
  }
  int64_t frame = 0;
  // A negative frame count means no limit, and 0 runs no frame at all.
  while (!options_.automation && !quit_ && (options_.frames < 0 || frame < options_.frames)) {
    float dt;
    if (options_.headless) {
      dt = options_.fixedDt;
    } else {
      if (!PumpEvents()) break;
      uint64_t now = SDL_GetPerformanceCounter();
      // The division is done in double and only the small result is narrowed to float. The span
      // runs from the previous frame's start, so it includes that frame's sleep.
      dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
      last = now;
    }
    RunFrame(dt);
    ++frame;
    if (!options_.headless) {
      int fps = e.time().targetFrameRate > 0 ? e.time().targetFrameRate : 60;
      double budget = 1.0 / fps;
      // `last` still holds this frame's start, so this is the time its work took. At 60 fps the
      // budget is 16.67 ms; after 5.2 ms of work the remaining 11.47 ms is cut to a delay of 11
      // whole milliseconds. A frame over budget does not wait.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(freq);
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }

  int rc = 0;
  // The outputs are written while the engine is still alive. A failure only sets the exit code:
  // the other outputs are still tried and the preferences still saved.
  if (!options_.screenshot.empty()) {
    std::string why = WriteScreenshot(options_.screenshot, dataDir);
    if (!why.empty()) {
      std::fprintf(stderr, "game: could not write screenshot %s: %s\n", options_.screenshot.string().c_str(), why.c_str());
      rc = 1;
    }
  }
  if (!options_.dumpState.empty()) {
    std::string why = OutputRefusal(options_.dumpState, dataDir);
    // `why` ends up with either the refusal or the write's own error, so the one check below
    // reports both.
    if (why.empty()) WriteFileAtomically(options_.dumpState, DumpState(e) + "\n", &why);
    if (!why.empty()) {
      std::fprintf(stderr, "game: could not write %s: %s\n", options_.dumpState.string().c_str(), why.c_str());
      rc = 1;
    }
  }
  if (!options_.stats.empty()) {
    std::string why = OutputRefusal(options_.stats, dataDir);
    if (why.empty()) WriteFileAtomically(options_.stats, StatsJson(frameStats_) + "\n", &why);
    if (!why.empty()) {
      std::fprintf(stderr, "game: could not write %s: %s\n", options_.stats.string().c_str(), why.c_str());
      rc = 1;
    }
  }
  e.input().Stop();
  e.prefs().Save();
  return rc;
}

void App::RunFrame(float dt) {
  Engine& e = *engine_;
  // A frame that switches scenes counts for the scene it started in.
  std::string scene = options_.stats.empty() ? std::string() : e.activeSceneName();
  e.Frame(dt);
  // Has to follow Frame(), since it reads the timing of the frame that just ran.
  if (!options_.stats.empty()) frameStats_.Add(scene, e.lastFrameTiming());
}

// The ordered JSON type keeps the keys in the order they are added here. Times are rounded to two
// decimals, so 16.6667 is written as 16.67.
std::string App::StatsJson(const FrameStats& stats) {
  using oj = nlohmann::ordered_json;
  // Hundredths of a millisecond: the histograms hold no more.
  auto ms = [](double v) { return std::round(v * 100.0) / 100.0; };
  auto dist = [&](const FrameStats::Distribution& d) {
    return oj{{"median", ms(d.median)}, {"p95", ms(d.p95)}, {"p99", ms(d.p99)}, {"worst", ms(d.worst)}};
  };
  oj j;
  j["unit"] = "ms";
  j["frames"] = stats.frames();
  oj scenes = oj::array();
  for (const auto& s : stats.Summaries())
    scenes.push_back(oj{{"scene", s.scene},
                        {"frames", s.frames},
                        {"frame", dist(s.frame)},
                        {"update", dist(s.update)},
                        {"physics", dist(s.physics)},
                        {"drawing", dist(s.drawing)}});
  j["scenes"] = std::move(scenes);
  return j.dump(2);
}

// The picture goes to a temporary file beside the target and is then renamed onto it, so a failed
// encoding leaves an existing picture untouched. Returns an empty string on success and the reason
// otherwise.
std::string App::WriteScreenshot(const std::filesystem::path& file, const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::string why = OutputRefusal(file, dataDir);
  std::filesystem::path tmp;
  if (why.empty()) tmp = CreateTemporaryBeside(file, &why);
  // Covers a refused target as well as a temporary file that could not be created; in both cases
  // there is nothing to remove.
  if (tmp.empty()) return why;
  // With no encoder callback set, this counts as a failed encoding.
  if (!saveScreenshot || !saveScreenshot(tmp.string())) why = "the picture could not be encoded";
  else std::filesystem::rename(tmp, file, ec);
  if (ec) why = ec.message();
  if (!why.empty()) std::filesystem::remove(tmp, ec);
  return why;
}

void App::ToggleFullscreen() {
  if (!window_) return;
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SetFullscreen(!full);
  // The callback is told the state that was asked for, not one read back from the window. Calling
  // SetFullscreen() directly does not notify it.
  if (onFullscreenToggled) onFullscreenToggled(!full);
}

void App::SetFullscreen(bool on) {
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Queues the waiting events for the engine and returns false on a quit event, leaving any later
// events unread.
bool App::PumpEvents() {
  Input& in = engine_->input();
  SDL_Event ev;
  int w = 1, h = 1;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  bool mouseMoved = false;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        return false;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key makes SDL repeat the key-down; dropping repeats leaves one press for each
        // real press.
        if (ev.key.repeat) break;
        bool down = ev.type == SDL_KEYDOWN;
        // The press of F11 or Alt+Enter is used up here and does not reach the game as a key-down.
        if (down && (ev.key.keysym.sym == SDLK_F11 ||
                     (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT)))) {
          ToggleFullscreen();
          break;
        }
        Key k = KeyFromSdlKeycode(ev.key.keysym.sym);
        if (k != Key::Unknown) in.QueueKey(k, down);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events. Skipping those keeps a finger, handled below,
        // from counting twice.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        in.QueuePointer(-1, ev.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                        Vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        mouseMoved = true;
        in.QueuePointer(-1, PointerPhase::Move, Vec2(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        PointerPhase ph = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                          : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                     : PointerPhase::Move;
        // The mask keeps the id between 0 and 2^30 - 1, so it can never equal the mouse's -1. SDL
        // gives finger positions as fractions of the window: x = 0.5 in a window 1280 wide becomes
        // 640.
        in.QueuePointer(static_cast<int>(ev.tfinger.fingerId & 0x3fffffff), ph,
                        Vec2(ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h)));
        break;
      }
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
          in.QueueFocusLost();
        break;
      case SDL_APP_WILLENTERBACKGROUND:  // a phone's home button or an incoming call
        in.QueueFocusLost();
        break;
      default:
        if (pads_) pads_->Handle(ev, in);
        break;
    }
  }
  if (window_) {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Runs once per call, after the queue is empty, so many motion events count as one movement.
    // SDL is told only when the answer changes.
    bool show = cursor_.Update(full, mouseMoved, static_cast<double>(SDL_GetTicks64()) / 1000.0);
    if (show != cursorShown_) {
      SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
      cursorShown_ = show;
    }
  }
  return true;
}

std::string App::DumpState(Engine& e) {
  using oj = nlohmann::ordered_json;
  oj j;
  j["scene"] = e.activeSceneName();
  j["frameCount"] = e.time().frameCount;
  j["timeScale"] = e.time().timeScale;
  oj objects = oj::array();
  for (SceneObject* r : e.roots()) {
    std::vector<SceneObject*> stack{r};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      oj x;
      x["path"] = o->path();
      x["active"] = o->activeInHierarchy();
      Vec3 p = o->transform().position();
      // Rounded so that dumps compare equal across runs despite float noise in the last bits.
      auto r4 = [](float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; };
      // Four decimals are kept, so 1.23456 is written as 1.2346.
      x["position"] = oj::array({r4(p.x), r4(p.y), r4(p.z)});
      oj comps = oj::array();
      for (const auto& c : o->components()) comps.push_back(c->typeName());
      x["components"] = std::move(comps);
      objects.push_back(std::move(x));
      const auto& ch = o->transform().children();
      // Children are pushed in reverse so that the first child is popped first; objects are listed
      // parent first, with siblings in their own order.
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
  }
  j["objects"] = std::move(objects);
  oj prefs = oj::object();
  Preferences& pr = e.prefs();
  for (const auto& k : pr.Keys()) {
    // Integer preferences stay JSON numbers, and the others are read and written as strings.
    if (pr.IsInt(k))
      prefs[k] = pr.GetInt(k);
    else
      prefs[k] = pr.GetString(k);
  }
  j["prefs"] = std::move(prefs);
  return j.dump(2);
}

}  // namespace eng
