/*
 * Passes dialogue JSON as text to TalkData::Find and checks the group it returns and the problems
 * it reports. Find takes the file contents in order of precedence and a group name, with optional
 * lists for problems and for labels that name the files by position. A sentence either carries
 * content or offers branches, which are pairs of strings. The last tests build sentences without
 * JSON and check the helpers that count UTF-16 units in UTF-8 text.
 */
#include "game/ui/TalkData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string, so the failure shows up in the caller's
// checks.
std::string ReadFixture(const char* name) {
  std::ifstream f(std::string(TAPES_TEST_DIR) + "/fixtures/" + name);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(TalkData, ParsesPlainAndChoiceSentences) {
  std::string file = ReadFixture("Talk_Test.json");
  auto plain = TalkData::Find({file}, "Plain");
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->Count(), 2);
  EXPECT_EQ((*plain)[0].name, "Me");
  EXPECT_EQ((*plain)[0].content.value_or(""), "Hello.");
  EXPECT_FALSE((*plain)[0].isBranch());

  auto choice = TalkData::Find({file}, "Choice");
  ASSERT_TRUE(choice);
  ASSERT_EQ(choice->Count(), 1);
  const SentenceData& s = (*choice)[0];
  EXPECT_TRUE(s.isBranch());
  EXPECT_FALSE(s.content.has_value());
  // Must be an ASSERT, because the lines below index the list without a bounds check.
  ASSERT_EQ(s.branchs->size(), 3u);
  EXPECT_EQ((*s.branchs)[1], (std::pair<std::string, std::string>{"Other", "Plain"}));
  EXPECT_EQ((*s.branchs)[2].second, "RingBell");
}

TEST(TalkData, FirstFileWithTheGroupWinsAndBadFilesAreSkipped) {
  std::string a = R"({"sentenceGroupDatas":[{"name":"X","sentenceDatas":[{"isBranch":false,"name":"A","sentence":"from a"}]}]})";
  std::string b = R"({"sentenceGroupDatas":[{"name":"X","sentenceDatas":[{"isBranch":false,"name":"B","sentence":"from b"}]}]})";
  // The first two texts are passed over, one not JSON and one with an array at the top. Both a and
  // b define X, and the speaker's name tells which was used.
  auto t = TalkData::Find({"not json", "[]", a, b}, "X");
  ASSERT_TRUE(t);
  EXPECT_EQ((*t)[0].name, "A");
  EXPECT_FALSE(TalkData::Find({a, b}, "Missing"));
}

// A field of the wrong type ended the process; now each is skipped and reported where it is.
TEST(TalkData, FieldsOfTheWrongTypeAreReportedByFileGroupAndSentence) {
  std::ifstream in(std::string(TAPES_TEST_DIR) + "/../../fuzz/regressions/talk/isbranch-yes.json");
  std::stringstream ss;
  ss << in.rdbuf();
  ASSERT_FALSE(ss.str().empty());
  std::vector<std::string> problems;
  std::vector<std::string> labels{"Talk/X.json"};
  auto t = TalkData::Find({ss.str()}, "X", &problems, &labels);
  ASSERT_TRUE(t);
  // Sentence 3 is not an object and yields no sentence, while a wrongly typed field in sentences 0
  // to 2 leaves its sentence in place.
  ASSERT_EQ(t->Count(), 3);
  EXPECT_FALSE((*t)[0].isBranch());
  EXPECT_EQ((*t)[0].content.value_or(""), "one");
  ASSERT_TRUE((*t)[1].isBranch());
  EXPECT_EQ((*t)[1].branchs->size(), 1u);
  // The fallback differs from the expected value on purpose: it proves that the content is present
  // but empty, not absent.
  EXPECT_EQ((*t)[2].content.value_or("?"), "");
  const std::vector<std::string> expected = {
      "Talk/X.json: group \"X\", sentence 0: \"isBranch\" must be true or false, got \"yes\"",
      "Talk/X.json: group \"X\", sentence 1 branch 0: \"sign\" must be a text, got number",
      "Talk/X.json: group \"X\", sentence 1 branch 1: a branch must be an object, got string",
      "Talk/X.json: group \"X\", sentence 1: \"name\" must be a text, got number",
      "Talk/X.json: group \"X\", sentence 2: \"sentence\" must be a text, got array",
      "Talk/X.json: group \"X\", sentence 3: a sentence must be an object, got number",
  };
  // Comparing whole lists fixes the order too: problems in a sentence's branches come before the
  // one about its name.
  EXPECT_EQ(problems, expected);
}

TEST(TalkData, AFileThatDoesNotParseIsNamedWithTheReason) {
  std::vector<std::string> problems;
  std::vector<std::string> labels{"Talk/A.json", "Talk/B.json", "Talk/C.json"};
  EXPECT_FALSE(TalkData::Find({"{\"sentenceGroupDatas\": [", "[]", "{}"}, "X", &problems, &labels));
  ASSERT_EQ(problems.size(), 3u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the parser's own wording free.
  EXPECT_EQ(problems[0].rfind("Talk/A.json: not a dialogue file: ", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1], "Talk/B.json: not a dialogue file: expected an object at the top");
  EXPECT_EQ(problems[2], "Talk/C.json: not a dialogue file: no \"sentenceGroupDatas\" list");
}

TEST(TalkData, EmptyBranchListIsNotAChoice) {
  SentenceData s;
  // The list now exists but has no entries, so having a list is not enough to make a choice.
  s.branchs.emplace();
  EXPECT_FALSE(s.isBranch());
  TalkData t("Key", {"line one", "line two"});
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t[1].name, "Key");
  EXPECT_EQ(t[1].content.value_or(""), "line two");
}

TEST(TalkText, CountsSixteenBitUnitsWithoutSplittingCharacters) {
  // "a", a CJK character (one unit), an emoji outside the basic plane (two units).
  std::string s = "a\xe9\xac\xbc\xf0\x9f\x98\x80";
  // One unit for "a", one for the CJK character and two for the emoji make 4, although the string
  // is 8 bytes long.
  EXPECT_EQ(talk_text::Utf16Length(s), 4);
  EXPECT_EQ(talk_text::CharAtUnit(s, 1).first, "\xe9\xac\xbc");
  auto emoji = talk_text::CharAtUnit(s, 2);
  EXPECT_EQ(emoji.first, "\xf0\x9f\x98\x80");
  // The second value is the width in units: from unit 2, a step of 2 reaches the end at 4.
  EXPECT_EQ(emoji.second, 2);
}

}  // namespace
