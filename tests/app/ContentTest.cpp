/*
 * Checks the shipped content under TAPES_SOURCE_ASSETS against the running engine and against
 * itself. The scene and template tests find their names by walking the folders, so a new asset is
 * covered without touching the tests, and load faults surface as captured log lines above Info or
 * as failed load calls. The dialogue test starts no engine: it reads the JSON directly, gathers
 * group names per language, then gathers the names that scenes, templates and C++ sources use, and
 * requires the second set to lie within the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"
#include "tests/support/Files.h"
#include "tests/support/TextFit.h"

namespace fs = std::filesystem;

namespace {

// Returns paths relative to the asset root with the suffix cut off, so "scenes/_0.scene.json"
// becomes "scenes/_0". An empty folder walks the whole asset tree. The order is whatever the
// directory iterator gives, and a folder that does not exist throws.
std::vector<std::string> ContentFiles(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> out;
  fs::path root = fs::path(TAPES_SOURCE_ASSETS);
  for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
    std::string name = e.path().filename().string();
    // The size test comes first because the subtraction in compare would wrap for a name shorter
    // than the suffix.
    if (!e.is_regular_file() || name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix))
      continue;
    // generic_string keeps forward slashes on each platform, which the names used inside the
    // content rely on.
    std::string rel = fs::relative(e.path(), root).generic_string();
    out.push_back(rel.substr(0, rel.size() - suffix.size()));
  }
  return out;
}

// Uses one expectation per captured line, so a failing run lists all the offending messages and
// not just the first.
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
  ASSERT_FALSE(scenes.empty());
  for (const auto& s : scenes) {
    std::string name = fs::path(s).filename().string();
    // A fresh capture for each scene keeps one scene's messages from being blamed on the next. It
    // is declared before the engine and so outlives it.
    eng::LogCapture log;
    eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
    game::AttachModules(engine, nullptr);
    EXPECT_TRUE(engine.LoadSceneNow(name)) << name;
    // Ten frames are 0.2 s of play, so warnings raised by running components land in the same log
    // as those from loading.
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    ExpectClean(log, name);
  }
}

TEST(ContentCheck, EveryTemplateLoadsClean) {
  game::RegisterAllTypes();
  // One log and one engine serve all templates. The instances are left in place, so the single
  // frame below runs them together.
  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  game::AttachModules(engine, nullptr);
  // Templates are asked for by their path from the asset root, unlike scenes, which are loaded by
  // bare file name.
  for (const auto& t : ContentFiles("", ".template.json")) {
    EXPECT_NE(engine.resources().LoadTemplate(t), nullptr) << t;
    EXPECT_NE(engine.InstantiateTemplate(t), nullptr) << t;
  }
  engine.Frame(0.02f);
  ExpectClean(log, "templates");
}

// The scenes' own labels (the hub's titles and hints, the night watch's power and map, the credits),
// measured with the real font in each language: a caption that needs a line its box has no room for,
// or a line wider than a box with room for one line only, is cut off or runs over its neighbours.
TEST(ContentCheck, EverySceneLabelFitsItsBoxInEveryLanguage) {
  game::RegisterAllTypes();
  for (const auto& s : ContentFiles("scenes", ".scene.json")) {
    std::string name = fs::path(s).filename().string();
    eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
    game::AttachModules(engine, nullptr);
    ASSERT_TRUE(engine.LoadSceneNow(name)) << name;
    for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
    LocalizationManager* loc = LocalizationManager::instance();
    ASSERT_NE(loc, nullptr);
    for (auto lang : {LanguageType::简中, LanguageType::繁中, LanguageType::English}) {
      loc->SetLanguage(lang);
      // Runs between the language switch and the measurement, so work the labels do per frame is
      // finished before their boxes are checked.
      engine.Frame(0.02f);
      ExpectLabelsFit(engine.FindObjectsOfType<LocalizationTextItem_Ctrl>(true), name, lang);
    }
  }
}

namespace {

const std::vector<std::string> kLocales{"zh-CN", "zh-HK", "en"};

// Dialogue group names of every file of one language folder, by file name.
std::map<std::string, std::set<std::string>> GroupsOf(const std::string& locale) {
  std::map<std::string, std::set<std::string>> files;
  fs::path dir = fs::path(TAPES_SOURCE_ASSETS) / "Talk" / locale;
  // Gives an empty map for a missing folder, where directory_iterator would throw.
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    // The entry is made before parsing, so an unreadable file still counts as present, but with no
    // groups.
    auto& groups = files[e.path().stem().string()];
    // With exceptions off, bad JSON yields a discarded value that is not an object, which the
    // expectation below reports.
    nlohmann::json root = nlohmann::json::parse(ReadFile(e.path()), nullptr, false);
    EXPECT_TRUE(root.is_object() && root.contains("sentenceGroupDatas")) << e.path() << " is not a dialogue file";
    if (!root.is_object() || !root["sentenceGroupDatas"].is_array()) continue;
    for (const auto& g : root["sentenceGroupDatas"])
      if (g.is_object() && g.contains("name") && g["name"].is_string()) groups.insert(g["name"].get<std::string>());
  }
  return files;
}

// Dialogues a scene names: talking doors and switches, and each listed dialogue file.
void CollectSceneTalks(const nlohmann::json& j, std::set<std::string>& groups, std::set<std::string>& files) {
  if (j.is_array()) {
    for (const auto& e : j) CollectSceneTalks(e, groups, files);
    return;
  }
  if (!j.is_object()) return;
  std::string type = j.value("type", std::string());
  auto talkKind = [&](const char* field) { return j.contains(field) && j[field] == "Talk"; };
  if (((type == "EntranceUnit_Ctrl" && talkKind("entranceType")) ||
       (type == "InteractorUnit_Ctrl" && talkKind("interactType"))) &&
      j.contains("sign") && j["sign"].is_string())
    groups.insert(j["sign"].get<std::string>());
  if (type == "UI_Pane_Talk" && j.contains("textAssets") && j["textAssets"].is_array())
    for (const auto& f : j["textAssets"])
      if (f.is_string()) files.insert(f.get<std::string>());
  // Descends even after a match, since children and components are nested inside objects.
  for (const auto& [key, value] : j.items()) CollectSceneTalks(value, groups, files);
}

}  // namespace

// Every dialogue file exists in each language with the same groups, and every dialogue a scene or the game's
// code names (a string literal handed to a call whose name holds "Talk") exists.
TEST(ContentCheck, DialoguesExistInEveryLanguage) {
  std::map<std::string, std::map<std::string, std::set<std::string>>> byLocale;
  for (const auto& l : kLocales) byLocale[l] = GroupsOf(l);
  std::set<std::string> fileNames, allGroups;
  for (const auto& [locale, files] : byLocale)
    for (const auto& [file, groups] : files) {
      fileNames.insert(file);
      allGroups.insert(groups.begin(), groups.end());
    }
  // Without this, an empty Talk folder would let the loops below pass with nothing compared.
  ASSERT_FALSE(fileNames.empty());
  for (const auto& file : fileNames) {
    const std::set<std::string>& reference = byLocale["zh-CN"][file];
    for (const auto& l : kLocales) {
      ASSERT_TRUE(byLocale[l].count(file)) << "Talk/" << l << "/" << file << " is missing";
      // Groups are compared both ways: extra ones in a translation fail here, ones it lacks fail
      // in the next loop.
      for (const auto& g : byLocale[l][file])
        EXPECT_TRUE(reference.count(g)) << g << " is in Talk/" << l << "/" << file << " but not in zh-CN";
      for (const auto& g : reference)
        EXPECT_TRUE(byLocale[l][file].count(g)) << g << " is in Talk/zh-CN/" << file << " but not in " << l;
    }
  }

  std::set<std::string> named, listedFiles;
  for (const auto& s : ContentFiles("scenes", ".scene.json")) {
    nlohmann::json scene =
        nlohmann::json::parse(ReadFile(fs::path(TAPES_SOURCE_ASSETS) / (s + ".scene.json")), nullptr, false);
    CollectSceneTalks(scene, named, listedFiles);
  }
  for (const auto& t : ContentFiles("", ".template.json")) {
    nlohmann::json tpl =
        nlohmann::json::parse(ReadFile(fs::path(TAPES_SOURCE_ASSETS) / (t + ".template.json")), nullptr, false);
    CollectSceneTalks(tpl, named, listedFiles);
  }
  // Listed files carry no language: "Talk/Talk_House" passes the prefix test, and substr(5) leaves
  // "Talk_House" to look up.
  for (const auto& f : listedFiles)
    EXPECT_TRUE(f.rfind("Talk/", 0) == 0 && fileNames.count(f.substr(5))) << "listed dialogue file " << f << " is missing";

  // Captures a literal that directly follows the bracket: text such as PlayTalk("Dead_0", x)
  // yields Dead_0. Names built at run time are not seen, while matches inside comments are.
  const std::regex call(R"(\b\w*Talk\w*\(\s*\"([A-Za-z_][A-Za-z0-9_]*)\")");
  // The sources are expected beside the asset folder. A trailing slash on TAPES_SOURCE_ASSETS
  // would make parent_path return the asset folder itself.
  fs::path code = fs::path(TAPES_SOURCE_ASSETS).parent_path() / "game";
  for (const auto& e : fs::recursive_directory_iterator(code)) {
    if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
    std::string text = ReadFile(e.path());
    // The matches point into text, so it must stay alive and unchanged through the loop.
    for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) named.insert((*m)[1].str());
  }
  for (const auto& g : named) EXPECT_TRUE(allGroups.count(g)) << "dialogue " << g << " exists in no language";
}
