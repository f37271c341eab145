#include "engine/data/Preferences.h"

#include <gtest/gtest.h>

#include <functional>

#include <climits>
#include <fstream>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/data/Log.h"
#include "tests/support/Files.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in place before the next line runs.
void WriteFile(const fs::path& p, std::string_view text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The folder name combines the process id and the test name, so tests running in parallel do not
// touch each other's files.
class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tapes_prefs_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an interrupted run with the same process id may have left, since a stale backup
    // or aside file would change the results.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  fs::path file_;
  LogCapture log_;
};

TEST_F(PreferencesTest, SavedValuesRoundTripByteForByte) {
  const std::string chinese = "第一章：医院的走廊 ✓ 🎞";
  {
    Preferences p(file_);
    EXPECT_EQ(p.Load(), LoadResult::Missing);
    p.SetString("zh_存档", chinese);
    // An empty string is a stored value, not an absent key: later HasKey must be true and the
    // default "def" must not be returned.
    p.SetString("empty", "");
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    p.SetInt("chapter", 3);
    EXPECT_TRUE(p.dirty());
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(p.dirty());
  }
  Preferences q(file_);
  ASSERT_EQ(q.Load(), LoadResult::Ok);
  EXPECT_FALSE(q.dirty());
  EXPECT_EQ(q.GetString("zh_存档"), chinese);
  EXPECT_TRUE(q.HasKey("empty"));
  EXPECT_EQ(q.GetString("empty", "def"), "");
  EXPECT_EQ(q.GetInt("min"), INT_MIN);
  EXPECT_EQ(q.GetInt("max"), INT_MAX);
  EXPECT_EQ(q.GetInt("chapter"), 3);
  // Keys come back sorted, not in the order they were set.
  EXPECT_EQ(q.Keys(), (std::vector<std::string>{"chapter", "empty", "max", "min", "zh_存档"}));
  // Stored as raw UTF-8, not escaped, so the file stays readable.
  EXPECT_NE(ReadFile(file_).find(chinese), std::string::npos);
  // A finished save leaves no temporary file behind.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
}

TEST_F(PreferencesTest, FileFormatIsSortedAndStable) {
  Preferences p(file_);
  p.SetString("b", "x");
  p.SetInt("a", -5);
  ASSERT_TRUE(p.Save());
  // "b" was set first but "a" is written first, so equal content gives equal bytes. The inner key
  // records the type: i for an int, s for a string.
  EXPECT_EQ(ReadFile(file_), R"({"entries":{"a":{"i":-5},"b":{"s":"x"}},"version":1})");
  Preferences q(file_);
  ASSERT_EQ(q.Load(), LoadResult::Ok);
  ASSERT_TRUE(q.Save());
  EXPECT_EQ(ReadFile(file_), R"({"entries":{"a":{"i":-5},"b":{"s":"x"}},"version":1})");
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAtATime) {
  // An empty path makes a store without a file, which is enough for testing the values alone.
  Preferences p({});
  p.SetString("k", "7");
  EXPECT_EQ(p.GetInt("k", -1), -1);  // no parsing of strings as numbers
  EXPECT_EQ(p.GetString("k"), "7");
  p.SetInt("k", 7);
  EXPECT_EQ(p.GetString("k", "def"), "def");
  EXPECT_EQ(p.GetInt("k"), 7);
  EXPECT_EQ(p.GetInt("absent", 42), 42);
  EXPECT_EQ(p.GetString("absent", "d"), "d");
  p.DeleteKey("k");
  EXPECT_FALSE(p.HasKey("k"));
  EXPECT_EQ(p.GetInt("k", 9), 9);
}

TEST_F(PreferencesTest, DirtyTracksRealChanges) {
  Preferences p(file_);
  p.Load();
  EXPECT_FALSE(p.dirty());
  p.SetInt("a", 1);
  ASSERT_TRUE(p.Save());
  // Writing an equal value or deleting an absent key must not mark the store dirty, so callers can
  // set values freely without causing needless saves.
  p.SetInt("a", 1);  // same value
  p.DeleteKey("nothing");
  EXPECT_FALSE(p.dirty());
  p.SetString("a", "1");  // type change is a change
  EXPECT_TRUE(p.dirty());
  ASSERT_TRUE(p.Save());
  p.DeleteAll();
  EXPECT_TRUE(p.dirty());
  EXPECT_TRUE(p.Keys().empty());
}

