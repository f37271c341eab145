// The shipped table "Txt/Localization": every row in all three languages, and every id that code or
// content asks for is present.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/data/JsonRecord.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "game/presentation/LocalizationTable.h"
#include "tests/support/Files.h"

namespace {

namespace fs = std::filesystem;

// Ids asked for in code: GetText("id", ...) with a literal id.
void IdsInCode(const fs::path& root, std::set<std::string>& out) {
  static const std::regex call(R"(GetText\(\s*"([^"]+)\")");
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string text = ReadFile(e.path());
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) out.insert((*it)[1]);
  }
}

// Ids of localised widgets in scenes and templates.
void IdsInContent(const eng::JsonRecord& j, std::set<std::string>& out) {
  if (j.is_object()) {
    if (j.value("type", "") == "LocalizationTextItem_Ctrl" && j.contains("id") && j["id"].is_string())
      out.insert(j["id"].get<std::string>());
    for (const auto& [k, v] : j.items()) IdsInContent(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) IdsInContent(v, out);
  }
}

TEST(LocalizationContent, EveryRowHasAllThreeLanguages) {
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  auto text = engine.resources().LoadText("Txt/Localization");
  ASSERT_TRUE(text) << "Txt/Localization does not resolve";
  LocalizationTable table;
  std::vector<std::string> warnings;
  table.Load(text->text, &warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  ASSERT_EQ(table.languageIndex_Dictionary.size(), 3u) << "the header must name 简中, 繁中 and English";
  EXPECT_GT(table.text_Direction.size(), 20u);
  for (const auto& [id, texts] : table.text_Direction) {
    for (auto lang : {LanguageType::简中, LanguageType::繁中, LanguageType::English}) {
      auto t = table.Get(id, lang);
      EXPECT_TRUE(t && !TrimSpaces(*t).empty()) << id << " lacks " << LanguageTypeName(lang);
    }
    EXPECT_EQ(texts.size(), 3u) << id << ": extra cells (a comma inside a text?)";
  }
}

TEST(LocalizationContent, EveryIdThatIsAskedForExists) {
  const fs::path assets = TAPES_SOURCE_ASSETS;
  const fs::path source = assets.parent_path();
  std::set<std::string> wanted;
  IdsInCode(source / "game", wanted);
  IdsInCode(source / "app", wanted);
  for (const auto& e : fs::recursive_directory_iterator(assets)) {
    auto name = e.path().filename().string();
    if (!e.is_regular_file() || name.size() < 5 || name.substr(name.size() - 5) != ".json") continue;
    if (auto j = eng::ParseJson(ReadFile(e.path()))) IdsInContent(*j, wanted);
  }
  LocalizationTable table;
  table.Load(ReadFile(assets / "Txt" / "Localization.csv"));
  for (const auto& id : wanted) EXPECT_TRUE(table.text_Direction.count(id)) << "missing id " << id;
}

}  // namespace
