// Progress written by one run of the game is read back by the next, through a real data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/platform/App.h"

namespace fs = std::filesystem;

namespace {

int RunProbe(const fs::path& dataDir) {
  eng::AppOptions o;
  std::string error;
  bool help = false;
  std::vector<std::string> args{"--headless", "--scene", "StoryProbe", "--frames", "3", "--data-dir", dataDir.string()};
  if (!eng::ParseAppOptions(args, o, error, help)) return -1;
  eng::App app(o);
  game::SetUpApp(app);
  return app.Run();
}

std::string StoredCounters(const fs::path& dataDir) {
  eng::Preferences p(dataDir / "prefs.json");
  if (p.Load() != eng::LoadResult::Ok) return "(unreadable)";
  return p.GetString("Story_Probe_Manager");
}

TEST(StoryProbe, CountersSurviveRunsAndACutOffWrite) {
  eng::LogCapture quiet;
  fs::path dir = fs::temp_directory_path() / ("tapes_story_probe_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_EQ(RunProbe(dir), 0);
  EXPECT_EQ(StoredCounters(dir), R"({"objects":[{"key":"Runs","value":1}]})");
  ASSERT_EQ(RunProbe(dir), 0);
  EXPECT_EQ(StoredCounters(dir), R"({"objects":[{"key":"Runs","value":2}]})");

  // A save cut off half way leaves its temporary file behind; the next run still has run 2.
  std::stringstream whole;
  whole << std::ifstream(dir / "prefs.json").rdbuf();
  std::ofstream(dir / "prefs.json.tmp") << whole.str().substr(0, whole.str().size() / 2);
  ASSERT_EQ(RunProbe(dir), 0);
  EXPECT_EQ(StoredCounters(dir), R"({"objects":[{"key":"Runs","value":3}]})");
  fs::remove_all(dir);
}

}  // namespace
