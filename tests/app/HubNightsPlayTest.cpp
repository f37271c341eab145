// From boot to the hub, the third tape and all four nights of the night watch,
// played from input alone: the walk from the elevator, the monitor, the doors,
// the bell, hiding from what walks the corridors, then the credits, the skip
// and the hub; the next visit offers the finished nights. The recording then
// drives a fresh engine to the same end. The same careful player lives through
// every creature group of every night, and the last night is played once more
// in a real window, from the hub to the credits and back.
// TAPES_NIGHTS_SEED plays the runs with another seed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "engine/data/Preferences.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/chapters/nights/Story_2_Manager.h"
#include "game/chapters/nights/UI_2_Panels.h"
#include "game/chapters/nights/_2_Corridor_Door_Ctrl.h"
#include "game/chapters/nights/_2_Toten_Entrance_Ctrl.h"
#include "game/core/LoadScene_Manager.h"
#include "game/core/ObjectGroupJson.h"
#include "game/creatures/OldGod_3_Biology_Ctrl.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 0.04f;
constexpr float kLocker = 2.9f, kBed = -0.6f, kBell = -2.7f;
constexpr float kLeftButton = -3.55f, kRightButton = 3.55f;
constexpr float kMouthWatch = 5;  // how near its door the Mouth is let come before the door shuts

uint64_t Seed() {
  const char* s = std::getenv("TAPES_NIGHTS_SEED");
  return s ? std::strtoull(s, nullptr, 10) : 11;
}

// A returning player's progress: every night finished once, the phone call heard.
std::string Progress(int finished) {
  ObjectGroup<std::string, int> stored;
  stored.Add("FirstGame", 1);
  stored.Add("finishLevel", finished);
  return ObjectGroupToJson(stored);
}
void StoreProgress(eng::Engine& e, int finished) { e.prefs().SetString("Story_2_Manager", Progress(finished)); }

struct EndState {
  std::string scene;
  int index = -1, state = -1;
  std::string prefs;
  bool operator==(const EndState&) const = default;
};

class HubNightsPlay : public playtest::PlayTest {
 protected:
  HubNightsPlay() : PlayTest(Seed(), kDt) {}
  void SetUp() override { SetUpRun("nights"); }