TEST_F(PreferencesTest, InMemoryStoreNeverTouchesDisk) {
  Preferences p({});
  EXPECT_EQ(p.Load(), LoadResult::Missing);
  p.SetInt("a", 1);
  // With no file to write, saving still succeeds and clears the dirty flag, so callers need no
  // special case for such a store.
  EXPECT_TRUE(p.Save());
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(p.GetInt("a"), 1);
}

TEST_F(PreferencesTest, SaveCreatesMissingFolders) {
  Preferences p(dir_ / "user" / "saves" / "prefs.json");
  p.SetInt("a", 1);
  ASSERT_TRUE(p.Save());
  Preferences q(dir_ / "user" / "saves" / "prefs.json");
  EXPECT_EQ(q.Load(), LoadResult::Ok);
  EXPECT_EQ(q.GetInt("a"), 1);
}

TEST_F(PreferencesTest, CorruptFilesAreMovedAsideNotOverwritten) {
  struct Case {
    std::string_view name;
    std::string_view text;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"not JSON", "hello"},
      {"cut off mid-write", R"({"entries":{"chapter":{"i":3},"name":{"s":"Li)"},
      {"array at top", "[]"},
      {"no version", R"({"entries":{}})"},
      {"future version", R"({"version":2,"entries":{}})"},
      {"entries not an object", R"({"version":1,"entries":[]})"},
      {"entry with both types", R"({"version":1,"entries":{"a":{"s":"x","i":1}}})"},
      {"entry of unknown type", R"({"version":1,"entries":{"a":{"f":1.5}}})"},
      {"int that is a float", R"({"version":1,"entries":{"a":{"i":1.5}}})"},
      {"int out of range", R"({"version":1,"entries":{"a":{"i":4294967296}}})"},
      {"int below range", R"({"version":1,"entries":{"a":{"i":-2147483649}}})"},
      {"huge unsigned", R"({"version":1,"entries":{"a":{"i":18446744073709551615}}})"},
      {"bad UTF-8", "{\"version\":1,\"entries\":{\"a\":{\"s\":\"\xC3\x28\"}}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteFile(file_, c.text);
    log_.Clear();

    Preferences p(file_);
    p.SetInt("stale", 1);
    ASSERT_EQ(p.Load(), LoadResult::Corrupt);
    EXPECT_TRUE(p.Keys().empty());
    EXPECT_FALSE(p.lastError().empty());
    EXPECT_EQ(p.movedAsidePath(), dir_ / "prefs.json.corrupt-1");
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt-1"), c.text);
    // Named by file, never by its absolute path: the log must not carry the player's home folder.
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "prefs.json is corrupt"));
    EXPECT_FALSE(log_.Contains(LogLevel::Error, dir_.string()));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, p.lastError()));
  }
}

TEST_F(PreferencesTest, EachCorruptFileGetsItsOwnAsideName) {
  WriteFile(dir_ / "prefs.json.corrupt-1", "older evidence");
  WriteFile(file_, "garbage one");
  Preferences p(file_);
  EXPECT_EQ(p.Load(), LoadResult::Corrupt);
  WriteFile(file_, "garbage two");
  // The number goes up to the next free one: 1 is taken from the start, so the first bad file
  // becomes 2 and this one 3. Loading twice through the same object works as well.
  EXPECT_EQ(p.Load(), LoadResult::Corrupt);
  EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt-1"), "older evidence");
  EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt-2"), "garbage one");
  EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt-3"), "garbage two");
}

