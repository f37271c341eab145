// The hospital's heaven elevator floor on the desktop build: no fake, the advert comes from the simulated
// ad network the app installs, through the ad manager the floor reaches, and is watched through the real
// offer popup and the real sponsor card.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/hospital/_1_FloorStory_Elevators.h"
#include "game/services/AdManager.h"
#include "game/services/PlatformServices.h"
#include "game/services/SimulatedScreens.h"
#include "game/services/SimulatedServices.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "tests/support/PlayTestUtil.h"

namespace {

constexpr float kDt = 0.02f;

class HeavenElevatorAdvert : public playtest::PlayTest {
 protected:
  HeavenElevatorAdvert() : PlayTest(1, kDt) {}
  void SetUp() override {
    // Types are registered before a scene is loaded, since loading creates components by their
    // registered names.
    game::RegisterAllTypes();
    game::AttachModulesWithoutRenderer(engine);
    engine.MakeCurrent();
  }
  // Brings the story to the heaven elevator floor without riding there. The services are installed
  // before the scene loads, so the floor's first advert request already meets the simulated
  // network. The scene's own floor is then switched off, and an instance of the floor template
  // takes its place under the same parent.
  void Open(const std::string& flag) {
    SimulatedServiceSettings s;
    std::string error;
    ASSERT_TRUE(s.ApplyFlag(flag, error)) << error;
    InstallSimulatedServices(s);
    ASSERT_TRUE(engine.LoadSceneNow("_1"));
    Frames(5);
    ReadTalks();
    Story_1_Manager& story = *Story_1_Manager::main();
    FloorCreateRatePack* pack = story.floorCreateRateGroup.GetFloor("HeavenElevator");
    ASSERT_TRUE(pack && pack->floor);
    if (_1_FloorStory_Base* old = story.currentFloor_Ctrl()) old->gameObject().SetActive(false);
    eng::SceneObject* o = engine.Instantiate(*pack->floor.get(), story.floor_Case.get());
    floor = o->GetComponent<_1_FloorStory_HeavenElevator_0>();
    ASSERT_NE(floor, nullptr);
    // The index is set before the refresh, and the floor becomes the story's current one only once
    // it is refreshed.
    floor->floorIndex = 3;
    floor->RefreshFloor();
    story.SetCurrentFloor(floor);
  }
  // Presses on through the open dialogue, one interaction per frame, until nobody talks. The limit
  // keeps a dialogue that never ends from hanging the test: 20 seconds at 0.02 are about 1000
  // frames.
  void ReadTalks(float seconds = 20) {
    for (float t = 0; t < seconds && UI_Pane_Talk::isTalking(); t += kDt) {
      if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->OnInteract();
      engine.Frame(kDt);
    }
  }
  // Sends a trigger through the story manager in two steps, as the player's own unit: the first
  // step may refuse, and then the event itself is not sent. The path is relative to the floor. The
  // result is false for a refusal as well as for an event that was not handled.
  bool Trigger(StoryTriggerType t, const char* path) {
    eng::Transform* u = floor->transform().Find(path);
    Unit_Base* target = u ? u->gameObject().GetComponent<Unit_Base>() : nullptr;
    EXPECT_NE(target, nullptr) << path;
    BiologyUnit_Ctrl* actor = Player_Ctrl::instance()->targetBiology_Ctrl.get();
    Story_1_Manager& story = *Story_1_Manager::main();
    if (!story.BeforeUnitTriggerEvent(t, actor, target)) return false;
    return story.UnitTriggerEvent(t, actor, target, {});
  }
  SimulatedAdVideo_Ctrl* video() { return engine.FindObjectOfType<SimulatedAdVideo_Ctrl>(); }

  // Set by Open and owned by the engine; null until then.
  _1_FloorStory_HeavenElevator_0* floor = nullptr;
};

TEST_F(HeavenElevatorAdvert, TheSimulatedNetworkFillsTheOfferAndTheWatchedVideoThanksTheOldMan) {
  Open("ads.videoSeconds=2,ads.loadSeconds=0.3");
  // Longer than the 0.3 seconds the simulated load takes, so the offer is filled before the video
  // is touched.
  Seconds(1);
  // A desktop run never names a store, so the manager plays through its default provider.
  EXPECT_EQ(AdManager::adType(), AdManager::AdType::GoogleAdMob);
  ASSERT_TRUE(floor->isLoadedRewardAd) << "the floor heard the simulated network's load";
  ASSERT_TRUE(AdManager::instance()->canShowRewardAd());

  ASSERT_TRUE(Trigger(StoryTriggerType::OnInteract, "Video"));
  Frames(2);
  auto* offer = engine.FindObjectOfType<UI_Popup_ConfirmCase>();
  ASSERT_NE(offer, nullptr);
  offer->confirm_Button->Press();
  Frames(2);
  ASSERT_NE(video(), nullptr) << "the sponsor card covers the floor";
  // Game time stands still under the card, so the floor's own timers cannot run on while the
  // advert plays.
  EXPECT_EQ(engine.time().timeScale, 0);
  Seconds(2.2f);  // real seconds: the countdown runs out and the reward is in
  ASSERT_NE(video(), nullptr);
  EXPECT_TRUE(video()->finished());
  EXPECT_TRUE(floor->video_Ctrl->gameObject().activeSelf()) << "the floor waits while the card covers it";
  // The key is held for one frame and released for the next, so the card sees a full press.
  // Closing the card is what lets game time run again.
  engine.input().QueueKey(eng::Key::Enter, true);
  Frames(1);
  engine.input().QueueKey(eng::Key::Enter, false);
  Frames(1);
  EXPECT_EQ(video(), nullptr);
  EXPECT_EQ(engine.time().timeScale, 1);
  // The floor reacts in game time, which has only just restarted, so it gets a while to put the
  // video away and show the tears.
  Seconds(1.5f);
  EXPECT_FALSE(floor->video_Ctrl->gameObject().activeSelf());
  ASSERT_TRUE(floor->tears);
  EXPECT_TRUE(floor->tears->activeSelf());
  EXPECT_GT(AdManager::instance()->canShowRewardAdTime, 0) << "the cooldown of a rewarded view runs";
}

TEST_F(HeavenElevatorAdvert, WithoutFillTheFloorIsAnOrdinaryOne) {
  // The network answers without delay but has no advert, so the three seconds below are ample time
  // for a wrong one to show up.
  Open("ads.fill=false,ads.loadSeconds=0");
  Seconds(3);
  EXPECT_FALSE(floor->isLoadedRewardAd);
  EXPECT_FALSE(AdManager::instance()->canShowRewardAd());
}

}  // namespace
