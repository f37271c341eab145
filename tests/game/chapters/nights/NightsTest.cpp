// Chapter 2 on its real floor: the clock, the power and its consumers, the
// catch and the restart, hiding, the bell, the doors that keep creatures out,
// and the screens of the chapter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/chapters/nights/Story_2_Manager.h"
#include "game/chapters/nights/UI_2_Panels.h"
#include "game/chapters/nights/_2_Corridor_Door_Ctrl.h"
#include "game/chapters/nights/_2_Toten_Entrance_Ctrl.h"
#include "game/core/IEPool_Manager.h"
#include "game/creatures/OldGod_2_Biology_Ctrl.h"
#include "game/creatures/OldGod_3_Biology_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/RouteNodes.h"
#include "game/navigation/RoutePathFindManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/ui/UI_Popup_VideoContinue.h"
#include "game/ui/UI_Popup_Execute.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_WorkProgress.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {

// One frame of test time: 50 frames make a second. The timed checks below leave margins wider than
// one such step, since something due at a given time shows at the first frame past it.
constexpr float kDt = 0.02f;

// Each test gets a fresh engine with scene "_2" loaded, because gtest builds a new fixture object
// per test. State held outside the engine, such as Player_Ctrl::developerKeys, outlives it and
// must be put back by the test that changes it.
class NightsTest : public ::testing::Test {
 protected:
  // The types are registered and the modules attached before the scene loads, and one frame runs
  // before the story is looked up. A fatal ASSERT here makes gtest skip the test body, so the
  // tests can use `story` without checking it.
  void SetUp() override {
    game::RegisterAllTypes();
    game::AttachModulesWithoutRenderer(engine);
    engine.MakeCurrent();
    ASSERT_TRUE(engine.LoadSceneNow("_2"));
    engine.Frame(kDt);
    story = Story_2_Manager::main();
    ASSERT_NE(story, nullptr);
    story->storyEventList.insert("FirstGame");  // no dialogue freezes the tests' time
  }
  // Runs whole frames, rounding a part frame up: 0.05 s gives 3 frames. The 1e-4 slack absorbs the
  // rounding of repeated float additions, so that 0.1 s gives 5 frames and not a sixth.
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Frame(kDt);
  }
  // Gives null when the path finds no object. Many tests use the result at once, so a renamed
  // scene object shows up as a crash there rather than as a failed check.
  template <class T>
  T* Get(const char* path) {
    eng::SceneObject* o = engine.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  BiologyUnit_Ctrl* Player() { return Player_Ctrl::instance()->targetBiology_Ctrl.get(); }
  InteractorUnit_Ctrl* Bell() { return Get<InteractorUnit_Ctrl>("OutDoorBell"); }
  // A night set up and running from 23:30, with the creatures kept away unless
  // a test calls them; `group`, when given, is the night's only creature group.
  void RunNight(int level, float at = 0, std::vector<std::string> group = {}) {
    // Without a group the night keeps the groups of its present config, which still hold whatever
    // an earlier call in the same test put there.
    if (!group.empty()) {
      // The edit goes into a copy that the story is then pointed at, so the config object it held
      // before is not written to.
      auto own = std::make_shared<_2_LevelConfig_Scriptable>(*story->levelConfig.get());
      own->levelConfig_List.at(static_cast<size_t>(level)).enemyGroupDatas = {{std::move(group)}};
      story->levelConfig.asset = own;
    }
    story->storyEventList.insert("FirstGame");  // no phone call: the player starts in the room
    // StoryInit comes first because it sets the night's state and times up anew; the lines after
    // it override what it chose.
    story->StoryInit(level);
    story->gameStateType = GameStateType::Ready;
    // Half a frame before the wanted time, so that the frame at the end of this method carries the
    // clock just across it: for 0 it goes from -0.01 to 0.01, and the night is running when the
    // test takes over.
    story->realGameTime = at - kDt / 2;
    // An arrival time of a million seconds lies far beyond the 270 s of a night, so no creature
    // comes by itself. A test that wants one sets its time or its isActive afterwards.
    for (auto& [unit, come] : story->enemyComeDatas) come.first = 1e6f;
    // A negative time means that no totem comes this night.
    story->totemComeTime = -1;
    engine.Frame(kDt);
  }
  template <class T>
  int Count() {
    return static_cast<int>(engine.FindObjectsOfType<T>().size());
  }

  // Declared before the engine on purpose: members are built in order and destroyed in reverse, so
  // the capture is in place while the engine is built and still there while it is torn down.
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 7}};
  // Not owned: it points to a component in the engine's scene, so it is good only as long as that
  // scene is.
  Story_2_Manager* story = nullptr;
};

// The roll thanks the studio and the testers in the player's language, not in English under Chinese roles.
TEST_F(NightsTest, TheCreditsReadInThePlayersLanguage) {
  const std::pair<LanguageType, std::vector<std::string>> cases[] = {
      {LanguageType::简中, {"工作室全体", "我们的夜班", "守夜"}},
      {LanguageType::繁中, {"工作室全體", "我們的夜班", "守夜"}},
      {LanguageType::English, {"The whole studio", "Our night shift", "Testing"}},
  };
  for (const auto& [language, wanted] : cases) {
    LocalizationManager::instance()->SetLanguage(language);
    story->OpenCredits();
    engine.Frame(kDt);
    UI_Popup_VideoContinue* credits = UI_Popup_VideoContinue::main();
    ASSERT_NE(credits, nullptr);
    // The text and the member list are joined into one string, so a wanted phrase may stand in
    // either. A missing text counts as empty.
    std::string roll = credits->text ? credits->text->text + "\n" : std::string();
    for (const auto& m : credits->memberList) roll += m + "\n";
    for (const auto& w : wanted) EXPECT_NE(roll.find(w), std::string::npos) << LanguageTypeName(language) << ": " << roll;
    // The English roll itself holds the word "studio", so the check for leftover English applies
    // to the two Chinese languages alone.
    if (language != LanguageType::English) {
      EXPECT_EQ(roll.find("studio"), std::string::npos) << roll;
    }
    credits->gameObject().SetActive(false);
  }
}

