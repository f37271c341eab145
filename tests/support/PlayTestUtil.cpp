/*
 * Drives a real engine through whole play sessions for the tests. Waits, key presses, taps and the
 * walk from boot to a tape all advance time through Step(), which counts the frames. Replay() then
 * feeds the recorded input to a second engine with the same assets, seed and frame time for that
 * same count. The modules must be attached before pointers can be aimed, and whichever engine is
 * in use must be the current one.
 */
#include "tests/support/PlayTestUtil.h"

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "app/GameSetup.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Popup_VideoContinue.h"

namespace fs = std::filesystem;

namespace playtest {

void AttachReplayAtSize(eng::Engine& e, SDL_Window* window) {
  game::AttachModulesWithoutRenderer(e);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  e.module<eng::ui::UIEventSystem>()->SetScreenSize(w, h);
}

std::string TestWindow::Open(const char* title, int width, int height) {
  if (!std::getenv("DISPLAY")) return "no display";
  if (SDL_VideoInit("x11") != 0) return std::string("no X11 video: ") + SDL_GetError();
  // Set before the window is created, so that a failed creation still shuts video down in the
  // destructor.
  video = true;
  w = SDL_CreateWindow(title, 0, 0, width, height, 0);
  if (!w) return std::string("no window: ") + SDL_GetError();
  return {};
}

TestWindow::~TestWindow() {
  if (w) SDL_DestroyWindow(w);
  if (video) SDL_VideoQuit();
}

PlayTest::PlayTest(uint64_t seed_, float dt_)
    : dt(dt_), seed(seed_), engine(eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, seed_}) {}

// This body runs before the members go, so the folder is removed while the engine still exists.
// The error code overload keeps a failed removal from throwing out of a destructor.
PlayTest::~PlayTest() {
  if (!dir.empty()) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

void PlayTest::AttachGame() {
  game::RegisterAllTypes();
  game::AttachModules(engine, nullptr);
  engine.MakeCurrent();
  ASSERT_NE(engine.module<eng::ui::UIEventSystem>(), nullptr);
  ASSERT_NE(engine.module<eng::RenderModule>(), nullptr);
}

void PlayTest::SetUpRun(const std::string& name) {
  MakeDir(name);
  game::RegisterAllTypes();
  // Virtual: a WindowRun attaches a renderer for its window here.
  Attach();
  engine.MakeCurrent();
}

void PlayTest::Attach() { game::AttachModulesWithoutRenderer(engine); }

void PlayTest::AttachReplay(eng::Engine& e) { game::AttachModulesWithoutRenderer(e); }

// Frames run on the engine directly would be missing from `stepped`, and the replay would stop
// short by as many.
void PlayTest::Step() {
  engine.Frame(dt);
  ++stepped;
}

void PlayTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

// Rounds to the nearest frame: 0.055 s at 0.02 s a frame is 2.75, which becomes 3 frames.
void PlayTest::Seconds(float s) { Frames(static_cast<int>(s / dt + 0.5f)); }

bool PlayTest::Until(const std::function<bool()>& done, float seconds) {
  // Asked before each step, so a condition that already holds costs no frame.
  for (float t = 0; t < seconds; t += dt) {
    if (done()) return true;
    Step();
  }
  // The last step may have brought it about.
  return done();
}

void PlayTest::Tap(eng::Key key, int frames) {
  engine.input().QueueKey(key, true);
  Frames(frames);
  engine.input().QueueKey(key, false);
  Frames(frames);
}

bool PlayTest::Hold(eng::Key key, const std::function<bool()>& going, float seconds) {
  engine.input().QueueKey(key, true);
  bool ok = Until([&] { return !going(); }, seconds);
  // Released after a timeout too, so the key does not stay down for the rest of the test.
  engine.input().QueueKey(key, false);
  Frames(2);
  return ok;
}

bool PlayTest::Shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }

bool PlayTest::Shown(const std::string& path) const { return Shown(engine.Find(path)); }

eng::Vec2 PlayTest::Centre(const eng::SceneObject* o) const {
  auto* ui = engine.module<eng::ui::UIEventSystem>();
  auto* rt = o ? o->GetComponent<eng::ui::RectTransform>() : nullptr;
  EXPECT_NE(ui, nullptr);
  EXPECT_NE(rt, nullptr);
  // Without an interface or a rectangle the test is marked failed but goes on, with the zero
  // point.
  return ui && rt ? rt->ScreenRect(ui->screenTransform()).center() : eng::Vec2{};
}

