// From boot to the hub, the fourth tape, the number-eating chapter and back, played from input alone and
// recorded; the recording alone then drives a fresh engine to the same end. No renderer: the interface
// maps pointers in its 1920 × 1080 reference space.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/anim/AnimAssets.h"
#include "engine/audio/AudioModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chapters/chapter3/Story_3_Manager.h"
#include "game/chapters/chapter3/_3_Value_Ctrl.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/world/BiologyUnit_Ctrl.h"

namespace fs = std::filesystem;

namespace {

// Live run and replay step by this same length; 50 frames make one second of game time.
constexpr float kDt = 0.02f;

// The game's modules without the renderer, which would cost most of each frame.
void AttachModules(eng::Engine& e) {
  // The pointer is kept because the project settings are loaded into this module next.
  auto* physics = e.AddModule(std::make_unique<eng::PhysicsModule>());
  eng::LoadProjectSettings(e.config().assetsRoot / "project.json", physics);
  eng::RegisterAnimAssetLoaders(e.resources());
  e.AddModule(std::make_unique<eng::AudioModule>())->Open(false);
  e.AddModule(std::make_unique<eng::ui::UIEventSystem>());
}

// What the live run and the replay are compared by. The defaulted comparison takes floats exactly,
// with no tolerance, so a replay that drifts by one rounding step counts as different.
struct EndState {
  std::string scene;
  int index = -1, state = -1;
  float rowX = 0, tapeZ = 0, swag = 0, lamp = 0;
  bool operator==(const EndState&) const = default;
};

// Goes through the hub's static instance and takes no engine, so it has to be called while the
// wanted run's hub is the one in place. Without a hub only the scene name is filled in and index
// and state stay -1.
EndState Read(const std::string& scene) {
  EndState s{scene};
  if (Story_Home_Manager* hub = Story_Home_Manager::instance()) {
    s.index = hub->currentIndex;
    s.state = hub->state;
    s.rowX = hub->tape_Case->localPosition().x;
    s.tapeZ = hub->tapes[3]->localPosition().z;
    s.swag = hub->swagValue;
    s.lamp = hub->powerLight_Value;
  }
  return s;
}

// Plays the game by queueing input and stepping fixed frames. The helpers that wait or press keys
// all advance through Step, which keeps the frame count the replay needs.
class HubChapter3Play : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tapes_hub3_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    game::RegisterAllTypes();
    AttachModules(engine);
    engine.MakeCurrent();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A frame run past this method would be missing from the count, and the replay would stop short
  // of the live run.
  void Step() {
    engine.Frame(kDt);
    ++stepped;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Steps until `done`, at most `seconds`; false when it never came.
  bool Until(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // limit is game time, not wall time: 2 seconds are about 100 frames. The test after the loop
    // covers the last frame stepped.
    for (float t = 0; t < seconds; t += kDt) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void Tap(eng::Key key) {
    engine.input().QueueKey(key, true);
    Frames(2);
    engine.input().QueueKey(key, false);
    Frames(2);
  }
  // Holds a key while `going` holds.
  bool Hold(eng::Key key, const std::function<bool()>& going, float seconds) {
    engine.input().QueueKey(key, true);
    // Waits for `going` to turn false. The key is released after a timeout as well, so a failed
    // hold does not leave it down.
    bool ok = Until([&] { return !going(); }, seconds);
    engine.input().QueueKey(key, false);
    Frames(2);
    return ok;
  }
  // A mouse click on a widget.
  void Click(eng::Component& widget) {
    eng::Rect r = widget.GetComponent<eng::ui::RectTransform>()->canvasRect();
    // Pointer y runs opposite to the canvas rectangle's y, hence the flip within the 1080 high
    // reference space: a widget at y 400 with height 100 has its centre at 450 and is clicked at
    // 630.
    eng::Vec2 p{r.x + r.width / 2, 1080 - (r.y + r.height / 2)};
    engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Down, p);
    Frames(2);
    engine.input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Up, p);
    Frames(2);
  }
  std::string Scene() { return LoadScene_Manager::currentSceneName(); }
  // Gives -1 while there is no player or it carries no value, so a wait for a value above 0 can
  // begin before the chapter has loaded.
  int PlayerValue() {
    eng::SceneObject* p = engine.Find("Player");
    auto* v = p ? p->GetComponent<_3_Value_Ctrl>() : nullptr;
    return v ? v->value() : -1;
  }
  float PlayerX() { return engine.Find("Player")->transform().position().x; }

  eng::LogCapture quiet;
  fs::path dir;
  uint64_t stepped = 0;  // frames since the recording began
  // The replay's engine is built from these same values, so both runs start alike.
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
};

