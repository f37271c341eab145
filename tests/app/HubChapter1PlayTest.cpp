// From boot to the hub, the second tape, the hospital and back, played from input alone and recorded: the
// car key, the security man's catch and the first wake-up, the descent floor by floor judging each floor
// by what it shows, the car, the drive, the credits skipped, and the hub with the chapter finished. The
// recording alone then drives a fresh engine to the same end. A second run, on a seed whose descent meets
// the heaven elevator, has the desktop's simulated ad network behind the game's ad service and watches the
// advert in the white space. No renderer: the interface maps pointers in its 1920 × 1080 reference space.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/PlayTestUtil.h"
#include "tests/support/FakeHospitalAds.h"
#include "app/GameSetup.h"
#include "engine/data/Preferences.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEventSystem.h"
#include "game/chapters/hospital/HospitalAds.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"
#include "game/chapters/hospital/_1_FloorStory_Elevators.h"
#include "game/chapters/hospital/_1_FloorStory_Figures.h"
#include "game/chapters/hospital/_1_FloorStory_FindWeird_0.h"
#include "game/chapters/hospital/_1_FloorStory_StoneMan_0.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/services/AdManager.h"
#include "game/services/SimulatedScreens.h"
#include "game/services/SimulatedServices.h"
#include "game/ui/ImageHandle_Ctrl.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Bag.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {

constexpr float kDt = 0.02f;

struct EndState {
  std::string scene;
  int finished = -1, tape = -1;
  bool operator==(const EndState&) const = default;
};

class HubChapter1Play : public playtest::PlayTest {
 protected:
  explicit HubChapter1Play(uint64_t seed = 11, bool withAdverts = false) : PlayTest(seed, kDt), adverts(withAdverts) {}
  void SetUp() override {
    SetUpRun("hub1");
    if (adverts) InstallServices();  // the heaven elevator asks the game's own ad service, as on the desktop
    else SetHospitalAds(&ads);
  }
  void TearDown() override { SetHospitalAds(nullptr); }
  static void InstallServices() {
    SimulatedServiceSettings s;
    s.hour = 12;
    InstallSimulatedServices(s);
  }

