#pragma once
// Sprites: a region of a texture with a pivot and a scale, and sheets of named sprites loaded from
// text pixel art (see docs/sprites.md) or PNG files.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect sourceRect;              // pixels, x/y from the texture's top-left
  Vec2 pivot{0.5f, 0.5f};       // 0..1 of the rect, from its bottom-left
  float pixelsPerUnit = 64.0f;
  std::string name;

  // Size in world units at scale 1.
  Vec2 worldSize() const { return {sourceRect.width / pixelsPerUnit, sourceRect.height / pixelsPerUnit}; }
};

class SpriteSheet {
 public:
  void Add(std::shared_ptr<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
  std::shared_ptr<Sprite> Find(std::string_view name) const;
  // Frames named prefix_0, prefix_1, ... in index order, stopping at the first gap.
  std::vector<std::shared_ptr<Sprite>> Sequence(std::string_view prefix) const;
  bool empty() const { return sprites_.empty(); }

 private:
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

// Parses the text pixel-art format. `sourceName` only labels errors ("lamp.sprite:12: ...").
// Returns an empty sheet and sets `error` on failure.
SpriteSheet ParseSpriteText(std::string_view text, const std::string& sourceName, std::string* error);

// Loads a .sprite text file or a PNG (one sprite named after the file, pivot centre, 64 pixels per unit).
SpriteSheet LoadSpriteFile(const std::string& path, std::string* error);

}  // namespace eng
