#pragma once
// CPU images and the textures made from them. A texture's GPU copy is created lazily by each renderer
// that draws it, so art can be loaded before any renderer exists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

// RGBA8, rows top to bottom, 4 bytes per pixel.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  void Set(int x, int y, uint32_t rgba);  // 0xRRGGBBAA
  uint32_t Get(int x, int y) const;       // 0xRRGGBBAA
  Color GetColor(int x, int y) const;
};

bool LoadPng(const std::string& path, Image& out, std::string* error);
bool SavePng(const std::string& path, const Image& image, std::string* error);

enum class TextureFilter { Nearest, Linear };

class Texture {
 public:
  explicit Texture(Image image, TextureFilter filter = TextureFilter::Nearest);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const Image& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  TextureFilter filter() const { return filter_; }
  // Unique for the process; renderers key their GPU copies on it.
  uint64_t id() const { return id_; }
  // Bumped by SetImage so renderers re-upload.
  uint32_t version() const { return version_; }
  void SetImage(Image image);

 private:
  Image image_;
  TextureFilter filter_;
  uint64_t id_;
  uint32_t version_ = 1;
};

}  // namespace eng