TEST_F(HubChapter3Play, BootToTheFourthTapeEatEveryoneAndComeBackWithTheTapeEjected) {
  fs::path record = dir / "run.txt";
  // Recording starts before the first scene loads and before the first frame, and the replay is
  // started at the same point, so the frames of both line up.
  ASSERT_TRUE(engine.input().StartRecording(record));
  ASSERT_TRUE(engine.LoadSceneNow("Boot"));
  ASSERT_TRUE(Until([&] { return Scene() == "Home" && Story_Home_Manager::instance(); }, 6));
  Story_Home_Manager* hub = Story_Home_Manager::instance();
  EXPECT_EQ(hub->currentIndex, 0);
  EXPECT_EQ(hub->state, 0);

  for (int i = 0; i < 3; ++i) {
    Tap(eng::Key::Right);
    // Each press moves the row 6.4 to the left, so after the third it has to rest at -19.2.
    // Waiting for it to arrive keeps the next press from landing in the middle of a move.
    ASSERT_TRUE(Until([&] { return std::abs(hub->tape_Case->localPosition().x + 6.4f * (i + 1)) < 1e-4f; }, 2));
  }
  EXPECT_EQ(hub->currentIndex, 3);
  Tap(eng::Key::Up);
  EXPECT_EQ(hub->state, 1);
  ASSERT_TRUE(Until([&] { return Scene() == "_3" && PlayerValue() > 0; }, 8));
  Frames(30);  // land
  // The limits below are running sums of what has been eaten: 2 + 1 + 3 = 6, then 6 + 5 + 9 + 18 =
  // 38, and with the last number 38 + 20 = 58.
  ASSERT_EQ(PlayerValue(), 2);

  // Left first: the stone 1 and the 3, then stop before the stone door.
  ASSERT_TRUE(Hold(eng::Key::A, [&] { return PlayerValue() < 6; }, 8));
  // Right: 5, 9 and 18 are small enough now.
  ASSERT_TRUE(Hold(eng::Key::D, [&] { return PlayerValue() < 38; }, 16)) << PlayerValue();
  // Back to the lever, open the door, and the 20 behind it.
  ASSERT_TRUE(Hold(eng::Key::A, [&] { return PlayerX() > -5.1f; }, 20)) << PlayerX();
  Tap(eng::Key::U);
  // 2.4 seconds of game time pass before the walk goes on.
  Frames(120);
  ASSERT_TRUE(Hold(eng::Key::A, [&] { return PlayerValue() < 58; }, 8)) << PlayerValue() << " at " << PlayerX();
  EXPECT_TRUE(Story_3_Manager::main()->isOver());

  UI_Popup_ConfirmCase* question = nullptr;
  ASSERT_TRUE(Until(
      [&] {
        // The search repeats every frame until the popup exists; `question` is captured by
        // reference, so the one found stays at hand for the checks below.
        auto all = engine.FindObjectsOfType<UI_Popup_ConfirmCase>();
        question = all.empty() ? nullptr : all.front();
        return question != nullptr;
      },
      6));
  Frames(60);  // let it scale in
  EXPECT_EQ(question->content_Text->text, "你吃掉了所有的数字");
  auto label = [](eng::ui::Button* b) { return b->transform().Find("Text")->gameObject().GetComponent<eng::ui::Text>()->text; };
  EXPECT_EQ(label(question->confirm_Button.get()), "结束游戏");
  EXPECT_EQ(label(question->cancle_Button.get()), "重新开始");
  Click(*question->confirm_Button);
  ASSERT_TRUE(Until([&] { return Scene() == "Home" && Story_Home_Manager::instance(); }, 3));
  // Home has been loaded a second time, so the pointer from the first visit must not be used any
  // more.
  hub = Story_Home_Manager::instance();
  EXPECT_EQ(hub->currentIndex, 3) << "the tape just played";
  EXPECT_EQ(hub->state, 1) << "coming out of the machine";
  ASSERT_TRUE(Until([&] { return hub->state == 0; }, 5));
  EXPECT_FLOAT_EQ(hub->tapes[3]->localPosition().z, -4);
  EXPECT_FALSE(hub->isCassetteState);
  Frames(50);
  // Taken after the last live step, as the exact number of frames the replay will run.
  uint64_t frames = stepped;
  engine.input().Stop();
  // Read before the second engine exists, while the static instance can only be the live run's
  // hub.
  EndState live = Read(Scene());

  // The recording alone brings a fresh engine to the same place.
  eng::Engine again{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
  AttachModules(again);
  again.MakeCurrent();
  ASSERT_TRUE(again.input().StartReplay(record));
  ASSERT_TRUE(again.LoadSceneNow("Boot"));
  // No input is queued and nothing is waited for here: the recording and the frame count alone
  // have to bring the game back to the hub.
  for (uint64_t f = 0; f < frames; ++f) again.Frame(kDt);
  EXPECT_TRUE(again.input().replayFinished());
  EndState replayed = Read(LoadScene_Manager::currentSceneName());
  EXPECT_EQ(replayed.scene, "Home");
  EXPECT_EQ(replayed.index, 3);
  EXPECT_TRUE(replayed == live) << "replayed: index " << replayed.index << " state " << replayed.state << " row "
                                << replayed.rowX << " swag " << replayed.swag << " / live swag " << live.swag;
  // `again` is destroyed when this body ends, before the fixture's engine, so the one that lives
  // longer is made current again.
  engine.MakeCurrent();
}

}  // namespace
