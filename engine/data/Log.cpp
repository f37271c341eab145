/*
 * Sends a log line to stderr if enabled, then to an optional size-limited file, then to the
 * registered callbacks. All of it hangs on one LogState, which the static Log methods reach
 * through State() without a lock. Rotate moves the full file and its older copies up by one number
 * and opens a fresh one. LogCapture uses the same callbacks, registering in its constructor and
 * unregistering in its destructor.
 */
#include "engine/data/Log.h"

#include <cstdio>
#include <memory>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

// The callable is held by shared_ptr so that the snapshot in Write keeps it alive when a sink
// removes itself while running.
struct SinkEntry {
  int id;
  std::shared_ptr<Log::Sink> sink;
};

struct LogState {
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::filesystem::path path;
  uintmax_t written = 0;  // bytes in the current file
  uintmax_t maxBytes = uintmax_t{1} << 20;
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

// Returns the bytes written, prefix and newline included, for the size count: "hi" at Info gives
// 10. The precision argument is needed because a string_view has no terminating zero.
int WriteLine(std::FILE* f, LogLevel level, std::string_view msg) {
  int n = std::fprintf(f, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(msg.size()), msg.data());
  std::fflush(f);
  return n > 0 ? n : 0;
}

// Appends to `file`, never through a link left at its name.
std::FILE* OpenForAppend(const std::filesystem::path& file) {
#if defined(_WIN32)
  return std::fopen(file.string().c_str(), "ab");
#else
  // O_NOFOLLOW makes the open fail on a link even if it appeared after the check in SetFile. 0600
  // applies only when the file is created.
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "ab");
  if (!f) ::close(fd);
  return f;
#endif
}

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
  std::filesystem::path p = file;
  p += "." + std::to_string(n);
  return p;
}

// game.log -> game.log.1 -> ... -> game.log.<kLogKeep>; the oldest goes.
void Rotate(LogState& st) {
  if (st.file) std::fclose(st.file);
  st.file = nullptr;
  std::error_code ec;
  std::filesystem::remove(Numbered(st.path, Log::kKeepFiles), ec);
  // Highest number first, so no rename lands on a copy still to be moved: .2 becomes .3, then .1
  // becomes .2. Errors are ignored because these files may not exist yet.
  for (int n = Log::kKeepFiles - 1; n >= 1; --n) std::filesystem::rename(Numbered(st.path, n), Numbered(st.path, n + 1), ec);
  std::filesystem::rename(st.path, Numbered(st.path, 1), ec);
  st.file = OpenForAppend(st.path);
  st.written = 0;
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
  if (st.file) {
    // The 10 covers the longest prefix, "[error] ", plus the newline. With 1048500 bytes written
    // and the default limit of 1048576, a 70-byte message rotates first. An empty file is not
    // rotated, so an oversized line still gets written.
    if (st.written > 0 && st.written + msg.size() + 10 > st.maxBytes) Rotate(st);
    if (st.file) st.written += static_cast<uintmax_t>(WriteLine(st.file, level, msg));
  }
  if (st.sinks.empty()) return;
  // A sink may add or remove sinks: iterate a snapshot and skip any removed meanwhile.
  std::vector<SinkEntry> snapshot = st.sinks;
  for (const SinkEntry& e : snapshot) {
    bool alive = false;
    for (const SinkEntry& cur : st.sinks) {
      if (cur.id == e.id) { alive = true; break; }
    }
    if (alive) (*e.sink)(level, msg);
  }
}

bool Log::SetFile(const std::filesystem::path& file) {
  LogState& st = State();
  if (st.file) {
    std::fclose(st.file);
    st.file = nullptr;
  }
  st.path = file;
  st.written = 0;
  if (file.empty()) return true;
  std::error_code ec;
  auto status = std::filesystem::symlink_status(file, ec);
  if (std::filesystem::is_symlink(status)) {
    Error("log: " + file.filename().string() + " is a link; not writing through it");
    return false;
  }
  uintmax_t size = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(file, ec) : 0;
  if (!ec && size >= maxFileBytes()) {
    Rotate(st);
  } else {
    st.file = OpenForAppend(file);
    st.written = ec ? 0 : size;
  }
  if (!st.file) {
    Error("log: cannot open " + file.filename().string() + " for appending");
    return false;
  }
  return true;
}

uintmax_t Log::maxFileBytes() { return State().maxBytes; }
void Log::SetMaxFileBytes(uintmax_t bytes) { State().maxBytes = bytes > 0 ? bytes : 1; }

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
  // silenced_ is set only if stderr was on, so an inner capture does not turn it back on while an
  // outer one still runs.
  if (silenceStderr && Log::stderrEnabled()) {
    Log::SetStderr(false);
    silenced_ = true;
  }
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
