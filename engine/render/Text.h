#pragma once
// Fonts on SDL2_ttf with a glyph cache, and the layout of UTF-8 rich text into lines.
// Layout coordinates are pixels, y down, from the top-left of the layout box.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/TypeInfo.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The font shipped beside the executable (fonts/wqy-microhei.ttc) when there is one, else the system's.
std::string DefaultFontPath();

struct GlyphMetrics {
  int advance = 0;
  bool provided = false;
};

// A rendered glyph: white on transparent, the full line height tall, its top at the line's top.
struct Glyph {
  std::shared_ptr<Texture> texture;  // null for blank glyphs such as spaces
  int advance = 0;
};

class Font {
 public:
  static std::shared_ptr<Font> Open(const std::string& path = DefaultFontPath(), std::string* error = nullptr);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  bool HasGlyph(char32_t cp);
  GlyphMetrics Metrics(char32_t cp, int pixelSize);
  int LineHeight(int pixelSize);
  int Ascent(int pixelSize);
  // Cached per (size, code point); never null, a missing glyph renders as the font's fallback box.
  const Glyph& GetGlyph(char32_t cp, int pixelSize);
  size_t cachedGlyphCount() const { return glyphs_.size(); }

 private:
  Font() = default;
  TTF_Font* AtSize(int pixelSize);

  std::string path_;
  std::map<int, TTF_Font*> sizes_;
  std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

// Decodes one code point at `i` and advances it; malformed bytes give U+FFFD and advance by one.
char32_t DecodeUtf8(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 36;  // pixels
  Color color = Color::White();
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool richText = true;
  float lineSpacing = 1.0f;  // multiple of the tallest size on the line
};

struct LaidGlyph {
  char32_t codePoint = 0;
  float x = 0;         // left of the glyph's advance box
  int pixelSize = 0;
  Color color;
  float advance = 0;
};

struct TextLine {
  std::vector<LaidGlyph> glyphs;
  float y = 0;         // top of the line
  float width = 0;     // without trailing spaces
  float height = 0;
  float ascent = 0;    // baseline offset from the line's top
  size_t byteBegin = 0, byteEnd = 0;  // the source span, tags included
  std::string text;    // visible characters only
};

class TextLayout {
 public:
  // `box` sets alignment and, when its width is > 0, wrapping. A zero box lays out unbounded.
  static TextLayout Build(const std::shared_ptr<Font>& font, std::string_view utf8, const TextStyle& style,
                          Vec2 box = {0, 0});

  const std::vector<TextLine>& lines() const { return lines_; }
  const std::shared_ptr<Font>& font() const { return font_; }
  // The size the text needs without wrapping constraints beyond the box width it was built with.
  float preferredWidth() const { return preferredWidth_; }
  float preferredHeight() const { return preferredHeight_; }
  Vec2 box() const { return box_; }

 private:
  std::shared_ptr<Font> font_;
  std::vector<TextLine> lines_;
  float preferredWidth_ = 0, preferredHeight_ = 0;
  Vec2 box_;
};

}  // namespace eng

// Names for content files.
TAPES_ENUM_NAMES(eng::HAlign, "Left", "Center", "Right");
TAPES_ENUM_NAMES(eng::VAlign, "Top", "Middle", "Bottom");
