// Counters and shown achievements in the preference store, across runs and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StoryTestUtil.h"
#include "engine/data/Preferences.h"
#include "game/core/GameManager.h"
#include "tests/support/Files.h"

namespace {

namespace fs = std::filesystem;

// One run of the game: an engine on a real preference file with a chapter controller in its scene.
struct GameRun {
  // Types are registered before the first AddComponent, and the screens are added before the
  // chapter controller, so they are in place when the story first asks for an achievement to be
  // shown.
  explicit GameRun(const fs::path& prefs) : engine(eng::EngineConfig{TAPES_SOURCE_ASSETS, prefs, 1}) {
    storytest::RegisterAll();
    engine.MakeCurrent();
    auto* gm = engine.CreateObject("GameManager");
    screens = engine.CreateObject("UI")->AddComponent<Test_StoryScreens>();
    story = gm->AddComponent<Story_Test_Manager>();
  }
  // Owns the objects the two pointers below lead to, so these are valid only as long as the run. A
  // test ends a run by closing its scope and starts the next on the same file.
  eng::Engine engine;
  Test_StoryScreens* screens = nullptr;
  Story_Test_Manager* story = nullptr;
};

class StoryStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running side by side do not share one
    // prefs.json.
    dir = fs::temp_directory_path() / ("story_storage_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by a run that died before TearDown would otherwise be loaded as stored progress.
    fs::remove_all(dir);
    fs::create_directories(dir);
    prefs = dir / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, prefs;
  eng::LogCapture log;
};

TEST_F(StoryStorageTest, CountersAreStoredAsCompactJsonAfterEveryChange) {
  GameRun run(prefs);
  auto& p = run.engine.prefs();
  EXPECT_EQ(run.story->GetStoryStorage("finishLevel"), 0);
  EXPECT_FALSE(p.HasKey("Story_Test_Manager"));  // reading stores nothing
  EXPECT_EQ(run.story->AddStoryStorage("FirstGame"), 1);
  // Compared as text, so spacing and the order of the fields count as well as the values.
  EXPECT_EQ(p.GetString("Story_Test_Manager"), R"({"objects":[{"key":"FirstGame","value":1}]})");
  EXPECT_EQ(run.story->AddStoryStorage("FirstGame"), 2);
  EXPECT_EQ(run.story->AddStoryStorage("finishLevel"), 1);
  // Entries keep the order in which they were first added: FirstGame is raised to 2 in its place
  // and finishLevel comes after it.
  const std::string expected = R"({"objects":[{"key":"FirstGame","value":2},{"key":"finishLevel","value":1}]})";
  EXPECT_EQ(p.GetString("Story_Test_Manager"), expected);
  // Written to the file at once, not at the end of the run.
  eng::Preferences onDisk(prefs);
  // A second store reads the file while the run is still open, so the value can only have come
  // from the disk.
  ASSERT_EQ(onDisk.Load(), eng::LoadResult::Ok);
  EXPECT_EQ(onDisk.GetString("Story_Test_Manager"), expected);
}

// An edited save with a counter at the largest int: the next increment saturates instead of overflowing.
TEST_F(StoryStorageTest, ACounterAtTheLargestIntStaysThere) {
  {
    // The group is JSON text held as a string inside the JSON file, hence the escaped quotes. The
    // unnamed stream closes at the end of this statement, so the file is complete before the run
    // opens it.
    std::ofstream(prefs) << R"({"version":1,"entries":{"Story_Test_Manager":{"s":"{\"objects\":[{\"key\":\"FirstGame\",\"value\":2147483647}]}"}}})";
  }
  GameRun run(prefs);
  run.engine.Frame(storytest::kDt);
  // Proves the edited file was read; from an empty group the two adds below would give 1 and 2.
  ASSERT_EQ(run.story->GetStoryStorage("FirstGame"), 2147483647);
  EXPECT_EQ(run.story->AddStoryStorage("FirstGame"), 2147483647);
  EXPECT_EQ(run.story->AddStoryStorage("FirstGame"), 2147483647);
  EXPECT_EQ(run.engine.prefs().GetString("Story_Test_Manager"), R"({"objects":[{"key":"FirstGame","value":2147483647}]})");
}

TEST_F(StoryStorageTest, ChapterWithoutStoredDataWritesNothingUntilSomethingChanges) {
  {
    GameRun run(prefs);
    // A whole frame passes, so nothing the controller does in its first frame may create a key
    // either.
    run.engine.Frame(storytest::kDt);
    EXPECT_EQ(run.story->storyStorage.Count(), 0);
    EXPECT_EQ(run.story->achievementStorage.Count(), 0);
    EXPECT_TRUE(run.engine.prefs().Keys().empty());
  }
  // Checked after the run has ended, so shutting down must not write the key either. A missing
  // file and a file without the key both pass.
  EXPECT_FALSE(fs::exists(prefs) && ReadFile(prefs).find("Story_Test_Manager") != std::string::npos);
}

