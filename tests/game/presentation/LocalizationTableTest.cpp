/*
 * Feeds small CSV strings to LocalizationTable and checks what a maintainer of the loader may not
 * change by accident: which cell a lookup returns, how repeated rows and columns are settled, and
 * what is warned about. Single lookups run as a parameterised suite in which a table is loaded
 * anew for each case. The remaining tests compare whole tables, load one table twice, or call the
 * two free functions that parse language names and expand line breaks.
 */
#include <gtest/gtest.h>

#include "game/presentation/LocalizationTable.h"

namespace {

using L = LanguageType;

// The table is built and dropped inside the call, so no case sees another's rows or columns. No
// warnings list is passed, so only the returned cell is judged.
std::optional<std::string> Lookup(std::string_view csv, std::string_view id, L lang) {
  LocalizationTable t;
  t.Load(csv);
  return t.Get(id, lang);
}

struct FormatCase {
  const char* label;
  const char* csv;
  const char* id;
  L lang;
  // nullopt means there is no cell to give, which differs from an empty text: "k,a,,c" gives ""
  // for 繁中, while the short row "k,a" gives nullopt for English.
  std::optional<std::string> expected;
};

class TableFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(TableFormat, Lookup) {
  const auto& c = GetParam();
  EXPECT_EQ(Lookup(c.csv, c.id, c.lang), c.expected) << c.label;
}

// The header alone decides which column belongs to which language. With "id,2,0,1" the number 1
// stands for 繁中 and sits in column 3, so the row "k,en,zh,tw" answers "tw".
const FormatCase kCases[] = {
    {"LF lines", "id,简中,繁中,English\nok,好,好,OK\n", "ok", L::English, "OK"},
    {"CR LF lines", "id,简中,繁中,English\r\nok,好,好,OK\r\nno,不,不,No\r\n", "no", L::English, "No"},
    {"CR LF: last column has no stray CR", "id,简中,繁中,English\r\nok,好,好,OK\r\n", "ok", L::English, "OK"},
    {"lone CR lines", "id,简中,繁中,English\rok,好,好,OK", "ok", L::繁中, "好"},
    {"header order zh-CN zh-HK en: column 2", "id,简中,繁中,English\nk,a,b,c", "k", L::繁中, "b"},
    {"English then 简中: English is column 1", "id,English,简中\nk,en,zh", "k", L::English, "en"},
    {"English then 简中: 简中 is column 2", "id,English,简中\nk,en,zh", "k", L::简中, "zh"},
    {"English then 简中: 繁中 unnamed", "id,English,简中\nk,en,zh", "k", L::繁中, std::nullopt},
    {"numbers name languages", "id,2,0,1\nk,en,zh,tw", "k", L::繁中, "tw"},
    {"unknown header cell still takes a column", "id,note,English\nk,n,en", "k", L::English, "en"},
    {"near-miss names do not count", "id,english,简中 \nk,en,zh", "k", L::English, std::nullopt},
    {"id trimmed", "id,简中,繁中,English\n  spaced \t, a , b , c ", "spaced", L::简中, " a "},
    {"lookup id trimmed too", "id,简中,繁中,English\nk,a,b,c", "  k ", L::English, "c"},
    {"text cells untrimmed", "id,简中,繁中,English\nk, a , b , c ", "k", L::English, " c "},
    {"short row: no cell for the column", "id,简中,繁中,English\nk,a", "k", L::English, std::nullopt},
    {"empty cell is an empty text", "id,简中,繁中,English\nk,a,,c", "k", L::繁中, ""},
    {"one-cell rows skipped", "id,简中,繁中,English\njunk\nk,a,b,c", "junk", L::简中, std::nullopt},
    {"unknown id", "id,简中,繁中,English\nk,a,b,c", "x", L::简中, std::nullopt},
    {"header only: nothing", "id,简中,繁中,English", "id", L::简中, std::nullopt},
    {"backslash sequence kept raw in the cell", "id,简中,繁中,English\nk,a\\r\\nb,b,c", "k", L::简中, "a\\r\\nb"},
};

// Each row becomes a test of its own, so one failing format does not hide the others. The suite
// numbers them, which is why the check prints the label.
INSTANTIATE_TEST_SUITE_P(Cases, TableFormat, testing::ValuesIn(kCases));

TEST(LocalizationTable, CrLfLoadsTheSameAsLf) {
  const char* lf = "id,简中,繁中,English\na,1,2,3\nb,4,5,6\n";
  const char* crlf = "id,简中,繁中,English\r\na,1,2,3\r\nb,4,5,6\r\n";
  LocalizationTable x, y;
  x.Load(lf);
  y.Load(crlf);
  EXPECT_EQ(x.text_Direction, y.text_Direction);
  EXPECT_EQ(x.languageIndex_Dictionary, y.languageIndex_Dictionary);
  // Two tables that both failed to load would also be equal, so the row count shows that there was
  // something to compare.
  EXPECT_EQ(x.text_Direction.size(), 2u);
}

TEST(LocalizationTable, SecondLoadAddsRowsAndReportsRepeats) {
  LocalizationTable t;
  std::vector<std::string> warnings;
  t.Load("id,简中,繁中,English\na,1,2,3\n", &warnings);
  // The second load keeps the table: "b" is added, and the repeated "a" takes its new cells, so 简中
  // changes from "1" to "7". Both loads share one warnings list, and only the repeat ends up in
  // it.
  t.Load("id,简中,繁中,English\nb,4,5,6\na,7,8,9\n", &warnings);
  EXPECT_EQ(t.Get("b", L::English), "6");
  EXPECT_EQ(t.Get("a", L::简中), "7");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"a\""), std::string::npos);
}

