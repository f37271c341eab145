#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace eng {

std::shared_ptr<Sprite> SpriteSheet::Find(std::string_view name) const {
  for (const auto& s : sprites_)
    if (s->name == name) return s;
  return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteSheet::Sequence(std::string_view prefix) const {
  std::vector<std::shared_ptr<Sprite>> out;
  for (int i = 0;; ++i) {
    auto s = Find(std::string(prefix) + "_" + std::to_string(i));
    if (!s) break;
    out.push_back(std::move(s));
  }
  return out;
}

namespace {

struct Frame {
  std::string name;
  Vec2 pivot;
  float ppu = 64;
  std::vector<std::string_view> rows;  // views into the source text
  int line = 0;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be consumed, so "64px" fails although it starts with a number.
bool ParseFloat(std::string_view s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseHexColor(std::string_view s, uint32_t& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  uint32_t v = 0;
  auto r = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  // Six digits get an opaque alpha: #FF8000 becomes 0xFF8000FF. Eight digits already carry theirs.
  out = s.size() == 7 ? (v << 8) | 0xFF : v;
  return true;
}

}  // namespace

SpriteSheet ParseSpriteText(std::string_view text, const std::string& sourceName, std::string* error) {
  // By character: a lookup per pixel, and the sheets are tens of thousands of pixels.
  std::array<uint32_t, 256> palette{};
  std::array<bool, 256> inPalette{};
  auto slot = [](char c) { return static_cast<unsigned char>(c); };
  std::vector<Frame> frames;
  std::set<std::string> frameNames;
  Vec2 pivot{0.5f, 0.0f};
  float ppu = 64;
  bool inGrid = false;
  int lineNo = 0;
  auto fail = [&](int line, const std::string& msg) {
    if (error) *error = sourceName + ":" + std::to_string(line) + ": " + msg;
    return SpriteSheet{};
  };

  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view raw = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    std::string_view line = Trim(raw);

    if (inGrid) {
      if (line.empty()) {
        inGrid = false;
        continue;
      }
      Frame& f = frames.back();
      if (!f.rows.empty() && line.size() != f.rows.front().size())
        return fail(lineNo, "row is " + std::to_string(line.size()) + " pixels wide, frame '" + f.name + "' started with " +
                                std::to_string(f.rows.front().size()));
      for (char c : line)
        if (!inPalette[slot(c)]) return fail(lineNo, std::string("colour '") + c + "' is not in the palette");
      f.rows.push_back(line);
      continue;
    }
    if (line.empty() || line.front() == '#') continue;

    auto w = Words(line);
    if (w[0] == "ppu") {
      if (w.size() != 2 || !ParseFloat(w[1], ppu) || ppu <= 0) return fail(lineNo, "expected 'ppu <positive number>'");
    } else if (w[0] == "pivot") {
      if (w.size() != 3 || !ParseFloat(w[1], pivot.x) || !ParseFloat(w[2], pivot.y))
        return fail(lineNo, "expected 'pivot <x> <y>'");
    } else if (w[0] == "color") {
      uint32_t rgba = 0;
      if (w.size() != 3 || w[1].size() != 1 || !ParseHexColor(w[2], rgba))
        return fail(lineNo, "expected 'color <one character> #RRGGBB[AA]'");
      if (inPalette[slot(w[1][0])]) return fail(lineNo, std::string("colour '") + w[1][0] + "' defined twice");
      palette[slot(w[1][0])] = rgba;
      inPalette[slot(w[1][0])] = true;
    } else if (w[0] == "frame") {
      if (w.size() != 2) return fail(lineNo, "expected 'frame <name>'");
      if (!frameNames.insert(std::string(w[1])).second)
        return fail(lineNo, "frame '" + std::string(w[1]) + "' defined twice");
      if (!frames.empty() && frames.back().rows.empty())
        return fail(frames.back().line, "frame '" + frames.back().name + "' has no rows");
      frames.push_back({std::string(w[1]), pivot, ppu, {}, lineNo});
      inGrid = true;
    } else {
      return fail(lineNo, "unknown directive '" + std::string(w[0]) + "'");
    }
  }
  if (frames.empty()) return fail(lineNo, "no frames");
  if (frames.back().rows.empty()) return fail(frames.back().line, "frame '" + frames.back().name + "' has no rows");

  // Pack frames side by side in shelves no wider than a texture may be, one pixel apart so neighbours
  // never bleed into each other. The packed sheet is one texture: a few wide frames beside one tall one
  // would ask for an enormous picture.
  constexpr size_t kMaxSide = 8192;
  constexpr size_t kMaxPixels = size_t{1} << 24;
  struct Place {
    size_t x, y;
  };
  std::vector<Place> places;
  places.reserve(frames.size());
  size_t width = 0, shelfX = 0, shelfY = 0, shelfHeight = 0;
  for (const auto& f : frames) {
    const size_t w = f.rows.front().size();
    if (shelfX > 0 && shelfX + w > kMaxSide) {
      shelfY += shelfHeight + 1;
      shelfX = shelfHeight = 0;
    }
    places.push_back({shelfX, shelfY});
    width = std::max(width, shelfX + w);
    shelfX += w + 1;
    shelfHeight = std::max(shelfHeight, f.rows.size());
  }
  const size_t height = shelfY + shelfHeight;
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    return fail(frames.front().line, "the frames pack to " + std::to_string(width) + " x " + std::to_string(height) +
                                         " pixels; at most " + std::to_string(kMaxSide) + " on each side and " +
                                         std::to_string(kMaxPixels) + " in all");
  Image img(static_cast<int>(width), static_cast<int>(height));
  std::array<std::array<uint8_t, 4>, 256> texel{};
  for (size_t c = 0; c < 256; ++c)
    texel[c] = {uint8_t(palette[c] >> 24), uint8_t(palette[c] >> 16), uint8_t(palette[c] >> 8), uint8_t(palette[c])};
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto& f = frames[i];
    for (size_t y = 0; y < f.rows.size(); ++y) {
      uint8_t* out = img.at(static_cast<int>(places[i].x), static_cast<int>(places[i].y + y));
      for (char c : f.rows[y]) {
        std::memcpy(out, texel[slot(c)].data(), 4);
        out += 4;
      }
    }
  }
  auto tex = std::make_shared<Texture>(std::move(img));
  SpriteSheet sheet;
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto& f = frames[i];
    auto s = std::make_shared<Sprite>();
    s->texture = tex;
    s->sourceRect = {float(places[i].x), float(places[i].y), float(f.rows.front().size()), float(f.rows.size())};
    s->pivot = f.pivot;
    s->pixelsPerUnit = f.ppu;
    s->name = f.name;
    sheet.Add(std::move(s));
  }
  return sheet;
}

SpriteSheet LoadSpriteFile(const std::string& path, std::string* error) {
  auto dot = path.find_last_of('.');
  auto slashPos = path.find_last_of('/');
  if (dot != std::string::npos && slashPos != std::string::npos && dot < slashPos) dot = std::string::npos;
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "png") {
    Image img;
    if (!LoadPng(path, img, error)) return {};
    auto s = std::make_shared<Sprite>();
    s->sourceRect = {0, 0, float(img.width), float(img.height)};
    s->texture = std::make_shared<Texture>(std::move(img));
    size_t begin = slashPos == std::string::npos ? 0 : slashPos + 1;
    s->name = path.substr(begin, dot - begin);
    SpriteSheet sheet;
    sheet.Add(std::move(s));
    return sheet;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open";
    return {};
  }
  std::string text;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
  }
  return ParseSpriteText(text, path, error);
}

}  // namespace eng
