// From boot to the hub, the fourth tape, the number-eating chapter and back, played from input alone and
// recorded; the recording alone then drives a fresh engine to the same end. No renderer: the interface
// maps pointers in its 1920 × 1080 reference space.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/chapters/chapter3/Story_3_Manager.h"
#include "game/chapters/chapter3/_3_Value_Ctrl.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"

namespace {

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

class HubChapter3Play : public playtest::PlayTest {
 protected:
  HubChapter3Play() : PlayTest(5) {}
  void SetUp() override { SetUpRun("hub3"); }
  int PlayerValue() {
    eng::SceneObject* p = engine.Find("Player");
    auto* v = p ? p->GetComponent<_3_Value_Ctrl>() : nullptr;
    return v ? v->value() : -1;
  }
  float PlayerX() { return engine.Find("Player")->transform().position().x; }
  void EatEveryoneAndReplay();
};

TEST_F(HubChapter3Play, BootToTheFourthTapeEatEveryoneAndComeBackWithTheTapeEjected) { EatEveryoneAndReplay(); }

// The same run in a 1280 × 720 window, every frame drawn with its lights and post effects. Needs a
// display; tools/test.sh runs it under Xvfb. Skipped everywhere else.
using WindowHubChapter3Play = playtest::WindowRun<HubChapter3Play>;

TEST_F(WindowHubChapter3Play, TheSameRunInAWindowEndsTheSame) {
  auto* render = engine.module<eng::RenderModule>();
  ASSERT_NE(render, nullptr);
  EatEveryoneAndReplay();
  EXPECT_GE(render->framesRendered(), stepped * 9 / 10);
}

void HubChapter3Play::EatEveryoneAndReplay() {
  ASSERT_TRUE(engine.input().StartRecording(record()));
  ASSERT_TRUE(BootToHub());
  Story_Home_Manager* hub = Story_Home_Manager::instance();
  EXPECT_EQ(hub->currentIndex, 0);
  EXPECT_EQ(hub->state, 0);
  ASSERT_TRUE(PlayTape(3));
  EXPECT_EQ(hub->state, 1);
  ASSERT_TRUE(Until([&] { return Scene() == "_3" && PlayerValue() > 0; }, 8));
  Frames(30);  // land
  ASSERT_EQ(PlayerValue(), 2);

  // Left first: the stone 1 and the 3, then stop before the stone door.
  ASSERT_TRUE(Hold(eng::Key::A, [&] { return PlayerValue() < 6; }, 8));
  // Right: 5, 9 and 18 are small enough now.
  ASSERT_TRUE(Hold(eng::Key::D, [&] { return PlayerValue() < 38; }, 16)) << PlayerValue();
  // Back to the lever, open the door, and the 20 behind it.
  ASSERT_TRUE(Hold(eng::Key::A, [&] { return PlayerX() > -5.1f; }, 20)) << PlayerX();
  Tap(eng::Key::U);
  Frames(120);
  ASSERT_TRUE(Hold(eng::Key::A, [&] { return PlayerValue() < 58; }, 8)) << PlayerValue() << " at " << PlayerX();
  EXPECT_TRUE(Story_3_Manager::main()->isOver());

  UI_Popup_ConfirmCase* question = nullptr;
  ASSERT_TRUE(Until(
      [&] {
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
  Press(*question->confirm_Button);
  ASSERT_TRUE(Until([&] { return Scene() == "Home" && Story_Home_Manager::instance(); }, 3));
  hub = Story_Home_Manager::instance();
  EXPECT_EQ(hub->currentIndex, 3) << "the tape just played";
  EXPECT_EQ(hub->state, 1) << "coming out of the machine";
  ASSERT_TRUE(Until([&] { return hub->state == 0; }, 5));
  EXPECT_FLOAT_EQ(hub->tapes[3]->localPosition().z, -4);
  EXPECT_FALSE(hub->isCassetteState);
  Frames(50);
  engine.input().Stop();
  EndState live = Read(Scene());

  // The recording alone brings a fresh engine to the same place.
  Replay([&](eng::Engine&) {
    EndState replayed = Read(LoadScene_Manager::currentSceneName());
    EXPECT_EQ(replayed.scene, "Home");
    EXPECT_EQ(replayed.index, 3);
    EXPECT_TRUE(replayed == live) << "replayed: index " << replayed.index << " state " << replayed.state << " row "
                                  << replayed.rowX << " swag " << replayed.swag << " / live swag " << live.swag;
  });
}

}  // namespace
