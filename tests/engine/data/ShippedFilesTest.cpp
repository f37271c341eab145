/*
 * Checks where shipped files are searched for, given the executable's path, and that the running
 * executable can be found.
 */
#include "engine/data/ShippedFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

// /opt/t/bin/game gives its own folder, then ../share/games/ plus its file name; an empty path
// gives no folders.
TEST(ShippedFiles, LooksBesideTheExecutableThenInTheInstalledShareFolder) {
  struct Case {
    fs::path exe;
    std::vector<fs::path> dirs;
  } cases[] = {
      {"/usr/games/tapes", {"/usr/games", "/usr/share/games/tapes"}},
      {"/opt/t/bin/game", {"/opt/t/bin", "/opt/t/share/games/game"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::ShippedDirs(c.exe), c.dirs) << c.exe;
}

TEST(ShippedFiles, TheRunningExecutableIsKnown) {
  fs::path exe = eng::ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.filename(), "test_eng_data");
  EXPECT_TRUE(fs::is_regular_file(exe));
}
