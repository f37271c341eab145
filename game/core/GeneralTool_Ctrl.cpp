/*
 * Decodes base64 text into image bytes and from there into a texture, and offers a few small
 * static helpers. Base64ToTexture2D relies on DecodeBase64 to reject malformed text and on
 * SDL_image to recognise the picture format; a failure at either step gives null.
 */
#include "game/core/GeneralTool_Ctrl.h"

#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>

#include "engine/object/ReflectImpl.h"
#include "engine/render/Texture.h"

TAPES_DEFINE_COMPONENT(GeneralTool_Ctrl)
TAPES_DEFINE_COMPONENT(MainHandle_Ctrl)

int64_t GeneralTool_Ctrl::GetTimeStamp() {
  using namespace std::chrono;
  // Wall-clock time, so a later call can return a smaller value if the system clock is set back.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool GeneralTool_Ctrl::DecodeBase64(std::string_view str, std::string& bytes) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  bytes.clear();
  uint32_t acc = 0;
  int bits = 0, pads = 0, count = 0;
  for (char c : str) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
    if (c == '=') {
      ++pads;
      ++count;
      continue;
    }
    if (pads) return false;  // data after padding
    int v = value(c);
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    ++count;
    // At most one byte is ready per character. "TWE=" gives 77 after W with 4 bits left, then 97
    // after E with 2 left, which are dropped: "Ma".
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return count % 4 == 0 && pads <= 2;
}

std::shared_ptr<eng::Texture> GeneralTool_Ctrl::Base64ToTexture2D(std::string_view str) {
  std::string bytes;
  // Empty text decodes successfully to no bytes, hence the separate check.
  if (!DecodeBase64(str, bytes) || bytes.empty()) return nullptr;
  // SDL reads bytes in place, so the buffer must live until IMG_Load_RW returns; the 1 makes that
  // call close rw.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  eng::Image img(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because pitch may exceed the width times 4 bytes.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(img.at(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return std::make_shared<eng::Texture>(std::move(img), eng::TextureFilter::Linear);
}

float GeneralTool_Ctrl::GetTextWidth(eng::ui::Text* text) { return text ? text->preferredWidth() : 0.0f; }
