#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/GameSetup.h"
#include "app/testrooms/Story_TestRooms_Manager.h"
#include "game/world/Player_Ctrl.h"
#include "engine/data/Log.h"
#include "engine/platform/App.h"
#include "engine/render/Texture.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace {

fs::path TempDir(const std::string& name) {
  // The process id keeps test processes running side by side out of each other's directories.
  fs::path d = fs::temp_directory_path() / ("tapes_app_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

int RunGame(std::vector<std::string> args) {
  eng::AppOptions o;
  std::string error;
  bool help = false;
  // Refused arguments give -1, which differs from the 0 and 2 expected of Run below.
  if (!eng::ParseAppOptions(args, o, error, help)) return -1;
  eng::App app(o);
  game::SetUpApp(app);
  return app.Run();
}

}  // namespace

TEST(AppTest, HeadlessSandboxRunWritesTheExpectedState) {
  eng::LogCapture quiet;
  fs::path dir = TempDir("dump");
  fs::path out = dir / "out.json";
  ASSERT_EQ(RunGame({"--headless", "--scene", "Sandbox", "--frames", "200", "--dump-state", out.string(), "--data-dir",
                     (dir / "data").string()}),
            0);
  auto j = nlohmann::json::parse(ReadFile(out));
  EXPECT_EQ(j["scene"], "Sandbox");
  EXPECT_EQ(j["frameCount"], 200);
  EXPECT_EQ(j["timeScale"], 1.0);
  std::map<std::string, nlohmann::json> byPath;
  for (auto& o : j["objects"]) byPath[o["path"]] = o;
  ASSERT_TRUE(byPath.count("Turntable/Arm/Tip"));
  EXPECT_EQ(byPath["Turntable"]["components"][0], "Spinner");
  // 200 frames of 0.01 s at 45 degrees a second: the arm has turned 90 degrees, from (1, 0) to (0, 1).
  EXPECT_NEAR(byPath["Turntable/Arm"]["position"][0].get<double>(), 0.0, 1e-3);
  EXPECT_NEAR(byPath["Turntable/Arm"]["position"][1].get<double>(), 1.0, 1e-3);
  EXPECT_TRUE(byPath.count("Crate")) << "the spawner copied its template";
  // The physics corner: the box has dropped onto the floor (top at y -3) and the rotor's blade
  // swept out of the sensor it started in.
  ASSERT_TRUE(byPath.count("Physics/FallingBox"));
  double boxY = byPath["Physics/FallingBox"]["position"][1].get<double>();
  EXPECT_GT(boxY, -3.0);
  EXPECT_LT(boxY, -2.6);
  std::string log = ReadFile(dir / "data" / "game.log");
  EXPECT_NE(log.find("Sensor: Blade entered"), std::string::npos);
  EXPECT_NE(log.find("Sensor: Blade left"), std::string::npos);
  EXPECT_TRUE(j["prefs"].is_object());
  EXPECT_TRUE(fs::exists(dir / "data" / "game.log"));
}

TEST(AppTest, SameSeedAndReplayGiveIdenticalDumpsAndAnotherSeedDoesNot) {
  eng::LogCapture quiet;
  fs::path dir = TempDir("replay");
  fs::path replay = dir / "walk.txt";
  std::ofstream(replay) << "# walk right, then left\n10 key Right down\n60 key Right up\n70 key A down\n90 key A up\n";
  auto run = [&](const std::string& seed, const std::string& name) {
    fs::path out = dir / name;
    EXPECT_EQ(RunGame({"--headless", "--scene", "Sandbox", "--frames", "120", "--seed", seed, "--replay", replay.string(),
                       "--dump-state", out.string(), "--data-dir", (dir / "data").string()}),
              0);
    return ReadFile(out);
  };
  std::string a = run("7", "a.json"), b = run("7", "b.json"), c = run("8", "c.json");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c) << "the walker's jitter follows the seed";
  auto j = nlohmann::json::parse(a);
  for (auto& o : j["objects"]) {
    if (o["path"] != "Walker") continue;
    EXPECT_GT(o["position"][0].get<double>(), 0.2) << "walked right for 0.5 s, left for 0.2 s";
  }
}