// 270 s cover the 30 minutes to midnight, so a shown minute lasts 9 s and is rounded down: 135 / 9
// = 15 gives 23:45, and 269.9 / 9 = 29.99 still gives 23:59. Before the start it rounds down too:
// -20 / 9 = -2.2 becomes -3, which is 23:27 and not 23:28.
TEST_F(NightsTest, TheClockRunsFromTheLeadInToMidnight) {
  struct Case {
    float t;
    const char* shown;
  } cases[] = {{-20, "23:27"}, {0, "23:30"}, {135, "23:45"}, {269.9f, "23:59"}, {270, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(story->ClockText(c.t), c.shown) << c.t;
  story->StoryInit(1);
  EXPECT_EQ(story->gameStateType, GameStateType::None);
  EXPECT_EQ(story->time_Text->text, "23:27");
  // The drain is written with one decimal even when it is whole, so 2 reads 2.0.
  EXPECT_EQ(Story_2_Manager::DrainText(1.5f), "<size=24>X</size>1.5");
  EXPECT_EQ(Story_2_Manager::DrainText(2), "<size=24>X</size>2.0");
}

TEST_F(NightsTest, PowerFailsAtHalfPastElevenAndComesBackReducedThreeSecondsLater) {
  // Starts in the lead-in at about -0.99 s. The 51 frames of the next step bring the clock to
  // about 0.03, just past the moment the power fails.
  RunNight(2, -1);
  EXPECT_EQ(story->powerStateType, PowerStateType::Full);
  Step(1.02f);
  EXPECT_EQ(story->gameStateType, GameStateType::Run);
  EXPECT_EQ(story->powerStateType, PowerStateType::None);
  EXPECT_FALSE(story->electrySpeedTop_Image->gameObject().activeSelf());
  // 150 more frames reach about 3.03 s, just past the end of the three-second outage.
  Step(3);
  EXPECT_EQ(story->powerStateType, PowerStateType::Less);
  EXPECT_FLOAT_EQ(story->electrySpeed, 1);
  EXPECT_TRUE(story->electrySpeedTop_Image->gameObject().activeSelf());
  auto* label = story->electrySpeedBottom_Image->Find("Text")->gameObject().GetComponent<eng::ui::Text>();
  EXPECT_EQ(label->text, "<size=24>X</size>1.0");
  float before = story->electryValue;
  // With no consumer switched on, the base drain of 1 a second takes 10 units in 10 s. The bar is
  // the supply divided by 320, its full value.
  Step(10);
  EXPECT_NEAR(story->electryValue, before - 10, 0.05f);
  EXPECT_NEAR(story->electry_Image->fillAmount, story->electryValue / 320, 1e-4f);
}

TEST_F(NightsTest, EachConsumerPaysItsCostOnceAndDrainsOnlyInReducedPower) {
  RunNight(2);
  // The night starts at about 0.01 s, so 3.1 s carries it past the outage into reduced power, the
  // state in which consumers add to the drain. Other tests open the same way for the same reason.
  Step(3.1f);
  ASSERT_EQ(story->powerStateType, PowerStateType::Less);
  InteractorUnit_Ctrl* left = Get<InteractorUnit_Ctrl>("DoorLeft_Button");
  float v = story->electryValue;
  left->SwitchState(true, false, Player());
  EXPECT_NEAR(story->electryValue, v - 5, 1e-3f) << "a door button costs 5 at once";
  // The base of 1 and the button's 0.5.
  EXPECT_FLOAT_EQ(story->electrySpeed, 1.5f);
  // The key is the button's packed object handle, the one under which switching it on has already
  // registered it. A second registration under the same key neither charges the 5 again nor adds
  // to the drain.
  story->AdditionElectrySpeed(std::to_string(left->gameObject().handle().packed()), 0.5f, 5);
  EXPECT_NEAR(story->electryValue, v - 5, 1e-3f) << "registered once";
  v = story->electryValue;
  story->OpenWebCam();
  // The camera costs 1 at once and adds 0.5 to the drain, which makes 1 + 0.5 + 0.5 = 2 with the
  // door button still on.
  EXPECT_NEAR(story->electryValue, v - 1, 1e-3f);
  EXPECT_FLOAT_EQ(story->electrySpeed, 2);
  EXPECT_TRUE(Player()->interactLocks.count("WatchWebCam"));
  story->CloseWebCam();
  // With the camera closed and the button off, both additions are taken back and the base of 1 is
  // left. The single payments are not returned.
  left->SwitchState(false, false, Player());
  EXPECT_FLOAT_EQ(story->electrySpeed, 1);
  // Outside reduced power the drain keeps its last value and the indicators
  // hide.
  story->SwitchPowerState(PowerStateType::Full);
  story->AdditionElectrySpeed("extra", 3, 0);
  EXPECT_FLOAT_EQ(story->electrySpeed, 1);
  EXPECT_FALSE(story->electrySpeedTop_Image->gameObject().activeSelf());
}

TEST_F(NightsTest, AnEmptySupplyOpensTheDoorsKillsTheButtonsAndNeverRecharges) {
  RunNight(2);
  Step(3.1f);
  // Shut first, so that the loss of power has a door to open.
  story->corridor_Left->Switch(true);
  // Less than one frame's use: even at the base drain a frame takes 0.02, so the supply runs out
  // at the next frame.
  story->electryValue = 0.01f;
  Step(0.1f);
  EXPECT_EQ(story->powerStateType, PowerStateType::None);
  // Opening takes time, so a door still on its way and a door already open both pass.
  EXPECT_TRUE(story->corridor_Left->isDoorMoving || !story->corridor_Left->isDoorClose);
  EXPECT_FALSE(story->stairsDoorButton_Left->isActive);
  EXPECT_FALSE(story->stairsDoorButton_Right->isActive);
  // Ten seconds is well past the three after which the first outage of the night ended. Staying at
  // None shows that an outage from an empty supply has no such return.
  Step(10);
  EXPECT_EQ(story->powerStateType, PowerStateType::None);
  EXPECT_FLOAT_EQ(story->electryValue, 0);
  EXPECT_FALSE(story->corridor_Left->isDoorClosed);
}

TEST_F(NightsTest, TheInterludeAnnouncesTheNightSixSecondsIn) {
  RunNight(1);
  // The clock stands at about 5.91 here and at about 6.11 after the next step, so the two checks
  // lie on either side of the sixth second.
  Step(5.9f);
  EXPECT_EQ(Count<UI_2_Interlude_Popup>(), 0);
  Step(0.2f);
  auto all = engine.FindObjectsOfType<UI_2_Interlude_Popup>();
  ASSERT_EQ(all.size(), 1u);
  // Levels count from 0 and the shown days from 1, so level 1 is announced as day 2.
  EXPECT_EQ(all.front()->content_Text->text, "第2天");
  Step(0.4f);
  EXPECT_EQ(all.front()->content_Image->fillOrigin, 0) << "a valid origin for the band to empty towards";
  // By now at least 2.4 s have passed since the popup came, more than its 1.64 s of life.
  Step(2);
  EXPECT_EQ(Count<UI_2_Interlude_Popup>(), 0) << "gone after 1.64 s";
}

// The catch is raised directly through UnitTriggerEvent while RunNight keeps the creatures away,
// so the outcome depends on who touches and whether the player hides, not on where anyone stands.
TEST_F(NightsTest, HidingSparesThePlayerFromTheEyeButNotFromTheMouth) {
  auto* eye = Get<BiologyUnit_Ctrl>("OldGod_0");
  auto* mouth = Get<BiologyUnit_Ctrl>("OldGod_1");
  struct Case {
    bool hidden;
    BiologyUnit_Ctrl* who;
    bool caught;
  } cases[] = {{false, eye, true}, {true, eye, false}, {true, mouth, true}, {false, mouth, true}};
  for (const Case& c : cases) {
    RunNight(2);
    // Popups of earlier cases may still be there, so the check compares the count with the one
    // before the touch.
    int before = Count<UI_Popup_Execute>();
    if (c.hidden) story->storyEventList.insert("PlayerHide");
    story->UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, c.who, Player());
    EXPECT_EQ(story->gameStateType == GameStateType::Finish, c.caught) << c.who->unitName << " hidden " << c.hidden;
    Step(0.1f);
    EXPECT_EQ(Count<UI_Popup_Execute>() - before, c.caught ? 1 : 0);
    // Sets the night up again, so that the next case does not begin from a finished one.
    story->StoryInit(2);
    Step(0.1f);
  }
}

TEST_F(NightsTest, OneCatchPerNightAndTryAgainRestartsWithFullPowerAndNothingOfTheOldNight) {
  RunNight(2);
  Step(3.1f);
  // Supply, camera and right door are all moved off their starting values, so that the checks
  // after the restart can tell a real reset from something that was never touched.
  story->electryValue = 100;
  story->OpenWebCam();
  story->corridor_Right->Switch(true);
  auto* mouth = Get<BiologyUnit_Ctrl>("OldGod_1");
  // Three catches arrive before a frame runs: two touches by the Mouth and one attack by the
  // tentacle. The first one ends the night, and the others must not add a second popup.
  story->UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, mouth, Player());
  story->UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, mouth, Player());
  auto* tentacle = Get<OldGod_3_Biology_Ctrl>("OldGod_3");
  tentacle->OnAttackEnter(Player()->GetComponent<eng::Collider2D>());
  Step(0.1f);
  EXPECT_EQ(Count<UI_Popup_Execute>(), 1) << "one popup for every touch of the night";
  UI_Popup_ConfirmCase* question = nullptr;
  // Waits for the question to appear instead of assuming how long the execution plays, and gives
  // up after 400 frames, or 8 s.
  for (int i = 0; i < 400 && !question; ++i) {
    engine.Frame(kDt);
    auto all = engine.FindObjectsOfType<UI_Popup_ConfirmCase>();
    if (!all.empty()) question = all.front();
  }
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->content_Text->text, "你失败了！");
  // A pending power return of the caught night must not reach the new one.
  story->SwitchPowerState(PowerStateType::None);
  // The keys start on trying again: the interact key, still pressed from the
  // night, does not throw the player out of the chapter.
  engine.input().QueueKey(eng::Key::U, true);
  engine.Frame(kDt);
  engine.input().QueueKey(eng::Key::U, false);
  engine.Frame(kDt);
  EXPECT_EQ(engine.FindObjectsOfType<UI_Popup_ConfirmCase>().size(), 0u);
  EXPECT_EQ(story->gameLevel, 2);
  EXPECT_EQ(story->gameStateType, GameStateType::Ready);
  EXPECT_FLOAT_EQ(story->electryValue, 320);
  EXPECT_FALSE(story->isWebCamOn());
  EXPECT_FALSE(Player()->interactLocks.count("WatchWebCam"));
  EXPECT_FALSE(story->corridor_Right->isDoorClose);
  EXPECT_FALSE(story->storyEventList.count("PlayerHide"));
  // Four seconds outlast the three-second delay of a power return. Had the one started above
  // survived the restart, the state would now be Less and not Full.
  Step(4);
  EXPECT_EQ(story->powerStateType, PowerStateType::Full) << "still in the new night's lead-in";
}

