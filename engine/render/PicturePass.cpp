#include "engine/render/PicturePass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GlPicturePass.h"
#include "engine/render/LightPass.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

using render_detail::Hash;
using render_detail::Noise01;
using render_detail::PushCell;
using render_detail::V;

PicturePass::PicturePass(SDL_Renderer* sdl, SDL_Surface* surface, TextureCache& cache, LightPass& light, bool software)
    : sdl_(sdl), surface_(surface), cache_(cache), light_(light), software_(software) {
  // Grain: white with random alpha, tiled over the picture.
  Image g(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = g.at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(Noise01(x, y) * 255);
    }
  grain_ = std::make_shared<Texture>(std::move(g));
}

PicturePass::~PicturePass() = default;

bool PicturePass::CreateShader(std::string* why) {
  shader_ = GlPicturePass::Create(sdl_, why);
  return shader_ != nullptr;
}

void PicturePass::Bloom(SDL_Texture* current, const PostEffects& post, int w, int h) {
  if (!post.bloom.enabled || post.bloom.intensity <= 0) return;
  // Bright pass by squaring twice (x^4 keeps highlights, drops the dark), then blur by down- and
  // up-sampling, added back.
  SDL_Texture* a = cache_.Target(TextureCache::kBloomA, w / 4, h / 4);
  SDL_Texture* b = cache_.Target(TextureCache::kBloomB, w / 4, h / 4);
  SDL_Texture* light = light_.deferred ? light_.map() : nullptr;
  bool shaded = ShaderActive() && shader_->Bloom(current, light, a, b, std::max(1, w / 4), std::max(1, h / 4),
                                                 std::max(1, w / 16), std::max(1, h / 16));
  if (!shaded) {
    light_.ApplyDeferred(current);
    SDL_Texture* tiny = cache_.Target(TextureCache::kBloomTiny, w / 16, h / 16);
    // Whole-texture copy of src onto the current target with a blend mode.
    auto copy = [this](SDL_Texture* src, SDL_BlendMode mode) {
      SDL_SetTextureBlendMode(src, mode);
      SDL_RenderCopy(sdl_, src, nullptr, nullptr);
    };
    SDL_SetRenderTarget(sdl_, a);
    copy(current, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(sdl_, b);  // b = a^2
    copy(a, SDL_BLENDMODE_NONE);
    copy(a, SDL_BLENDMODE_MOD);
    SDL_SetRenderTarget(sdl_, a);  // a = b^2 = scene^4
    copy(b, SDL_BLENDMODE_NONE);
    copy(b, SDL_BLENDMODE_MOD);
    SDL_SetRenderTarget(sdl_, tiny);
    copy(a, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(sdl_, b);
    copy(tiny, SDL_BLENDMODE_NONE);
    // Half of the sharper quarter-size copy over the blocky enlargement.
    SDL_SetTextureBlendMode(a, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(a, 128);
    SDL_RenderCopy(sdl_, a, nullptr, nullptr);
    SDL_SetTextureAlphaMod(a, 255);
  }
  SDL_SetRenderTarget(sdl_, current);
  bloomOut_ = b;
  // The CPU pass and the shader pass add it themselves.
  if (!surface_ && !ShaderActive()) AddBloom(current, post.bloom.intensity);
}

void PicturePass::AddBloom(SDL_Texture* target, float intensity) {
  if (!bloomOut_) return;
  SDL_SetRenderTarget(sdl_, target);
  SDL_SetTextureBlendMode(bloomOut_, SDL_BLENDMODE_ADD);
  float k = intensity;
  while (k > 0) {
    Uint8 m = Uint8(std::min(1.0f, k) * 255);
    SDL_SetTextureColorMod(bloomOut_, m, m, m);
    SDL_RenderCopy(sdl_, bloomOut_, nullptr, nullptr);
    k -= 1;
  }
  SDL_SetTextureColorMod(bloomOut_, 255, 255, 255);
  bloomOut_ = nullptr;
}

// Headless: the output is our own surface, so the picture pass runs on the CPU and writes it.
void PicturePass::ToSurface(SDL_Texture* current, const PostEffects& post, const Rect& viewport,
                            const uint8_t balance[3], float lens, float ca) {
  int w = int(viewport.width), h = int(viewport.height);
  float ox = viewport.x, oy = viewport.y;
  scenePixels_.resize(size_t(w) * h * 4);
  SDL_SetRenderTarget(sdl_, current);
  SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, scenePixels_.data(), w * 4);
  int bw = 0, bh = 0;
  if (bloomOut_) {
    SDL_QueryTexture(bloomOut_, nullptr, nullptr, &bw, &bh);
    bloomPixels_.resize(size_t(bw) * bh * 4);
    SDL_SetRenderTarget(sdl_, bloomOut_);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, bloomPixels_.data(), bw * 4) != 0) bw = bh = 0;
  }
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_RenderFlush(sdl_);
  remap_.Configure(w, h, lens, ca);
  remap_.SetGain(brightness_);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  auto* out = static_cast<uint8_t*>(surface_->pixels) + size_t(oy) * surface_->pitch + size_t(ox) * 4;
  PictureRemap::Grain grain;
  if (GrainFrame g = NextGrain(post); g.texture) {
    grain.pixels = g.texture->image().pixels.data();
    grain.width = g.texture->width();
    grain.height = g.texture->height();
    grain.scale = g.look.scale;
    grain.offsetX = g.offsetX;
    grain.offsetY = g.offsetY;
    grain.strength = int(g.look.alpha * 256);
  }
  remap_.Apply(scenePixels_.data(), bw > 0 ? bloomPixels_.data() : nullptr, bw, bh, post.bloom.intensity, balance,
               grain, out, surface_->pitch);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  bloomOut_ = nullptr;
}

