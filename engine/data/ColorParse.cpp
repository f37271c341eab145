/*
 * Converts between HTML-style colour text and float colours. Parsing brings names and hex digits
 * alike to one packed 32-bit value, red in the top byte and alpha in the lowest, and a single
 * function unpacks that to 0..1 channels. Writing goes straight from clamped, rounded channels to
 * hex.
 */
#include "engine/data/ColorParse.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

struct NamedColor {
  std::string_view name;
  uint32_t rgba;
};

constexpr std::array<NamedColor, 23> kNames{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},     {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},   {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},   {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},   {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},    {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color FromRGBA8(uint32_t v) {
  auto ch = [v](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
  return {ch(24), ch(16), ch(8), ch(0)};
}

// Rounds to nearest, so a byte that went through FromRGBA8 comes back unchanged.
int ToByte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    // Exact, case-sensitive match: "Red" is not found.
    for (const NamedColor& n : kNames) {
      if (n.name == text) return FromRGBA8(n.rgba);
    }
    return std::nullopt;
  }
  std::string_view hex = text.substr(1);
  const size_t len = hex.size();
  if (len != 3 && len != 4 && len != 6 && len != 8) return std::nullopt;
  uint32_t digits[8] = {};
  for (size_t i = 0; i < len; ++i) {
    int d = HexDigit(hex[i]);
    if (d < 0) return std::nullopt;
    digits[i] = static_cast<uint32_t>(d);
  }
  // Alpha starts at 255, so the forms without alpha digits come out opaque.
  uint32_t channels[4] = {0, 0, 0, 255};
  const bool shortForm = len <= 4;
  const size_t count = shortForm ? len : len / 2;
  for (size_t i = 0; i < count; ++i) {
    // Multiplying by 17 doubles the digit, as F becomes FF: "#F80" gives 255, 136, 0.
    channels[i] = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
  }
  return FromRGBA8(channels[0] << 24 | channels[1] << 16 | channels[2] << 8 | channels[3]);
}

std::string ToHtmlColor(Color c, bool withAlpha) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "#";
  auto put = [&out](int b) {
    // Needs b in 0..255 to stay inside kHex, which ToByte's clamp provides.
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  };
  put(ToByte(c.r));
  put(ToByte(c.g));
  put(ToByte(c.b));
  if (withAlpha) put(ToByte(c.a));
  return out;
}

}  // namespace eng
