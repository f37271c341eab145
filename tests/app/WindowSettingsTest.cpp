// The settings page in a real window: the game itself, run by a script of automation commands under
// a display (tools/test.sh runs it under Xvfb; skipped without one). The fullscreen switch on the page
// switches the window in and out of fullscreen and is stored; the page draws in the window.
// A bare Xvfb has no window manager to resize a window going fullscreen: SDL then reports the screen's
// size while the X window keeps its own, so only SDL's view of the window is checked here, and the
// picture is judged in the window's own size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game windowed with the commands on its standard input; one JSON answer a line.
std::vector<json> RunWindowed(const fs::path& dir, const std::vector<std::string>& commands) {
  {
    std::ofstream script(dir / "commands.txt");
    for (const auto& c : commands) script << c << "\n";
  }
  const std::string cmd = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" + std::string(TAPES_GAME_BINARY) +
                          "' --automation --scene Home --width 800 --height 450 --data-dir '" + dir.string() +
                          "' < '" + (dir / "commands.txt").string() + "' > '" + (dir / "answers.txt").string() +
                          "' 2> '" + (dir / "log.txt").string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
  std::vector<json> answers;
  std::ifstream in(dir / "answers.txt");
  for (std::string line; std::getline(in, line);) answers.push_back(json::parse(line, nullptr, false));
  return answers;
}

std::vector<std::string> Press(const std::string& key, int times = 1) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i)
    for (const char* c : {"press ", "step 2", "release ", "step 2"})
      out.push_back(std::string(c) + (c[0] == 'p' || c[0] == 'r' ? key : ""));
  return out;
}

// The mean brightness (R + G + B, 0..765) of a box of the picture, given in shares of its size.
double Mean(const eng::Image& img, double x0, double y0, double x1, double y1) {
  double sum = 0;
  long n = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x, ++n) {
      const uint8_t* p = img.at(x, y);
      sum += p[0] + p[1] + p[2];
    }
  return n ? sum / static_cast<double>(n) : 0;
}

TEST(WindowSettings, TheFullscreenSwitchChangesTheWindowAndThePageDraws) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const fs::path dir = fs::temp_directory_path() / ("tapes_window_settings_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path screens = fs::current_path() / "screens";
  fs::create_directories(screens);
  const std::string windowed = (screens / "settings_window.png").string();
  const std::string full = (screens / "settings_fullscreen.png").string();

  std::vector<std::string> c{"step 30", "query window"};
  auto add = [&](const std::vector<std::string>& more) { c.insert(c.end(), more.begin(), more.end()); };
  add(Press("Escape"));  // the hub's pause: its settings page
  add({"step 10", "screenshot " + windowed});
  add(Press("Down", 5));  // master, music, effects, brightness, language: the fullscreen row
  add(Press("Enter"));
  add({"step 30", "query window", "prefs Settings_Fullscreen", "screenshot " + full});
  add(Press("Enter"));
  add({"step 30", "query window", "prefs Settings_Fullscreen", "quit"});
  const std::vector<json> a = RunWindowed(dir, c);
  ASSERT_EQ(a.size(), c.size());
  std::vector<json> windows, prefs;
  for (size_t i = 0; i < c.size(); ++i) {
    EXPECT_TRUE(a[i].value("ok", false)) << c[i] << ": " << a[i].dump();
    if (c[i] == "query window") windows.push_back(a[i]["value"]);
    if (c[i].starts_with("prefs")) prefs.push_back(a[i]["value"]);
  }
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(windows[0]["fullscreen"], false);
  EXPECT_EQ(windows[0]["width"], 800);
  EXPECT_EQ(windows[0]["height"], 450);
  EXPECT_EQ(windows[1]["fullscreen"], true) << windows[1].dump();
  EXPECT_EQ(windows[1]["width"], 1280) << "the screen's size: " << windows[1].dump();
  EXPECT_EQ(windows[1]["drawWidth"], windows[1]["width"]) << "the renderer draws to the new size";
  EXPECT_EQ(windows[2]["fullscreen"], false) << windows[2].dump();
  ASSERT_EQ(prefs.size(), 2u);
  EXPECT_EQ(prefs[0], 1);
  EXPECT_EQ(prefs[1], 0);

  // The page is drawn in the window: a dark panel with light writing on it, its title at the top.
  eng::Image img;
  ASSERT_TRUE(eng::LoadPng(windowed, img, nullptr));
  ASSERT_EQ(img.width, 800);
  EXPECT_LT(Mean(img, 0.14, 0.25, 0.36, 0.75), 150) << "the panel, its labels' side, is dark";
  double brightest = 0;
  for (int y = img.height / 40; y < img.height / 7; ++y)
    for (int x = img.width * 2 / 5; x < img.width * 3 / 5; ++x) {
      const uint8_t* p = img.at(x, y);
      brightest = std::max<double>(brightest, p[0] + p[1] + p[2]);
    }
  EXPECT_GT(brightest, 400) << "the title is written in light pixels";
  eng::Image shot;
  ASSERT_TRUE(eng::LoadPng(full, shot, nullptr));
  EXPECT_EQ(shot.width, 1280) << "the fullscreen picture has the screen's size";
  fs::remove_all(dir);
}

}  // namespace
