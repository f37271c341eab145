#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Command-line flags of the game executable.
struct AppOptions {
  bool headless = false;
  bool dev = false;  // developer keys and tools
  bool phone = false;  // the phone's screen layout on a desktop
  std::string scene;  // start scene; empty: the game's boot scene
  int64_t frames = -1;  // stop after this many frames (-1: until quit)
  float fixedDt = 0.01f;  // frame time in headless runs, seconds
  uint64_t seed = 1;
  std::filesystem::path dataDir;  // empty: the user data folder
  std::filesystem::path assetsDir;
  std::filesystem::path record, replay, dumpState, screenshot;
  std::filesystem::path stats;  // frame-time distribution written here at exit
  std::string platform;  // host start-up messages for the boot scene
  std::string language;
  std::string services;  // settings of the simulated platform services, "key=value,..."
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool automation = false;  // commands on standard input, answers on standard output (docs/automation.md)
};

// False with a message for a bad command line; `help` set for --help.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error, bool& help);
std::string AppUsage();

}  // namespace eng
