/*
 * Build fills a small render target with the summed global lights, then adds one tinted, stretched
 * disc per visible point light. Apply multiplies that target over whatever is the current render
 * target, so after Build the caller must select the picture first; ApplyDeferred does so itself.
 * The map lives in the texture cache and is looked up by its slot, while the disc images are kept
 * here and reused between frames.
 */
#include "engine/render/LightPass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderUtil.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

using render_detail::ToSdl;

LightPass::LightPass(SDL_Renderer* sdl, TextureCache& cache, bool software)
    : sdl_(sdl), cache_(cache), software_(software) {}

LightPass::~LightPass() = default;

SDL_Texture* LightPass::Disc(float innerRatio, float falloff) {
  int qi = std::clamp(int(std::round(Clamp01(innerRatio) * 32)), 0, 32);
  int qf = std::clamp(int(std::round(Clamp01(falloff) * 32)), 0, 32);
  // qf is at most 32, below 64, so no two shapes share a key: ratio 0.5 with falloff 0.5 gives 16
  // * 64 + 16 = 1040.
  uint32_t key = uint32_t(qi * 64 + qf);
  auto& tex = discs_[key];
  if (!tex) {
    const int n = 64;
    // The exponent is 0.25 at falloff 0, 1 at 0.5 and 4 at 1. It uses the quantised values, so the
    // image depends on the key alone.
    float inner = qi / 32.0f, power = std::pow(4.0f, 2.0f * (qf / 32.0f) - 1.0f);
    Image img(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / (n * 0.5f) - 1, dy = (y + 0.5f) / (n * 0.5f) - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Testing d >= 1 first keeps the corners black, so the square quad adds nothing outside
        // the circle.
        float t = d >= 1 ? 0.0f : d <= inner ? 1.0f : 1.0f - (d - inner) / std::max(1e-6f, 1 - inner);
        uint8_t v = uint8_t(std::pow(t, power) * 255 + 0.5f);
        uint8_t* p = img.at(x, y);
        p[0] = p[1] = p[2] = v;
        p[3] = 255;
      }
    tex = std::make_shared<Texture>(std::move(img), TextureFilter::Linear);
  }
  SDL_Texture* g = cache_.Gpu(*tex);
  if (g) {
    SDL_SetTextureBlendMode(g, SDL_BLENDMODE_ADD);
    cache_.SetScaleMode(g, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return g;
}

void LightPass::Build(const std::vector<LightDraw>& lights, const Camera2D& camera, int w, int h) {
  int div = software_ ? 2 : 4;
  int lw = std::max(1, (w + div - 1) / div), lh = std::max(1, (h + div - 1) / div);
  SDL_Texture* map = cache_.Target(TextureCache::kLightMap, lw, lh);
  SDL_SetRenderTarget(sdl_, map);
  Color ambient(0, 0, 0, 1);
  for (const auto& l : lights)
    if (l.type == LightDraw::Global) {
      ambient.r += l.color.r * l.intensity;
      ambient.g += l.color.g * l.intensity;
      ambient.b += l.color.b * l.intensity;
    }
  SDL_Color a = ToSdl(ambient);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, a.r, a.g, a.b, 255);
  SDL_RenderClear(sdl_);
  float halfH = camera.orthographicSize, halfW = halfH * kAspect;
  float left = camera.position.x - halfW, top = camera.position.y + halfH;
  // The map's size is rounded up, so the two scales can differ slightly; a disc is stretched by
  // each separately and comes out round in the picture.
  float sx = lw / (2 * halfW), sy = lh / (2 * halfH);
  for (const auto& l : lights) {
    if (l.type != LightDraw::Point || l.radius <= 0 || l.intensity <= 0) continue;
    float cx = (l.position.x - left) * sx, cy = (top - l.position.y) * sy;
    float rx = l.radius * sx, ry = l.radius * sy;
    if (cx + rx < 0 || cy + ry < 0 || cx - rx > lw || cy - ry > lh) continue;
    // The radius is above 0 here, and the min holds the ratio to 1 when the inner radius is the
    // larger.
    SDL_Texture* disc = Disc(std::min(l.innerRadius, l.radius) / l.radius, l.falloff);
    if (!disc) continue;
    Color c = l.color * l.intensity;
    float peak = std::max({c.r, c.g, c.b});
    if (peak <= 0) continue;
    // More than full brightness in one channel takes more than one pass of the disc.
    int passes = std::clamp(int(std::ceil(peak)), 1, 4);
    // A peak of 2.5 gives 3 passes of about 0.83 each, which the additive blend sums.
    SDL_Color m = ToSdl(Color(c.r / passes, c.g / passes, c.b / passes, 1));
    SDL_SetTextureColorMod(disc, m.r, m.g, m.b);
    SDL_FRect dst{cx - rx, cy - ry, 2 * rx, 2 * ry};
    for (int k = 0; k < passes; ++k) SDL_RenderCopyF(sdl_, disc, nullptr, &dst);
    // Lights of the same shape share this texture, so the tint must not linger.
    SDL_SetTextureColorMod(disc, 255, 255, 255);
  }
}

SDL_Texture* LightPass::map() const { return cache_.ExistingTarget(TextureCache::kLightMap); }

void LightPass::Apply() {
  SDL_Texture* m = map();
  if (!m) return;
  SDL_SetTextureBlendMode(m, SDL_BLENDMODE_MOD);
  // The software renderer scales with smoothing only through temporary surfaces, too slow here; its
  // map is finer instead.
  cache_.SetScaleMode(m, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(sdl_, m, nullptr, nullptr);
}

void LightPass::ApplyDeferred(SDL_Texture* scene) {
  // Clearing the flag afterwards keeps a second call from darkening the scene twice.
  if (!deferred) return;
  SDL_SetRenderTarget(sdl_, scene);
  Apply();
  deferred = false;
}

}  // namespace eng