// A won night adds one to the stored value when its number is at least that value, and otherwise
// leaves it alone. With 2 stored, winning night 3 gives 3: the count goes up by one and does not
// jump to the night's number plus one. With 1 stored, winning night 0 again changes nothing.
TEST_F(NightsTest, FinishLevelRisesOnlyForANightAtOrBeyondIt) {
  struct Case {
    int stored, night, after;
  } cases[] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 2}, {2, 3, 3}};
  for (const Case& c : cases) {
    story->ClearStoryStorage();
    // Each call adds one to the stored count, so the loop builds the starting value from the
    // cleared storage.
    for (int i = 0; i < c.stored; ++i) story->AddStoryStorage("finishLevel");
    // The clock starts at about 269.91, and the ten frames that follow carry it over 270, where
    // the night is won.
    RunNight(c.night, 269.9f);
    Step(0.2f);
    EXPECT_EQ(story->gameStateType, GameStateType::Finish);
    EXPECT_EQ(story->time_Text->text, "00:00");
    Step(2.5f);  // 0.5 s, then the band; its action runs after the reveal and
                 // the hold
    EXPECT_EQ(story->GetStoryStorage("finishLevel"), c.after) << "stored " << c.stored << " night " << c.night;
  }
}

TEST_F(NightsTest, FirstGameCountsOncePerVisit) {
  story->ClearStoryStorage();
  // SetUp has marked the first game as seen; the mark must go, or entering the room would not
  // count as the first time.
  story->storyEventList.erase("FirstGame");
  story->StoryInit(0);
  auto* room = Get<Unit_Base>("SecurityRoom/Zone");
  story->UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, Player(), room);
  story->UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, Player(), room);
  EXPECT_EQ(story->GetStoryStorage("FirstGame"), 1);
  EXPECT_TRUE(Player()->intoLocks.count("Story"));
  EXPECT_EQ(story->gameStateType, GameStateType::Ready) << "the second entry readies a night still waiting";
}

