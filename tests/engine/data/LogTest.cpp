/*
 * Checks how log lines reach sinks and the log file, including rotation and paths that must be
 * refused. Sinks, file and size limit belong to the whole process and not to an object, so a test
 * that changes them has to undo it: remove its sinks, close the file with an empty path and put
 * the limit back. A LogCapture in each test records the lines for inspection.
 */
#include "engine/data/Log.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace eng {
namespace {

TEST(Log, SinksReceiveLevelAndMessageUntilRemoved) {
  LogCapture capture;
  Log::Info("loading house");
  Log::Warn("missing sprite");
  Log::Error("save failed");
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.lines()[0].text, "loading house");
  EXPECT_TRUE(capture.Contains(LogLevel::Warn, "sprite"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "save failed"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "save failed"));

  std::vector<std::string> seen;
  // The sink holds a reference to a local, so it must be removed before that local goes away. The
  // text comes as a view and is stored as a string of its own.
  int id = Log::AddSink([&](LogLevel, std::string_view t) { seen.emplace_back(t); });
  Log::Info("one");
  Log::RemoveSink(id);
  Log::Info("two");
  EXPECT_EQ(seen, std::vector<std::string>{"one"});
}

TEST(Log, SinksMayAddAndRemoveSinksWhileLogging) {
  LogCapture capture;
  int aCalls = 0, bCalls = 0, cCalls = 0;
  // The ids are captured by reference, because the first sink is created before b has its value
  // and reads it only when a line is logged.
  int a = 0, b = 0, c = 0;
  a = Log::AddSink([&](LogLevel, std::string_view) {
    ++aCalls;
    Log::RemoveSink(a);
    Log::RemoveSink(b);
    c = Log::AddSink([&](LogLevel, std::string_view) { ++cCalls; });
  });
  b = Log::AddSink([&](LogLevel, std::string_view) { ++bCalls; });
  Log::Info("first");
  Log::Info("second");
  EXPECT_EQ(aCalls, 1);  // removed itself
  EXPECT_EQ(bCalls, 0);  // removed by an earlier sink during the same line
  EXPECT_EQ(cCalls, 1);  // added mid-line: only sees the next line
  EXPECT_EQ(capture.lines().size(), 2u);
  // The sink added during logging refers to this test's counters and would outlive them.
  Log::RemoveSink(c);
}

TEST(Log, FileGetsPrefixedLinesAppended) {
  // The process id keeps test runs going on at the same time out of each other's files.
  auto path = std::filesystem::temp_directory_path() / ("tapes_log_" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(path);
  {
    // The unnamed stream closes at the end of the statement, so this text is on disk before the
    // log opens the file.
    std::ofstream(path) << "earlier run\n";
  }
  LogCapture quiet;
  ASSERT_TRUE(Log::SetFile(path));
  Log::Info("a");
  Log::Warn("b");
  Log::Error("c 中文");
  // Flushed per line: readable before the file is closed.
  std::stringstream whileOpen;
  whileOpen << std::ifstream(path).rdbuf();
  // An empty path ends file logging; sinks keep receiving lines.
  Log::SetFile({});
  Log::Info("not in the file");
  EXPECT_EQ(whileOpen.str(), "earlier run\n[info] a\n[warn] b\n[error] c 中文\n");
  std::stringstream after;
  after << std::ifstream(path).rdbuf();
  EXPECT_EQ(after.str(), whileOpen.str());
  std::filesystem::remove(path);
}

TEST(Log, AFileGrownPastTheLimitRotatesKeepingTheLastFew) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tapes_logrot_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path path = dir / "game.log";
  LogCapture quiet;
  // The limit is shared state, so the old value is kept and restored below.
  const uintmax_t limit = Log::maxFileBytes();
  Log::SetMaxFileBytes(100);
  ASSERT_TRUE(Log::SetFile(path));
  // With prefix and newline a line takes about 50 bytes, so forty of them make about 2000 bytes
  // against a limit of 100 and force many rotations.
  for (int i = 0; i < 40; ++i) Log::Info("line " + std::to_string(i) + " of the soak, padded to some length");
  Log::SetFile({});
  Log::SetMaxFileBytes(limit);
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    ++files;
    EXPECT_LE(fs::file_size(e.path()), 200u) << e.path();
  }
  // The current file plus the kept older ones; anything older must have been deleted.
  EXPECT_EQ(files, 1 + Log::kKeepFiles);
  // One line per file at this limit: the newest in the current file, the one before in ".1".
  EXPECT_NE(ReadFile(path).find("line 39"), std::string::npos);
  EXPECT_NE(ReadFile(dir / "game.log.1").find("line 38"), std::string::npos);
  fs::remove_all(dir);
}

TEST(Log, ALinkAtTheLogNameIsNotWrittenThrough) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tapes_loglink_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "victim") << "keep"; }
  fs::create_symlink(dir / "victim", dir / "game.log");
  LogCapture capture;
  // A link is refused even though its target exists and could be written.
  EXPECT_FALSE(Log::SetFile(dir / "game.log"));
  Log::Error("should go nowhere near the victim");
  Log::SetFile({});
  EXPECT_EQ(ReadFile(dir / "victim"), "keep");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "game.log is a link"));
  fs::remove_all(dir);
}

TEST(Log, SetFileOnUnwritablePathFailsWithDiagnostic) {
  LogCapture capture;
  // The folder does not exist and is not created; the failure shows both in the return value and
  // as a logged error.
  EXPECT_FALSE(Log::SetFile("/nonexistent-dir-for-tapes/log.txt"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "log.txt"));
}

}  // namespace
}  // namespace eng
