// Broken scene files, each a crash a tester found: every one must end in a diagnostic naming the file
// and the object, with the running scene intact, never in a crash or undefined behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "tests/support/Files.h"

using namespace eng;

namespace {

namespace fs = std::filesystem;

// Both folders are built from the test directory set at compile time, so the tests do not depend
// on the directory they are started from.
fs::path Fixtures() { return fs::path(TAPES_TEST_DIR) / "fixtures"; }
fs::path Regressions() { return fs::path(TAPES_TEST_DIR) / ".." / ".." / "fuzz" / "regressions" / "scene"; }

class LoaderRobustness : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene files name component types such as Recorder, so the types must be registered before
    // the first scene is loaded.
    testtypes::RegisterTestTypes();
    ASSERT_TRUE(engine.LoadSceneNow("Basic"));
  }
  // Loads `text` as a scene; on failure "Basic" must still be the running scene.
  bool Load(const std::string& label, const std::string& text) {
    // "Bad" becomes the active scene's name on success, while the label stands in for the file
    // name at the start of diagnostics.
    bool ok = engine.LoadSceneFromText("Bad", text, label);
    if (!ok) {
      EXPECT_EQ(engine.activeSceneName(), "Basic");
      // The name alone could survive a half-finished load, so an object of the old scene is looked
      // up as well.
      EXPECT_NE(engine.Find("Room"), nullptr);
    }
    return ok;
  }
  bool Logged(LogLevel level, const std::string& fragment) const { return log.Contains(level, fragment); }

  Engine engine{EngineConfig{Fixtures(), {}, 1}};
  // Declared after the engine, so it also catches messages from loading "Basic" in SetUp. Loops
  // over several cases clear it before each one, or an earlier message could satisfy a later
  // check.
  LogCapture log;
};

TEST_F(LoaderRobustness, EachRegressionInputFailsOrLoadsWithADiagnosticNamingFileAndObject) {
  // A case can load and still expect a warning: a bad value inside a field costs that field, while
  // broken structure refuses the whole scene.
  struct Case {
    const char* file;
    bool loads;
    LogLevel level;
    const char* diagnostic;  // besides the file name
  };
  const Case cases[] = {
      {"patch-component-twice.json", true, LogLevel::Info, ""},
      {"patch-root-twice.json", true, LogLevel::Info, ""},
      {"patch-listeners-twice.json", true, LogLevel::Info, ""},
      {"template-includes-itself.json", false, LogLevel::Error, "object \"Loop\": template \"Templates/SelfInclude\""},
      {"templates-include-each-other.json", false, LogLevel::Error, "object \"Loop\": template \"Templates/CycleA\""},
      {"huge-numbers.json", true, LogLevel::Warn, "Big / Recorder.counter: number 1e+30 is out of range"},
      {"number-overflow.json", false, LogLevel::Error, "malformed JSON"},
      {"infinity-literal.json", false, LogLevel::Error, "malformed JSON"},
      {"name-not-string.json", false, LogLevel::Error, "object \"Room\": an object's \"name\" must be a text"},
      {"listener-fields-wrong-type.json", true, LogLevel::Warn, "L / Recorder.onPoke: a listener's \"method\""},
      {"patch-not-object.json", false, LogLevel::Error, "object \"P\": patch of \"Child\" must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    log.Clear();
    const fs::path f = Regressions() / c.file;
    ASSERT_TRUE(fs::exists(f));
    EXPECT_EQ(Load(c.file, ReadFile(f)), c.loads);
    if (c.loads) {
      EXPECT_EQ(engine.activeSceneName(), "Bad");
      // The case that loaded has replaced "Basic", and Load expects "Basic" to be running when a
      // later case fails.
      ASSERT_TRUE(engine.LoadSceneNow("Basic"));
    }
    // An empty diagnostic marks a file that simply has to load, with no message to look for.
    if (*c.diagnostic) {
      EXPECT_TRUE(Logged(c.level, std::string(c.file) + ": ")) << "the file is named";
      EXPECT_TRUE(Logged(c.level, c.diagnostic));
    }
  }
}

TEST_F(LoaderRobustness, AComponentPatchedTwiceKeepsTheLastListsResolved) {
  ASSERT_TRUE(Load("twice", ReadFile(Regressions() / "patch-root-twice.json")));
  auto* r = engine.Find("P")->GetComponent<testtypes::Recorder>();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->list.size(), 4u);
  // Each entry must point at P itself, so an entry left unresolved by the second patch would show
  // up as null here.
  for (auto& ref : r->list) EXPECT_EQ(ref.get(), engine.Find("P"));
}

TEST_F(LoaderRobustness, OutOfRangeNumbersKeepTheFieldsDefault) {
  ASSERT_TRUE(Load("big", ReadFile(Regressions() / "huge-numbers.json")));
  SceneObject* big = engine.Find("Big");
  ASSERT_NE(big, nullptr);
  auto* r = big->GetComponent<testtypes::Recorder>();
  // No integer type of ordinary width holds 1e+30, and C++ leaves such a conversion undefined, so
  // the number has to be rejected before it is converted. The field keeps its default and the rest
  // of the scene still loads.
  EXPECT_EQ(r->counter, 0);
  EXPECT_EQ(r->speed, 1.0f);
  EXPECT_EQ(r->label, "5");  // a number where a text is expected reads as its digits
  EXPECT_EQ(big->transform().localScale().x, 1.0f);
  EXPECT_TRUE(Logged(LogLevel::Warn, "big: Big / Spinner.degreesPerSecond"));
}

