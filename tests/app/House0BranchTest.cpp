// Chapter 0's branches in the real scene: the script's refusals, sleep refused in each of its orders, the
// second night's flicker, dying twice, and bad content that warns and lets the chapter go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "engine/anim/Animator.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/chapters/house/UI_Story_0_SafeBox_Popup.h"
#include "game/core/GameManager.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/ui/TalkData.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemData_Scriptable.h"

namespace {

// Six no-break spaces, the indent the talk pane's text carries before a line. FirstLine adds them
// to the raw dialogue so that it can be compared with Showing.
const std::string kIndent = "\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0";

// Plays chapter "_0" past its opening dialogue, then hands each test the story manager, the player
// and the talk pane. Tests set the story flags directly instead of playing up to them, then
// compare what the pane shows with the text in the dialogue file.
class House0Branch : public playtest::PlayTest {
 protected:
  House0Branch() : PlayTest(3) {}
  void SetUp() override {
    // A fatal failure inside a helper only returns from that helper, so this wrapper is what stops
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(AttachGame());
    ASSERT_TRUE(engine.LoadSceneNow("_0"));
    story = Story_0_Manager::main();
    player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    pane = UI_Pane_Talk::main();
    // The opening dialogue gets up to 400 frames to start. Read then taps through it, and the
    // pause lets what follows settle before a test changes any state.
    for (int i = 0; i < 400 && !UI_Pane_Talk::isTalking(); ++i) Frames(1);
    Read();
    Seconds(0.7f);
  }
  // Taps Space until the dialogue closes. The limit of 80 rounds keeps a stuck dialogue from
  // hanging the run, and reaching it is not reported here.
  void Read() {
    for (int i = 0; i < 80 && UI_Pane_Talk::isTalking(); ++i) {
      Tap(eng::Key::Space, 1);
      Frames(19);
    }
  }
  // The first line of the dialogue now showing, typed out in full; empty when none shows.
  std::string Showing() {
    if (!UI_Pane_Talk::isTalking()) return {};
    // The finish image turning active marks a line as fully typed. Reading earlier would return
    // only part of the text.
    for (int i = 0; i < 300 && !pane->finish_Image->gameObject().activeSelf(); ++i) Frames(1);
    return pane->talkContent_Text->text;
  }
  // Takes the expected text from the zh-CN file, so rewording a line does not break the tests. A
  // missing file or group gives a readable marker that matches no silent answer, so the comparison
  // fails and names the group.
  std::string FirstLine(const std::string& group) {
    auto file = engine.resources().LoadText("Talk/zh-CN/Talk_House");
    auto data = file ? TalkData::Find({file->text}, group) : std::nullopt;
    return data && data->Count() ? kIndent + (*data)[0].content.value_or("") : std::string("(no dialogue " + group + ")");
  }
  // Gives null when the path finds no object, so callers can assert on it.
  Unit_Base* Unit(const std::string& path) {
    eng::SceneObject* o = engine.Find(path);
    return o ? o->GetComponent<Unit_Base>() : nullptr;
  }
  // Stages one catch and waits until it is over. Its assertion ends only this helper, so the
  // calling test carries on after a failure.
  void Die() {
    BiologyUnit_Ctrl* monster = story->houseMonster_Biology_Ctrl.get();
    monster->gameObject().SetActive(true);
    // Three units to the right at the player's height, facing left towards the player: with the
    // player at x -3 the monster stands at 0.
    monster->transform().SetPosition({player->transform().position().x + 3, player->transform().position().y, 0});
    monster->SetDirection(-1);
    story->isEnemyActive = true;
    story->storyEventList.insert("See_HouseMonster");  // no sighting scene in the way
    // The "Execute" move lock brackets the catch: the first wait is for it to appear, the second
    // for it to be released.
    for (int i = 0; i < 600 && !player->moveLocks.count("Execute"); ++i) Frames(1);
    ASSERT_TRUE(player->moveLocks.count("Execute"));
    for (int i = 0; i < 600 && player->moveLocks.count("Execute"); ++i) Frames(1);
  }