  // The mouse held on a widget for about `seconds`.
  void Press(eng::Component& widget, float seconds) {
    PlayTest::Press(widget, std::max(2, static_cast<int>(seconds / kDt)));
  }
  Story_2_Manager* Story() { return Story_2_Manager::main(); }
  BiologyUnit_Ctrl* Me() { return Player_Ctrl::instance()->targetBiology_Ctrl.get(); }
  float X() { return Me()->transform().position().x; }
  float Y() { return Me()->transform().position().y; }
  bool Talking() {
    UI_Pane_Talk* talk = UI_Pane_Talk::main();
    return talk && talk->isActiveAndEnabled();
  }
  // Reads a dialogue to its end.
  bool ReadThrough(float seconds) {
    return Until(
        [&] {
          if (!Talking()) return true;
          Tap(eng::Key::Space);
          return false;
        },
        seconds);
  }
  // Walks along the room to x.
  bool WalkTo(float x) {
    if (std::abs(X() - x) < 0.12f) return true;
    eng::Key key = x > X() ? eng::Key::D : eng::Key::A;
    bool right = x > X();
    return Hold(
        key, [&] { return right ? X() < x - 0.05f : X() > x + 0.05f; }, 20);
  }
  bool Hidden() { return Me()->occupyEntrance_Ctrl.get() != nullptr; }
  // Where the Eye is as the room sees it: its place in the room, or the door
  // it will come through.
  std::optional<float> EyeRoomX() {
    BiologyUnit_Ctrl* e = Story()->oldGod_Eye.get();
    if (!Awake(e)) return std::nullopt;
    eng::Vec3 p = e->transform().position();
    if (std::abs(p.y) < 1) return p.x;
    if (std::abs(p.y - 5) < 1 && p.x > 0) return -4.3f;
    if (std::abs(p.y - 10) < 1 && p.x < 0) return 4.3f;
    return std::nullopt;
  }
  // Into the locker or under the bed, whichever is away from the Eye, unless
  // the Eye stands between the player and it.
  void Hide() {
    if (Hidden()) return;
    float spot = std::abs(X() - kLocker) < std::abs(X() - kBed) ? kLocker : kBed;
    if (std::optional<float> eye = EyeRoomX()) {
      float far = std::abs(*eye - kLocker) > std::abs(*eye - kBed) ? kLocker : kBed;
      float near = far == kLocker ? kBed : kLocker;
      bool between = EyeInRoom() && (*eye - X()) * (*eye - far) < 0;
      spot = between ? near : far;
    }
    WalkTo(spot);
    Tap(eng::Key::W);
  }
  void Unhide() {
    if (Hidden()) Tap(eng::Key::W);
  }
  bool NightOver() { return !Story() || Story()->gameStateType == GameStateType::Finish; }
  bool Awake(BiologyUnit_Ctrl* c) { return c && c->gameObject().activeInHierarchy() && c->isActive; }
  // The Mouth is in a corridor on the door's half of it (hiding does not help
  // against it).
  bool MouthAt(float row, float doorX, float within = 5) {
    BiologyUnit_Ctrl* m = Story()->oldGod_Mouth.get();
    if (!Awake(m)) return false;
    eng::Vec3 p = m->transform().position();
    return std::abs(p.y - row) < 1 && std::abs(p.x - doorX) < within;
  }
  bool EyeInRoom() {
    BiologyUnit_Ctrl* e = Story()->oldGod_Eye.get();
    return Awake(e) && std::abs(e->transform().position().y) < 1;
  }
  // The Eye is near the room: in it, or in a corridor's door half.
  bool EyeNear() {
    BiologyUnit_Ctrl* e = Story()->oldGod_Eye.get();
    if (!Awake(e)) return false;
    eng::Vec3 p = e->transform().position();
    return std::abs(p.y) < 1 || (std::abs(p.y - 5) < 1 && p.x > 0) || (std::abs(p.y - 10) < 1 && p.x < 0);
  }
  bool TentacleOverUs() {
    OldGod_3_Biology_Ctrl* t = Story()->oldGod_Tentacle.get();
    return t && t->gameObject().activeInHierarchy() && t->isActive && t->isAction &&
           std::abs(t->transform().position().y - 2.55f) < 1;
  }
  void PressButton(float x) {
    Unhide();
    WalkTo(x);
    Tap(eng::Key::U);
  }
  bool Danger() { return EyeNear() || TentacleOverUs() || MouthAt(5, 4.3f) || MouthAt(10, -4.3f); }
  InteractorUnit_Ctrl* Bell() { return engine.Find("OutDoorBell")->GetComponent<InteractorUnit_Ctrl>(); }
  _2_Toten_Entrance_Ctrl* StandingTotem() {
    eng::SceneObject* o = Story()->totem.get();
    auto* t = o ? o->GetComponent<_2_Toten_Entrance_Ctrl>() : nullptr;
    return t && !t->isDone ? t : nullptr;
  }
  // Works on the totem until it breaks, unless something comes meanwhile.
  void BreakTotem() {
    Unhide();
    WalkTo(2.25f);
    Tap(eng::Key::W);
    Until([&] { return NightOver() || !StandingTotem() || Danger(); }, 4);
    if (!StandingTotem())
      ++totemsBroken;
    else if (Hidden())
      Tap(eng::Key::W);  // let go of it: something is near
  }
  // Shuts a corridor's door while the Mouth walks its near half; hides from the
  // Eye and the tentacle; breaks a totem when nothing is near.
  void Guard() {
    Story_2_Manager* s = Story();
    while (!NightOver()) {
      lastPower = s->electryValue;
      // Dark after the power's return at 23:30 + 3 s: the supply is used up.
      if (s->realGameTime > 4 && s->powerStateType == PowerStateType::None) ranDry = true;

      if (Talking()) {
        ReadThrough(20);
        continue;
      }
      // The Eye in the room comes first: stay hidden till it turns back,
      // unless the Mouth is about to come through a door.
      if (EyeInRoom() && !MouthAt(5, 4.3f, 2) && !MouthAt(10, -4.3f, 2)) {
        if (!Hidden()) Hide();
        Frames(5);
        continue;
      }
      bool powered = s->powerStateType == PowerStateType::Less;
      // A door is shut when the Mouth comes near it, and stays shut till the
      // Mouth has left that corridor: every shutting costs power at once.
      bool wantLeft = powered && MouthAt(5, 4.3f, s->corridor_Left->isDoorClose ? 20 : kMouthWatch);
      bool wantRight = powered && MouthAt(10, -4.3f, s->corridor_Right->isDoorClose ? 20 : kMouthWatch);
      // Not out to a door the Eye has come in by; one it is still behind is
      // shut all the same, which keeps it out too.
      auto eyeBy = [&](float doorX) {
        BiologyUnit_Ctrl* e = s->oldGod_Eye.get();
        if (!Awake(e)) return false;
        eng::Vec3 p = e->transform().position();
        return std::abs(p.y) < 1 && std::abs(p.x - doorX) < 2.5f;
      };
      if (wantLeft != s->corridor_Left->isDoorClose && !s->corridor_Left->isDoorMoving && !eyeBy(-4.3f)) {
        PressButton(kLeftButton);
        continue;
      }
      if (wantRight != s->corridor_Right->isDoorClose && !s->corridor_Right->isDoorMoving && !eyeBy(4.3f)) {
        PressButton(kRightButton);
        continue;
      }
      if ((TentacleOverUs() || EyeNear()) && !Hidden()) {
        Hide();
        continue;
      }
      // A ringing bell calls the Eye to the room: answer it while nothing is near.
      if (Bell()->isSwitch && powered && !Danger()) {
        PressButton(kBell);
        continue;
      }
      if (StandingTotem() && !Danger()) {
        BreakTotem();
        continue;
      }
      if (Hidden() && !TentacleOverUs() && !EyeNear() && s->realGameTime < 0) Unhide();
      Frames(5);
    }
  }
  // The band's "你成功了！", the fade and the next night's lead-in.
  bool NextNight(int level) {
    return Until(
        [&] {
          if (Talking()) Tap(eng::Key::Space);  // a last word said as the night ended
          return Story() && Story()->gameLevel == level && Story()->gameStateType == GameStateType::Ready;
        },
        10);
  }
  std::string Where() {
    if (!Story()) return "out of the chapter, in " + Scene();
    std::string out = "at " + std::to_string(Story()->realGameTime) + " s: me " + std::to_string(X()) + "," + std::to_string(Y()) + (Hidden() ? " hidden" : "");
    for (Unit_Base* c :
         {static_cast<Unit_Base*>(Story()->oldGod_Eye.get()), static_cast<Unit_Base*>(Story()->oldGod_Mouth.get()),
          static_cast<Unit_Base*>(Story()->oldGod_Tentacle.get())})
      if (c && c->gameObject().activeInHierarchy())
        out += " " + c->unitName + " " + std::to_string(c->transform().position().x) + "," +
               std::to_string(c->transform().position().y) + (c->isActive ? "" : " asleep");
    out += " power " + std::to_string(Story()->electryValue);
    out += " doors " + std::to_string(Story()->corridor_Left->isDoorClose) +
           std::to_string(Story()->corridor_Right->isDoorClose);
    return out;
  }
  // Night 0's walk: the thought in the elevator, along the corridor, through
  // the door, and the phone call in the security room.
  ::testing::AssertionResult EnterTheRoom() {
    if (!Until([&] { return Talking(); }, 8)) return ::testing::AssertionFailure() << "no InitEnter";
    ReadThrough(20);
    if (std::abs(Y() - 5.05f) > 0.1f) return ::testing::AssertionFailure() << "not in the corridor: " << Where();
    WalkTo(4.3f);
    Tap(eng::Key::W);
    if (!Until([&] { return Y() < 1; }, 3)) return ::testing::AssertionFailure() << "not through the door";
    if (!Until([&] { return Talking(); }, 5)) return ::testing::AssertionFailure() << "the phone does not ring";
    ReadThrough(40);
    return ::testing::AssertionSuccess();
  }
  // The day selector shows: the mouse on a night's button moves the tape
  // there, on it again starts it.
  ::testing::AssertionResult ChooseNight(int night) {
    if (!Until([&] { return Scene() == "_2" && Story() && Story()->daySelect_Panel &&
                            Story()->daySelect_Panel->gameObject().activeInHierarchy(); },
               10))
      return ::testing::AssertionFailure() << "no day selector";
    Frames(5);
    UI_2_DaySelect_Panel* select = Story()->daySelect_Panel.get();
    eng::ui::Button* button = select->button.at(static_cast<size_t>(night)).get();
    if (select->currentLevel != night) {
      Press(*button, 0.1f);
      if (!Until([&] { return select->currentLevel == night && !select->actionIE.running(); }, 6))
        return ::testing::AssertionFailure() << "the tape did not wind to night " << night;
    }
    Press(*button, 0.1f);
    if (!Until([&] { return Story()->gameLevel == night && Story()->gameStateType != GameStateType::Finish &&
                            !select->gameObject().activeInHierarchy(); },
               4))
      return ::testing::AssertionFailure() << "night " << night << " did not start";
    return ::testing::AssertionSuccess();
  }
  bool Survived() {
    return Story() && Story()->gameStateType == GameStateType::Finish &&
           Story()->realGameTime >= Story()->realTargetGameTime;
  }
  // The credits, once the last words said as the night ended are read.
  UI_Popup_VideoContinue* Credits() {
    ReadThrough(20);
    return SkippableCredits();
  }
  void SkipCredits(UI_Popup_VideoContinue& credits) {
    eng::Transform* skip = credits.transform().Find("Skip");
    ASSERT_NE(skip, nullptr);
    Press(*skip->gameObject().GetComponent<eng::ui::RectTransform>(), 1.3f);
  }