// A crash while saving leaves either a cut-off .tmp (rename never happened) or, with a writer that
// is not atomic, a cut-off main file. Neither may lose progress silently.
TEST_F(PreferencesTest, WriteCutOffMidwayNeverLosesProgress) {
  {
    Preferences p(file_);
    p.SetInt("chapter", 2);
    p.SetString("note", "记录");
    ASSERT_TRUE(p.Save());
  }
  const std::string good = ReadFile(file_);
  const fs::path tmp = dir_ / "prefs.json.tmp";
  WriteFile(tmp, good.substr(0, good.size() / 2));

  {
    Preferences p(file_);
    ASSERT_EQ(p.Load(), LoadResult::Ok);  // the half-written .tmp is ignored
    EXPECT_EQ(p.GetInt("chapter"), 2);
    EXPECT_EQ(p.GetString("note"), "记录");
    p.SetInt("chapter", 3);
    ASSERT_TRUE(p.Save());  // and replaced by the next save
    EXPECT_FALSE(fs::exists(tmp));
  }
  {
    Preferences p(file_);
    ASSERT_EQ(p.Load(), LoadResult::Ok);
    EXPECT_EQ(p.GetInt("chapter"), 3);
  }

  const std::string saved = ReadFile(file_);
  // The last 7 bytes are ion":1}, so the cut falls inside the word "version" and leaves an
  // unterminated string.
  WriteFile(file_, saved.substr(0, saved.size() - 7));
  Preferences p(file_);
  ASSERT_EQ(p.Load(), LoadResult::Corrupt);
  p.SetInt("chapter", 1);  // a fresh start saved over the top...
  ASSERT_TRUE(p.Save());
  // ...leaves the cut-off file intact beside it for recovery.
  EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt-1"), saved.substr(0, saved.size() - 7));
}

// A real process killed outright at random moments while it saves over and over: every time, the
// next start finds a whole save that holds the last or a later count, never an older one.
TEST_F(PreferencesTest, KilledWhileSavingTheNextStartFindsTheLatestWholeSave) {
  constexpr int kKills = 300;
  const std::string padding(4096, 'x');  // big enough that a kill lands inside a write
  // Kill within a few saves' time, however fast this disk is, so the kills land in every phase
  // of a save and the count still moves on between them.
  const auto t0 = std::chrono::steady_clock::now();
  {
    Preferences timing(dir_ / "timing.json");
    for (int i = 0; i < 10; ++i) {
      timing.SetInt("i", i);
      timing.SetString("padding", padding);
      ASSERT_TRUE(timing.Save());
    }
  }
  const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 10;
  std::mt19937 rng(18);
  std::uniform_int_distribution<long> delayUs(saveUs / 2, saveUs * 4 + 200);
  int lastSeen = 0;
  int restored = 0;
  for (int round = 0; round < kKills; ++round) {
    // The child says when its first save is done, so a busy machine that starts it late still
    // has every kill land among its later saves instead of before it did anything.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      Preferences p(file_);
      p.Load();
      for (int n = p.GetInt("count") + 1;; ++n) {
        p.SetInt("count", n);
        p.SetString("padding", padding);
        p.Save();
        if (ready[1] >= 0) {
          const char one = 1;
          (void)!::write(ready[1], &one, 1);
          ::close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1) << "round " << round << ": the child never saved";
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Preferences p(file_);
    const LoadResult r = p.Load();
    ASSERT_NE(r, LoadResult::Corrupt) << "round " << round << ": " << p.lastError();
    restored += p.restoredFromBackup();
    if (lastSeen > 0) {
      ASSERT_EQ(r, LoadResult::Ok) << "round " << round;
    }
    const int count = p.GetInt("count");
    ASSERT_GE(count, lastSeen) << "round " << round << " went back";
    if (r == LoadResult::Ok) {
      EXPECT_EQ(p.GetString("padding"), padding) << "round " << round;
    }
    lastSeen = count;
  }
  EXPECT_GE(lastSeen, kKills) << "every child got at least one save done before its kill";
  RecordProperty("savesSeen", lastSeen);
  RecordProperty("restoredFromBackup", restored);
}

TEST_F(PreferencesTest, ADamagedOrMissingSaveComesBackFromTheLastGoodOne) {
  {
    Preferences p(file_);
    p.SetInt("chapter", 1);
    ASSERT_TRUE(p.Save());
    p.SetInt("chapter", 2);
    ASSERT_TRUE(p.Save());  // the save of chapter 1 is now the backup
  }
  // Something else damages the main file: its content goes aside, the previous save comes back.
  WriteFile(file_, "{\"version\":1,\"entr");
  {
    Preferences p(file_);
    // The result is still Corrupt although usable values came back, so a caller has to ask
    // restoredFromBackup() to tell recovery from loss.
    EXPECT_EQ(p.Load(), LoadResult::Corrupt);
    EXPECT_TRUE(p.restoredFromBackup());
    EXPECT_EQ(p.GetInt("chapter"), 1);
    // The main file has been moved aside at this point, so the restored values must count as
    // unsaved or no save would bring it back.
    EXPECT_TRUE(p.dirty()) << "written back as the main file on the next save";
    EXPECT_TRUE(log_.Contains(LogLevel::Warn, "restored"));
    ASSERT_TRUE(p.Save());
  }
  {
    Preferences p(file_);
    EXPECT_EQ(p.Load(), LoadResult::Ok);
    EXPECT_EQ(p.GetInt("chapter"), 1);
  }
  // A crash between backing up and replacing leaves only the backup.
  fs::remove(file_);
  Preferences p(file_);
  // Here nothing was damaged, so the result is Ok and not Missing, even though the main file does
  // not exist.
  EXPECT_EQ(p.Load(), LoadResult::Ok);
  EXPECT_TRUE(p.restoredFromBackup());
  EXPECT_EQ(p.GetInt("chapter"), 1);
}

TEST_F(PreferencesTest, FailedSaveKeepsThePreviousFileAndIsLoggedOnce) {
  Preferences p(file_);
  p.SetInt("chapter", 2);
  ASSERT_TRUE(p.Save());
  const std::string before = ReadFile(file_);

  // Every temporary name taken by something that cannot be cleared away.
  std::vector<fs::path> blockers{dir_ / "prefs.json.tmp"};
  for (int n = 1; n < 100; ++n) blockers.push_back(dir_ / ("prefs.json.tmp-" + std::to_string(n)));
  for (const auto& b : blockers) {
    fs::create_directories(b);
    WriteFile(b / "keep", "x");
  }
  p.SetInt("chapter", 3);
  log_.Clear();
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(p.Save());
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(p.failedSaves(), 200);
  EXPECT_EQ(ReadFile(file_), before);
  size_t errors = 0;
  for (const auto& l : log_.lines()) errors += l.level == LogLevel::Error;
  EXPECT_EQ(errors, 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "prefs.json"));

  for (const auto& b : blockers) fs::remove_all(b);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(p.failedSaves(), 0);
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "again after 200"));
  Preferences q(file_);
  q.Load();
  EXPECT_EQ(q.GetInt("chapter"), 3);
}