TEST(AppTest, BadCommandLinesAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  // Each fragment is just a part of the expected message, so the wording around it may change
  // freely.
  for (const Case& c : std::vector<Case>{{{"--frames"}, "needs a value"},
                                         {{"--frames", "ten"}, "--frames"},
                                         {{"--fixed-dt", "0"}, "--fixed-dt"},
                                         {{"--bogus"}, "unknown option"},
                                         {{"--width", "5"}, "--width"}}) {
    eng::AppOptions o;
    std::string error;
    bool help = false;
    EXPECT_FALSE(eng::ParseAppOptions(c.args, o, error, help)) << c.args[0];
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
  eng::LogCapture quiet;
  fs::path dir = TempDir("missing");
  // The arguments themselves are well formed, so this 2 comes from Run and not from the parser.
  EXPECT_EQ(RunGame({"--headless", "--scene", "NoSuchScene", "--frames", "1", "--data-dir", dir.string()}), 2);
}

TEST(AppTest, HeadlessScreenshotDrawsTheLastFrameEvenWhenFramesAreNotDrawn) {
  eng::LogCapture quiet;
  fs::path dir = TempDir("shot");
  fs::path png = dir / "shot.png";
  ASSERT_EQ(RunGame({"--headless", "--scene", "Sandbox", "--frames", "30", "--screenshot", png.string(), "--data-dir",
                     (dir / "data").string()}),
            0);
  eng::Image img;
  std::string err;
  ASSERT_TRUE(eng::LoadPng(png, img, &err)) << err;
  // No size is passed, so these are the default dimensions.
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 720);
  // Not a blank picture: the lamp's pool is far brighter than the darkest corner.
  uint32_t lo = 0xFFFFFFFF, hi = 0;
  // Every eighth pixel both ways is enough: 160 by 90, or 14,400 samples.
  for (int y = 0; y < img.height; y += 8)
    for (int x = 0; x < img.width; x += 8) {
      uint32_t p = img.Get(x, y);
      // Sums the three upper bytes and leaves out the lowest, giving 0 to 765.
      uint32_t luma = ((p >> 24) & 0xFF) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF);
      lo = std::min(lo, luma);
      hi = std::max(hi, luma);
    }
  // If no pixel were sampled, lo + 200 would wrap to 199 while hi stayed 0, and the check would
  // still fail.
  EXPECT_GT(hi, lo + 200);
}

namespace {

// A state dump or screenshot aimed at a planted link, the game's own save, or a missing folder: the
// link's target and the save stay as they were, and the run says why it wrote nothing.
TEST(AppTest, OutputFilesNeverReplaceSavesOrWriteThroughLinks) {
  eng::LogCapture quiet;
  fs::path dir = TempDir("outputs");
  fs::path data = dir / "data";
  fs::create_directories(data);
  {
    std::ofstream(dir / "victim") << "not yours";
    std::ofstream(data / "prefs.json") << R"({"version":1,"entries":{"k":{"i":7}}})";
  }
  fs::create_symlink(dir / "victim", dir / "link.json");
  fs::create_symlink(dir / "victim", dir / "link.png");

  struct Case {
    const char* option;
    fs::path target;
    int rc;
  };
  const Case cases[] = {
      {"--dump-state", dir / "link.json", 0},                // the link is replaced, not followed
      {"--screenshot", dir / "link.png", 0},
      {"--dump-state", data / "prefs.json", 1},              // refused
      {"--dump-state", data / "prefs.json.bak", 1},
      {"--screenshot", data / "game.log", 1},
      {"--dump-state", dir / "no-such-folder" / "s.json", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.string());
    EXPECT_EQ(RunGame({"--headless", "--scene", "Sandbox", "--frames", "2", c.option, c.target.string(), "--data-dir",
                       data.string()}),
              c.rc);
    EXPECT_EQ(ReadFile(dir / "victim"), "not yours");
    // Still the save, never the dump (which lists the objects).
    EXPECT_NE(ReadFile(data / "prefs.json").find(R"("k":{"i":7})"), std::string::npos);
    EXPECT_EQ(ReadFile(data / "prefs.json").find("\"objects\""), std::string::npos);
    EXPECT_EQ(ReadFile(data / "prefs.json.bak").find("\"objects\""), std::string::npos);
    if (c.rc == 0) {
      EXPECT_FALSE(fs::is_symlink(c.target));
    }
  }
  EXPECT_EQ(eng::OutputRefusal(dir / "prefs.json", data), "");  // the same name elsewhere is fine
  EXPECT_NE(eng::OutputRefusal(data / "prefs.json.bak", data), "");
  EXPECT_NE(eng::OutputRefusal(dir / "nope" / "x.json", data).find("does not exist"), std::string::npos);
}

}  // namespace