void PlayTest::Press(const eng::Component& widget, int holdFrames) {
  // Taken once, so the release lands where the press did even if the widget moves meanwhile.
  eng::Vec2 p = Centre(&widget.gameObject());
  engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Down, p);
  Frames(holdFrames);
  engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Up, p);
  Frames(2);
}

void PlayTest::Tap(const eng::SceneObject* o, int finger, int afterFrames) {
  // Also catches null. It leaves only this function; the calling test runs on.
  ASSERT_TRUE(Shown(o));
  eng::Vec2 at = Centre(o);
  engine.input().QueuePointer(finger, eng::PointerPhase::Down, at);
  Frames(1);
  engine.input().QueuePointer(finger, eng::PointerPhase::Up, at);
  Frames(afterFrames);
}

void PlayTest::Tap(const std::string& path, int finger) {
  SCOPED_TRACE(path);
  Tap(engine.Find(path), finger);
}

void PlayTest::Shoot(const std::string& name) {
  auto* render = engine.module<eng::RenderModule>();
  ASSERT_NE(render, nullptr);
  fs::path screens = fs::current_path() / "screens";
  fs::create_directories(screens);
  std::string error;
  EXPECT_TRUE(render->SaveScreenshot((screens / (name + ".png")).string(), &error)) << error;
}

std::string PlayTest::Scene() const { return LoadScene_Manager::currentSceneName(); }

::testing::AssertionResult PlayTest::BootToHub() {
  if (!engine.LoadSceneNow("Boot")) return ::testing::AssertionFailure() << "Boot does not load";
  if (!Until([&] { return Scene() == "Home" && Story_Home_Manager::instance(); }, 6))
    return ::testing::AssertionFailure() << "no hub after boot, in " << Scene();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayTest::PlayTape(int tape) {
  Story_Home_Manager* hub = Story_Home_Manager::instance();
  if (!hub) return ::testing::AssertionFailure() << "not in the hub";
  for (int i = hub->currentIndex; i < tape; ++i) {
    Tap(eng::Key::Right);
    // The row sits at x = -6.4 times the chosen index: turning from 1 to 2 waits for -12.8, where
    // the sum is near zero. The next key waits until the row has settled.
    if (!Until([&] { return std::abs(hub->tape_Case->localPosition().x + 6.4f * (i + 1)) < 1e-4f; }, 2))
      return ::testing::AssertionFailure() << "the row did not turn to tape " << i + 1;
  }
  // The loop only turns right, so a tape to the left of the current one ends here as a failure.
  if (hub->currentIndex != tape) return ::testing::AssertionFailure() << "tape " << hub->currentIndex << " chosen";
  Tap(eng::Key::Up);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayTest::BootAndPlayTape(int tape) {
  ::testing::AssertionResult hub = BootToHub();
  return hub ? PlayTape(tape) : hub;
}

UI_Popup_VideoContinue* PlayTest::SkippableCredits(float seconds) {
  UI_Popup_VideoContinue* credits = nullptr;
  bool ready = Until(
      [&] {
        // Looked up afresh every frame, since the popup may not exist yet when the wait begins.
        auto all = engine.FindObjectsOfType<UI_Popup_VideoContinue>();
        credits = all.empty() ? nullptr : all.front();
        return credits && credits->canSkip;
      },
      seconds);
  if (!ready) return nullptr;
  // The fade into the credits must have been lifted, or they roll unseen under it.
  UI_Manager* ui = UI_Manager::instance();
  if (!ui || !ui->blackMask_Image || ui->blackMask_Image->color.a != 0)
    ADD_FAILURE() << "the credits roll under the black mask";
  return credits;
}

fs::path PlayTest::MakeDir(const std::string& name) {
  // The process id keeps test processes running at once out of each other's folders.
  dir = fs::temp_directory_path() / ("tapes_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void PlayTest::Replay(const std::function<void(eng::Engine&)>& check, const std::function<void(eng::Engine&)>& before) {
  auto again = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, seed});
  AttachReplay(*again);
  again->MakeCurrent();
  if (before) before(*again);
  // The replay starts before Boot loads, so input is already coming from the recording when the
  // scene begins.
  if (!again->input().StartReplay(record()) || !again->LoadSceneNow("Boot")) {
    ADD_FAILURE() << "the recording " << record() << " does not replay from boot";
    engine.MakeCurrent();
    return;
  }
  for (uint64_t f = 0; f < stepped; ++f) again->Frame(dt);
  EXPECT_TRUE(again->input().replayFinished());
  check(*again);
  // Handed back before `again` is destroyed at the end of this scope, so the test continues on the
  // live engine.
  engine.MakeCurrent();
}

}  // namespace playtest
