/*
 * Hands out SDL textures from maps keyed by texture id, building whatever is absent or stale on
 * the way. Gpu, DissolveGpu and FlippedGpu share one pattern: destroy a copy whose version no
 * longer matches, rebuild it through Upload, then stamp it with the current frame. EndFrame
 * advances that frame number and compares the stamps against it, so a copy stays alive only while
 * draws keep asking for it. AtlasGpu instead packs small textures into one page and returns null
 * when the caller has to draw from a separate texture.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RenderUtil.h"

namespace eng {

using render_detail::Noise01;

TextureCache::TextureCache(SDL_Renderer* sdl, bool gl, uint32_t targetFormat)
    : sdl_(sdl), gl_(gl), targetFormat_(targetFormat) {}

SDL_Texture* TextureCache::Upload(const Image& img, TextureFilter filter) {
  // RGBA32 is SDL's name for R, G, B, A in byte order on any endianness, which is how Image lays
  // out its pixels.
  SDL_Texture* tex = NewTexture(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SetScaleMode(tex, filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return tex;
}

SDL_Texture* TextureCache::NewTexture(uint32_t format, int access, int w, int h) {
  SDL_Texture* tex = SDL_CreateTexture(sdl_, format, access, w, h);
  // Unbinding leaves GL and SDL's record agreeing (nothing bound, texturing off); SDL binds afresh.
  if (tex && gl_) SDL_GL_UnbindTexture(tex);
  return tex;
}

void TextureCache::SetScaleMode(SDL_Texture* tex, int mode) {
  SDL_ScaleMode now;
  // An unchanged mode returns early, which also spares the flush below from splitting a batch.
  if (SDL_GetTextureScaleMode(tex, &now) == 0 && int(now) == mode) return;
  // The filter is the texture's own: draws already queued would sample with the new one.
  if (gl_) SDL_RenderFlush(sdl_);
  SDL_SetTextureScaleMode(tex, SDL_ScaleMode(mode));
  if (gl_) SDL_GL_UnbindTexture(tex);
}

SDL_Texture* TextureCache::Gpu(const Texture& t) {
  GpuEntry& e = gpu_[t.id()];
  if (e.tex && (e.version != t.version() || e.w != t.width() || e.h != t.height())) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
  // An empty image leaves tex null. So does a failed upload, which is tried again on the next
  // call.
  if (!e.tex && !t.image().empty()) {
    e.tex = Upload(t.image(), t.filter());
    e.version = t.version();
    e.w = t.width();
    e.h = t.height();
  }
  e.lastFrame = frame_;
  return e.tex;
}

// Shelf packing with a one-texel border copied from the edge, so samples just outside a sprite see
// what clamping its own texture would give. When the page is full it starts over, at most once a frame;
// past that, textures go on their own.
SDL_Texture* TextureCache::AtlasGpu(const Texture& t, int* x, int* y) {
  if (t.filter() != TextureFilter::Nearest || t.image().empty() || t.width() > kAtlasMaxItem ||
      t.height() > kAtlasMaxItem)
    return nullptr;
  if (!atlas_) {
    atlas_ = NewTexture(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
    if (!atlas_) return nullptr;
    SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    SetScaleMode(atlas_, SDL_ScaleModeNearest);
  }
  auto found = atlasEntries_.find(t.id());
  AtlasEntry* e = found != atlasEntries_.end() ? &found->second : nullptr;
  if (e && e->version == t.version() && e->w == t.width() && e->h == t.height()) {
    *x = e->x;
    *y = e->y;
    return atlas_;
  }
  // A new version of the same size is rewritten in its old place. Only a new or resized texture
  // takes fresh space, and a resized one leaves its old place unused until the next relayout.
  if (!e || e->w != t.width() || e->h != t.height()) {
    int w = t.width() + 2, h = t.height() + 2;
    // A 100 by 60 texture needs 102 by 62 with its border. With shelfX_ at 1980 it would end at
    // 2082, past 2048, so a new shelf starts below the tallest item of this one.
    if (shelfX_ + w > kAtlasSize) {
      shelfX_ = 0;
      shelfY_ += shelfH_;
      shelfH_ = 0;
    }
    if (shelfY_ + h > kAtlasSize) {
      if (atlasResetFrame_ == frame_) return nullptr;
      if (beforeAtlasRelayout) beforeAtlasRelayout();
      // Clearing makes the other textures miss on their next call and get copied in again. It also
      // invalidates e, which is set to the fresh entry below before it is used.
      atlasEntries_.clear();
      shelfX_ = shelfY_ = shelfH_ = 0;
      atlasResetFrame_ = frame_;
    }
    AtlasEntry fresh;
    fresh.x = shelfX_ + 1;
    fresh.y = shelfY_ + 1;
    fresh.w = t.width();
    fresh.h = t.height();
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    e = &(atlasEntries_[t.id()] = fresh);
  }
  e->version = t.version();
  const Image& img = t.image();
  int pw = img.width + 2, ph = img.height + 2;
  atlasUpload_.resize(size_t(pw) * ph * 4);
  // For a 16 texel wide image px runs from 0 to 17 and reads columns 0, 0, 1 and so on to 15, 15,
  // which doubles the edges into the border.
  for (int py = 0; py < ph; ++py)
    for (int px = 0; px < pw; ++px)
      std::memcpy(&atlasUpload_[(size_t(py) * pw + px) * 4],
                  img.at(std::clamp(px - 1, 0, img.width - 1), std::clamp(py - 1, 0, img.height - 1)), 4);
  SDL_Rect r{e->x - 1, e->y - 1, pw, ph};
  SDL_UpdateTexture(atlas_, &r, atlasUpload_.data(), pw * 4);
  *x = e->x;
  *y = e->y;
  return atlas_;
}

SDL_Texture* TextureCache::DissolveGpu(const Texture& t, float blend) {
  // Rounding to 32 steps bounds the copies made per texture. A blend of 0.5 gives step 16;
  // anything below 1/64 gives 0 and uses the plain copy.
  int step = std::clamp(int(std::round(Clamp01(blend) * 32)), 0, 32);
  if (step == 0) return Gpu(t);
  uint64_t key = t.id() * 64 + uint64_t(step);
  GpuEntry& e = dissolve_[key];
  if (e.tex && e.version != t.version()) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
  if (!e.tex) {
    Image img = t.image();
    float cut = step / 32.0f;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        float n = Noise01(x, y);
        uint8_t* p = img.at(x, y);
        // At step 16 the cut is 0.5: texels with noise below 0.5 turn transparent, and those from
        // there up to 0.58 are brightened. At step 32 the cut is 1 and no rim is drawn.
        if (n < cut) {
          p[3] = 0;
        } else if (n < cut + 0.08f && cut < 1) {  // a bright rim where it eats in
          p[0] = uint8_t(std::min(255, p[0] + 90));
          p[1] = uint8_t(std::min(255, p[1] + 90));
          p[2] = uint8_t(std::min(255, p[2] + 90));
        }
      }
    e.tex = Upload(img, TextureFilter::Nearest);
    e.version = t.version();
  }
  e.lastFrame = frame_;
  return e.tex;
}

SDL_Texture* TextureCache::FlippedGpu(const Texture& t, bool flipX, bool flipY) {
  // The two low bits hold the flips, so id 5 mirrored only vertically has key 22.
  uint64_t key = t.id() * 4 + (flipX ? 1 : 0) + (flipY ? 2 : 0);
  GpuEntry& e = flipped_[key];
  if (e.tex && (e.version != t.version() || e.w != t.width() || e.h != t.height())) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
  if (!e.tex && !t.image().empty()) {
    const Image& src = t.image();
    Image img(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x)
        std::memcpy(img.at(x, y), src.at(flipX ? src.width - 1 - x : x, flipY ? src.height - 1 - y : y), 4);
    e.tex = Upload(img, t.filter());
    e.version = t.version();
    e.w = t.width();
    e.h = t.height();
  }
  e.lastFrame = frame_;
  return e.tex;
}

SDL_Texture* TextureCache::Target(int slot, int w, int h) {
  if (targets_.size() < kSlotCount) targets_.resize(kSlotCount);
  GpuEntry& e = targets_[slot];
  w = std::max(1, w);
  h = std::max(1, h);
  // A resize destroys the old target, so a pointer from an earlier call must not be kept across
  // it. Targets carry no frame stamp and EndFrame leaves them alone.
  if (e.tex && (e.w != w || e.h != h)) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
  if (!e.tex) {
    e.tex = NewTexture(targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    e.w = w;
    e.h = h;
    if (e.tex) SetScaleMode(e.tex, SDL_ScaleModeLinear);
  }
  return e.tex;
}

SDL_Texture* TextureCache::ExistingTarget(int slot) const {
  return slot >= 0 && size_t(slot) < targets_.size() ? targets_[size_t(slot)].tex : nullptr;
}

TextureCache::PixelBox TextureCache::OpaqueBox(const Texture& t, PixelBox r) {
  // Clamping the origin first keeps the scan inside the image: in a 32 wide texture, x 40 with
  // width 10 becomes x 32 with width 0.
  r.x = std::clamp(r.x, 0, t.width());
  r.y = std::clamp(r.y, 0, t.height());
  r.w = std::clamp(r.w, 0, t.width() - r.x);
  r.h = std::clamp(r.h, 0, t.height() - r.y);
  uint64_t key = t.id() * 0x9E3779B97F4A7C15ull ^ (uint64_t(r.x) << 48) ^ (uint64_t(r.y) << 32) ^
                 (uint64_t(r.w) << 16) ^ uint64_t(r.h);
  BoxEntry& e = boxes_[key];
  // Different rectangles can mix to the same key, so the entry keeps its full inputs and counts as
  // a hit only when they all agree; otherwise it is overwritten.
  if (e.textureId == t.id() && e.version == t.version() && e.x == r.x && e.y == r.y && e.w == r.w && e.h == r.h)
    return e.box;
  // The bounds start inside out, so if no texel has alpha x1 stays at or below x0 and the result
  // is an empty box.
  int x0 = r.x + r.w, x1 = r.x, y0 = r.y + r.h, y1 = r.y;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (t.image().at(x, y)[3] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
  e = {t.id(), t.version(), r.x, r.y, r.w, r.h, x1 > x0 ? PixelBox{x0, y0, x1 - x0, y1 - y0} : PixelBox{}};
  return e.box;
}

void TextureCache::EndFrame() {
  ++frame_;
  auto evict = [&](std::unordered_map<uint64_t, GpuEntry>& m) {
    for (auto it = m.begin(); it != m.end();) {
      // A copy last used in frame 10 survives until the counter reaches 611.
      if (frame_ - it->second.lastFrame > kEvictFrames) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        it = m.erase(it);
      } else {
        ++it;
      }
    }
  };
  evict(gpu_);
  evict(dissolve_);
  evict(flipped_);
}

}  // namespace eng
