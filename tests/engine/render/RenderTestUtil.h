#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng::test {

// A sprite of one colour over its whole w × h texture.
inline std::shared_ptr<Sprite> SolidSprite(uint32_t rgba, int w = 64, int h = 64, Vec2 pivot = {0.5f, 0.5f}) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, rgba);
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(std::move(img));
  s->sourceRect = {0, 0, float(w), float(h)};
  s->pivot = pivot;
  return s;
}

}  // namespace eng::test