TEST_F(NightsTest, TheBellOnNightTwoRingsAndLeftRingingToTheDarkEarnsPatience) {
  story->storyEventList.insert("FirstGame");
  story->storyEventList.insert("MetBell");  // no opening words stop the clock
  // StoryInit and StoryStart are called directly rather than through RunNight, which would skip
  // the lead-in that this bell rings in.
  story->StoryInit(1);
  story->StoryStart(1);
  EXPECT_TRUE(Bell()->isSwitch) << "night 1 (0-based) starts with the bell ringing";
  EXPECT_TRUE(Player()->occupyEntrance_Ctrl) << "in the bed";
  // Emptied, so that the achievement found below can only have been earned during this ring.
  story->achievementStorage = {};
  // Long enough to run from the lead-in into the power failure, which silences the bell without
  // anyone answering it.
  Step(20.1f);
  EXPECT_FALSE(Bell()->isSwitch);
  EXPECT_TRUE(story->achievementStorage.Contains("Patience_0"));
  // The next ring has been drawn by now, and its wait must lie from 4 up to, but not including, 50
  // s.
  float countdown = story->coolDownTime_Group.Get("bellRing")->value;
  EXPECT_GE(countdown, 4);
  EXPECT_LT(countdown, 50);
}

TEST_F(NightsTest, AnsweringTheBellSilencesItAndStartsTheCountdown) {
  RunNight(1);
  Step(3.1f);
  // A spent countdown makes the bell ring at the next frame, which saves waiting for a drawn time.
  story->coolDownTime_Group.Upsert("bellRing", 0);
  Step(kDt);
  ASSERT_TRUE(Bell()->isSwitch);
  // Asked while the bell still rings, because the answer depends on it: true lets the interaction
  // go on, and the same question after the bell is switched off gives false.
  EXPECT_TRUE(story->BeforeUnitTriggerEvent(StoryTriggerType::OnInteract, Player(), Bell()));
  Bell()->SwitchState(false, false, Player());
  EXPECT_FALSE(Bell()->isSwitch);
  EXPECT_TRUE(story->storyEventList.count("BellRing"));
  EXPECT_GT(story->coolDownTime_Group.Get("bellRing")->value, 0);
  EXPECT_FALSE(story->BeforeUnitTriggerEvent(StoryTriggerType::OnInteract, Player(), Bell())) << "a silent bell";
}

TEST_F(NightsTest, ClosedCorridorDoorsKeepCreaturesOut) {
  RunNight(2);
  auto* finder = RoutePathFindManager::Instance.get();
  ASSERT_NE(finder, nullptr);
  // The floors lie 5 units apart in height: the room at 0.05, the corridor with the two doors at
  // 5.05 and the far corridor at 10.05.
  eng::Vec3 corridor{2, 5.05f, 0}, office{0, 0.05f, 0}, farCorridor{-2, 10.05f, 0};
  std::vector<std::string> tags{"OldGod_1"};
  ASSERT_TRUE(finder->FindRoutePath(corridor, office, &tags)) << "open doors let them in";
  story->corridor_Left->Switch(true);
  EXPECT_TRUE(finder->FindRoutePath(corridor, office, &tags)) << "round by the other corridor";
  story->corridor_Right->Switch(true);
  EXPECT_FALSE(finder->FindRoutePath(corridor, office, &tags));
  // Starting from another floor must not open a way round: both ways into the room pass through
  // the two shut doors.
  EXPECT_FALSE(finder->FindRoutePath(farCorridor, office, &tags));
  // A creature at the doorway is refused passage.
  auto* mouth = Get<BiologyUnit_Ctrl>("OldGod_1");
  // At the left door's entrance in the corridor. The frames that follow let the creature settle
  // there before it asks to pass.
  mouth->transform().SetPosition({4.3f, 5.05f, 0});
  mouth->isActive = true;
  Step(0.1f);
  mouth->OnInto(true);
  Step(0.1f);
  EXPECT_NEAR(mouth->transform().position().y, 5.05f, 0.1f) << "still in the corridor";
  // Opening one door is enough, and passage follows at once: 0.1 s later the creature is down in
  // the room while the right door is still shut.
  story->corridor_Left->Switch(false);
  mouth->OnInto(true);
  Step(0.1f);
  EXPECT_NEAR(mouth->transform().position().y, 0.05f, 0.1f) << "an open door lets it through";
}

