/*
 * Checks that records keep their member order when dumped and parsed, and that ParseJson reports
 * bad text through an empty result and an optional message, not an exception.
 */
#include "engine/data/JsonRecord.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(JsonRecord, DumpIsCompactAndKeepsMemberOrder) {
  JsonRecord r;
  // The keys are added out of alphabetical order on purpose, so a container that sorts them would
  // fail.
  r["zeta"] = 1;
  r["alpha"] = "中文";
  r["mid"] = JsonRecord::array({true, 2.5});
  EXPECT_EQ(DumpRecord(r), R"({"zeta":1,"alpha":"中文","mid":[true,2.5]})");

  std::string err;
  auto back = ParseJson(DumpRecord(r), &err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(DumpRecord(*back), DumpRecord(r));  // parsing keeps the order too
}

TEST(JsonRecord, BadTextGivesPositionedErrorWithoutThrowing) {
  struct Case {
    std::string_view text;
    std::string_view where;
  };
  // Columns count from 1: in the first case the eighth character is the brace after the stray
  // comma.
  const Case cases[] = {
      {"{\"a\":1,}", "column 8"},
      {"{\"a\":\n  tru}", "line 2"},
      {"", "line 1"},
      {"{\"a\":\"\xFF\"}", "line 1"},  // invalid UTF-8
      {"[1,2", "line 1"},
  };
  for (const Case& c : cases) {
    std::string err;
    std::optional<JsonRecord> got;
    EXPECT_NO_THROW(got = ParseJson(c.text, &err));
    EXPECT_FALSE(got.has_value()) << c.text;
    EXPECT_NE(err.find(c.where), std::string::npos) << c.text << " -> " << err;
  }
  EXPECT_FALSE(ParseJson("nope"));  // error pointer is optional
}

}  // namespace
}  // namespace eng
