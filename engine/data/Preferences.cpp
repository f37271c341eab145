/*
 * Keeps typed key/value entries in a map and stores them as one JSON file with a backup beside it.
 * Load replaces all entries with what ParsePrefsFile accepts from the main file, or else from the
 * backup. Setters and deletes change only memory and raise dirty_ when something really changed.
 * Save writes everything out through temporary files and renames, then clears dirty_; a failed
 * save leaves it as it was, so the caller can simply try again. With an empty path nothing touches
 * the disk.
 */
#include "engine/data/Preferences.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/data/AtomicFile.h"
#include "engine/data/Log.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Load accepts this number only: a file with another one is treated as corrupt, so raising it
// needs a way to read the old form.
constexpr int kFormatVersion = 1;


// error must not be null, as it is written without a check. An empty file comes back as an empty
// string, not as a failure, and is then refused by the JSON parser.
std::optional<std::string> ReadWholeFile(const fs::path& p, std::string* error) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    *error = "cannot open for reading";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    *error = "read failed";
    return std::nullopt;
  }
  return std::move(ss).str();
}

// Writes `text` to a new temporary file beside `target`, flushed to disk; the caller renames it.
bool WriteTemporary(const fs::path& target, const std::string& text, fs::path& tmpOut, std::string& error) {
  tmpOut = WriteTemporaryBeside(target, text, &error);
  return !tmpOut.empty();
}

// The first free number wins: with .corrupt-1 present the result is .corrupt-2, so earlier bad
// files are kept.
fs::path UniqueCorruptPath(const fs::path& file) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".corrupt-" + std::to_string(n);
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

// All or nothing: true only when every entry is accepted; otherwise loaded ends up empty and
// reason says why. Callers must pass an empty reason, since the entry loop counts as successful
// only if it is still empty.
static bool ParsePrefsFile(const fs::path& file, std::map<std::string, std::variant<std::string, int>, std::less<>>& loaded,
                           std::string& reason) {
  std::optional<std::string> text = ReadWholeFile(file, &reason);
  if (text) {
    json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      reason = "not valid JSON";
    } else if (!doc.is_object()) {
      reason = "top level is not an object";
    } else if (!doc.contains("version") || !doc["version"].is_number_integer() ||
               doc["version"].get<long long>() != kFormatVersion) {
      reason = "missing or unsupported \"version\"";
    } else if (!doc.contains("entries") || !doc["entries"].is_object()) {
      reason = "missing \"entries\" object";
    } else {
      for (const auto& [key, v] : doc["entries"].items()) {
        // Exactly one member is allowed, so an entry holding both "s" and "i" is refused rather
        // than given a guessed type.
        if (!v.is_object() || v.size() != 1) {
          reason = "entry \"" + key + "\" is not {\"s\":...} or {\"i\":...}";
          break;
        }
        if (auto s = v.find("s"); s != v.end() && s->is_string()) {
          loaded.emplace(key, s->get<std::string>());
        } else if (auto i = v.find("i"); i != v.end() && i->is_number_integer()) {
          // Unsigned above INT64_MAX would wrap in get<long long>, so range-check it first.
          const bool tooBig = i->is_number_unsigned() &&
                              i->get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX);
          // n stays 0 when tooBig is set, so the conversion never meets a value it cannot hold.
          // 3000000000 is refused by tooBig, -3000000000 by the INT_MIN test.
          const long long n = tooBig ? 0 : i->get<long long>();
          if (tooBig || n < INT_MIN || n > INT_MAX) {
            reason = "entry \"" + key + "\" is out of int range";
            break;
          }
          loaded.emplace(key, static_cast<int>(n));
        } else {
          reason = "entry \"" + key + "\" is not {\"s\":...} or {\"i\":...}";
          break;
        }
      }
      if (reason.empty()) return true;
    }
  }

  // Entries read before the bad one are dropped too, so Load can reuse the same map for the
  // backup.
  loaded.clear();
  return false;
}

LoadResult Preferences::Load() {
  entries_.clear();
  dirty_ = false;
  lastError_.clear();
  movedAside_.clear();
  restoredFromBackup_ = false;
  if (file_.empty()) return LoadResult::Missing;

  std::error_code ec;
  fs::path backup = BackupPath();
  std::string reason;
  std::map<std::string, Value, std::less<>> loaded;
  if (!fs::exists(file_, ec)) {
    // A crash between writing the backup and the new save leaves only the backup.
    std::string ignored;
    if (fs::exists(backup, ec) && ParsePrefsFile(backup, loaded, ignored)) {
      entries_ = std::move(loaded);
      restoredFromBackup_ = true;
      // The main file is gone, so the store counts as changed until a save recreates it.
      dirty_ = true;
      Log::Warn("preferences: " + file_.filename().string() + " missing; restored the last good save from " + backup.filename().string());
      return LoadResult::Ok;
    }
    return LoadResult::Missing;
  }
  if (ParsePrefsFile(file_, loaded, reason)) {
    entries_ = std::move(loaded);
    return LoadResult::Ok;
  }

  // Never let the next save overwrite a file we could not read: move it aside for inspection.
  lastError_ = reason;
  fs::path aside = UniqueCorruptPath(file_);
  fs::rename(file_, aside, ec);
  if (ec) {
    Log::Error("preferences: " + file_.filename().string() + " is corrupt (" + reason + ") and could not be moved aside: " +
               ec.message());
  } else {
    movedAside_ = aside;
    Log::Error("preferences: " + file_.filename().string() + " is corrupt (" + reason + "); moved to " + aside.filename().string());
  }
  std::string backupReason;
  if (fs::exists(backup, ec) && ParsePrefsFile(backup, loaded, backupReason)) {
    entries_ = std::move(loaded);
    restoredFromBackup_ = true;
    dirty_ = true;  // the next save writes it back as the main file
    Log::Warn("preferences: restored the last good save from " + backup.filename().string());
  } else {
    Log::Error("preferences: no usable backup; starting empty");
  }
  // Corrupt is returned even when the backup filled the entries; restoredFromBackup() tells the
  // two cases apart.
  return LoadResult::Corrupt;
}

