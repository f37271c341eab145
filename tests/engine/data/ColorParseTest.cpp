/*
 * Checks the conversion between HTML-style colour text and Color in both directions. Parsing is
 * compared through ToRGBA8, which packs red into the highest byte and alpha into the lowest, and
 * formatting is checked on its own and by a round trip.
 */
#include "engine/data/ColorParse.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ColorParse, AcceptsHexFormsAndNames) {
  struct Case {
    std::string_view text;
    uint32_t rgba;
  };
  // Short forms double each digit, so #F0A8 becomes FF 00 AA 88. Without alpha digits the colour
  // is opaque.
  const Case cases[] = {
      {"#f00", 0xFF0000FF},      {"#F0A8", 0xFF00AA88},    {"#1a2B3c", 0x1A2B3CFF}, {"#1A2B3C4D", 0x1A2B3C4D},
      {"#00000000", 0x00000000}, {"red", 0xFF0000FF},      {"cyan", 0x00FFFFFF},    {"aqua", 0x00FFFFFF},
      {"grey", 0x808080FF},      {"gray", 0x808080FF},     {"darkblue", 0x0000A0FF}, {"lightblue", 0xADD8E6FF},
      {"orange", 0xFFA500FF},    {"brown", 0xA52A2AFF},    {"magenta", 0xFF00FFFF}, {"green", 0x008000FF},
      {"lime", 0x00FF00FF},      {"black", 0x000000FF},    {"navy", 0x000080FF},    {"maroon", 0x800000FF},
  };
  for (const Case& c : cases) {
    auto got = ParseHtmlColor(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(got->ToRGBA8(), c.rgba) << c.text;
  }
}

TEST(ColorParse, RejectsEverythingElse) {
  // Hex text needs the # and exactly 3, 4, 6 or 8 digits. Names must match whole and in lower
  // case, and surrounding spaces are not trimmed.
  for (std::string_view bad : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GGG", "#12 456", "f00",
                               "123456", "Red", "reddish", " red", "#ff0000 ", "transparent"}) {
    EXPECT_FALSE(ParseHtmlColor(bad).has_value()) << "'" << bad << "'";
  }
}

TEST(ColorParse, ToHtmlRoundTripsAndClamps) {
  // Channels round to the nearest byte: 0.5 * 255 = 127.5 gives 80, and 0.25 * 255 = 63.75 gives
  // 40.
  EXPECT_EQ(ToHtmlColor(Color(1, 0, 0.5f, 0.25f), false), "#FF0080");
  EXPECT_EQ(ToHtmlColor(Color(1, 0, 0.5f, 0.25f), true), "#FF008040");
  EXPECT_EQ(ToHtmlColor(Color(2, -1, 0, 1), true), "#FF0000FF");
  for (std::string_view s : {"#1A2B3C4D", "#00FF7F80", "#FFFFFF00"}) {
    auto c = ParseHtmlColor(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(ToHtmlColor(*c, true), s);
  }
}

}  // namespace
}  // namespace eng