  void Click(eng::Component& widget) { Press(widget, 2); }
  BiologyUnit_Ctrl* Actor() {
    Player_Ctrl* p = Player_Ctrl::instance();
    return p ? p->targetBiology_Ctrl.get() : nullptr;
  }
  float X() { return Actor()->transform().position().x; }
  float Y() { return Actor()->transform().position().y; }
  bool Talking() { return UI_Pane_Talk::isTalking(); }
  bool Locked() {
    BiologyUnit_Ctrl* a = Actor();
    return !a || !a->moveLocks.empty() || !a->isActive;
  }
  // Reads every dialogue to its end with the continue key.
  void ReadTalks(float seconds = 30) {
    for (float t = 0; t < seconds && Talking(); t += 4 * kDt) Tap(eng::Key::Space);
  }
  // Waits for the player to be free again, reading what is said meanwhile.
  bool Settle(float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      if (Talking()) ReadTalks();
      if (!Locked() && !Talking()) {
        Frames(5);
        if (!Locked() && !Talking()) return true;
      }
      Step();
    }
    return false;
  }
  // Walks to x, stopping to read any dialogue that comes up on the way.
  bool WalkTo(float x, float seconds = 40) {
    for (float t = 0; t < seconds;) {
      float d = x - X();
      if (std::abs(d) < 0.08f) return true;
      eng::Key key = d > 0 ? eng::Key::D : eng::Key::A;
      engine.input().QueueKey(key, true);
      while (t < seconds && !Talking() && (x - X()) * d > 0.04f) {
        Step();
        t += kDt;
      }
      engine.input().QueueKey(key, false);
      Frames(2);
      t += 2 * kDt;
      if (Talking()) ReadTalks();
      Settle(10);
      if (std::abs(x - X()) < 0.3f) return true;
    }
    return false;
  }
  Story_1_Manager* Story() { return Story_1_Manager::main(); }
  _1_FloorStory_Base* Floor() { return Story() ? Story()->currentFloor_Ctrl() : nullptr; }
  bool OnGround() { return Story() && !Floor() && Y() < 10; }

  // What the player sees on an anomaly floor: a candidate that looks unlike itself.
  static bool LooksWrong(_1_FloorStory_FindWeird_0& floor) {
    for (auto& u : floor.weirdUnits) {
      if (!u) continue;
      auto* r = u->gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
      switch (u->weirdType) {
        case WeirdType::Sprite:
          if (r && r->sprite.path != u->defaultSprite.path) return true;  // paths: headless, no sprite loads
          break;
        case WeirdType::Color:
          if (r && !(r->color == u->defaultColor)) return true;
          break;
        case WeirdType::Active:
          if (u->target && u->target->activeSelf() != u->isActive) return true;
          break;
        case WeirdType::FloorScreenNumber: {
          auto& digits = Story_1_Manager::main()->elevatorScreenNumber_Renderers;
          if (!digits.empty() && digits[0] && digits[0]->sprite.path.find("Minus") != std::string::npos) return true;
          break;
        }
      }
    }
    return false;
  }
  // Floors whose figure is itself the anomaly, and the falling elevator, are wrong by what walks in them.
  bool Judge(_1_FloorStory_Base& floor) {
    if (auto* f = dynamic_cast<_1_FloorStory_FindWeird_0*>(&floor)) return LooksWrong(*f);
    if (dynamic_cast<_1_FloorStory_Default_0*>(&floor) || dynamic_cast<_1_FloorStory_HeavenElevator_0*>(&floor) ||
        dynamic_cast<_1_FloorStory_ShowerOldMan_0*>(&floor))
      return false;
    return true;
  }

  // With an advert ready the ordinary exit stays shut: the elevator takes the player to the white space,
  // where the old man asks for the video; watched through the offer and the sponsor card, the white
  // space's own door leads one floor down.
  void PlayHeavenWithAdvert(_1_FloorStory_HeavenElevator_0& floor, float far) {
    ASSERT_TRUE(WalkTo(9.4f * far));
    Tap(eng::Key::U);
    Settle(5);
    ASSERT_FALSE(floor.isOpenedDefaultDoor) << "the exit button refuses while the elevator is the way";
    ASSERT_TRUE(WalkTo(0.85f));
    Tap(eng::Key::U);
    ASSERT_TRUE(Until([&] { return floor.elevatorBlend() >= 1; }, 4)) << "the elevator opens";
    Settle(5);
    ASSERT_TRUE(WalkTo(0));
    Tap(eng::Key::W);
    float whiteY = floor.transform().position().y + 9;
    ASSERT_TRUE(Until([&] { return Y() > whiteY; }, 3)) << "into the white space";
    Frames(150);  // the white fades off
    Settle(10);
    ASSERT_TRUE(WalkTo(0.5f));
    Tap(eng::Key::U);
    UI_Popup_ConfirmCase* offer = nullptr;
    ASSERT_TRUE(Until([&] { return (offer = engine.FindObjectOfType<UI_Popup_ConfirmCase>()) != nullptr; }, 2))
        << "the video offer";
    Frames(30);  // the popup opens
    Press(*offer->confirm_Button);
    SimulatedAdVideo_Ctrl* card = nullptr;
    ASSERT_TRUE(Until([&] { return (card = engine.FindObjectOfType<SimulatedAdVideo_Ctrl>()) != nullptr; }, 2))
        << "the sponsor card";
    ASSERT_TRUE(Until([&] { return card->finished(); }, 8)) << "watched to its end";
    Tap(eng::Key::Enter);
    ASSERT_TRUE(Until([&] { return !engine.FindObjectOfType<SimulatedAdVideo_Ctrl>(); }, 1));
    ASSERT_TRUE(Until([&] { return floor.tears && floor.tears->activeSelf(); }, 3)) << "the old man is thanked";
    Settle(10);
    watchedAdvert = true;
    ASSERT_TRUE(WalkTo(5.0f));
    Tap(eng::Key::U);
    Settle(5);
    Frames(100);  // the shutter rolls up
    ASSERT_TRUE(WalkTo(6.2f));
    Tap(eng::Key::W);
    ASSERT_TRUE(Until([&] { return Floor() != &floor; }, 4)) << "the white space's door";
    Settle(10);
  }

  // One floor: call the elevator where it must be called, provoke the old man out, press the exit button
  // and take the door the floor asks for.
  void PlayFloor(_1_FloorStory_Base& floor) {
    bool wrong = Judge(floor);
    float far = floor.isLeftToRight() ? 1.0f : -1.0f;
    log.push_back(std::string(floor.type().name()) + " " + std::to_string(floor.floorIndex) + (wrong ? " wrong" : " right"));
    if (auto* heaven = dynamic_cast<_1_FloorStory_HeavenElevator_0*>(&floor); heaven && heaven->isLoadedRewardAd) {
      log.back() += " advert";
      PlayHeavenWithAdvert(*heaven, far);
      return;
    }
    if (dynamic_cast<_1_FloorStory_WeirdElevator_0*>(&floor)) {
      ASSERT_TRUE(WalkTo(0.85f));
      Tap(eng::Key::U);
      Settle(5);
    }
    if (dynamic_cast<_1_FloorStory_ShowerOldMan_0*>(&floor)) {
      ASSERT_TRUE(WalkTo(-2.5f));
      Tap(eng::Key::W);
      ASSERT_TRUE(Until([&] { return Y() < 18; }, 4));
      Settle(5);
      ASSERT_TRUE(WalkTo(-4.8f));
      for (int i = 0; i < 3; ++i) {
        Tap(eng::Key::U);
        Settle(6);
        Frames(250);  // the light goes out again by itself
      }
      ASSERT_TRUE(WalkTo(-2.5f));
      Tap(eng::Key::W);
      ASSERT_TRUE(Until([&] { return Y() > 19; }, 4));
      Settle(8);
    }
    ASSERT_TRUE(WalkTo(9.4f * far));
    Tap(eng::Key::U);
    Settle(5);
    Frames(100);  // the shutters roll up

    ASSERT_TRUE(WalkTo((wrong ? -10.8f : 10.8f) * far, 60));
    Tap(eng::Key::W);
    ASSERT_TRUE(Until([&] { return Floor() != &floor || OnGround(); }, 4))
        << log.back() << " at " << X() << " opened " << floor.isOpenedLeftDoor << floor.isOpenedRightDoor << " talking "
        << Talking() << " locked " << Locked();
    Settle(10);
  }

  EndState Read() {
    EndState s{Scene()};
    s.finished = engine.prefs().GetInt("Story_1_Finish", 0);
    if (Story_Home_Manager* hub = Story_Home_Manager::instance()) s.tape = hub->currentIndex;
    return s;
  }

  bool adverts;
  FakeHospitalAds ads;  // without adverts none ever loads, so the heaven elevator floor is an ordinary floor
  bool watchedAdvert = false;
  std::vector<std::string> log;

  void PlayThroughTheHospitalAndReplay();
};

