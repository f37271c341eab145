/*
 * Exercises dialogue lookup in JSON text, the sentence types built from it, and the counting of
 * text in UTF-16 units. Find receives file contents, not paths, so tests can pass fixture text and
 * inline JSON alike.
 */
#include "game/ui/TalkData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Nothing is reported when the file cannot be opened; the result is then an empty string.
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
  ASSERT_EQ(s.branchs->size(), 3u);
  EXPECT_EQ((*s.branchs)[1], (std::pair<std::string, std::string>{"Other", "Plain"}));
  EXPECT_EQ((*s.branchs)[2].second, "RingBell");
}

TEST(TalkData, FirstFileWithTheGroupWinsAndBadFilesAreSkipped) {
  std::string a = R"({"sentenceGroupDatas":[{"name":"X","sentenceDatas":[{"isBranch":false,"name":"A","sentence":"from a"}]}]})";
  std::string b = R"({"sentenceGroupDatas":[{"name":"X","sentenceDatas":[{"isBranch":false,"name":"B","sentence":"from b"}]}]})";
  // Both unusable texts come first, so the search has to go past them. X is in a and in b, and
  // speaker A shows that list order decides.
  auto t = TalkData::Find({"not json", "[]", a, b}, "X");
  ASSERT_TRUE(t);
  EXPECT_EQ((*t)[0].name, "A");
  EXPECT_FALSE(TalkData::Find({a, b}, "Missing"));
}

TEST(TalkData, EmptyBranchListIsNotAChoice) {
  SentenceData s;
  // The list is present but has no entries, and that alone does not make a sentence a choice.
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
  EXPECT_EQ(talk_text::Utf16Length(s), 4);
  EXPECT_EQ(talk_text::CharAtUnit(s, 1).first, "\xe9\xac\xbc");
  // Unit 2 is the first half of a surrogate pair. The whole character comes back with its width of
  // 2, so a caller steps on to unit 4, the end.
  auto emoji = talk_text::CharAtUnit(s, 2);
  EXPECT_EQ(emoji.first, "\xf0\x9f\x98\x80");
  EXPECT_EQ(emoji.second, 2);
}

}  // namespace