// Built without recursion limits, these ran out of stack.
TEST_F(LoaderRobustness, NestingBeyondTheLimitIsRefusedNotRecursedInto) {
  struct Case {
    const char* name;
    std::string text;
    const char* diagnostic;
  };
  // Wraps `innermost` in the given number of objects, each the only child of the one before. With
  // 2 levels the result is {"objects": [{"name": "n", "children": [{"name": "n", "children":
  // [innermost]}]}]}.
  auto nested = [](int levels, const std::string& innermost) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
    s += innermost;
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
  };
  // Objects brought in by a template count on top of the levels around it: the same template is
  // refused under 94 levels here and accepted under 90 below.
  const Case cases[] = {
      {"20000 children", nested(20000, R"({"name": "leaf"})"), "nested deeper than"},
      {"objects past the limit", nested(97, R"({"name": "leaf"})"), "objects nested deeper than"},
      {"a template past the limit", nested(94, R"({"template": "Templates/Deep"})"), "nests objects deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    EXPECT_FALSE(Load(c.name, c.text));
    EXPECT_TRUE(Logged(LogLevel::Error, c.diagnostic));
  }
  // Just inside the limit still loads.
  EXPECT_TRUE(Load("ok", nested(90, R"({"template": "Templates/Deep"})")));
}

TEST_F(LoaderRobustness, SceneNamesStayInsideTheAssetsFolder) {
  // Climbing paths, an absolute path, backslashes and an empty name. Backslashes are refused even
  // on systems where they are ordinary characters in a file name.
  for (const char* name : {"../Outside", "../../scenes/Basic", "/etc/passwd", "scenes\\..\\x", ""}) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_FALSE(engine.LoadSceneNow(name));
    // Both entry points have to refuse by themselves. LoadScene must return false at the call, not
    // report the problem in some later frame.
    EXPECT_FALSE(engine.LoadScene(name));
    EXPECT_TRUE(Logged(LogLevel::Error, "refused"));
    EXPECT_EQ(engine.activeSceneName(), "Basic");
  }
}

TEST_F(LoaderRobustness, ALinkInsideTheScenesFolderThatLeadsOutIsRefused) {
  const fs::path dir = fs::temp_directory_path() / ("tapes_scene_link_" + std::to_string(::getpid()));
  // Clears what an aborted run with the same process id may have left, since creating the link
  // fails if it already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "assets" / "scenes");
  { std::ofstream(dir / "Secret.scene.json") << R"({"objects": [{"name": "Secret"}]})"; }
  // The target lies next to the assets folder, not in it. "Linked" is a harmless name, so a check
  // of the name alone would let it through; the link has to be resolved first.
  fs::create_symlink(dir / "Secret.scene.json", dir / "assets" / "scenes" / "Linked.scene.json");
  Engine e{EngineConfig{dir / "assets", {}, 1}};
  EXPECT_FALSE(e.LoadSceneNow("Linked"));
  EXPECT_TRUE(Logged(LogLevel::Error, "leads outside the assets folder"));
  fs::remove_all(dir);
}

}  // namespace

namespace {

// On a full disk every save fails; the frame loop's autosave used to retry and log every frame.
TEST(Autosave, AFailingSaveIsLoggedOnceAndRetriedAfterAPause) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tapes_autosave_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "blocker") << "a file where the data folder should be"; }
  testtypes::RegisterTestTypes();
  LogCapture log;
  // "blocker" is a regular file used as a folder, so the preferences cannot be written below it.
  // Unlike removed write permission, this also stops a privileged user.
  Engine e{EngineConfig{Fixtures(), dir / "blocker" / "prefs.json", 1}};
  ASSERT_TRUE(e.LoadSceneNow("Basic"));
  // Makes the preferences dirty, which gives the autosave something to write.
  e.prefs().SetInt("progress", 1);
  // 200 frames of 0.01 s are 2 s of engine time. The checks below allow two or three attempts in
  // that span, with only one of them logged as an error.
  for (int i = 0; i < 200; ++i) e.Frame(0.01f);
  size_t errors = 0;
  for (const auto& l : log.lines()) errors += l.level == LogLevel::Error;
  EXPECT_EQ(errors, 1u);
  EXPECT_GE(e.prefs().failedSaves(), 2);  // it does try again
  EXPECT_LE(e.prefs().failedSaves(), 3);
  // From here the path can be created, but the save has to make the "blocker" folder itself.
  fs::remove(dir / "blocker");
  // Allows up to 10 s of engine time for the retry pause to run out, and stops as soon as the save
  // succeeds.
  for (int i = 0; i < 1000 && e.prefs().dirty(); ++i) e.Frame(0.01f);
  EXPECT_FALSE(e.prefs().dirty()) << "saved once the disk works again";
  EXPECT_TRUE(fs::exists(dir / "blocker" / "prefs.json"));
  fs::remove_all(dir);
}

}  // namespace

namespace {

// A data asset whose "type" is not a name ended the process; one nested deep enough overflowed the
// stack while its fields were copied.
TEST(DataAssetRobustness, BadTypesAndDeepNestingGiveADiagnosticNamingTheFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(TAPES_TEST_DIR) / ".." / ".." / "fuzz" / "regressions" / "asset";
  Engine e{EngineConfig{Fixtures(), {}, 1}};
  struct Case {
    const char* file;
    const char* diagnostic;
  };
  const Case cases[] = {
      {"type-not-string.json", "\"type\" must name a data asset type"},
      {"type-number.json", "\"type\" must name a data asset type"},
      {"deep-nesting.json", "nested deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_EQ(
        e.resources().ParseDataAsset(ReadFile(dir / c.file), "Data/X", "X", std::string("Data/") + c.file, &error),
        nullptr);
    // rfind with start position 0 can match only at the beginning, so this demands that the
    // message opens with the file name.
    EXPECT_EQ(error.rfind(std::string("Data/") + c.file + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.diagnostic), std::string::npos) << error;
  }
}

}  // namespace
