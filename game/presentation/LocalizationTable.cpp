/*
 * Turns comma-separated text into rows of texts per id and finds a text by id and language. Load
 * cuts the data into lines and cells, learns from the header which column holds which language,
 * and stores the cells after each id; Get then joins the two maps. Both trim the id, so spaces
 * around it do not matter. Texts stay raw, and ExpandLineBreaks is a separate step for the caller.
 */
#include "game/presentation/LocalizationTable.h"

namespace {

// Cut at every CR and at every LF; a CR LF pair leaves an empty piece between them.
std::vector<std::string_view> CutLines(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<std::string_view> CutCells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  // Runs one step past the end so that the last cell is closed like the others: "a,b," gives three
  // cells, the last one empty, and an empty line gives one.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ',') {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return cells;
}

}  // namespace

std::optional<LanguageType> ParseLanguageType(std::string_view text) {
  // The table's names, their numbers, and the locale tags the dialogue folders use.
  if (text == "简中" || text == "0" || text == "zh-CN") return LanguageType::简中;
  if (text == "繁中" || text == "1" || text == "zh-HK") return LanguageType::繁中;
  if (text == "English" || text == "2" || text == "en") return LanguageType::English;
  return std::nullopt;
}

const char* LanguageTypeName(LanguageType type) {
  switch (type) {
    case LanguageType::简中: return "简中";
    case LanguageType::繁中: return "繁中";
    case LanguageType::English: return "English";
  }
  return "简中";
}

std::string_view TrimSpaces(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::string ExpandLineBreaks(std::string_view text) {
  // Four plain characters, not a real line break. Near the end compare() sees a shorter remainder,
  // which cannot match.
  static constexpr std::string_view kSeq = "\\r\\n";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, kSeq.size(), kSeq) == 0) {
      out += "\r\n";
      i += kSeq.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

void LocalizationTable::Load(std::string_view csvData, std::vector<std::string>* warnings) {
  auto warn = [&](std::string msg) {
    if (warnings) warnings->push_back(std::move(msg));
  };
  auto lines = CutLines(csvData);
  if (lines.size() < 2) {
    warn("no text rows under the header");
    return;
  }

  auto header = CutCells(lines[0]);
  std::map<LanguageType, int> named;
  for (size_t c = 1; c < header.size(); ++c) {
    auto lang = ParseLanguageType(header[c]);
    if (!lang) continue;
    if (named.count(*lang)) {
      warn(std::string("language ") + LanguageTypeName(*lang) + " named twice in the header; the first column counts");
      continue;
    }
    // Minus one because a row's texts are stored without the id: under the header "id,简中,English",
    // 简中 gets 0 and English gets 1.
    named[*lang] = static_cast<int>(c) - 1;
  }
  // The indexes serve every row held, also rows of earlier loads, so a table added on top must
  // keep the same column order.
  for (auto& [lang, index] : named) languageIndex_Dictionary[lang] = index;
  if (named.empty()) warn("the header row names no language (简中, 繁中, English); no text can be found");
  else if (!named.count(LanguageType::English)) warn("the header row has no English column");
  size_t rows = 0, skipped = 0;

  for (size_t l = 1; l < lines.size(); ++l) {
    auto cells = CutCells(lines[l]);
    if (cells.size() < 2) {
      // The empty pieces between CR and LF end up here too; only lines with something on them
      // count as skipped.
      if (!TrimSpaces(lines[l]).empty()) ++skipped;
      continue;
    }
    ++rows;
    std::string id(TrimSpaces(cells[0]));
    std::vector<std::string> texts;
    texts.reserve(cells.size() - 1);
    for (size_t c = 1; c < cells.size(); ++c) texts.emplace_back(cells[c]);
    // try_emplace leaves texts unmoved when the id already exists, so the overwrite below still
    // has the cells to move.
    auto [it, inserted] = text_Direction.try_emplace(id, std::move(texts));
    if (!inserted) {
      warn("text id \"" + id + "\" appears twice; the later row counts");
      it->second = std::move(texts);
    }
  }
  if (rows == 0) warn("no row of the form id,text,...");
  else if (skipped > 0) warn(std::to_string(skipped) + " line(s) without a comma skipped");
}

std::optional<std::string> LocalizationTable::Get(std::string_view id, LanguageType language) const {
  auto row = text_Direction.find(std::string(TrimSpaces(id)));
  if (row == text_Direction.end()) return std::nullopt;
  auto col = languageIndex_Dictionary.find(language);
  if (col == languageIndex_Dictionary.end()) return std::nullopt;
  // A row may be shorter than the header; its absent cell counts as missing, whereas an empty cell
  // comes back as an empty string.
  if (col->second < 0 || static_cast<size_t>(col->second) >= row->second.size()) return std::nullopt;
  return row->second[static_cast<size_t>(col->second)];
}
