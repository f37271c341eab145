// From boot to the hub, the first tape and the whole house by the sea, played from keys and the mouse
// alone and recorded: waking, the house change, the monster, the plunger and the tap, nights and days in
// the bed, the broken floor and its note, the safe, the front door by day, the way out and the credits;
// back in the hub the tape comes out and the finish is stored. The recording alone replays to the same end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "engine/data/Preferences.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/chapters/house/UI_Story_0_SafeBox_Popup.h"
#include "game/core/LoadScene_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/world/BiologyUnit_Ctrl.h"

namespace {

struct EndState {
  std::string scene;
  int index = -1, state = -1, finished = 0;
  float tapeZ = 0;
  bool operator==(const EndState&) const = default;
};

class HubChapter0Play : public playtest::PlayTest {
 protected:
  HubChapter0Play() : PlayTest(11) {}
  void SetUp() override {
    SetUpRun("hub0");
  }

  Story_0_Manager* story() { return Story_0_Manager::main(); }
  BiologyUnit_Ctrl* player() {
    eng::SceneObject* p = engine.Find("Player");
    return p ? p->GetComponent<BiologyUnit_Ctrl>() : nullptr;
  }
  float X() { return player()->transform().position().x; }
  float Y() { return player()->transform().position().y; }
  bool flag(const char* f) { return story() && story()->hasFlag(f); }
  // Reads every dialogue that is up or comes up within a moment.
  void Read(float wait = 2.5f) {
    Until([] { return UI_Pane_Talk::isTalking(); }, wait);
    for (int i = 0; i < 80 && UI_Pane_Talk::isTalking(); ++i) {
      Tap(eng::Key::Space);
      Frames(12);
      if (!UI_Pane_Talk::isTalking()) Until([] { return UI_Pane_Talk::isTalking(); }, 0.6f);
    }
  }
  bool Free() { return player()->canMove() && player()->canInto() && !UI_Pane_Talk::isTalking(); }
  void WaitFree(float s = 8) { ASSERT_TRUE(Until([&] { return Free(); }, s)) << "still locked"; }
  // Walks until the player stands within a few centimetres of x.
  void WalkTo(float x) {
    eng::Key key = x > X() ? eng::Key::D : eng::Key::A;
    engine.input().QueueKey(key, true);
    for (int i = 0; i < 3000 && (key == eng::Key::D ? X() < x - 0.03f : X() > x + 0.03f); ++i) Step();
    engine.input().QueueKey(key, false);
    Frames(3);
  }
  void Into() { Tap(eng::Key::W); }
  void Interact() { Tap(eng::Key::U); }
  // The bag: choose the item, open its menu, go up to "use", press it.
  void UseFromBag(const std::string& item) {
    auto& items = player()->ownItems;
    int index = static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
    ASSERT_LT(index, static_cast<int>(items.size())) << item << " is not in the bag";
    Tap(eng::Key::P);
    Frames(10);
    for (int i = 0; i < index; ++i) Tap(eng::Key::D);
    Tap(eng::Key::U);
    Tap(eng::Key::W);
    Tap(eng::Key::U);
    Frames(5);
  }
  // A press on a widget held `holdSeconds` longer than a click.
  void Click(eng::Component& widget, float holdSeconds = 0) {
    Press(widget, 2 + static_cast<int>(holdSeconds / dt + 0.5f));
  }
  EndState Read(eng::Engine& e) {
    EndState s{LoadScene_Manager::currentSceneName()};
    if (Story_Home_Manager* hub = Story_Home_Manager::instance()) {
      s.index = hub->currentIndex;
      s.state = hub->state;
      s.tapeZ = hub->tapes[0]->localPosition().z;
    }
    s.finished = e.prefs().GetInt("Story_0_Finish");
    return s;
  }

