/*
 * Runs the whole application headless, once for each set of command-line options, and checks the
 * state it dumps as JSON. The first two runs share one data folder, so the second starts from the
 * preferences the first one stored. The third run gets a folder of its own and so has no stored
 * choice to meet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/platform/App.h"

namespace fs = std::filesystem;

namespace {

// Gives a null JSON value when the options are rejected or the run ends with a non-zero code; the
// lookups in the test then compare null with a name and fail.
nlohmann::json RunBoot(const fs::path& dataDir, std::vector<std::string> extra) {
  fs::path out = dataDir.parent_path() / "out.json";
  std::vector<std::string> args{"--headless", "--frames", "300", "--fixed-dt", "0.01", "--dump-state", out.string(),
                                "--data-dir", dataDir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  eng::AppOptions o;
  std::string error;
  bool help = false;
  if (!eng::ParseAppOptions(args, o, error, help)) return {};
  eng::App app(o);
  game::SetUpApp(app);
  if (app.Run() != 0) return {};
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

// Only the parent is emptied and created; the returned data folder does not exist yet. The process
// id keeps test processes running at once apart.
fs::path FreshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("tapes_boot_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d / "data";
}

}  // namespace

TEST(BootRunTest, PlatformPicksTheFirstSceneAndTheFirstLanguageSticks) {
  eng::LogCapture quiet;
  fs::path data = FreshDir("run");
  auto j = RunBoot(data, {"--language", "English"});
  EXPECT_EQ(j["scene"], "Home");
  EXPECT_EQ(j["prefs"]["Language"], "English");
  j = RunBoot(data, {"--language", "简中", "--platform", "TapTap"});
  EXPECT_EQ(j["scene"], "TapLogin");
  EXPECT_EQ(j["prefs"]["Language"], "English");
  j = RunBoot(FreshDir("google"), {"--platform", "Google"});
  EXPECT_EQ(j["scene"], "Home");
}