  EndState Read() {
    EndState e;
    e.scene = Scene();
    if (Story_Home_Manager* hub = Story_Home_Manager::instance()) {
      e.index = hub->currentIndex;
      e.state = hub->state;
    }
    e.prefs = engine.prefs().GetString("Story_2_Manager");
    return e;
  }

  int totemsBroken = 0;
  float lastPower = 0;  // the supply as last seen before the night ended (its end fills it again)
  bool ranDry = false;
};

TEST_F(HubNightsPlay, BootToTheThirdTapeSurviveFourNightsAndComeBackToTheHub) {
  ASSERT_TRUE(engine.input().StartRecording(record()));
  ASSERT_TRUE(BootAndPlayTape(2));
  ASSERT_TRUE(Until([&] { return Scene() == "_2" && Story() && Me(); }, 10));

  // Night 0: out of the elevator, along the corridor, into the security room
  // and the phone call.
  ASSERT_TRUE(EnterTheRoom());
  EXPECT_EQ(Story()->GetStoryStorage("FirstGame"), 1);
  EXPECT_EQ(Story()->gameStateType, GameStateType::Ready);
  EXPECT_EQ(Story()->time_Text->text, "23:27");

  // The monitor: look at the corridor, then walk away from it.
  ASSERT_TRUE(WalkTo(1.0f));
  ASSERT_TRUE(Until([&] { return Story()->realGameTime > 5; }, 30));
  ASSERT_EQ(Story()->powerStateType, PowerStateType::Less);
  Tap(eng::Key::U);
  ASSERT_TRUE(Story()->isWebCamOn());
  Press(*engine.Find("Canvas/Panels/UI_2_Map_Panel/Cam_1")->GetComponent<eng::ui::RectTransform>(), 0.1f);
  EXPECT_EQ(Story()->webCamIndex, 1);
  Frames(50);
  Tap(eng::Key::A);
  EXPECT_FALSE(Story()->isWebCamOn()) << "a move key closes the monitor";
  // The left door: shut, and open again.
  PressButton(-3.55f);
  ASSERT_TRUE(Until([&] { return Story()->corridor_Left->isDoorClosed; }, 4));
  PressButton(-3.55f);
  ASSERT_TRUE(Until([&] { return !Story()->corridor_Left->isDoorMoving; }, 4));
  Guard();
  ASSERT_TRUE(Survived()) << "caught on night 0 " << Where();
  ASSERT_NE(Story()->time_Text->text, "");
  EXPECT_FALSE(ranDry) << "power left at the end of the night: " << lastPower;
  for (int night = 1; night < 4; ++night) {
    ASSERT_TRUE(NextNight(night)) << "night " << night << " " << Where();
    if (night == 1) {
      EXPECT_TRUE(Hidden()) << "night 2 starts in the bed";
      ASSERT_TRUE(Until(
          [&] {
            if (Talking()) ReadThrough(20);  // the bell at this hour
            return Story()->gameStateType == GameStateType::Run && Story()->realGameTime > 8;
          },
          40));
      // The bell: answer it when it rings again.
      ASSERT_TRUE(Until([&] { return NightOver() || Bell()->isSwitch; }, 120));
      if (!NightOver()) {
        PressButton(kBell);
        ASSERT_TRUE(Until([&] { return Talking(); }, 3)) << "Level_1_BellRing";
        ReadThrough(20);
        EXPECT_TRUE(Story()->storyEventList.count("BellRing"));
      }
    }
    Guard();
    ASSERT_TRUE(Survived()) << "caught on night " << night << " " << Where();
  }
  EXPECT_EQ(Story()->GetStoryStorage("finishLevel"), 3);
  EXPECT_GT(totemsBroken, 0) << "a totem grew on a later night and was broken";

  UI_Popup_VideoContinue* credits = Credits();
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->text->text, "守夜");
  EXPECT_EQ(Story()->GetStoryStorage("finishLevel"), 4);
  SkipCredits(*credits);
  ASSERT_TRUE(Until([&] { return Scene() == "Home" && Story_Home_Manager::instance(); }, 5));
  Story_Home_Manager* hub = Story_Home_Manager::instance();
  EXPECT_EQ(hub->currentIndex, 2);
  ASSERT_TRUE(Until([&] { return hub->state == 0; }, 6));

  // Next visit: the selector offers the finished nights.
  Tap(eng::Key::Up);
  ASSERT_TRUE(Until([&] { return Scene() == "_2" && Story() && Story()->daySelect_Panel; }, 10));
  Frames(5);
  UI_2_DaySelect_Panel* select = Story()->daySelect_Panel.get();
  EXPECT_TRUE(select->gameObject().activeSelf());
  EXPECT_EQ(select->count, 4);
  Tap(eng::Key::D);
  Tap(eng::Key::D);
  Frames(60);
  EXPECT_EQ(select->currentLevel, 2);
  Tap(eng::Key::U);
  ASSERT_TRUE(Until([&] { return Story()->gameLevel == 2 && Story()->gameStateType == GameStateType::Ready; }, 3))
      << Story()->gameLevel << " " << static_cast<int>(Story()->gameStateType) << " selecting " << select->isSelecting
      << " shown " << select->gameObject().activeSelf() << " scale " << engine.time().timeScale << " ie "
      << select->actionIE.running() << " mask " << select->mask_Image->color.a;
  Frames(20);
  engine.input().Stop();
  EndState live = Read();
  // Kept on request, to play the same run again in a window.
  if (const char* keep = std::getenv("TAPES_NIGHTS_RECORD")) {
    std::error_code ec;
    fs::copy_file(record(), keep, fs::copy_options::overwrite_existing, ec);
    std::ofstream(std::string(keep) + ".end") << stepped << "\n" << live.prefs << "\n";
  }

  Replay([&](eng::Engine& again) {
    EndState replayed;
    replayed.scene = LoadScene_Manager::currentSceneName();
    replayed.prefs = again.prefs().GetString("Story_2_Manager");
    live.index = live.state = -1;
    EXPECT_EQ(replayed.scene, "_2");
    EXPECT_TRUE(replayed == live) << replayed.prefs << " / " << live.prefs;
    if (Story_2_Manager* s = Story_2_Manager::main()) {
      EXPECT_EQ(s->gameLevel, 2);
      EXPECT_EQ(s->gameStateType, GameStateType::Ready);
    }
  });
}