// --language is the first language wherever the run starts, and TestRooms' trigger lines reach the host
// log only with --dev: the log a player sends stays readable.
TEST(AppTest, FirstLanguageAndTheTriggerLogFollowTheCommandLineWithAnyStartScene) {
  eng::LogCapture quiet;
  struct Run {
    std::vector<std::string> extra;
    std::string language;
    bool triggerLines;
  };
  for (const Run& run : {Run{{"--language", "English"}, "English", false}, Run{{"--dev"}, "", true},
                         Run{{"--language", "繁中", "--dev"}, "繁中", true}}) {
    fs::path dir = TempDir("language");
    fs::path out = dir / "out.json";
    std::vector<std::string> args{"--headless", "--scene", "TestRooms", "--frames", "100", "--dump-state",
                                  out.string(), "--data-dir", (dir / "data").string()};
    args.insert(args.end(), run.extra.begin(), run.extra.end());
    ASSERT_EQ(RunGame(args), 0);
    auto j = nlohmann::json::parse(ReadFile(out));
    EXPECT_EQ(j["prefs"].value("Language", ""), run.language);
    std::string log = ReadFile(dir / "data" / "game.log");
    EXPECT_EQ(log.find("trigger OnTriggerEnter") != std::string::npos, run.triggerLines) << log.substr(0, 400);
  }
  Player_Ctrl::developerKeys = false;  // process-wide: later tests play without --dev
  Story_TestRooms_Manager::logTriggers = false;
}

TEST(CursorHider, HidesAfterAFewStillSecondsInFullscreenOnly) {
  struct Step {
    double now;
    bool fullscreen, moved, shown;
  } steps[] = {
      {0.0, true, false, true},  {2.9, true, false, true},  {3.1, true, false, false},  // still: hides
      {3.2, true, true, true},   {6.1, true, false, true},  {6.3, true, false, false},  // a move shows it
      {6.2, false, false, true}, {20.0, false, false, true},                           // a window keeps it
      {21.0, true, false, false},
  };
  eng::CursorHider hider;
  for (const Step& s : steps) EXPECT_EQ(hider.Update(s.fullscreen, s.moved, s.now), s.shown) << s.now;
}

// --stats: the frame times of a run, per scene it passed through, written when it ends.
TEST(AppTest, StatsFileGivesTheFrameTimeDistributionOfEachScene) {
  eng::LogCapture quiet;
  fs::path dir = TempDir("stats");
  fs::path out = dir / "stats.json";
  ASSERT_EQ(RunGame({"--headless", "--frames", "300", "--stats", out.string(), "--data-dir", (dir / "data").string()}),
            0);
  auto j = nlohmann::json::parse(ReadFile(out));
  EXPECT_EQ(j["unit"], "ms");
  EXPECT_EQ(j["frames"], 300);
  std::map<std::string, nlohmann::json> byScene;
  for (auto& s : j["scenes"]) byScene[s["scene"]] = s;
  ASSERT_TRUE(byScene.count("Boot") && byScene.count("Home") && byScene.count("all")) << j.dump();
  EXPECT_EQ(byScene["Boot"]["frames"].get<int>() + byScene["Home"]["frames"].get<int>(), 300);
  EXPECT_EQ(byScene["all"]["frames"], 300);
  for (auto& [name, s] : byScene)
    for (const char* part : {"frame", "update", "physics", "drawing"}) {
      const auto& d = s[part];
      EXPECT_LE(d["median"].get<double>(), d["p95"].get<double>()) << name << " " << part;
      EXPECT_LE(d["p95"].get<double>(), d["p99"].get<double>()) << name << " " << part;
      EXPECT_LE(d["p99"].get<double>(), d["worst"].get<double>()) << name << " " << part;
      EXPECT_LE(d["worst"].get<double>(), s["frame"]["worst"].get<double>() + 0.01) << name << " " << part;
    }
  // Loading Home happens inside a frame: the slowest frame of the run is a real cost, not zero.
  EXPECT_GT(byScene["all"]["frame"]["worst"].get<double>(), 0.1);

  // A file it may not write is refused with a message, and the run says it failed.
  EXPECT_EQ(RunGame({"--headless", "--scene", "Sandbox", "--frames", "2", "--stats", (dir / "no" / "s.json").string(),
                     "--data-dir", (dir / "data").string()}),
            1);
}
