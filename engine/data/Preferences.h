#pragma once
// Key/value store for strings and ints; the game's saves live here.
// File form: {"version":1,"entries":{"key":{"s":"text"}|{"i":5}}}, UTF-8, keys sorted so files are stable.
// Saves are atomic (write "<file>.tmp", flush, fsync, rename), so a crash mid-write leaves the
// previous file intact; a stale .tmp is ignored on load and replaced by the next save. Temporary
// files are created new (never through a link left at their name).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

enum class LoadResult {
  Ok,
  Missing,  // no file yet (or an in-memory store): the store is empty
  Corrupt,  // unreadable, bad JSON or wrong shape: moved aside to "<file>.corrupt-<N>", store empty
};

class Preferences {
 public:
  // An empty path keeps the store in memory only: Load() gives Missing, Save() succeeds.
  explicit Preferences(std::filesystem::path file);

  LoadResult Load();
  bool Save();

  std::string GetString(std::string_view key, std::string_view def = "") const;
  int GetInt(std::string_view key, int def = 0) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  std::vector<std::string> Keys() const;  // sorted
  bool IsInt(std::string_view key) const;
  // Load found the main file damaged or missing and took the last good save from "<file>.bak".
  bool restoredFromBackup() const { return restoredFromBackup_; }
  std::filesystem::path BackupPath() const;
  bool dirty() const { return dirty_; }
  const std::filesystem::path& file() const { return file_; }
  // After a Corrupt load: why, and where the bad file went (empty if it could not be moved).
  const std::string& lastError() const { return lastError_; }
  const std::filesystem::path& movedAsidePath() const { return movedAside_; }

  // Saves that failed in a row (only the first of a run is logged).
  int failedSaves() const { return failedSaves_; }

  // The file text Save() writes for the current entries.
  std::string Serialize() const;

 private:
  using Value = std::variant<std::string, int>;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> entries_;
  bool dirty_ = false;
  std::string lastError_;
  std::filesystem::path movedAside_;
  bool restoredFromBackup_ = false;
  int failedSaves_ = 0;
  bool Failed(const std::string& message);
};

}  // namespace eng