TEST_F(HubChapter1Play, BootToTheSecondTapeDownTheHospitalDriveAwayAndBackToTheHub) { PlayThroughTheHospitalAndReplay(); }

// A seed whose descent meets the heaven elevator, with the desktop's simulated ad network behind the
// game's ad service: the advert is watched on the way down.
class HubChapter1AdvertPlay : public HubChapter1Play {
 protected:
  HubChapter1AdvertPlay() : HubChapter1Play(kAdvertSeed, true) {}
  // Found by trying seeds in turn: 1, 2 and 4 meet it, 3 and 5 to 16 do not.
  static constexpr uint64_t kAdvertSeed = 2;
};

TEST_F(HubChapter1AdvertPlay, TheHeavenElevatorsAdvertIsWatchedOnTheWayDown) {
  PlayThroughTheHospitalAndReplay();
  EXPECT_TRUE(watchedAdvert) << ::testing::PrintToString(log);
}

// The same run drawn in a real window every frame, lights and post effects on.
using WindowHubChapter1Play = playtest::WindowRun<HubChapter1Play>;

TEST_F(WindowHubChapter1Play, TheSameRunInAWindowEndsTheSame) {
  auto* render = engine.module<eng::RenderModule>();
  ASSERT_NE(render, nullptr);
  PlayThroughTheHospitalAndReplay();
  EXPECT_GE(render->framesRendered(), stepped * 9 / 10);
}