// isDoorClose tells where the door is heading and changes as soon as a move starts; isDoorClosed
// becomes true once the door has arrived. Switch sets the starting position here, and
// SwitchPerformance plays the timed move. The door travels 1.25 units at 2 s a unit, so 123 frames
// (2.46 s) fall just short of the 2.5 s and five more complete it.
TEST_F(NightsTest, CorridorDoorMovesTakeTwoSecondsAUnitAndRepeatsDoNothing) {
  _2_Corridor_Door_Ctrl* door = story->corridor_Left.get();
  door->Switch(false);
  int closes = 0;
  // offEvent fires as a closing starts, not when it ends: the count is already 1 before any frame
  // has run.
  door->offEvent.AddListener([&] { ++closes; });
  door->SwitchPerformance(true);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(door->isDoorMoving);
  // The request to open is dropped, not queued, so the door goes on closing.
  door->SwitchPerformance(false);
  EXPECT_TRUE(door->isDoorClose) << "a running move is not replaced unless forced";
  Step(2.46f);
  EXPECT_TRUE(door->isDoorMoving) << "1.25 units take 2.5 s";
  Step(0.1f);
  EXPECT_FALSE(door->isDoorMoving);
  EXPECT_TRUE(door->isDoorClosed);
  EXPECT_FLOAT_EQ(door->doorLock->localPosition().y, 0);
  door->SwitchPerformance(true);
  EXPECT_EQ(closes, 1) << "closing a closed door does nothing";
  EXPECT_FALSE(
      story->BeforeUnitTriggerEvent(StoryTriggerType::OnInteract, Player(), story->stairsDoorButton_Left.get()) &&
      door->isDoorMoving);
}

TEST_F(NightsTest, TheTentacleSweepEndsRisingAndUpAlwaysGoesUp) {
  auto* t = Get<OldGod_3_Biology_Ctrl>("OldGod_3");
  t->gameObject().SetActive(true);
  // Keeps the creature's own behaviour out of the test, so that it moves by the calls made here.
  t->isActive = false;
  t->Go({0, 15.05f, 0}, "Attack");
  EXPECT_TRUE(t->isAction);
  Step(12);
  EXPECT_FALSE(t->isAction) << "an attack ends with the tip pulled up";
  // Risen means the tip is at least 1.5 above the body; the small allowance covers float rounding.
  EXPECT_GE(t->targetPoint->position().y - t->body->position().y, 1.5f - 1e-3f);
  // A tip above the body but less than 1.5 above still rises.
  eng::Vec3 b = t->body->position();
  t->targetPoint->SetPosition({b.x + 0.3f, b.y + 0.5f, 0});
  bool done = false;
  // The callback runs when the rise is over, so both it and isAction are checked for the end of
  // the move.
  t->Up([&] { done = true; });
  Step(3);
  EXPECT_TRUE(done);
  EXPECT_FALSE(t->isAction);
  // A swing never ends by itself.
  t->Go({0, 15.05f, 0}, "Swing");
  Step(10);
  EXPECT_TRUE(t->isAction);
}

TEST_F(NightsTest, TheBigEyeFadesEverySpriteToWhiteAndBack) {
  auto* eye = Get<OldGod_2_Biology_Ctrl>("OldGod_2");
  eye->gameObject().SetActive(true);
  // A colour that is neither white nor fully opaque or clear, so that the values found afterwards
  // must come from the fade.
  for (auto* r : eye->gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true))
    r->color = {0.2f, 0.4f, 0.1f, 0.7f};
  eye->SwitchView(false);
  // 26 frames, just over half a second, by which the fade has to be complete in either direction.
  Step(0.52f);
  for (auto* r : eye->gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    EXPECT_FLOAT_EQ(r->color.a, 0);
    EXPECT_FLOAT_EQ(r->color.r, 1);
  }
  eye->SwitchView(true);
  Step(0.52f);
  EXPECT_FLOAT_EQ(eye->eye_Renderer->color.a, 1);
}

TEST_F(NightsTest, NextLevelDrawsStayInsideTheirRules) {
  story->realGameTime = 200;
  const auto* eyeData = story->oldGod_Eye_LevelConfig.get();
  // The draws are random, so each rule is tried 200 times. From 0 the Eye moves on to 1 or 2 and
  // does not stay, and from 3 it comes back to 1 or 2.
  for (int i = 0; i < 200; ++i) {
    int from0 = story->RandomNextLevel(0, eyeData);
    EXPECT_TRUE(from0 == 1 || from0 == 2) << from0;
    int from3 = story->RandomNextLevel(3, eyeData);
    EXPECT_TRUE(from3 == 1 || from3 == 2) << from3;
    int from2 = story->RandomNextLevel(2, eyeData);
    EXPECT_TRUE(from2 >= 1 && from2 <= 3) << "never beyond the last level";
    // Without a config there is no choice to make: the level goes up by one.
    int bare = story->RandomNextLevel(0, nullptr);
    EXPECT_EQ(bare, 1);
  }
  // With the ramp at a half night, the weights reach their values at 135 s and
  // stay.
  _2_EnemyLevelConfig_Scriptable config;
  // Each pair holds a weight's value at the start of the night and at the end of its ramp. A
  // progressRate of 0.5 ends the ramp at 0.5 * 270 = 135 s. From then on forward weighs 0 and back
  // weighs 1, so every draw from level 1 gives 0: 50 draws at each of two times make 100.
  EnemyLevelData d;
  d.progressRate = 0.5f;
  d.nextRate = {1, 0};
  d.backRate = {0, 1};
  config.levelData = {d, d, d};
  int back = 0;
  for (float t : {135.0f, 270.0f}) {
    story->realGameTime = t;
    for (int i = 0; i < 50; ++i) back += story->RandomNextLevel(1, &config) == 0;
  }
  EXPECT_EQ(back, 100);
}

