// The shipped texts: every row of "Txt/Localization" in all three languages, every id that code or
// content asks for is present, and every text the player reads (table and dialogue) is in the font and
// in the script and punctuation of its language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/data/JsonRecord.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "engine/render/Text.h"
#include "game/presentation/LocalizationTable.h"
#include "tests/support/Files.h"

namespace {

namespace fs = std::filesystem;

// Ids asked for in code with a literal id and a fallback: GetText, the static Text, and the helpers
// of the login screens and the hospital (Localised, Get).
void IdsInCode(const fs::path& root, std::set<std::string>& out) {
  static const std::regex call(R"re(\b(?:GetText|Text|Localised|Get)\(\s*"([A-Za-z_][A-Za-z0-9_]*)"\s*,)re");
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
    // The walk goes on below a matched widget as well, so nested widgets are collected at any
    // depth.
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
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  ASSERT_EQ(table.languageIndex_Dictionary.size(), 3u) << "the header must name 简中, 繁中 and English";
  // Guards the loop below, which would pass without checking anything on an empty table.
  EXPECT_GT(table.text_Direction.size(), 20u);
  for (const auto& [id, texts] : table.text_Direction) {
    for (auto lang : {LanguageType::简中, LanguageType::繁中, LanguageType::English}) {
      auto t = table.Get(id, lang);
      // An empty cell comes back as an empty text, not as a missing one, so both the optional and
      // the trimmed text are tested.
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
    // The length test must come before substr: for a four-letter name, size() - 5 would wrap round
    // to a huge position and substr would throw.
    if (!e.is_regular_file() || name.size() < 5 || name.substr(name.size() - 5) != ".json") continue;
    if (auto j = eng::ParseJson(ReadFile(e.path()))) IdsInContent(*j, wanted);
  }
  LocalizationTable table;
  table.Load(ReadFile(assets / "Txt" / "Localization.csv"));
  for (const auto& id : wanted) EXPECT_TRUE(table.text_Direction.count(id)) << "missing id " << id;
}

// One text as the player reads it, with where it comes from.
struct ShownText {
  std::string where;
  LanguageType language;
  std::string text;
};

const std::pair<const char*, LanguageType> kLocales[] = {
    {"zh-CN", LanguageType::简中}, {"zh-HK", LanguageType::繁中}, {"en", LanguageType::English}};

// Every cell of the table and every speaker, line and choice of every dialogue file.
std::vector<ShownText> EveryShownText() {
  const fs::path assets = TAPES_SOURCE_ASSETS;
  std::vector<ShownText> out;
  LocalizationTable table;
  table.Load(ReadFile(assets / "Txt" / "Localization.csv"));
  for (const auto& [id, texts] : table.text_Direction)
    for (auto [locale, lang] : kLocales)
      if (auto t = table.Get(id, lang)) out.push_back({"Txt/Localization " + id, lang, *t});
  for (auto [locale, lang] : kLocales) {
    for (const auto& e : fs::directory_iterator(assets / "Talk" / locale)) {
      if (e.path().extension() != ".json") continue;
      auto j = eng::ParseJson(ReadFile(e.path()));
      if (!j || !j->contains("sentenceGroupDatas")) continue;
      std::string file = std::string(locale) + "/" + e.path().stem().string();
      for (const auto& g : (*j)["sentenceGroupDatas"]) {
        std::string where = file + " " + g.value("name", "");
        for (const auto& s : g.value("sentenceDatas", eng::JsonRecord::array())) {
          for (const char* key : {"name", "sentence"})
            if (s.contains(key) && s[key].is_string()) out.push_back({where, lang, s[key].get<std::string>()});
          for (const auto& b : s.value("branchs", eng::JsonRecord::array()))
            if (b.contains("content") && b["content"].is_string()) out.push_back({where, lang, b["content"].get<std::string>()});
        }
      }
    }
  }
  return out;
}

std::u32string CodePoints(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) out += eng::DecodeUtf8(s, i);
  return out;
}

bool IsHan(char32_t c) { return c >= 0x3400 && c <= 0x9FFF; }
// Chinese sentence marks and the ellipsis a Chinese line may use.
bool IsChineseMark(char32_t c) { return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || c == U'…'; }

// The language picker writes each language's name in its own script, whatever the current language.
bool IsLanguageName(const ShownText& t) { return t.where.find("UI_Settings_Lang") != std::string::npos; }

// A character the font lacks draws as a box; the dialogue files are written by hand and by generators,
// so any of them can bring in one.
TEST(LocalizationContent, EveryShownCharacterIsInTheFont) {
  std::string error;
  auto font = eng::Font::Open(eng::DefaultFontPath(), &error);
  ASSERT_TRUE(font) << error;
  std::set<char32_t> reported;
  for (const auto& t : EveryShownText())
    for (char32_t c : CodePoints(t.text))
      if (c >= 0x20 && !font->HasGlyph(c) && reported.insert(c).second)
        ADD_FAILURE() << t.where << ": U+" << std::hex << uint32_t(c) << " is not in the font, in \"" << t.text << "\"";
}

// Half-width marks inside a Chinese line (a generator typing "，" as ","), Chinese in an English text or
// English in a Chinese one (a default left in place) and simplified characters in the traditional set all
// read as mistakes.
TEST(LocalizationContent, EveryTextIsInTheScriptAndMarksOfItsLanguage) {
  // Characters that exist only in the simplified script; their traditional forms differ.
  const std::u32string simplifiedOnly =
      U"这们说时会对过还进关门电话开样么见头间让认为从东边机实现点种没经动给长问题应该钥灯楼层医护车钱声听讲记忆"
      U"亲爱梦离钟难欢谁书吗锁柜盘带录选择设语乐复继续戏败获奖励视频账号码数厅监测试术证终别滨满"
      U"发现务员钻脚铃响饭厨厕厢窃阳阴隐险饿饱";
  auto hasHan = [](const std::u32string& s) { return std::any_of(s.begin(), s.end(), IsHan); };
  for (const auto& t : EveryShownText()) {
    std::u32string s = CodePoints(t.text);
    if (t.language == LanguageType::English) {
      EXPECT_FALSE(hasHan(s) && !IsLanguageName(t)) << t.where << ": Chinese in the English text \"" << t.text << "\"";
      continue;
    }
    // An English default left in a Chinese text: Latin words and no Chinese at all. The test rooms'
    // fixture dialogue is English in every folder on purpose.
    auto latin = [](char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); };
    bool latinWord = false;
    for (size_t i = 0; i + 1 < s.size(); ++i) latinWord = latinWord || (latin(s[i]) && latin(s[i + 1]));
    bool fixture = t.where.find("/Talk_Test ") != std::string::npos;
    EXPECT_FALSE(latinWord && !hasHan(s) && !IsLanguageName(t) && !fixture)
        << t.where << ": English in the " << LanguageTypeName(t.language) << " text \"" << t.text << "\"";
    for (size_t i = 0; i < s.size(); ++i) {
      bool ascii = s[i] == U',' || s[i] == U'?' || s[i] == U'!' || s[i] == U';' || s[i] == U':';
      bool afterChinese = i > 0 && (IsHan(s[i - 1]) || IsChineseMark(s[i - 1]));
      EXPECT_FALSE(ascii && afterChinese) << t.where << ": half-width '" << char(s[i]) << "' in \"" << t.text << "\"";
    }
    if (t.language == LanguageType::繁中 && !IsLanguageName(t)) {
      for (char32_t c : s) {
        EXPECT_EQ(simplifiedOnly.find(c), std::u32string::npos)
            << t.where << ": a simplified character in the traditional text \"" << t.text << "\"";
      }
    }
  }
}

}  // namespace