void HubChapter1Play::PlayThroughTheHospitalAndReplay() {
  ASSERT_TRUE(engine.input().StartRecording(record()));
  ASSERT_TRUE(BootAndPlayTape(1));
  ASSERT_TRUE(Until([&] { return Scene() == "_1" && Story() && Actor(); }, 8));
  ASSERT_TRUE(Settle(10));

  // In through the automatic door, into the security room, the key, and out again.
  ASSERT_TRUE(WalkTo(4.2f));
  Tap(eng::Key::W);
  ASSERT_TRUE(Until([&] { return X() > 30; }, 3));
  Settle(5);
  ASSERT_TRUE(WalkTo(42.3f));
  Tap(eng::Key::U);
  Settle(10);
  BiologyUnit_Ctrl* actor = Actor();
  ASSERT_NE(std::find(actor->ownItems.begin(), actor->ownItems.end(), "CarKey"), actor->ownItems.end());
  ASSERT_TRUE(WalkTo(37.2f));
  Tap(eng::Key::W);

  // The security man's body rises between the player and the way out, and catches them.
  ASSERT_TRUE(Until([&] { return Floor() == Story()->defaultFloorStory.get(); }, 12))
      << X() << " " << ::testing::PrintToString(Story()->storyEventList) << " body at "
      << engine.Find("Ground_F1/SecurityManBody")->transform().position().x << " active "
      << engine.Find("Ground_F1/SecurityManBody")->activeSelf();
  EXPECT_TRUE(Story()->storyEventList.count("SeeSecurityManBody"));
  ASSERT_TRUE(Settle(40));
  EXPECT_FLOAT_EQ(Story()->topFloorIndex(), 5);

  // Down floor by floor.
  for (int i = 0; i < 16 && !OnGround(); ++i) {
    _1_FloorStory_Base* floor = Floor();
    ASSERT_NE(floor, nullptr);
    PlayFloor(*floor);
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(OnGround()) << ::testing::PrintToString(log);
  EXPECT_GE(log.size(), 4u) << "the top floor and at least three below it";

  // Out to the car, in, the key, and away.
  ASSERT_TRUE(WalkTo(-17.8f, 60));
  Tap(eng::Key::W);
  ASSERT_TRUE(Until([&] { return actor->occupyEntrance_Ctrl; }, 2));
  Tap(eng::Key::P);
  Frames(30);
  Tap(eng::Key::U);
  UI_Panel_Bag* bag = UI_Panel_Bag::main();
  ASSERT_NE(bag, nullptr);
  Click(*bag->use_Button);
  ASSERT_TRUE(Until([&] { return Story()->storyEventList.count("CarUnLock"); }, 2));
  Frames(40);
  ReadTalks();
  Tap(eng::Key::U);
  ASSERT_TRUE(Until([&] { return Story()->isExited(); }, 4));
  EXPECT_EQ(engine.prefs().GetInt("Story_1_Finish", 0), 1);

  UI_Popup_VideoContinue* credits = SkippableCredits();
  ASSERT_NE(credits, nullptr);
  auto handles = credits->gameObject().GetComponentsInChildren<ImageHandle_Ctrl>();
  ASSERT_FALSE(handles.empty());
  Press(*handles.front(), 70);
  ASSERT_TRUE(Until([&] { return Scene() == "Home" && Story_Home_Manager::instance(); }, 4));
  Frames(100);
  engine.input().Stop();
  EndState live = Read();
  EXPECT_EQ(live.finished, 1);
  EXPECT_EQ(live.tape, 1);

  Replay(
      [&](eng::Engine& e) {
        EndState replayed{LoadScene_Manager::currentSceneName(), e.prefs().GetInt("Story_1_Finish", 0)};
        if (Story_Home_Manager* h = Story_Home_Manager::instance()) replayed.tape = h->currentIndex;
        EXPECT_TRUE(replayed == live) << replayed.scene << " " << replayed.finished << " " << replayed.tape;
      },
      [&](eng::Engine&) {
        if (adverts) InstallServices();
      });
}

}  // namespace