fs::path Preferences::BackupPath() const {
  fs::path b = file_;
  b += ".bak";
  return b;
}

// json sorts object members, so "entries" comes before "version": a single int gives
// {"entries":{"gold":{"i":5}},"version":1}.
std::string Preferences::Serialize() const {
  json entries = json::object();
  for (const auto& [key, v] : entries_) {
    if (const auto* s = std::get_if<std::string>(&v)) {
      entries[key] = json{{"s", *s}};
    } else {
      entries[key] = json{{"i", std::get<int>(v)}};
    }
  }
  json doc = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
  try {
    return doc.dump();
  } catch (const json::exception&) {
    // Invalid UTF-8 in a key or value: keep the rest of the save rather than lose it all.
    Log::Warn("preferences: invalid UTF-8 in an entry; replaced with U+FFFD when saving");
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

bool Preferences::Save() {
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  const std::string text = Serialize();
  const std::string where = "preferences: cannot save " + file_.filename().string() + ": ";

  std::error_code ec;
  fs::path parent = file_.parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return Failed(where + "cannot create folder " + parent.filename().string() + ": " + ec.message());
  }

  fs::path tmp;
  std::string error;
  // The new text is written in full before the backup is touched, so a full disk here ends the
  // save with both old files unchanged.
  if (!WriteTemporary(file_, text, tmp, error)) return Failed(where + error);
  // Keep the last good save: a main file later damaged by something else can be restored from it.
  if (fs::is_regular_file(fs::symlink_status(file_, ec))) {
    std::string readError, bakError;
    fs::path bakTmp;
    // The old file is copied, not renamed, so it stays at its name until the final rename. Trouble
    // with the backup is only a warning and does not stop the save.
    if (auto old = ReadWholeFile(file_, &readError); !old) {
      Log::Warn(where + "could not refresh the backup: " + readError);
    } else if (!WriteTemporary(BackupPath(), *old, bakTmp, bakError)) {
      Log::Warn(where + "could not refresh the backup: " + bakError);
    } else {
      fs::rename(bakTmp, BackupPath(), ec);
      if (ec) {
        Log::Warn(where + "could not refresh the backup: " + ec.message());
        fs::remove(bakTmp, ec);
      }
    }
    ec.clear();
  }
  fs::rename(tmp, file_, ec);
  if (ec) {
    // Built before the cleanup, because remove overwrites ec.
    std::string msg = where + "cannot replace the file: " + ec.message();
    fs::remove(tmp, ec);
    return Failed(msg);
  }
  // Comes after the rename, which is what it makes durable. dirty_ is cleared only past this
  // point, so the failure returns above keep it set.
  SyncDirectory(parent);
  dirty_ = false;
  if (failedSaves_ > 0)
    Log::Info("preferences: saved " + file_.filename().string() + " again after " + std::to_string(failedSaves_) +
              " failed attempt(s)");
  failedSaves_ = 0;
  return true;
}

// Returns false so that Save can return its result directly. The count is compared before it is
// raised, so only the first failure of a run is logged; a successful save resets it.
bool Preferences::Failed(const std::string& message) {
  // A full disk fails every attempt the same way: say it once, until a save works again.
  if (failedSaves_++ == 0) Log::Error(message + "; the previous save is kept, retrying later");
  return false;
}

// A key of the other type counts as absent, here and in GetInt: after SetString("gold", "5"),
// GetInt("gold", 7) gives 7. Nothing is converted.
std::string Preferences::GetString(std::string_view key, std::string_view def) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(def);
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(def);
}

int Preferences::GetInt(std::string_view key, int def) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return def;
  if (const auto* i = std::get_if<int>(&it->second)) return *i;
  return def;
}

// Storing an equal value leaves dirty_ alone, which spares a needless save. If the key holds an
// int, get_if gives null and the entry turns into a string.
void Preferences::SetString(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::string(value));
  } else if (const auto* s = std::get_if<std::string>(&it->second); s && *s == value) {
    return;
  } else {
    it->second = std::string(value);
  }
  dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), value);
  } else if (const auto* i = std::get_if<int>(&it->second); i && *i == value) {
    return;
  } else {
    it->second = value;
  }
  dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

// An absent key leaves dirty_ unchanged, as there is nothing new to save.
void Preferences::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

// Returns copies, so the caller may delete entries while walking the list.
std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [key, v] : entries_) out.push_back(key);
  return out;
}

}  // namespace eng

namespace eng {
// False for an absent key as well as for a string.
bool Preferences::IsInt(std::string_view key) const {
  auto it = entries_.find(key);
  return it != entries_.end() && std::holds_alternative<int>(it->second);
}
}  // namespace eng