TEST_F(NightsTest, TheDaySelectorOffersTheFinishedNightsAndIgnoresKeysOnceChosen) {
  UI_2_DaySelect_Panel* select = story->daySelect_Panel.get();
  // Two finished nights offer levels 0 and 1, so button 1 can be pressed and button 2 cannot.
  for (int i = 0; i < 2; ++i) story->AddStoryStorage("finishLevel");
  int chosen = -1;
  select->Show([&](int level) { chosen = level; });
  engine.Frame(kDt);
  EXPECT_EQ(select->count, 2);
  EXPECT_TRUE(select->button[1]->interactable);
  EXPECT_FALSE(select->button[2]->interactable);
  select->ChooseDay(+1);
  select->ChooseDay(+1);
  EXPECT_EQ(select->currentLevel, 1) << "D at the last unlocked night does nothing";
  Step(1);
  select->ChooseDay(-1);
  select->ChooseDay(-1);
  EXPECT_EQ(select->currentLevel, 0);
  Step(1);
  // Raises the number of offered nights by hand, since two finished nights would not allow a
  // choice of level 3.
  select->count = 4;
  select->SelectDay(3);
  // The bar's move to level 3 is caught on both sides of its end: not full after 1.4 s, full after
  // 1.54 s.
  Step(1.4f);
  EXPECT_LT(select->progress_Image->fillAmount, 1);
  Step(0.14f);
  EXPECT_FLOAT_EQ(select->progress_Image->fillAmount, 1);
  EXPECT_FLOAT_EQ(select->bandingEuler, -1836);
  // From here the choice is fixed: the callback arrives only after the fade, with the level held
  // at this moment. The panel then hides and gives the player's movement back.
  select->Select();
  engine.input().QueueKey(eng::Key::A, true);
  Step(0.1f);
  engine.input().QueueKey(eng::Key::A, false);
  EXPECT_EQ(select->currentLevel, 3) << "A during the fade is ignored";
  Step(0.7f);
  EXPECT_EQ(chosen, 3);
  EXPECT_FALSE(select->gameObject().activeSelf());
  EXPECT_FALSE(Player()->moveLocks.count("DaySelect"));
}

TEST_F(NightsTest, ATotemWorkedThroughLetsItsWorkerOutAndCannotBeEnteredAgain) {
  eng::SceneObject* o = engine.CreateObject("Totem");
  o->transform().SetPosition({1.5f, 0, 0});
  auto* totem = o->AddComponent<_2_Toten_Entrance_Ctrl>();
  totem->entranceType = EntranceType::Anime;
  // One frame for the new object to start before it is used.
  engine.Frame(kDt);
  totem->OnInto(Player());
  EXPECT_EQ(Player()->occupyEntrance_Ctrl.get(), totem);
  ASSERT_TRUE(totem->workProgress_Popup);
  Step(2);
  // Entering while already inside means leaving. Two seconds are too short to finish the work, so
  // the totem stays undone and can be entered again.
  totem->OnInto(Player());
  EXPECT_FALSE(Player()->occupyEntrance_Ctrl) << "leaving after 2 s";
  Step(kDt);
  EXPECT_EQ(Count<UI_Popup_WorkProgress>(), 0);
  EXPECT_FALSE(totem->isDone);
  totem->OnInto(Player());
  Step(3.1f);
  EXPECT_FALSE(Player()->occupyEntrance_Ctrl) << "out before the totem goes";
  // The object is looked up by name because `totem` points into an object that is gone by now and
  // must not be used any more.
  EXPECT_EQ(engine.Find("Totem"), nullptr);
}

TEST_F(NightsTest, ATotemLeechesPowerUntilBrokenAndGoesWithTheNight) {
  story->StoryInit(0);
  EXPECT_LT(story->totemComeTime, 0) << "no totem on the first night";
  story->StoryInit(2);
  // The range keeps its lower bound in key and its upper bound in value, and both ends are
  // allowed.
  EXPECT_GE(story->totemComeTime, story->totemComeTimeRange.key);
  EXPECT_LE(story->totemComeTime, story->totemComeTimeRange.value);

  story->storyEventList.insert("TotemSeen");  // no dialogue freezes the test's time
  RunNight(2);
  Step(3.1f);
  ASSERT_EQ(story->powerStateType, PowerStateType::Less);
  // Overrides the -1 that RunNight left, so the totem comes half a second from now, once power is
  // already reduced.
  story->totemComeTime = story->realGameTime + 0.5f;
  Step(0.6f);
  ASSERT_TRUE(story->totem);
  auto* totem = story->totem->GetComponent<_2_Toten_Entrance_Ctrl>();
  ASSERT_NE(totem, nullptr);
  EXPECT_FLOAT_EQ(story->electrySpeed, 1.5f) << "the totem drains as much as a shut door";
  float v = story->electryValue;
  Step(2);
  // Two seconds at a drain of 1 + 0.5 take 3 units.
  EXPECT_NEAR(story->electryValue, v - 3, 0.1f);

  totem->OnInto(Player());
  ASSERT_EQ(Player()->occupyEntrance_Ctrl.get(), totem);
  Step(3.2f);
  EXPECT_TRUE(totem->isDone);
  EXPECT_FALSE(Player()->occupyEntrance_Ctrl);
  EXPECT_FLOAT_EQ(story->electrySpeed, 1) << "broken, it feeds no more";
  Step(1);
  EXPECT_FALSE(story->totem) << "gone after its dying frames";

  // A night set up again takes a standing totem away, with the player
  // working on it.
  story->totemComeTime = story->realGameTime + 0.1f;
  // This is a second totem. The earlier `totem` pointer belongs to the one that has vanished, so
  // the component is fetched anew.
  Step(0.2f);
  ASSERT_TRUE(story->totem);
  story->totem->GetComponent<_2_Toten_Entrance_Ctrl>()->OnInto(Player());
  story->StoryInit(2);
  // One frame lets the removal of the object take effect before the scene is searched for it.
  Step(kDt);
  EXPECT_FALSE(story->totem);
  EXPECT_FALSE(Player()->occupyEntrance_Ctrl);
  EXPECT_TRUE(story->electrySpeedAddition_Group.empty());
  EXPECT_EQ(Count<_2_Toten_Entrance_Ctrl>(), 0);
}

