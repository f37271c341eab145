/*
 * Reads and writes pixels as four bytes in R, G, B, A order, converts them to and from PNG through
 * SDL_image, and wraps an image in a Texture that carries an id and a version.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

namespace eng {

// Red is the top byte of the packed value: 0x11223344 is stored as 11 22 33 44 whatever the
// machine's byte order.
void Image::Set(int x, int y, uint32_t rgba) {
  uint8_t* p = at(x, y);
  p[0] = static_cast<uint8_t>(rgba >> 24);
  p[1] = static_cast<uint8_t>(rgba >> 16);
  p[2] = static_cast<uint8_t>(rgba >> 8);
  p[3] = static_cast<uint8_t>(rgba);
}

uint32_t Image::Get(int x, int y) const {
  const uint8_t* p = at(x, y);
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

Color Image::GetColor(int x, int y) const {
  const uint8_t* p = at(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool LoadPng(const std::string& path, Image& out, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = path + ": " + IMG_GetError();
    return false;
  }
  // RGBA32 names that same byte order on every platform, so rows can be copied unchanged.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = path + ": " + SDL_GetError();
    return false;
  }
  out = Image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.at(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool SavePng(const std::string& path, const Image& image, std::string* error) {
  if (image.empty()) {
    if (error) *error = path + ": empty image";
    return false;
  }
  // The surface borrows the image's pixels without copying them, so `image` must outlive it;
  // freeing the surface leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = path + ": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

static uint64_t NextTextureId() {
  // Starts at 1, so 0 is not handed out at first; the atomic keeps ids distinct across threads.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

Texture::Texture(Image image, TextureFilter filter) : image_(std::move(image)), filter_(filter), id_(NextTextureId()) {}

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  // The id stays the same, so only the version shows that the pixels were replaced.
  ++version_;
}

}  // namespace eng