TEST(LocalizationTable, LanguageNamedTwiceKeepsTheFirstColumn) {
  LocalizationTable t;
  std::vector<std::string> warnings;
  // Columns 1 and 2 both claim English; column 1 wins, and the second claim costs one warning.
  t.Load("id,English,English\nk,first,second", &warnings);
  EXPECT_EQ(t.Get("k", L::English), "first");
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(LocalizationTable, LanguageNamesAndNumbers) {
  EXPECT_EQ(ParseLanguageType("简中"), L::简中);
  EXPECT_EQ(ParseLanguageType("1"), L::繁中);
  EXPECT_EQ(ParseLanguageType("English"), L::English);
  EXPECT_EQ(ParseLanguageType("en"), L::English);
  EXPECT_EQ(ParseLanguageType("zh-HK"), L::繁中);
  EXPECT_EQ(ParseLanguageType("zh-CN"), L::简中);
  // Matching is exact: case counts, a longer locale such as "en-US" is not cut down to "en", and
  // "3" is one past the last language number.
  EXPECT_EQ(ParseLanguageType("english"), std::nullopt);
  EXPECT_EQ(ParseLanguageType("en-US"), std::nullopt);
  EXPECT_EQ(ParseLanguageType("3"), std::nullopt);
  EXPECT_EQ(ParseLanguageType(""), std::nullopt);
}

TEST(LocalizationTable, LineBreakSequenceBecomesCrLf) {
  // The doubled backslashes put four plain characters in the string, the form in which a cell
  // keeps a line break after loading. This call turns them into a real CR LF.
  EXPECT_EQ(ExpandLineBreaks("one\\r\\ntwo"), "one\r\ntwo");
  EXPECT_EQ(ExpandLineBreaks("\\r\\n\\r\\n"), "\r\n\r\n");
  EXPECT_EQ(ExpandLineBreaks("a\\nb\\r"), "a\\nb\\r");  // only the full four-character sequence
}

}  // namespace

namespace {

// A table that cannot give any text, or none in English, used to load without a word.
TEST(LocalizationTable, AnUnusableTableSaysWhatIsWrong) {
  struct Case {
    const char* label;
    std::string csv;
    const char* warning;  // empty: no warning
  };
  // The first text is built with an explicit length because it holds a zero byte, at which a plain
  // literal would end.
  const Case cases[] = {
      {"garbage", std::string("\x89PNG\x1a\x00\x01garbage", 13), "no text rows"},
      {"garbage with lines", "\x89PNG\nabc\ndef\n", "names no language"},
      {"no English column", "Key,简中,繁中\nHello,你好,你好\n", "no English column"},
      {"rows without commas", "Key,简中,繁中,English\nHello\nBye\n", "no row of the form"},
      {"a good table", "Key,简中,繁中,English\nHello,你好,你好,Hello\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LocalizationTable t;
    std::vector<std::string> warnings;
    t.Load(c.csv, &warnings);
    if (!*c.warning) {
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    // Other warnings may come along; one that contains the expected words is enough. The good
    // table is stricter and must give none.
    bool found = false;
    for (const auto& w : warnings) found = found || w.find(c.warning) != std::string::npos;
    EXPECT_TRUE(found) << (warnings.empty() ? "(none)" : warnings.front());
  }
}

}  // namespace