// Whatever is left at the temporary names (a folder, a stale file, a link planted to make the game
// write elsewhere) neither blocks the save nor gets written through.
TEST_F(PreferencesTest, LeftoversAtTheTemporaryNamesNeitherBlockNorRedirectTheSave) {
  const fs::path victim = dir_ / "victim.txt";
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  const std::vector<Case> cases = {
      {"empty folder at .tmp", [&] { fs::create_directories(dir_ / "prefs.json.tmp"); }},
      {"full folder at .tmp",
       [&] {
         fs::create_directories(dir_ / "prefs.json.tmp");
         WriteFile(dir_ / "prefs.json.tmp" / "x", "x");
       }},
      {"stale .tmp", [&] { WriteFile(dir_ / "prefs.json.tmp", "{\"version\":1"); }},
      {"link at .tmp", [&] { fs::create_symlink(victim, dir_ / "prefs.json.tmp"); }},
      {"link at .bak.tmp", [&] { fs::create_symlink(victim, dir_ / "prefs.json.bak.tmp"); }},
      {"dangling link at .tmp", [&] { fs::create_symlink(dir_ / "nowhere", dir_ / "prefs.json.tmp"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteFile(victim, "not yours");
    Preferences p(file_);
    p.SetInt("chapter", 1);
    ASSERT_TRUE(p.Save());
    c.plant();
    p.SetInt("chapter", 2);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(victim), "not yours");
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    Preferences q(file_);
    ASSERT_EQ(q.Load(), LoadResult::Ok);
    EXPECT_EQ(q.GetInt("chapter"), 2);
    Preferences b(p.BackupPath());
    ASSERT_EQ(b.Load(), LoadResult::Ok);
    EXPECT_EQ(b.GetInt("chapter"), 1);
  }
}

TEST_F(PreferencesTest, SaveFailsCleanlyWhenTheFolderCannotBeMade) {
  // A regular file cannot act as a parent folder, so creating the path must fail. The last check
  // makes sure that the file was not replaced to make room.
  WriteFile(dir_ / "blocker", "a file where a folder should be");
  Preferences p(dir_ / "blocker" / "prefs.json");
  p.SetInt("a", 1);
  log_.Clear();
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "blocker"));
  EXPECT_EQ(ReadFile(dir_ / "blocker"), "a file where a folder should be");
}

}  // namespace
}  // namespace eng
