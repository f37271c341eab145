/*
 * Sends each log line to stderr, an optional file and any registered sinks, in that order. All of
 * it works on one shared state object, with no locking. LogCapture is a sink that stores lines
 * while it lives and can mute stderr meanwhile.
 */
#include "engine/data/Log.h"

#include <cstdio>
#include <memory>

namespace eng {
namespace {

struct SinkEntry {
  int id;
  std::shared_ptr<Log::Sink> sink;
};

struct LogState {
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& State() {
  // Built on first use, so logging also works during static initialisation.
  static LogState state;
  return state;
}

void WriteLine(std::FILE* f, LogLevel level, std::string_view msg) {
  // The explicit length is needed because a string_view may lack a terminating zero.
  std::fprintf(f, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(msg.size()), msg.data());
  std::fflush(f);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view msg) {
  LogState& st = State();
  if (st.toStderr) WriteLine(stderr, level, msg);
  if (st.file) WriteLine(st.file, level, msg);
  if (st.sinks.empty()) return;
  // A sink may add or remove sinks: iterate a snapshot and skip any removed meanwhile.
  std::vector<SinkEntry> snapshot = st.sinks;
  for (const SinkEntry& e : snapshot) {
    bool alive = false;
    for (const SinkEntry& cur : st.sinks) {
      if (cur.id == e.id) { alive = true; break; }
    }
    // The snapshot shares ownership of the callable, so a sink that removes itself is not
    // destroyed while running. Sinks added during this call miss the message.
    if (alive) (*e.sink)(level, msg);
  }
}

bool Log::SetFile(const std::filesystem::path& file) {
  LogState& st = State();
  if (st.file) {
    std::fclose(st.file);
    st.file = nullptr;
  }
  if (file.empty()) return true;
  st.file = std::fopen(file.c_str(), "ab");
  if (!st.file) {
    // st.file is null here, so this message reaches only stderr and the sinks.
    Error("log: cannot open " + file.string() + " for appending");
    return false;
  }
  return true;
}

void Log::SetStderr(bool enabled) { State().toStderr = enabled; }
bool Log::stderrEnabled() { return State().toStderr; }

int Log::AddSink(Sink sink) {
  LogState& st = State();
  int id = st.nextId++;
  st.sinks.push_back({id, std::make_shared<Sink>(std::move(sink))});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

LogCapture::LogCapture(bool silenceStderr) {
  // Remembers muting only if stderr was on, so an inner capture doesn't switch it back on while an
  // outer one still wants silence.
  if (silenceStderr && Log::stderrEnabled()) {
    Log::SetStderr(false);
    silenced_ = true;
  }
  // The sink holds this, which is why the destructor must remove it.
  sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId_);
  if (silenced_) Log::SetStderr(true);
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const Line& l : lines_) {
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace eng