// Every creature group of every night, chosen from the day selector by a
// player who has finished them all, is lived through by the same careful play.
TEST_F(HubNightsPlay, EveryCreatureGroupOfEveryNightCanBeSurvived) {
  std::vector<std::pair<int, EnemyGroupData>> cases;
  for (size_t i = 0; i == 0 || i < cases.size(); ++i) {
    StoreProgress(engine, 4);
    ASSERT_TRUE(engine.LoadSceneNow("_2"));
    ASSERT_TRUE(Until([&] { return Story() && Story()->levelConfig; }, 2));
    if (cases.empty())
      for (int night = 0; night < Story()->nightCount(); ++night)
        for (const EnemyGroupData& g : Story()->levelConfig->levelConfig_List[static_cast<size_t>(night)].enemyGroupDatas)
          cases.emplace_back(night, g);
    ASSERT_GE(cases.size(), 5u) << "four nights, two groups on the third";
    auto [night, group] = cases[i];
    std::string which = "night " + std::to_string(night) + ": " + ::testing::PrintToString(group.enemyNames);
    // This night offers only the group under test.
    auto only = std::make_shared<_2_LevelConfig_Scriptable>(*Story()->levelConfig.get());
    only->levelConfig_List[static_cast<size_t>(night)].enemyGroupDatas = {group};
    Story()->levelConfig.asset = only;
    ASSERT_TRUE(ChooseNight(night)) << which;
    if (night == 0) {
      ASSERT_TRUE(EnterTheRoom()) << which;
    }
    ranDry = false;
    Guard();
    EXPECT_TRUE(Survived()) << which << ": caught " << Where();
    if (night == 0) {
      EXPECT_FALSE(ranDry) << which << ": power left at the end, " << lastPower;
    }
  }
}

