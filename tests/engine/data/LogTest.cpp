/*
 * Exercises the process-wide log through its two outputs, sinks and a file. LogCapture records
 * lines so a test can inspect them, while AddSink and RemoveSink are also used directly to pin
 * down what happens when the list changes during a call. Because the log is shared, tests remove
 * the sinks they add and close the file they set.
 */
#include "engine/data/Log.h"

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
  int id = Log::AddSink([&](LogLevel, std::string_view t) { seen.emplace_back(t); });
  Log::Info("one");
  Log::RemoveSink(id);
  Log::Info("two");
  EXPECT_EQ(seen, std::vector<std::string>{"one"});
}

TEST(Log, SinksMayAddAndRemoveSinksWhileLogging) {
  LogCapture capture;
  int aCalls = 0, bCalls = 0, cCalls = 0;
  int a = 0, b = 0, c = 0;
  // Sinks run in the order they were added. During "first" this one drops itself and b before b
  // has had its turn, then adds c, which first hears "second".
  a = Log::AddSink([&](LogLevel, std::string_view) {
    ++aCalls;
    // The lambda still uses its captures after this call, so the log must keep a running sink
    // alive until it returns.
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
  // The sink refers to cCalls by reference, so it must be gone before this scope ends.
  Log::RemoveSink(c);
}

TEST(Log, FileGetsPrefixedLinesAppended) {
  // The process id keeps test runs going on at the same time from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("tapes_log_" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(path);
  {
    // Existing content shows that SetFile appends and does not truncate.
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
  // An empty path closes the file and stops writing to it.
  Log::SetFile({});
  Log::Info("not in the file");
  EXPECT_EQ(whileOpen.str(), "earlier run\n[info] a\n[warn] b\n[error] c 中文\n");
  std::stringstream after;
  after << std::ifstream(path).rdbuf();
  EXPECT_EQ(after.str(), whileOpen.str());
  std::filesystem::remove(path);
}

TEST(Log, SetFileOnUnwritablePathFailsWithDiagnostic) {
  LogCapture capture;
  EXPECT_FALSE(Log::SetFile("/nonexistent-dir-for-tapes/log.txt"));
  // The failure is reported through the log itself, so sinks must keep working when the file
  // cannot be opened.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "nonexistent-dir-for-tapes"));
}

}  // namespace
}  // namespace eng
