#pragma once
// The three-language text table "Txt/Localization": comma-separated, a header row naming the
// languages, then one row per text id. No quoting, so a text can hold neither a comma nor a line break;
// a line break is written as the four characters \r\n.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/TypeInfo.h"

enum class LanguageType { 简中 = 0, 繁中 = 1, English = 2 };

TAPES_ENUM_NAMES(LanguageType, "简中", "繁中", "English");

// A language by its name ("简中", "繁中", "English") or number ("0", "1", "2"), matched exactly.
std::optional<LanguageType> ParseLanguageType(std::string_view text);
const char* LanguageTypeName(LanguageType type);

struct LocalizationTable {
  // id -> the texts of its row, one per column after the id column
  std::unordered_map<std::string, std::vector<std::string>> text_Direction;
  // language -> its index in a row's texts
  std::map<LanguageType, int> languageIndex_Dictionary;

  // Adds the rows of a table to what is loaded; problems (a repeated id or language) go to `warnings`.
  void Load(std::string_view csvData, std::vector<std::string>* warnings = nullptr);
  // The raw cell (no line-break conversion); nothing when the id or the language's cell is missing.
  std::optional<std::string> Get(std::string_view id, LanguageType language) const;
};

// "\r\n" written as four characters becomes a real CR LF.
std::string ExpandLineBreaks(std::string_view text);
std::string_view TrimSpaces(std::string_view text);