// The last night once more in a real window, every frame drawn with the lights
// and post effects on: from the hub's third tape through the day selector's
// buttons, the night lived through with the door buttons, the bed and the
// locker, the credits skipped, and the hub again.
using WindowHubNightsPlay = playtest::WindowRun<HubNightsPlay>;

TEST_F(WindowHubNightsPlay, TheLastNightInAWindowFromTheHubToTheCreditsAndBack) {
  auto* render = engine.module<eng::RenderModule>();
  ASSERT_NE(render, nullptr);
  StoreProgress(engine, 4);
  ASSERT_TRUE(engine.input().StartRecording(record()));
  ASSERT_TRUE(BootAndPlayTape(2));
  ASSERT_TRUE(ChooseNight(3));
  Guard();
  ASSERT_TRUE(Survived()) << "caught " << Where();
  UI_Popup_VideoContinue* credits = Credits();
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->text->text, "守夜");
  SkipCredits(*credits);
  ASSERT_TRUE(Until([&] { return Scene() == "Home" && Story_Home_Manager::instance(); }, 5));
  Frames(20);
  engine.input().Stop();
  EndState live = Read();
  EXPECT_EQ(live.index, 2);
  EXPECT_EQ(live.prefs, Progress(4)) << "a night chosen again raises nothing";
  EXPECT_GE(render->framesRendered(), stepped * 9 / 10);

  Replay(
      [&](eng::Engine& again) {
        EndState replayed;
        replayed.scene = LoadScene_Manager::currentSceneName();
        replayed.prefs = again.prefs().GetString("Story_2_Manager");
        if (Story_Home_Manager* hub = Story_Home_Manager::instance()) {
          replayed.index = hub->currentIndex;
          replayed.state = hub->state;
        }
        EXPECT_TRUE(replayed == live) << replayed.scene << " " << replayed.prefs << " / " << live.prefs;
      },
      [](eng::Engine& e) { StoreProgress(e, 4); });
}

}  // namespace
