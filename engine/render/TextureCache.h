#pragma once
// The GPU side of the renderer's textures. Each Texture is uploaded on first use and again when its
// version or size changes; a dissolve step or a mirrored copy is a texture of its own, made on first
// use. Small nearest-filtered textures share one atlas page so sprite batches need not break on a
// texture switch. The passes' render targets live here too, one per slot, remade when their size
// changes. Copies unused for kEvictFrames frames are dropped in EndFrame, since their textures may be
// gone. Every texture creation and filter change on the renderer goes through NewTexture and
// SetScaleMode (see there for why).
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class TextureCache {
 public:
  enum TargetSlot { kScene, kBloomA, kBloomB, kBloomTiny, kLightMap, kLitLayer, kSlotCount };
  static constexpr int kAtlasSize = 2048, kAtlasMaxItem = 512;
  static constexpr uint64_t kEvictFrames = 600;

  struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
  };

  // `gl`: SDL's "opengl" or "opengles2" renderer; `targetFormat`: the SDL pixel format of targets.
  TextureCache(SDL_Renderer* sdl, bool gl, uint32_t targetFormat);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A static texture holding img, alpha-blended, sampled as filter says. Null when SDL refuses.
  SDL_Texture* Upload(const Image& img, TextureFilter filter);
  // SDL's OpenGL renderers change a texture's filter by binding it there and then, behind their own
  // record of what is bound, and a new texture leaves texturing switched off behind that record; with
  // SDL's batching the draws queued around it then sample the wrong texture (the hub's tapes showed
  // the light map). Every texture creation and filter change goes through these two.
  SDL_Texture* NewTexture(uint32_t format, int access, int w, int h);
  void SetScaleMode(SDL_Texture* tex, int mode);

  SDL_Texture* Gpu(const Texture& t);
  // Dissolve without shaders: the texture with a fixed noise pattern cut away, one per blend step.
  SDL_Texture* DissolveGpu(const Texture& t, float blend);
  // The texture mirrored on the CPU, for the software renderer whose flipped copies are slow.
  SDL_Texture* FlippedGpu(const Texture& t, bool flipX, bool flipY);
  // The atlas page and the texture's texel origin inside it; null when the texture does not go in
  // the atlas (filtered, too large, or the page was already relaid this frame).
  SDL_Texture* AtlasGpu(const Texture& t, int* x, int* y);
  // Called before the atlas is relaid: vertices queued against the old layout must be drawn first.
  std::function<void()> beforeAtlasRelayout;

  // The render target of a slot at this size, made or remade as needed; null when SDL refuses.
  SDL_Texture* Target(int slot, int w, int h);
  // The slot's target as it last was made, or null.
  SDL_Texture* ExistingTarget(int slot) const;

  // The box around the non-transparent texels of a source rectangle, cached per texture version.
  PixelBox OpaqueBox(const Texture& t, PixelBox sourceRect);

  // Counts the frame and drops copies unused for kEvictFrames frames.
  void EndFrame();

 private:
  struct GpuEntry {
    SDL_Texture* tex = nullptr;
    uint32_t version = 0;
    uint64_t lastFrame = 0;
    int w = 0, h = 0;
  };
  struct AtlasEntry {
    uint32_t version = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the texture's texels inside the atlas
  };
  struct BoxEntry {
    uint64_t textureId = 0;
    uint32_t version = 0;
    int x = 0, y = 0, w = 0, h = 0;
    PixelBox box{};
  };

  SDL_Renderer* sdl_;
  bool gl_;
  uint32_t targetFormat_;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, GpuEntry> gpu_;
  std::unordered_map<uint64_t, GpuEntry> dissolve_;  // key: texture id * 64 + blend step
  std::unordered_map<uint64_t, GpuEntry> flipped_;   // key: texture id * 4 + flip bits
  std::vector<GpuEntry> targets_;
  SDL_Texture* atlas_ = nullptr;
  std::unordered_map<uint64_t, AtlasEntry> atlasEntries_;  // key: texture id
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  uint64_t atlasResetFrame_ = ~0ull;
  std::vector<uint8_t> atlasUpload_;
  std::unordered_map<uint64_t, BoxEntry> boxes_;  // opaque part of each drawn source rect
};

}  // namespace eng