TEST_F(StoryStorageTest, AchievementShowsOncePerInstallationAcrossRuns) {
  {
    GameRun run(prefs);
    run.story->ShowAchievement("Patience_0");
    // The first call stored the id, and that stops the second from reaching the screens.
    run.story->ShowAchievement("Patience_0");
    EXPECT_EQ(run.screens->shown, std::vector<std::string>{"Patience_0"});
    // The entry's presence marks the achievement as shown; its value stays 0 and says nothing.
    EXPECT_EQ(run.engine.prefs().GetString("Story_Test_ManagerAchievement"),
              R"({"objects":[{"key":"Patience_0","value":0}]})");
    // Puts both groups into the same file, so the second run has to load each of them.
    run.story->AddStoryStorage("FirstGame");
  }
  {
    GameRun run(prefs);
    EXPECT_EQ(run.story->GetStoryStorage("FirstGame"), 1);
    run.story->ShowAchievement("Patience_0");
    // This run has new screens with an empty list, so the refusal can only come from the stored
    // entry.
    EXPECT_TRUE(run.screens->shown.empty());
    run.story->ClearAchievement();
    // Clearing removes the key itself and does not leave an empty group behind.
    EXPECT_FALSE(run.engine.prefs().HasKey("Story_Test_ManagerAchievement"));
    run.story->ShowAchievement("Patience_0");  // after clearing it shows again
    EXPECT_EQ(run.screens->shown.size(), 1u);
    run.story->ClearStoryStorage();
    EXPECT_FALSE(run.engine.prefs().HasKey("Story_Test_Manager"));
    EXPECT_EQ(run.story->GetStoryStorage("FirstGame"), 0);
  }
}

TEST_F(StoryStorageTest, StoredTextThatDoesNotParseGivesAnEmptyGroupAndADiagnostic) {
  // In turn: text cut off inside an entry, no JSON at all, "objects" that is no array, fields of
  // the wrong types, and an array at the top.
  for (const char* bad : {"{\"objects\":[{\"key\":\"FirstGame\",\"val", "not json", "{\"objects\":5}",
                          "{\"objects\":[{\"key\":3,\"value\":\"x\"}]}", "[]"}) {
    eng::Preferences seed(prefs);
    // Each round overwrites both keys, so the counter added at the end of the previous round is
    // not carried over.
    seed.SetString("Story_Test_Manager", bad);
    seed.SetString("Story_Test_ManagerAchievement", bad);
    ASSERT_TRUE(seed.Save());
    // The capture spans all rounds; without this a warning from an earlier text would satisfy the
    // checks below.
    log.Clear();
    GameRun run(prefs);
    EXPECT_EQ(run.story->storyStorage.Count(), 0) << bad;
    EXPECT_EQ(run.story->achievementStorage.Count(), 0) << bad;
    // The closing quote right after the name keeps the achievement group's warning from matching
    // here.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "stored \"Story_Test_Manager\" does not parse")) << bad;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "stored \"Story_Test_ManagerAchievement\" does not parse")) << bad;
    EXPECT_EQ(run.story->AddStoryStorage("FirstGame"), 1) << bad;  // and the game goes on
  }
}

// A crash in the middle of a save leaves a cut-off temporary file; the previous progress survives it.
TEST_F(StoryStorageTest, CutOffWriteNeverTakesThePreviousProgress) {
  {
    GameRun run(prefs);
    run.story->AddStoryStorage("finishLevel");
    run.story->AddStoryStorage("finishLevel");
  }
  // Read after the scope above has closed, so this is the file as a finished run leaves it.
  std::string whole = ReadFile(prefs);
  ASSERT_FALSE(whole.empty());
  {
    // Half of a valid file under the temporary name, next to the real one. Loading must pass it
    // over to find 2, and the next save must get past it to store 3.
    std::ofstream cut(dir / "prefs.json.tmp", std::ios::binary);
    cut << whole.substr(0, whole.size() / 2);
  }
  {
    GameRun run(prefs);
    EXPECT_EQ(run.story->GetStoryStorage("finishLevel"), 2);
    EXPECT_EQ(run.story->AddStoryStorage("finishLevel"), 3);
  }
  GameRun again(prefs);
  EXPECT_EQ(again.story->GetStoryStorage("finishLevel"), 3);
}

}  // namespace
