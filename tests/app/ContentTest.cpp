/*
 * Searches the source assets by file suffix and loads what it finds, with the log captured around
 * the engine. A captured line of a level other than Info fails the test, so the engine's own
 * messages do the checking. Scenes get a fresh engine and log each, while all templates share one
 * of both.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ContentFiles(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> out;
  fs::path root = fs::path(TAPES_SOURCE_ASSETS);
  for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
    std::string name = e.path().filename().string();
    // The length is tested first, so the subtraction cannot wrap below zero; a file named by the
    // suffix alone is skipped too.
    if (!e.is_regular_file() || name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix))
      continue;
    std::string rel = fs::relative(e.path(), root).generic_string();
    // With the suffix ".scene.json", "scenes/Home.scene.json" becomes "scenes/Home".
    out.push_back(rel.substr(0, rel.size() - suffix.size()));
  }
  return out;
}

void ExpectClean(const eng::LogCapture& log, const std::string& what) {
  for (const auto& l : log.lines())
    EXPECT_TRUE(l.level == eng::LogLevel::Info) << what << ": " << l.text;
}

}  // namespace

// Every scene and template the game ships loads with no unknown type, field, reference or asset, and
// survives a few frames.
TEST(ContentCheck, EverySceneLoadsCleanAndRuns) {
  game::RegisterAllTypes();
  auto scenes = ContentFiles("scenes", ".scene.json");
  // With an empty list the loop would check nothing and the test would still pass.
  ASSERT_FALSE(scenes.empty());
  for (const auto& s : scenes) {
    std::string name = fs::path(s).filename().string();
    // Declared before the engine, so it also captures what is logged while the engine is built.
    eng::LogCapture log;
    eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
    game::AttachModules(engine, nullptr);
    EXPECT_TRUE(engine.LoadSceneNow(name)) << name;
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    ExpectClean(log, name);
  }
}

TEST(ContentCheck, EveryTemplateLoadsClean) {
  game::RegisterAllTypes();
  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  game::AttachModules(engine, nullptr);
  for (const auto& t : ContentFiles("", ".template.json")) {
    EXPECT_NE(engine.resources().LoadTemplate(t), nullptr) << t;
    EXPECT_NE(engine.InstantiateTemplate(t), nullptr) << t;
  }
  engine.Frame(0.02f);
  ExpectClean(log, "templates");
}