// One pass to the screen: a copy, or the lens and aberration resample, with white balance as its
// colour. Grain then goes straight on top.
void PicturePass::ToScreen(SDL_Texture* current, const PostEffects& post, const Rect& viewport, int outputHeight) {
  int w = int(viewport.width), h = int(viewport.height);
  float ox = viewport.x, oy = viewport.y;
  // White balance is a per-channel multiplier: folded into the resampling pass when there is one.
  SDL_Color wb{255, 255, 255, 255};
  if (post.whiteBalance.enabled) {
    float t = Clamp(post.whiteBalance.temperature, -100, 100) / 100, g = Clamp(post.whiteBalance.tint, -100, 100) / 100;
    float r = 1 + 0.25f * t, gr = 1 - 0.25f * g, bl = 1 - 0.25f * t;
    float mx = std::max({r, gr, bl});
    wb = {Uint8(r / mx * 255), Uint8(gr / mx * 255), Uint8(bl / mx * 255), 255};
  }

  float lens = post.lensDistortion.enabled ? Clamp(post.lensDistortion.intensity, -1, 1) : 0;
  float ca = post.chromaticAberration.enabled ? Clamp01(post.chromaticAberration.intensity) : 0;
  if (surface_) {
    const uint8_t balance[3] = {wb.r, wb.g, wb.b};
    ToSurface(current, post, viewport, balance, lens, ca);
    return;
  }
  if (ShaderActive()) {
    GlPicturePass::Params p;
    p.scene = current;
    p.light = light_.deferred ? light_.map() : nullptr;
    p.width = w;
    p.height = h;
    p.left = int(ox);
    p.top = int(oy);
    p.outputHeight = outputHeight;
    p.bloom = bloomOut_;
    p.bloomStrength = post.bloom.intensity;
    p.lens = lens;
    p.aberration = ca;
    p.balance[0] = wb.r / 255.0f * brightness_;
    p.balance[1] = wb.g / 255.0f * brightness_;
    p.balance[2] = wb.b / 255.0f * brightness_;
    if (GrainFrame g = NextGrain(post); g.texture) {
      p.grain = cache_.Gpu(*g.texture);
      p.grainWidth = g.texture->width();
      p.grainHeight = g.texture->height();
      p.grainScale = g.look.scale;
      p.grainOffsetX = g.offsetX;
      p.grainOffsetY = g.offsetY;
      p.grainStrength = g.look.alpha;
    }
    // The shader reads each scene texel at its centre: nearest gives the same colour for a quarter
    // of a linear fetch's reads. The bloom's down-sample, next frame, wants linear again.
    cache_.SetScaleMode(current, SDL_ScaleModeNearest);
    bool drawn = shader_->Draw(p);
    cache_.SetScaleMode(current, SDL_ScaleModeLinear);
    if (drawn) {
      bloomOut_ = nullptr;
      light_.deferred = false;
      return;
    }
    // Should not happen on a renderer that built the shader; from now on draw with SDL alone.
    SDL_Log("renderer: the picture shader failed; drawing the picture effects as separate passes");
    shader_.reset();
    light_.ApplyDeferred(current);
    AddBloom(current, post.bloom.intensity);
    SDL_SetRenderTarget(sdl_, nullptr);
  }
  bloomOut_ = nullptr;
  if (brightness_ < 1) {
    wb.r = Uint8(wb.r * brightness_);
    wb.g = Uint8(wb.g * brightness_);
    wb.b = Uint8(wb.b * brightness_);
  }
  if (lens != 0 || ca > 0) {
    // One resample through a grid mesh: the grid stays put, its texture coordinates bend. With
    // aberration red and green are drawn grown about the centre and blue added unscaled: two
    // full-screen passes, not one per channel.
    const int gx = 16, gy = 9;
    float k = lens * 0.3f;
    const float grow[2] = {PictureRemap::kRedGreenGrow * ca, 0};
    int passes = ca > 0 ? 2 : 1;
    SDL_SetTextureBlendMode(current, SDL_BLENDMODE_NONE);
    // Nearest, as on the CPU path: the bend is gentle, and a single fetch per pixel is much cheaper.
    cache_.SetScaleMode(current, SDL_ScaleModeNearest);
    for (int c = 0; c < passes; ++c) {
      SDL_Color col = wb;
      if (passes == 2) col = c == 0 ? SDL_Color{wb.r, wb.g, 0, 255} : SDL_Color{0, 0, wb.b, 255};
      float g = passes == 2 ? 1 / (1 + grow[c]) : 1;
      verts_.clear();
      idx_.clear();
      for (int j = 0; j <= gy; ++j)
        for (int i = 0; i <= gx; ++i) {
          float qx = (float(i) / gx * 2 - 1) * g, qy = (float(j) / gy * 2 - 1) * g;
          float r2 = qx * qx + qy * qy;
          float s = k > 0 ? (1 + k * r2) / (1 + 2 * k) : (1 + k * r2);
          float u = Clamp01(qx * s * 0.5f + 0.5f), vv = Clamp01(qy * s * 0.5f + 0.5f);
          verts_.push_back(V(ox + float(i) / gx * w, oy + float(j) / gy * h, col, u, vv));
        }
      for (int j = 0; j < gy; ++j)
        for (int i = 0; i < gx; ++i) {
          int a = j * (gx + 1) + i;
          PushCell(verts_, idx_, a, a + 1, a + gx + 2, a + gx + 1, software_);
        }
      if (c == 1) SDL_SetTextureBlendMode(current, SDL_BLENDMODE_ADD);
      SDL_RenderGeometry(sdl_, current, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
    }
    verts_.clear();
    idx_.clear();
    SDL_SetTextureBlendMode(current, SDL_BLENDMODE_NONE);
    cache_.SetScaleMode(current, SDL_ScaleModeLinear);  // the bloom's down-sample wants it
  } else {
    // Pixel for pixel, so nearest sampling: cheaper and exact.
    SDL_SetTextureBlendMode(current, SDL_BLENDMODE_NONE);
    cache_.SetScaleMode(current, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(current, wb.r, wb.g, wb.b);
    SDL_Rect dst{int(ox), int(oy), w, h};
    SDL_RenderCopy(sdl_, current, nullptr, &dst);
    SDL_SetTextureColorMod(current, 255, 255, 255);
    cache_.SetScaleMode(current, SDL_ScaleModeLinear);
  }
  if (brightness_ > 1) Brighten(SDL_Rect{int(ox), int(oy), w, h});

  if (post.filmGrain.enabled && post.filmGrain.intensity > 0) {
    SDL_Rect clip{int(ox), int(oy), w, h};
    SDL_RenderSetClipRect(sdl_, &clip);
    DrawGrain(post, viewport);
    SDL_RenderSetClipRect(sdl_, nullptr);
  }
}

void PicturePass::SetBrightness(float gain) { brightness_ = std::isfinite(gain) ? Clamp(gain, 0.5f, 2.0f) : 1.0f; }

// A gain above 1 without a shader: one rect blended as dst + dst * (gain - 1) over the picture.
void PicturePass::Brighten(const SDL_Rect& area) {
  static const SDL_BlendMode kLift =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  if (SDL_SetRenderDrawBlendMode(sdl_, kLift) != 0) {
    if (!saidNoLift_) SDL_Log("renderer: this renderer cannot brighten the picture; brightness above 100%% is ignored");
    saidNoLift_ = true;
    return;
  }
  Uint8 m = Uint8(std::min(1.0f, brightness_ - 1) * 255);  // brightness_ is at most 2
  SDL_SetRenderDrawColor(sdl_, m, m, m, 255);
  SDL_RenderFillRect(sdl_, &area);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
}

PicturePass::GrainLook PicturePass::GrainLookFor(FilmGrainType type, float intensity) {
  static const int kScale[] = {1, 1, 2, 2, 3, 4, 1};
  static const float kContrast[] = {0.45f, 0.7f, 0.5f, 0.75f, 0.55f, 0.8f, 0.7f};
  int t = std::clamp(int(type), 0, 6);
  return {kScale[t], Clamp01(intensity) * kContrast[t]};
}

// Grain in one blended pass: each texel darkens by its own noise and lifts by a second, independent
// noise (colour * alpha is the lift), which is what a dark pass and a fainter light pass would give.
std::shared_ptr<Texture> PicturePass::GrainTexture(const Texture& source) {
  auto& e = grainFrom_[source.id()];
  if (!e.texture || e.version != source.version()) {
    const Image& src = source.image();
    Image g(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x) {
        float dark = src.at(x, y)[3] / 255.0f;
        float light = 0.35f * src.at((x + src.width / 2) % src.width, (y + src.height / 3) % src.height)[3] / 255.0f;
        uint8_t* p = g.at(x, y);
        uint8_t c = dark > 0 ? uint8_t(std::min(1.0f, light / dark) * 255 + 0.5f) : 0;
        p[0] = p[1] = p[2] = c;
        p[3] = uint8_t(dark * 255 + 0.5f);
      }
    e.texture = std::make_shared<Texture>(std::move(g));
    e.version = source.version();
  }
  return e.texture;
}

PicturePass::GrainFrame PicturePass::NextGrain(const PostEffects& post) {
  GrainFrame g;
  const auto& fg = post.filmGrain;
  if (!fg.enabled || fg.intensity <= 0) return g;
  std::shared_ptr<Texture> source = fg.type == FilmGrainType::Custom && fg.custom ? fg.custom : grain_;
  if (!source || source->image().empty()) return g;
  keepAlive_.push_back(source);
  g.texture = GrainTexture(*source);
  g.look = GrainLookFor(fg.type, fg.intensity);
  grainSeed_ = Hash(grainSeed_ + 0x68bc21ebu);
  g.offsetX = int(grainSeed_ % uint32_t(g.texture->width() * g.look.scale));
  g.offsetY = int((grainSeed_ >> 12) % uint32_t(g.texture->height() * g.look.scale));
  return g;
}

void PicturePass::DrawGrain(const PostEffects& post, const Rect& viewport) {
  GrainFrame grain = NextGrain(post);
  SDL_Texture* g = grain.texture ? cache_.Gpu(*grain.texture) : nullptr;
  if (!g) return;
  float tileW = float(grain.texture->width() * grain.look.scale), tileH = float(grain.texture->height() * grain.look.scale);
  int w = int(viewport.width), h = int(viewport.height);
  cache_.SetScaleMode(g, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(g, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(g, Uint8(grain.look.alpha * 255));
  for (float y = -float(grain.offsetY); y < h; y += tileH)
    for (float x = -float(grain.offsetX); x < w; x += tileW) {
      SDL_FRect dst{viewport.x + x, viewport.y + y, tileW, tileH};
      SDL_RenderCopyF(sdl_, g, nullptr, &dst);
    }
  SDL_SetTextureAlphaMod(g, 255);
}

void PicturePass::EndFrame() {
  bloomOut_ = nullptr;
  keepAlive_.clear();
}

}  // namespace eng