TEST_F(NightsTest, TheEyeGivesUpARoutelessSearchForNowAndWalksToTheBellUntilItIsAnswered) {
  RunNight(2, 0, {"OldGod_0", "OldGod_1", "OldGod_2"});
  Step(3.1f);
  auto* eye = Get<BiologyUnit_Ctrl>("OldGod_0");
  // Shut in the room with both doors closed, no drawn point can be reached:
  // the frames go on (the search is bounded) and the Eye has no route.
  story->corridor_Left->Switch(true);
  story->corridor_Right->Switch(true);
  eye->transform().SetPosition({-4, 0.05f, 0});
  eye->isActive = true;
  // The Eye stands in the same room as the player, and a hidden player is not caught by it, so the
  // night goes on.
  story->storyEventList.insert("PlayerHide");
  eye->ai_Ctrl->SetState("Patrol", {}, true);
  Step(2);
  EXPECT_FALSE(eye->path());

  // From the corridor the bell calls it; the patrol's refresh a second later
  // keeps the bell as its target.
  story->corridor_Left->Switch(false);
  story->corridor_Right->Switch(false);
  // Moved up to the corridor with both doors open again, so that a route to the bell exists when
  // it rings.
  eye->transform().SetPosition({1, 5.05f, 0});
  story->RingBell();
  ASSERT_TRUE(story->eyeAnswersBell);
  ASSERT_TRUE(eye->path());
  float before = eye->transform().position().x;
  // Longer than the patrol's refresh of one second, so a refresh that replaced the bell by a drawn
  // point would show here.
  Step(2.5f);
  EXPECT_TRUE(story->eyeAnswersBell);
  EXPECT_GT(eye->transform().position().x, before) << "on its way to the door into the room";
  Bell()->SwitchState(false, false, Player());
  EXPECT_FALSE(story->eyeAnswersBell) << "answered: the Eye patrols again";
}

TEST_F(NightsTest, TheBigEyeFadesInWhenItComesAndSearchesWhileThePlayerHides) {
  RunNight(1);
  auto* eye = Get<OldGod_2_Biology_Ctrl>("OldGod_2");
  auto* white = eye->transform().Find("Eye")->gameObject().GetComponent<eng::SpriteRenderer>();
  Step(0.6f);
  EXPECT_FLOAT_EQ(white->color.a, 0) << "unseen before it comes";
  // Finds this creature's own entry and makes it due now, in place of the far-off time set by
  // RunNight.
  for (auto& [unit, come] : story->enemyComeDatas)
    if (unit.get() == eye) come.first = story->realGameTime;
  // Long enough for the arrival and the half-second fade after it.
  Step(0.6f);
  EXPECT_TRUE(eye->isActive);
  EXPECT_FLOAT_EQ(white->color.a, 1);
  EXPECT_FALSE(eye->isLookRound);
  story->storyEventList.insert("PlayerHide");
  Step(kDt);
  EXPECT_TRUE(eye->isLookRound) << "the player hides: it looks round the room";
  story->storyEventList.erase("PlayerHide");
  Step(kDt);
  EXPECT_FALSE(eye->isLookRound);
}

}  // namespace

