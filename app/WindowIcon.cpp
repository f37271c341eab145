/*
 * Builds a window icon from one frame of a sprite sheet: the frame is cut out of its texture,
 * enlarged and handed to SDL through a temporary surface.
 */
#include "app/WindowIcon.h"

#include <SDL.h>

#include <string>

#include "engine/data/Log.h"
#include "engine/render/Sprite.h"

namespace game {

bool SetWindowIconFromSprite(SDL_Window* window, const std::filesystem::path& spriteFile) {
  if (!window) return false;
  std::string error;
  eng::SpriteSheet sheet = eng::LoadSpriteFile(spriteFile.string(), &error);
  auto sprite = sheet.Find("Icon");
  if (!sprite || !sprite->texture) {
    eng::Log::Warn("window icon: " + spriteFile.filename().string() + ": " + (error.empty() ? "no frame \"Icon\"" : error));
    return false;
  }
  // Twice the art's size: desktops show 32 to 64 pixels, and nearest-neighbour keeps it crisp.
  constexpr int kScale = 2;
  const eng::Image& src = sprite->texture->image();
  // The frame may be only a part of the texture, so reads below are offset by its top-left corner.
  int w = static_cast<int>(sprite->sourceRect.width), h = static_cast<int>(sprite->sourceRect.height);
  int x0 = static_cast<int>(sprite->sourceRect.x), y0 = static_cast<int>(sprite->sourceRect.y);
  eng::Image big(w * kScale, h * kScale);
  // Integer division repeats each source pixel: x 0 and 1 both read column x0, 2 and 3 read x0 +
  // 1.
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.Set(x, y, src.Get(x0 + x / kScale, y0 + y / kScale));
  // The surface borrows big's pixels instead of copying them, so big must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(big.pixels.data(), big.width, big.height, 32,
                                                            big.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace game
