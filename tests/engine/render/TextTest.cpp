/*
 * Checks text from bytes to pixels: UTF-8 decoding, glyph coverage of the font, line breaking,
 * rich text tags, alignment and finally drawing. Most tests pass a string, a style and a box to
 * TextLayout::Build and inspect the lines and glyphs it returns. Widths are computed from the
 * font's own metrics, so the expected breaks don't depend on fixed pixel values. One font is
 * opened for the whole suite and shared, while each test has its own style to change.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

using namespace eng;

namespace {

struct TextFixture : testing::Test {
  static std::shared_ptr<Font> font;
  static void SetUpTestSuite() {
    std::string err;
    font = Font::Open(kDefaultFontPath, &err);
    ASSERT_TRUE(font) << err;
  }
  static void TearDownTestSuite() { font.reset(); }
  TextStyle style;
  // A width of 0 means no wrapping, so only explicit line breaks split the text. The height of 0
  // is unused here because just the line texts are returned.
  std::vector<std::string> Lines(std::string_view text, float width) {
    std::vector<std::string> out;
    TextLayout layout = TextLayout::Build(font, text, style, {width, 0});  // keep it alive while iterating
    for (const auto& l : layout.lines()) out.push_back(l.text);
    return out;
  }
};
// A static member needs this definition outside the class; SetUpTestSuite fills it before the
// first test runs.
std::shared_ptr<Font> TextFixture::font;

using Strs = std::vector<std::string>;

}  // namespace

TEST(Utf8, DecodesAndNeverOverrunsBrokenSequences) {
  std::string s = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // a é 中 😀
  size_t i = 0;
  EXPECT_EQ(DecodeUtf8(s, i), U'a');
  EXPECT_EQ(DecodeUtf8(s, i), U'é');
  EXPECT_EQ(DecodeUtf8(s, i), U'中');
  EXPECT_EQ(DecodeUtf8(s, i), char32_t(0x1F600));
  // The characters take 1, 2, 3 and 4 bytes, so the index ends at 10, the length of the string.
  EXPECT_EQ(i, s.size());
  std::string broken = "\xE4\xB8";  // truncated
  i = 0;
  EXPECT_EQ(DecodeUtf8(broken, i), char32_t(0xFFFD));
  // A broken sequence advances by one byte. That keeps a decoding loop moving and lets it pick up
  // again at the next byte.
  EXPECT_EQ(i, 1u);
  std::string round;
  for (char32_t c : {U'a', U'é', U'中', char32_t(0x1F600)}) AppendUtf8(round, c);
  EXPECT_EQ(round, s);
}

TEST_F(TextFixture, FontCoversChineseBothScriptsEnglishAndInfinity) {
  const char* samples[] = {
      "磁带里的声音在午夜响起，我们必须找到出口。医院走廊尽头的门开着。",
      "磁帶裡的聲音在午夜響起，我們必須找到出口。醫院走廊盡頭的門開著。",
      "The tape hisses at midnight; find the way out before the lights fail!",
      "∞ 0123456789 ?!.,:;'\"()[]-+",
  };
  for (const char* s : samples) {
    std::string_view v(s);
    for (size_t i = 0; i < v.size();) {
      // DecodeUtf8 moves i forward, so the start is saved for the failure message.
      size_t at = i;
      char32_t cp = DecodeUtf8(v, i);
      EXPECT_TRUE(font->HasGlyph(cp)) << "missing U+" << std::hex << uint32_t(cp) << " at byte " << at << " of " << s;
      // A space has nothing to draw, so it needs no texture, but HasGlyph must still accept it.
      if (cp != U' ') {
        EXPECT_TRUE(font->GetGlyph(cp, 28).texture) << std::hex << uint32_t(cp);
      }
    }
  }
}

TEST_F(TextFixture, WrapsAtSpacesForLatinAndBetweenCjkCharacters) {
  // Measured at 36 because that is the default font size of style; other sizes would put the
  // breaks elsewhere. The extra pixel in the widths below absorbs rounding.
  float space = float(font->Metrics(U' ', 36).advance);
  float wordW = 0;
  for (char c : std::string("tape")) wordW += float(font->Metrics(char32_t(c), 36).advance);
  // Room for two words and a space but not three words.
  float w = wordW * 2 + space + 1;
  EXPECT_EQ(Lines("tape tape tape tape", w), (Strs{"tape tape", "tape tape"}));
  float han = float(font->Metrics(U'中', 36).advance);
  EXPECT_EQ(Lines("一二三四五六七", han * 3 + 1), (Strs{"一二三", "四五六", "七"}));
  // No line starts with a closing mark: the comma pulls the character before it along.
  EXPECT_EQ(Lines("一二三，四", han * 3 + 1), (Strs{"一二", "三，四"}));
  // A word wider than the box breaks between characters rather than overflowing.
  auto long1 = Lines("abcdefghijklmnop", wordW);
  EXPECT_GT(long1.size(), 2u);
  // Joining the pieces shows that breaking a long word neither drops nor repeats a letter and adds
  // no hyphen.
  std::string joined;
  for (auto& l : long1) joined += l;
  EXPECT_EQ(joined, "abcdefghijklmnop");
  // Mixed: Latin words stay whole next to CJK.
  for (const auto& l : Lines("Hello世界 tape录音机", wordW * 2)) EXPECT_EQ(l.find("tap") != std::string::npos, l.find("tape") != std::string::npos) << l;
}

TEST_F(TextFixture, LineBreaksAndNoBreakSpaces) {
  // "\r\n" is one break, not two, and a lone "\r" counts as well. The next check has two breaks in
  // a row, which leave one empty line between them.
  EXPECT_EQ(Lines("one\r\ntwo\nthree\rfour", 0), (Strs{"one", "two", "three", "four"}));
  EXPECT_EQ(Lines("a\r\n\r\nb", 0), (Strs{"a", "", "b"}));
  // "ab\u00A0cd" must stay on one line even when a normal space would break there.
  float w = 0;
  for (char c : std::string("ab ")) w += float(font->Metrics(char32_t(c), 36).advance);
  EXPECT_EQ(Lines("ab cd", w + 1), (Strs{"ab", "cd"}));
  auto nb = Lines("ab\u00A0cd", w + 1);
  ASSERT_FALSE(nb.empty());
  // U+00A0 takes two bytes in UTF-8, so four bytes cover "a", "b" and the no-break space. The
  // break may fall inside "cd", but not at that space.
  EXPECT_EQ(nb[0].substr(0, 4), "ab\u00A0");
}

TEST_F(TextFixture, NeverSplitsMultibyteCharacters) {
  std::string text = "録音テープ ∞ 磁带é磁带é磁带é";
  // 1 px is narrower than any visible character here, which forces the layout to place characters
  // that don't fit.
  for (float w : {1.0f, 20.0f, 37.0f, 55.0f, 90.0f}) {
    TextLayout L = TextLayout::Build(font, text, style, {w, 0});
    std::string joined;
    for (const auto& line : L.lines()) {
      // Every line's source span starts and ends on a character boundary.
      for (size_t b : {line.byteBegin, line.byteEnd}) {
        // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them. An
        // end equal to the text size is a valid boundary but has no byte to look at.
        if (b < text.size()) {
          EXPECT_NE(static_cast<unsigned char>(text[b]) & 0xC0, 0x80) << "w=" << w;
        }
      }
      joined += line.text;
    }
    // Spaces at a wrap are dropped from the lines, so both sides are compared without them.
    std::string noSpaces;
    for (char c : text)
      if (c != ' ') noSpaces += c;
    std::string joinedNoSpaces;
    for (char c : joined)
      if (c != ' ') joinedNoSpaces += c;
    EXPECT_EQ(joinedNoSpaces, noSpaces) << "w=" << w;
  }
}

TEST_F(TextFixture, RichTextSizeAndColourTags) {
  // Tags nest: closing the colour and then the size returns "d" to the style's own values. Tags
  // produce no glyphs, so four remain.
  TextLayout L = TextLayout::Build(font, "a<size=72>b<color=#FF0000>c</color></size>d", style);
  ASSERT_EQ(L.lines().size(), 1u);
  const auto& g = L.lines()[0].glyphs;
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].pixelSize, 36);
  EXPECT_EQ(g[1].pixelSize, 72);
  EXPECT_EQ(g[2].pixelSize, 72);
  EXPECT_EQ(g[2].color, Color(1, 0, 0, 1));
  EXPECT_EQ(g[3].pixelSize, 36);
  EXPECT_EQ(g[3].color, style.color);
  // The big size makes the line taller than a plain one.
  TextLayout plain = TextLayout::Build(font, "abcd", style);
  EXPECT_GT(L.preferredHeight(), plain.preferredHeight() * 1.5f);

  // Unknown or malformed tags stay literal; unbalanced closers too.
  struct Case {
    const char* in;
    const char* shown;
  } cases[] = {{"<b>x</b>", "<b>x</b>"}, {"<size=abc>x", "<size=abc>x"}, {"x</size>", "x</size>"},
               {"a < b", "a < b"}, {"<color=red>x", "<color=red>x"}};
  for (const auto& c : cases) EXPECT_EQ(Lines(c.in, 0), (Strs{c.shown})) << c.in;
  // This changes the fixture's style, which is safe for other tests because GoogleTest builds a
  // new fixture for each.
  style.richText = false;
  EXPECT_EQ(Lines("<size=72>x", 0), (Strs{"<size=72>x"}));
}

TEST_F(TextFixture, PreferredSizeGrowsAndAlignmentPlacesLines) {
  float w1 = TextLayout::Build(font, "tape", style).preferredWidth();
  float w2 = TextLayout::Build(font, "tape tape", style).preferredWidth();
  EXPECT_GT(w1, 0);
  EXPECT_GT(w2, w1 * 1.8f);
  float h1 = TextLayout::Build(font, "tape", style).preferredHeight();
  float h3 = TextLayout::Build(font, "tape\ntape\ntape", style).preferredHeight();
  EXPECT_NEAR(h3, h1 * 3, 0.01f);
  // Wrapping into a narrow box keeps the preferred width but grows the height.
  TextLayout narrow = TextLayout::Build(font, "tape tape tape", style, {w1 + 2, 0});
  EXPECT_EQ(narrow.lines().size(), 3u);
  EXPECT_NEAR(narrow.preferredHeight(), h1 * 3, 0.01f);

  style.hAlign = HAlign::Right;
  style.vAlign = VAlign::Bottom;
  TextLayout r = TextLayout::Build(font, "ab\nabcd", style, {400, 300});
  const auto& lines = r.lines();
  // The first glyph's x plus the line width must reach the right edge for both lines, which shows
  // that each line is aligned by its own width.
  EXPECT_NEAR(lines[0].glyphs.front().x + lines[0].width, 400, 0.01f);
  EXPECT_NEAR(lines[1].glyphs.front().x + lines[1].width, 400, 0.01f);
  EXPECT_NEAR(lines[1].y + lines[1].height, 300, 0.01f);
  style.hAlign = HAlign::Center;
  style.vAlign = VAlign::Middle;
  TextLayout c = TextLayout::Build(font, "ab", style, {400, 300});
  EXPECT_NEAR(c.lines()[0].glyphs.front().x * 2 + c.lines()[0].width, 400, 0.01f);
  EXPECT_NEAR(c.lines()[0].y * 2 + c.lines()[0].height, 300, 0.01f);
}

TEST_F(TextFixture, DrawnTextLandsInItsBoxAndClips) {
  auto r = Renderer::CreateHeadless(640, 360);
  ASSERT_TRUE(r);
  style.fontSize = 56;
  // The draws below take a pointer to this layout, so it has to outlive the frame.
  TextLayout L = TextLayout::Build(font, "磁带 Tape", style);
  r->BeginFrame({{0, 0}, 1, Color::Black()});
  ScreenTransform ref = r->ReferenceToScreen();
  // Placed in the 1920x1080 reference space, which is scaled by 1/3 here: (100, 100) lands near
  // pixel 33 and the 56 px text shrinks to about 19. The second draw uses screen pixels directly.
  r->DrawText({.layout = &L, .position = ref.Apply(Vec2{100, 100}), .scale = ref.scale});
  r->DrawText({.layout = &L, .position = {20, 250}, .scale = 1, .tint = Color(1, 0, 0), .clip = Rect{0, 240, 60, 100}});
  r->EndFrame();
  Image img = r->ReadPixels();
  // Counts by the red channel, so the same helper works for the untinted text and for the red one.
  auto inked = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += img.GetColor(x, y).r > 0.5f;
    return n;
  };
  Rect box = ref.ApplyRect({100, 100, L.preferredWidth(), L.preferredHeight()});
  EXPECT_GT(inked(int(box.x), int(box.y), int(box.xMax()), int(box.yMax())), 50);
  // Starts 2 px past the box to leave room for soft glyph edges.
  EXPECT_EQ(inked(int(box.xMax()) + 2, int(box.y), 640, int(box.yMax())), 0);
  EXPECT_GT(inked(20, 250, 60, 320), 20);
  EXPECT_EQ(inked(61, 240, 640, 340), 0);  // clipped
}