namespace {

// A door shut in the Mouth's face refuses it and never calls back: it stands
// at the door only till its next refresh, even when that refresh finds
// nowhere else to go.
TEST_F(NightsTest, TheMouthLetsGoOfARefusedDoorAtItsNextRefresh) {
  RunNight(2);
  Step(3.1f);
  auto* mouth = Get<BiologyUnit_Ctrl>("OldGod_1");
  auto* finder = RoutePathFindManager::Instance.get();
  ASSERT_NE(finder, nullptr);
  // A little short of the door, which is at about x = 4.3, so that the creature still has to walk
  // there along its route.
  mouth->transform().SetPosition({3.9f, 5.05f, 0});
  mouth->isActive = true;
  Step(0.1f);
  auto route = finder->FindRoutePath(mouth->transform().position(), {0, 0.05f, 0}, &mouth->tags);
  ASSERT_TRUE(route) << "into the room through the left door";
  // The route is found and given while the door is open, and the door shuts afterwards. In the
  // other order the search would not lead through this door, and no refusal would happen.
  mouth->SetPath(route);
  story->corridor_Left->Switch(true);
  // Time to reach the door. The second after it shows that the creature neither passes nor moves,
  // and still holds the same route.
  Step(3);
  ASSERT_EQ(mouth->path(), route);
  float x = mouth->transform().position().x;
  EXPECT_NEAR(x, 4.3f, 0.2f) << "at the door";
  Step(1);
  EXPECT_NEAR(mouth->transform().position().y, 5.05f, 0.1f) << "refused: still in the corridor";
  EXPECT_NEAR(mouth->transform().position().x, x, 0.01f) << "standing, waiting for the door";
  ASSERT_EQ(mouth->path(), route);

  // Nowhere left to draw a point from: the refresh has no new route to give.
  for (int i = 0; i < story->enemyPointSceneLevelGroup.Count(); ++i) story->enemyPointSceneLevelGroup[i].clear();
  bool letGo = false;
  // Frame by frame for at most 60 s, because the time of the next refresh is not fixed here; the
  // loop ends as soon as the route is dropped or replaced.
  for (float t = 0; t < 60 && !letGo; t += kDt) {
    engine.Frame(kDt);
    letGo = mouth->path() != route;
  }
  EXPECT_TRUE(letGo) << "the wait for a door that never opens ends with the refresh";
}

// Frozen time (a dialogue) holds the joints still; moved meanwhile, the
// tentacle carries them along, so they do not fly back to the old place and
// streak across the room when time runs again.
TEST_F(NightsTest, TheTentacleJointsHoldInFrozenTimeAndDoNotJumpWhenItResumes) {
  RunNight(3);
  auto* t = Get<OldGod_3_Biology_Ctrl>("OldGod_3");
  ASSERT_FALSE(t->isActive);
  t->Go({0, 15.05f, 0}, "Swing");
  Step(2);
  ASSERT_FALSE(t->tentacleNodes.empty());
  // Frames still run at a time scale of 0, but no game time passes in them.
  engine.time().timeScale = 0;
  auto joints = [&] {
    std::vector<eng::Vec3> at;
    for (auto& n : t->tentacleNodes) at.push_back(n.node->position());
    return at;
  };
  std::vector<eng::Vec3> before = joints();
  Step(0.2f);
  // Compared exactly, without a tolerance: even a slight drift while time is frozen counts as
  // motion.
  EXPECT_EQ(joints(), before) << "no frame time, no motion";
  t->Go({-4, 10.05f, 0}, "Swing");
  Step(0.2f);
  std::vector<eng::Vec3> moved = joints();
  // A motion divided by a frame time of zero would turn up here as an infinite or undefined
  // position.
  for (const eng::Vec3& p : moved) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  engine.time().timeScale = 1;
  // A single frame, to catch a jump as it happens. The tentacle was moved by 4 across and 5 down,
  // about 6.4 units, so joints flying back would go far beyond the 0.5 allowed.
  engine.Frame(kDt);
  std::vector<eng::Vec3> resumed = joints();
  for (size_t i = 0; i < moved.size(); ++i)
    EXPECT_LT(eng::Vec3::Distance(resumed[i], moved[i]), 0.5f) << "joint " << i << " jumped";
}

// The tentacle's R and T keys are a developer's: without --dev they do nothing.
TEST_F(NightsTest, TheTentacleKeysAnswerOnlyTheDeveloper) {
  RunNight(3);
  auto* t = Get<OldGod_3_Biology_Ctrl>("OldGod_3");
  ASSERT_TRUE(t->gameObject().activeInHierarchy());
  ASSERT_FALSE(t->isActive) << "not arrived: only the keys move it";
  Step(3);
  // Press and release get a frame each, so the key is up again before the next press.
  auto press = [&](eng::Key key) {
    engine.input().QueueKey(key, true);
    engine.Frame(kDt);
    engine.input().QueueKey(key, false);
    engine.Frame(kDt);
  };
  story->storyEventList.insert("PlayerHide");  // its sweep over the room spares the player
  eng::Vec3 me = Player()->transform().position();
  struct Case {
    bool dev;
    bool movedToMe, risen;
  } cases[] = {{false, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    Player_Ctrl::developerKeys = c.dev;
    // Both cases start from the same swing, away from the player, so that a move towards the
    // player can be told from staying put.
    t->Go({-6, 10.05f, 0}, "Swing");
    Step(3);
    ASSERT_TRUE(t->isAction);
    press(eng::Key::R);
    float dx = std::abs(t->transform().position().x - me.x), dy = t->transform().position().y - me.y;
    // R sets the tentacle 0.5 to one side of the player and 2.5 above; the side does not matter,
    // as dx is taken without its sign.
    EXPECT_EQ(std::abs(dx - 0.5f) < 1e-3f && std::abs(dy - 2.5f) < 1e-3f, c.movedToMe) << "R, dev " << c.dev;
    Step(3);
    press(eng::Key::T);
    Step(4);
    // A swing does not end by itself, so an ended action here is the work of the T key.
    EXPECT_EQ(!t->isAction, c.risen) << "T, dev " << c.dev;
  }
  Player_Ctrl::developerKeys = false;  // process-wide: later tests play without --dev
}

// A night's new danger is told as that night fades in, once a visit, and only
// when tonight's group brings it; while it is read the lead-in's clock stands.
TEST_F(NightsTest, ANightsNewDangerIsToldOnceAVisitAsItBegins) {
  // The order of the rows matters: they run in one visit, and what an early row has told stays
  // told for the later ones. Rows 2 and 3 are the same night and group with opposite results.
  struct Case {
    int night;
    std::vector<std::string> group;
    bool told;
  } cases[] = {
      {2, {"OldGod_0", "OldGod_2"}, false},  // nothing new
      {2, {"OldGod_1", "OldGod_2"}, true},   // the Mouth
      {2, {"OldGod_1", "OldGod_2"}, false},  // already told this visit
      {3, {"OldGod_1", "OldGod_3"}, true},   // the tentacle
      {1, {"OldGod_0"}, true},               // the bell
      {1, {"OldGod_0"}, false},
  };
  for (const Case& c : cases) {
    auto own = std::make_shared<_2_LevelConfig_Scriptable>(*story->levelConfig.get());
    own->levelConfig_List.at(static_cast<size_t>(c.night)).enemyGroupDatas = {{c.group}};
    story->levelConfig.asset = own;
    // Goes through StoryStart and not RunNight, because the telling belongs to the fade-in and
    // lead-in that RunNight skips.
    story->StoryStart(c.night);
    Step(0.6f);
    EXPECT_FALSE(UI_Pane_Talk::isTalking()) << "not over the fade-in";
    // With the step before, 1.5 s from the start: the fade-in is over, and a new danger is being
    // told by now.
    Step(0.9f);
    std::string which = "night " + std::to_string(c.night) + " " + ::testing::PrintToString(c.group);
    ASSERT_EQ(UI_Pane_Talk::isTalking(), c.told) << which;
    float clock = story->realGameTime;
    UI_Pane_Talk* pane = UI_Pane_Talk::main();
    // Pages through the talk with at most 100 presses, so a talk that does not end fails the check
    // below instead of hanging. For a row with nothing to tell the loop is not entered and `pane`
    // is not used.
    for (int i = 0; i < 100 && UI_Pane_Talk::isTalking(); ++i) {
      // On the second pass 0.4 s of frames have gone by with the talk still open, so an equal
      // clock shows that it really stands; on the first pass no frame would have run yet.
      if (i == 1) {
        EXPECT_FLOAT_EQ(story->realGameTime, clock) << which << ": the clock stands while it is read";
      }
      pane->OnInteract();
      Step(0.4f);
    }
    EXPECT_FALSE(UI_Pane_Talk::isTalking()) << which;
  }
}

}  // namespace
