#pragma once
// Process-wide host log: stderr, an optional file, and capture sinks (tests, the debug panel).
// The one piece of global state the engine allows. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warn, Error };

const char* LogLevelName(LogLevel level);  // "info", "warn", "error"

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
  static void Warn(std::string_view msg) { Write(LogLevel::Warn, msg); }
  static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
  static void Write(LogLevel level, std::string_view msg);

  // Appends every later line to this file, flushed per line; an empty path closes it.
  // Returns false (and logs why) if the file cannot be opened or is a link. Past maxFileBytes the
  // file is rotated: "<file>.1" … "<file>.<kKeepFiles>" keep the older lines, the oldest is dropped.
  static bool SetFile(const std::filesystem::path& file);
  static constexpr int kKeepFiles = 3;
  static uintmax_t maxFileBytes();
  static void SetMaxFileBytes(uintmax_t bytes);  // tests
  static void SetStderr(bool enabled);
  static bool stderrEnabled();

  // Sinks get the bare message (no "[level] " prefix). Safe to add or remove from inside a sink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Captures log lines for its lifetime; handy in tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool silenceStderr = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int sinkId_ = 0;
  bool silenced_ = false;
};

}  // namespace eng