  void PlayThroughTheHouseAndReplay();
};

void HubChapter0Play::PlayThroughTheHouseAndReplay() {
  engine.prefs().DeleteKey("Story_0_Finish");
  ASSERT_TRUE(engine.input().StartRecording(record()));
  ASSERT_TRUE(BootAndPlayTape(0));
  ASSERT_TRUE(Until([&] { return Scene() == "_0" && story() && player(); }, 8));

  // Waking on the sofa.
  Read(5);
  WaitFree();
  // The downstairs light: the house has changed.
  WalkTo(-4);
  Interact();
  ASSERT_TRUE(flag("On_house_0_F1_Light"));
  Read();
  WaitFree();
  ASSERT_TRUE(flag("Talk_HouseChange_0"));
  // Upstairs by night: the ordinary floor. Into the corridor and back onto the landing: the monster comes out.
  WalkTo(8.5f);
  Into();
  ASSERT_NEAR(Y(), 10, 0.2f);
  WalkTo(-4.5f);
  ASSERT_TRUE(flag("Enter_Default_House_0_F2"));
  WalkTo(-7);
  ASSERT_TRUE(flag("HouseMonster_Appear"));
  Read();
  WaitFree();
  // The upstairs light shows it: the sighting.
  Interact();
  Read();
  WaitFree();
  ASSERT_TRUE(flag("See_HouseMonster"));
  // Dark again, it is harmless: past it to the shower room.
  Interact();
  ASSERT_FALSE(story()->isEnemyActive);
  WalkTo(6);
  Into();
  ASSERT_NEAR(X(), 61, 0.3f);
  WalkTo(62.4f);
  Interact();  // the plunger
  Read();
  ASSERT_TRUE(flag("PickUp_toiletPlunger"));
  WalkTo(63.6f);
  Interact();  // the tap
  Read();
  ASSERT_TRUE(flag("TurnOff_WaterTap"));
  WalkTo(65);
  UseFromBag("toiletPlunger");
  ASSERT_TRUE(flag("default_Shower_Closetool_Clear"));
  Read(4);
  WaitFree();
  // Back to the bedroom and to bed: day, night again, and the second night's flicker to the next day.
  WalkTo(61);
  Into();
  WalkTo(-2);
  Into();
  ASSERT_NEAR(X(), 21, 0.3f);
  Read();
  WaitFree();
  WalkTo(26.3f);
  Into();
  ASSERT_TRUE(player()->occupyEntrance_Ctrl);
  for (int night = 0; night < 3; ++night) {
    Interact();
    ASSERT_TRUE(Until([&] { return player()->interactLocks.count("Sleep") == 0; }, 12)) << night;
    Frames(5);
  }
  ASSERT_TRUE(story()->isDayOrNight);
  ASSERT_EQ(story()->dayCount, 2);
  Into();  // out of bed
  WaitFree();
  // By day the stairs lead to the broken floor; the tongs and the cutter on the way.
  WalkTo(21);
  Into();
  WalkTo(-9);
  Into();
  ASSERT_NEAR(Y(), 0, 0.2f);
  WalkTo(6.4f);
  Interact();
  Read();
  WalkTo(4.6f);
  Interact();
  Read();
  WalkTo(8.5f);
  Into();
  ASSERT_NEAR(Y(), 20, 0.2f);
  WalkTo(6);
  Into();
  ASSERT_TRUE(engine.Find("BrokenShower/Dry")->activeSelf());
  WalkTo(24.8f);
  Into();  // sit
  Interact();  // flush
  Read(3);
  ASSERT_TRUE(flag("see_Note_SafeBoxPassword"));
  EXPECT_TRUE(engine.Find("BrokenShower/Dry/broken_Drg_Shower_Closetool/Own/Note")->activeSelf()) << "the flush shows the note";
  ASSERT_TRUE(Until([&] { return player()->intoLocks.count("Story") == 0 && !UI_Pane_Talk::isTalking(); }, 4));
  Into();  // stand up
  WaitFree();
  UseFromBag("garbageFolder");
  Read(3);
  Read(3);
  ASSERT_TRUE(flag("pickup_Note_SafeBoxPassword"));
  EXPECT_FALSE(engine.Find("BrokenShower/Dry/broken_Drg_Shower_Closetool/Own/Note")->activeSelf())
      << "the note is in the bag, no longer in the bowl";
  // Out into the hall: something was watching.
  WalkTo(21);
  Into();
  ASSERT_TRUE(Until([&] { return flag("viceHouseMonster_Scare"); }, 2));
  Read(4);
  WaitFree();
  // Downstairs: the cutter on the hint arrow shows the safe; the note's code opens it.
  WalkTo(-9);
  Into();
  WalkTo(-1.5f);
  UseFromBag("cutter");
  ASSERT_TRUE(Until([&] { return flag("See_SafeBox"); }, 3));
  Read();
  WaitFree();
  WalkTo(-0.3f);
  Interact();
  UI_Story_0_SafeBox_Popup* safe = UI_Story_0_SafeBox_Popup::main();
  ASSERT_TRUE(safe && safe->gameObject().activeSelf());
  Frames(10);
  for (int d : {5, 1, 7, 6}) Click(*engine.Find("Canvas/Popups/SafeBox/Pad/Key_" + std::to_string(d))->GetComponent<eng::ui::RectTransform>());
  ASSERT_TRUE(Until([&] { return flag("Unlock_SafeBox"); }, 3));
  Read(3);
  Read(3);
  Read(3);
  ASSERT_TRUE(std::count(player()->ownItems.begin(), player()->ownItems.end(), "oldKey"));
  WaitFree();
  // The front door by day, the sea, the way out.
  WalkTo(-9);
  UseFromBag("oldKey");
  ASSERT_TRUE(flag("Open_outside_0_Door"));
  Read();
  WaitFree();
  Into();
  ASSERT_NEAR(Y(), 30, 0.2f);
  Read();
  WaitFree();
  WalkTo(-8.5f);
  Into();
  ASSERT_EQ(engine.prefs().GetInt("Story_0_Finish"), 1);
  UI_Popup_VideoContinue* credits = SkippableCredits();
  ASSERT_TRUE(credits && credits->gameObject().activeSelf());
  Click(*engine.Find("Canvas/Popups/VideoContinue/Skip")->GetComponent<eng::ui::RectTransform>(), 1.3f);
  ASSERT_TRUE(Until([&] { return Scene() == "Home" && Story_Home_Manager::instance(); }, 4));
  Story_Home_Manager* hub = Story_Home_Manager::instance();
  EXPECT_EQ(hub->currentIndex, 0);
  ASSERT_TRUE(Until([&] { return hub->state == 0; }, 5));
  EXPECT_FLOAT_EQ(hub->tapes[0]->localPosition().z, -4);
  Frames(20);
  engine.input().Stop();
  EndState live = Read(engine);
  EXPECT_EQ(live.finished, 1);

  Replay([&](eng::Engine& e) { EXPECT_TRUE(Read(e) == live) << Read(e).scene; },
         [](eng::Engine& e) { e.prefs().DeleteKey("Story_0_Finish"); });
}

TEST_F(HubChapter0Play, BootFirstTapeThroughTheHouseToTheCreditsAndBack) { PlayThroughTheHouseAndReplay(); }

// The same run in a 1280 × 720 window on SDL's renderer, every frame drawn with its lights and post
// effects. Needs a display; tools/test.sh runs it under Xvfb. Skipped everywhere else.
using WindowHubChapter0Play = playtest::WindowRun<HubChapter0Play>;

TEST_F(WindowHubChapter0Play, TheSameRunInAWindowEndsTheSame) {
  auto* render = engine.module<eng::RenderModule>();
  ASSERT_NE(render, nullptr);
  PlayThroughTheHouseAndReplay();
  EXPECT_GE(render->framesRendered(), stepped * 9 / 10);  // every frame drawn, lights and post effects on
}

}  // namespace
