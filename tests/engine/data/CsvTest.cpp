/*
 * Covers the two steps of reading simple CSV: SplitLines cuts a text into lines, and SplitCsvRow
 * cuts one line into fields. Quotes have no special meaning, so a field cannot contain the
 * separator or a line break.
 */
#include "engine/data/Csv.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using Lines = std::vector<std::string>;

TEST(Csv, SplitLinesHandlesEveryLineEnd) {
  struct Case {
    std::string_view text;
    Lines want;
  };
  // A break ends a line and does not open another, so "a\n" is one line and "\n\n" is two empty
  // ones.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\rc", {"a", "b", "c"}},
      {"a\r\n\r\nb", {"a", "", "b"}},   // CR LF is one break, not two
      {"a\n\rb", {"a", "", "b"}},       // LF then CR are two breaks
      {"\n\n", {"", ""}},
      {"\xEF\xBB\xBFid,text\n1,x", {"id,text", "1,x"}},
      {"x\xEF\xBB\xBFy", {"x\xEF\xBB\xBFy"}},  // only a leading BOM is dropped
      {"中文\r\n日本", {"中文", "日本"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitLines(c.text), c.want) << "text: " << testing::PrintToString(std::string(c.text));
  }
}

TEST(Csv, SplitRowKeepsEmptyFields) {
  struct Case {
    std::string_view line;
    char sep;
    Lines want;
  };
  // The field count is the number of separators plus one: the four commas in ",a,,b," give five
  // fields, and an empty line gives one empty field.
  const Case cases[] = {
      {"", ',', {""}},
      {"a", ',', {"a"}},
      {"a,b,c", ',', {"a", "b", "c"}},
      {",a,,b,", ',', {"", "a", "", "b", ""}},
      {"\"q,uoted\"", ',', {"\"q", "uoted\""}},  // no quoting
      {"a\tb,c", '\t', {"a", "b,c"}},
      {"你好,世界", ',', {"你好", "世界"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCsvRow(c.line, c.sep), c.want) << "line: " << c.line;
  }
}

}  // namespace
}  // namespace eng
