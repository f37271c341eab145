// Renders one frame of a sprite text file to a PNG, enlarged with nearest-neighbour filtering: the
// package's desktop icon is made this way from the same source as the window icon.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_icon SPRITE_FILE FRAME SCALE OUT.png\n");
    return 2;
  }
  std::string error;
  eng::SpriteSheet sheet = eng::LoadSpriteFile(argv[1], &error);
  auto sprite = sheet.Find(argv[2]);
  int scale = std::atoi(argv[3]);
  if (!sprite || !sprite->texture || scale < 1 || scale > 64) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], error.empty() ? "no such frame or bad scale" : error.c_str());
    return 1;
  }
  const eng::Image& src = sprite->texture->image();
  const eng::Rect& r = sprite->sourceRect;
  int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  eng::Image out(w * scale, h * scale);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.Set(x, y, src.Get(static_cast<int>(r.x) + x / scale, static_cast<int>(r.y) + y / scale));
  if (!eng::SavePng(argv[4], out, &error)) {
    std::fprintf(stderr, "make_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
