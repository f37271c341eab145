#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/data/ShippedFiles.h"

namespace eng {

std::string DefaultFontPath() {
  static const std::string path = [] {
    std::filesystem::path shipped = FindShipped(std::filesystem::path("fonts") / "wqy-microhei.ttc");
    return shipped.empty() ? std::string(kDefaultFontPath) : shipped.string();
  }();
  return path;
}

std::shared_ptr<Font> Font::Open(const std::string& path, std::string* error) {
  if (TTF_Init() != 0) {  // reference counted by SDL_ttf
    if (error) *error = std::string("TTF_Init: ") + TTF_GetError();
    return nullptr;
  }
  // Created only after TTF_Init succeeded, because the destructor calls TTF_Quit.
  std::shared_ptr<Font> f(new Font());
  f->path_ = path;
  // Opening one size now reports a bad path early; HasGlyph reuses this size.
  if (!f->AtSize(32)) {
    if (error) *error = path + ": " + TTF_GetError();
    return nullptr;  // the destructor balances TTF_Init
  }
  return f;
}

Font::~Font() {
  glyphs_.clear();
  // Fonts must be closed before TTF_Quit, which may shut the library down.
  for (auto& [size, font] : sizes_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* Font::AtSize(int pixelSize) {
  // Sizes below 1 are raised to 1. A failed open is not stored, so the next call tries again.
  pixelSize = std::max(1, pixelSize);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
  if (!f) return nullptr;
  sizes_[pixelSize] = f;
  return f;
}

bool Font::HasGlyph(char32_t cp) {
  TTF_Font* f = AtSize(32);
  return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

// A no-break space is measured and drawn as a plain space. Layout keeps the original code point,
// which CanBreakBefore needs.
static char32_t Measured(char32_t cp) { return cp == 0xA0 ? U' ' : cp; }

GlyphMetrics Font::Metrics(char32_t cp, int pixelSize) {
  GlyphMetrics m;
  TTF_Font* f = AtSize(pixelSize);
  if (!f) return m;
  cp = Measured(cp);
  int minx, maxx, miny, maxy, adv = 0;
  m.provided = TTF_GlyphIsProvided32(f, cp) != 0;
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) m.advance = adv;
  return m;
}

int Font::LineHeight(int pixelSize) {
  TTF_Font* f = AtSize(pixelSize);
  return f ? TTF_FontHeight(f) : pixelSize;
}

int Font::Ascent(int pixelSize) {
  TTF_Font* f = AtSize(pixelSize);
  return f ? TTF_FontAscent(f) : pixelSize;
}

// The reference stays valid as long as the Font, since map entries do not move and are erased only
// in the destructor.
const Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
  cp = Measured(cp);
  auto key = std::make_pair(pixelSize, cp);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  g.advance = Metrics(cp, pixelSize).advance;
  TTF_Font* f = AtSize(pixelSize);
  // A glyph that fails to render is cached without a texture too, so it is not retried.
  if (f && cp != U' ') {
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      if (rgba) {
        Image img(rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        // Copied row by row because the surface's pitch may be larger than four bytes per pixel.
        for (int y = 0; y < rgba->h; ++y)
          std::memcpy(img.at(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        g.texture = std::make_shared<Texture>(std::move(img), TextureFilter::Linear);
      }
    }
  }
  return glyphs_.emplace(key, std::move(g)).first->second;
}

char32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte's top bits give the length; 0 marks a stray continuation byte or an invalid
  // lead.
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload, then each continuation byte adds six bits: E4 BD A0 goes 0x4,
  // 0x13D, 0x4F60.
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      // Skips only the lead byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

// Each threshold is the first value that needs one more byte; 0x4F60 falls in the three-byte case
// and gives E4 BD A0.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

// One visible character with its tags resolved. b0 and b1 are its byte range in the source; adv
// stays 0 until Build measures it.
struct Ch {
  char32_t cp;
  int size;
  Color color;
  size_t b0, b1;
  float adv;
};

struct Paragraph {
  std::vector<Ch> chars;
  size_t b0 = 0, b1 = 0;
};

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line, and that must not end one.
bool NoLineStart(char32_t c) {
  static const char32_t k[] = U"，。、！？；：）」』】》〉…,.!?;:)]}";
  for (const char32_t* p = k; *p; ++p)
    if (*p == c) return true;
  return false;
}
bool NoLineEnd(char32_t c) {
  static const char32_t k[] = U"（「『【《〈([{";
  for (const char32_t* p = k; *p; ++p)
    if (*p == c) return true;
  return false;
}

// Needs i of at least 1. After a run of spaces the break comes before the next word, and this is
// tested before the punctuation rules. Without a space, one neighbour must be CJK and the
// punctuation must allow it.
bool CanBreakBefore(const std::vector<Ch>& cs, size_t i) {
  char32_t a = cs[i - 1].cp, b = cs[i].cp;
  if (a == 0xA0 || b == 0xA0) return false;
  if (a == U' ') return b != U' ';
  if (NoLineStart(b) || NoLineEnd(a)) return false;
  return IsCjk(a) || IsCjk(b);
}

bool ParseColorTag(std::string_view v, Color& out) {
  if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
  uint32_t x = 0;
  auto r = std::from_chars(v.data() + 1, v.data() + v.size(), x, 16);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return false;
  if (v.size() == 7) x = (x << 8) | 0xFF;
  out = {((x >> 24) & 0xFF) / 255.0f, ((x >> 16) & 0xFF) / 255.0f, ((x >> 8) & 0xFF) / 255.0f, (x & 0xFF) / 255.0f};
  return true;
}

// Splits into paragraphs at hard breaks and resolves rich-text tags.
std::vector<Paragraph> Scan(std::string_view s, const TextStyle& style) {
  std::vector<Paragraph> out(1);
  // The bottom entry is the style's own size, rounded to whole pixels. Closing tags pop only above
  // it, so back() is always valid, and the same holds for colours.
  std::vector<int> sizes{std::max(1, int(style.fontSize + 0.5f))};
  std::vector<Color> colors{style.color};
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    if (s[i] == '\r' || s[i] == '\n') {
      // "\r\n" counts as one break. A break at the end of the text leaves an empty last paragraph.
      i += (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
      out.back().b1 = start;
      out.emplace_back();
      out.back().b0 = out.back().b1 = i;
      continue;
    }
    if (style.richText && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool handled = false;
        if (tag.substr(0, 5) == "size=") {
          int v = 0;
          auto r = std::from_chars(tag.data() + 5, tag.data() + tag.size(), v);
          if (r.ec == std::errc() && r.ptr == tag.data() + tag.size() && v > 0) {
            sizes.push_back(v);
            handled = true;
          }
        } else if (tag == "/size" && sizes.size() > 1) {
          sizes.pop_back();
          handled = true;
        } else if (tag.substr(0, 6) == "color=") {
          Color c;
          if (ParseColorTag(tag.substr(6), c)) {
            colors.push_back(c);
            handled = true;
          }
        } else if (tag == "/color" && colors.size() > 1) {
          colors.pop_back();
          handled = true;
        }
        // A tag that is unknown, malformed or has nothing to close falls through, and its '<'
        // becomes an ordinary character.
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    char32_t cp = DecodeUtf8(s, i);
    out.back().chars.push_back({cp, sizes.back(), colors.back(), start, i, 0});
    out.back().b1 = i;
  }
  return out;
}

}  // namespace

TextLayout TextLayout::Build(const std::shared_ptr<Font>& font, std::string_view utf8, const TextStyle& style, Vec2 box) {
  TextLayout L;
  L.font_ = font;
  L.box_ = box;
  if (!font) return L;
  auto paragraphs = Scan(utf8, style);
  const bool wrap = box.x > 0;
  const int baseSize = std::max(1, int(style.fontSize + 0.5f));

  // Makes one line from characters [s, e), placed from x = 0; alignment is added at the end.
  auto emit = [&](const Paragraph& p, size_t s, size_t e) {
    TextLine line;
    int tallest = 0, ascent = 0;
    float x = 0;
    for (size_t k = s; k < e; ++k) {
      const Ch& c = p.chars[k];
      line.glyphs.push_back({c.cp, x, c.size, c.color, c.adv});
      x += c.adv;
      // Width stops at the last character that isn't a space, so trailing spaces do not disturb
      // alignment.
      if (c.cp != U' ') line.width = x;
      AppendUtf8(line.text, c.cp);
      tallest = std::max(tallest, font->LineHeight(c.size));
      ascent = std::max(ascent, font->Ascent(c.size));
    }
    // An empty line has no glyphs to measure, so it takes its height from the base style.
    if (s == e) {
      tallest = font->LineHeight(baseSize);
      ascent = font->Ascent(baseSize);
      line.byteBegin = line.byteEnd = p.b0;
    } else {
      // Tags between the first and last characters fall inside this span; tags before the first do
      // not.
      line.byteBegin = p.chars[s].b0;
      line.byteEnd = p.chars[e - 1].b1;
    }
    line.height = tallest * style.lineSpacing;
    line.ascent = float(ascent);
    L.lines_.push_back(std::move(line));
  };

  for (auto& p : paragraphs) {
    float full = 0;
    for (auto& c : p.chars) {
      c.adv = float(font->Metrics(c.cp, c.size).advance);
      full += c.adv;
    }
    // Counts the whole paragraph unwrapped, trailing spaces included, so it can exceed the box
    // width.
    L.preferredWidth_ = std::max(L.preferredWidth_, full);
    size_t n = p.chars.size(), s = 0;
    if (n == 0) emit(p, 0, 0);
    while (s < n) {
      float x = 0;
      size_t brk = 0, i = s;
      for (; i < n; ++i) {
        // Tested before the width check, so the character that overflows can itself start the next
        // line.
        if (i > s && CanBreakBefore(p.chars, i)) brk = i;
        const Ch& c = p.chars[i];
        // Spaces never overflow, and i > s puts at least one character on each line, so a very
        // narrow box still makes progress. With a box of 50 and advances of 10, "abc def"
        // overflows at 'e', and the line breaks before 'd'.
        if (c.cp != U' ' && wrap && i > s && x + c.adv > box.x + 0.01f) break;
        x += c.adv;
      }
      if (i == n) {
        emit(p, s, n);
        break;
      }
      // With no allowed break on the line, the word is split where it overflowed.
      size_t end = brk > s ? brk : i;
      size_t visible = end;  // the space a line wraps at is not part of it
      while (visible > s && p.chars[visible - 1].cp == U' ') --visible;
      emit(p, s, visible);
      s = end;
      while (s < n && p.chars[s].cp == U' ') ++s;
    }
  }

  float y = 0, widest = 0;
  for (auto& line : L.lines_) {
    line.y = y;
    y += line.height;
    widest = std::max(widest, line.width);
  }
  L.preferredHeight_ = y;
  if (!wrap) L.preferredWidth_ = std::max(L.preferredWidth_, widest);
  // Without a box width, the widest line serves as the box, so centred and right-aligned lines
  // line up with each other.
  float boxW = box.x > 0 ? box.x : widest;
  float boxH = box.y > 0 ? box.y : y;
  // Lines totalling 60 in a box of 100 move down 20 for Middle and 40 for Bottom. Text taller than
  // the box gives a negative shift and starts above its top.
  float dy = style.vAlign == VAlign::Top ? 0 : style.vAlign == VAlign::Middle ? (boxH - y) * 0.5f : boxH - y;
  for (auto& line : L.lines_) {
    float dx = style.hAlign == HAlign::Left ? 0 : style.hAlign == HAlign::Center ? (boxW - line.width) * 0.5f : boxW - line.width;
    for (auto& g : line.glyphs) g.x += dx;
    line.y += dy;
  }
  return L;
}

}  // namespace eng