  Story_0_Manager* story = nullptr;
  BiologyUnit_Ctrl* player = nullptr;
  UI_Pane_Talk* pane = nullptr;
};

// Asks the script directly, without walking the player to each target. Many rows come in pairs in
// which one added flag or the time of day turns a refusal into consent, which pins down the
// condition behind each answer.
TEST_F(House0Branch, TheScriptRefusesWhatTheHouseDoesNotAllowYet) {
  using T = StoryTriggerType;
  struct Case {
    const char* target;
    T trigger;
    // The only story flags set while the case runs.
    std::vector<const char*> flags;
    bool day;
    bool allowed;
    const char* says;  // dialogue group, or "" for a silent answer
  } cases[] = {
      {"F1/house_F1_HintArrow", T::OnInteract, {}, false, false, "TooDark_0"},
      {"F1/house_F1_HintArrow", T::OnInteract, {"On_house_0_F1_Light"}, false, true, ""},
      {"Study/bookcase", T::OnInteract, {}, false, false, "TooDark_0"},
      {"Study/bookcase", T::OnInteract, {"On_house_0_F2_Light"}, false, true, ""},
      {"BedRoom/music_Box", T::OnInteract, {}, false, false, ""},
      {"BrokenF2/broken_House_F2_StudyDoor", T::OnPeep, {}, true, false, ""},
      {"BrokenF2/broken_House_F2_StudyDoor", T::OnPeep, {"Broken_House_F2_StudyDoor_UnLock"}, true, true, ""},
      {"BrokenShower/Wet/wetClosestool", T::OnInto, {}, true, false, "CantSitWetClosestool"},
      {"BrokenF2/broken_House_F2_StudyDoor", T::OnInto, {}, true, false, "Broken_House_F2_StudyDoor_Lock"},
      {"BrokenF2/broken_House_F2_StudyDoor", T::OnInto, {"Defalut_House_Study_Enter"}, true, false,
       "Broken_House_F2_StudyDoor_Lock_AfterUnlock"},
      {"BrokenF2/broken_House_F2_StudyDoor", T::OnInto, {"Broken_House_F2_StudyDoor_UnLock"}, true, true, ""},
      {"F2/default_House_F2_ShowerDoor", T::OnInto, {}, false, false, "Door_Lock"},
      {"F2/default_House_F2_ShowerDoor", T::OnInto, {"HouseMonster_Appear"}, false, true, ""},
      {"BedRoom/house_BedRoom_ToF2", T::OnInto, {"HouseMonster_Appear"}, false, false, "UnSee_Monster_0"},
      {"F1/default_House_F1_ToF2", T::OnInto, {"HouseMonster_Appear"}, false, false, "UnSee_Monster_0"},
      {"Study/default_Study_ToF2", T::OnInto, {"HouseMonster_Appear"}, false, false, "UnSee_Monster_0"},
      {"Study/default_Study_ToF2", T::OnInto, {"HouseMonster_Appear", "See_HouseMonster"}, false, true, ""},
      {"BedRoom/bed", T::OnInteract, {"HouseMonster_Appear"}, false, false, "CantSleep_MonsterAppear"},
      {"BedRoom/bed", T::OnInteract, {}, false, false, "CantSleep_NotExploreYet"},
      {"BedRoom/bed", T::OnInteract, {}, true, true, ""},
      {"BedRoom/bed", T::OnInteract, {"Talk_HouseChange_0"}, false, true, ""},
  };
  for (const Case& c : cases) {
    // Clearing first makes each row independent of the flags left by the opening or by the row
    // before.
    story->storyEventList.clear();
    for (const char* f : c.flags) story->storyEventList.insert(f);
    story->SetDayOrNight(c.day);
    Unit_Base* target = Unit(c.target);
    ASSERT_NE(target, nullptr) << c.target;
    EXPECT_EQ(story->BeforeUnitTriggerEvent(c.trigger, player, target), c.allowed) << c.target;
    // Gives a requested dialogue a frame to open before Showing looks for it.
    Frames(1);
    // For the bed at night with no flags, this expects the first line of CantSleep_NotExploreYet.
    // For an empty group it expects an empty string, so an unexpected dialogue fails too.
    EXPECT_EQ(Showing(), std::string(c.says).empty() ? std::string() : FirstLine(c.says)) << c.target << " " << c.says;
    // Closes the line so that it cannot be taken for the answer to the next row.
    pane->BreakTalk();
    Frames(1);
  }
}

TEST_F(House0Branch, SleepIsRefusedWhileTheMusicBoxPlays) {
  // Talk_HouseChange_0 alone would allow sleep, as the last row of the table above shows, so the
  // music box flag is what causes the refusal.
  story->storyEventList = {"Talk_HouseChange_0", "On_music_Box", "House_BedRoom_Enter_0"};
  auto* bed = story->bed_Entrance_Ctrl.get();
  // Puts the player into the bed. Interact below is then the attempt to sleep from inside it.
  bed->OnInto(player, {});
  ASSERT_EQ(player->occupyEntrance_Ctrl.get(), bed);
  bed->Interact();
  Frames(1);
  EXPECT_EQ(Showing(), FirstLine("CantSleep_MusicOn"));
  // A refused sleep must not leave its lock behind, or the player could be stuck without
  // interactions.
  EXPECT_FALSE(player->interactLocks.count("Sleep"));
}

TEST_F(House0Branch, TheSecondNightFlickersTheBedroomLightTenTimesThenItIsDay) {
  story->storyEventList = {"Talk_HouseChange_0"};
  // One day already counted makes this the second night. Waking up raises the count to 2, which is
  // checked at the end.
  story->dayCount = 1;
  auto* bed = story->bed_Entrance_Ctrl.get();
  auto* button = story->bedRoomLightButton_Ctrl.get();
  bed->OnInto(player, {});
  int toggles = 0;
  bool last = button->isSwitch, figureSeen = false;
  bed->Interact();
  // Samples the switch after each frame and counts changes, so ten toggles are five full
  // off-and-on pairs and the light ends as it began. The loop stops at daybreak or after 600
  // frames.
  for (int i = 0; i < 600 && !story->isDayOrNight; ++i) {
    Frames(1);
    if (button->isSwitch != last) ++toggles;
    last = button->isSwitch;
    // Latched, because the figure is hidden again by the time the loop ends.
    figureSeen = figureSeen || story->viceHouseMonster_Animator_2->gameObject().activeSelf();
  }
  EXPECT_EQ(toggles, 10);
  EXPECT_TRUE(figureSeen);
  EXPECT_FALSE(story->viceHouseMonster_Animator_2->gameObject().activeSelf());
  // Leaves time for the waking sequence to finish, since the sleep lock is checked after it.
  Seconds(2.5f);
  EXPECT_TRUE(story->isDayOrNight);
  EXPECT_EQ(story->dayCount, 2);
  EXPECT_FALSE(player->interactLocks.count("Sleep"));
}

TEST_F(House0Branch, CaughtTwiceKeepsFlagsBagAndDayAndSaysDeadOnce) {
  story->SetDayOrNight(true);
  story->storyEventList.insert("See_SafeBox");
  story->storyEventList.insert("House_BedRoom_Enter_0");  // the bedroom's first visit has played
  player->ownItems = {"cutter"};
  player->transform().SetPosition({-3, 10.05f, 0});
  Frames(10);
  Die();
  // Being caught returns the player to bed, so the second round below has to leave the bed and set
  // the position again.
  EXPECT_EQ(player->occupyEntrance_Ctrl.get(), story->bed_Entrance_Ctrl.get());
  EXPECT_EQ(Showing(), FirstLine("Dead_0"));
  Read();
  EXPECT_TRUE(story->hasFlag("See_SafeBox"));
  EXPECT_EQ(player->ownItems, std::vector<std::string>{"cutter"});
  EXPECT_TRUE(story->isDayOrNight);
  // The monster must be back on patrol, or the second catch would start from a leftover state.
  EXPECT_EQ(story->houseMonster_Ai_Ctrl->currentStateName(), "Patrol");

  // The same call that put the player into bed in the sleep tests takes an occupant out.
  story->bed_Entrance_Ctrl->OnInto(player, {});  // out of bed
  player->transform().SetPosition({-3, 10.05f, 0});
  Frames(10);
  Die();
  // Two frames are enough for a dialogue to have opened if the second death had asked for one.
  Frames(2);
  EXPECT_FALSE(UI_Pane_Talk::isTalking());
}

TEST_F(House0Branch, MissingDialogueSoundAndItemEntryWarnAndTheChapterGoesOn) {
  // Removes the door's sound, and the next statement points the pane at a file that does not
  // exist, so one refusal runs into both gaps.
  story->audioGroup.audioPacks.erase(
      std::remove_if(story->audioGroup.audioPacks.begin(), story->audioGroup.audioPacks.end(),
                     [](const AudioPack& p) { return p.name == "LockDoor"; }),
      story->audioGroup.audioPacks.end());
  pane->textAssets = {"Talk/Talk_Nowhere"};
  // The door must still refuse: missing content costs the sound and the line, not the rule.
  EXPECT_FALSE(story->BeforeUnitTriggerEvent(StoryTriggerType::OnInto, player, Unit("F2/default_House_F2_ShowerDoor")));
  EXPECT_TRUE(quiet.Contains(eng::LogLevel::Warn, "sound \"LockDoor\" is missing"));
  EXPECT_TRUE(quiet.Contains(eng::LogLevel::Warn, "dialogue \"Door_Lock\" is missing"));
  // Restored because the safe's own dialogue is needed further down.
  pane->textAssets = {"Talk/Talk_House"};

  auto& packs = dynamic_cast<ItemData_Scriptable*>(GameManager::instance()->itemDatas.get())->itemDataPacks;
  // Drops only the table entry. The safe still hands over the item, which is how the missing
  // explanation is reached.
  packs.erase(std::remove_if(packs.begin(), packs.end(), [](const ItemDataPack& p) { return p.id == "oldKey"; }), packs.end());
  Unit("F1/house_F1_HintArrow")->GetComponent<InteractorUnit_Ctrl>()->SwitchState(true, false, nullptr);
  ASSERT_NE(Unit("F1/safeBox"), nullptr);
  story->UnitTriggerEvent(StoryTriggerType::OnInteract, player, Unit("F1/safeBox"));
  Frames(1);
  auto* safe = UI_Story_0_SafeBox_Popup::main();
  ASSERT_TRUE(safe && safe->gameObject().activeSelf());
  for (int d : {5, 1, 7, 6}) safe->SetNumber(d);
  // Gives the popup time to accept the last digit and start the unlocking dialogue.
  Seconds(1.2f);
  ASSERT_EQ(Showing(), FirstLine("Unlock_SafeBox"));
  Read();  // the safe's line, then the key's explanation is missing: straight to the next line
  Frames(5);
  EXPECT_TRUE(quiet.Contains(eng::LogLevel::Warn, "item \"oldKey\" has no item-table entry"));
  // The key is in the bag and the flag is set despite the warning, so the chapter can still be
  // finished past this point.
  EXPECT_TRUE(std::count(player->ownItems.begin(), player->ownItems.end(), "oldKey"));
  EXPECT_TRUE(story->hasFlag("Unlock_SafeBox"));
}

}  // namespace
