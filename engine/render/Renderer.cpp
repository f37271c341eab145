#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr int kAtlasSize = 2048, kAtlasMaxItem = 512;

enum TargetSlot { kScene, kBloomA, kBloomB, kBloomTiny, kLightMap, kLitLayer, kSlotCount };

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

float Noise01(int x, int y) { return (Hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) & 0xFFFF) / 65535.0f; }

SDL_Vertex V(float x, float y, SDL_Color c, float u = 0, float v = 0) {
  SDL_Vertex r;
  r.position = {x, y};
  r.color = c;
  r.tex_coord = {u, v};
  return r;
}

// SDL's software renderer turns triangle pairs that form an axis-aligned rectangle into rounded
// blits, which mirrors tiny textures and leaves seams between mesh cells. A centre vertex per cell
// keeps it on the triangle path.
void PushCell(std::vector<SDL_Vertex>& v, std::vector<int>& idx, int a, int b, int c, int d, bool fan) {
  if (!fan) {
    idx.insert(idx.end(), {a, b, c, a, c, d});
    return;
  }
  SDL_Vertex m;
  const SDL_Vertex* q[4] = {&v[a], &v[b], &v[c], &v[d]};
  float px = 0, py = 0, u = 0, w = 0;
  int r = 0, g = 0, bl = 0, al = 0;
  for (auto* x : q) {
    px += x->position.x; py += x->position.y; u += x->tex_coord.x; w += x->tex_coord.y;
    r += x->color.r; g += x->color.g; bl += x->color.b; al += x->color.a;
  }
  m.position = {px / 4, py / 4};
  m.tex_coord = {u / 4, w / 4};
  m.color = {Uint8(r / 4), Uint8(g / 4), Uint8(bl / 4), Uint8(al / 4)};
  int mi = static_cast<int>(v.size());
  v.push_back(m);
  idx.insert(idx.end(), {a, b, mi, b, c, mi, c, d, mi, d, a, mi});
}

}  // namespace

struct Renderer::WorldItem {
  enum Kind { kSprite, kLine, kGlyph } kind = kSprite;
  int layer = 0, order = 0;
  DrawGroup group;
  uint32_t seq = 0, blockSeq = 0;
  // kSprite and kGlyph: a textured quad. kGlyph reuses sprite fields with a synthetic sprite.
  SpriteDraw sprite;
  Sprite glyphSprite;
  LineDraw line;
};

struct Renderer::ScreenItem {
  std::shared_ptr<Texture> texture;  // null: untextured
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  std::optional<Rect> clip;
};

Renderer::Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = window;
  r->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r->sdl_) r->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r->sdl_) {
    if (error) *error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
    return nullptr;
  }
  if (!r->Init(error)) return nullptr;
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "headless renderer needs a positive size";
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!r->surface_) {
    if (error) *error = std::string("SDL_CreateRGBSurface: ") + SDL_GetError();
    return nullptr;
  }
  r->sdl_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->sdl_) {
    if (error) *error = std::string("SDL_CreateSoftwareRenderer: ") + SDL_GetError();
    return nullptr;
  }
  if (!r->Init(error)) return nullptr;
  return r;
}

bool Renderer::Init(std::string* error) {
  if (!SDL_RenderTargetSupported(sdl_)) {
    if (error) *error = "renderer has no render targets";
    return false;
  }
  SDL_RendererInfo info;
  bool haveInfo = SDL_GetRendererInfo(sdl_, &info) == 0;
  targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
  software_ = haveInfo && (info.flags & SDL_RENDERER_SOFTWARE);
  gl_ = haveInfo && std::strncmp(info.name, "opengl", 6) == 0;
  // SDL's ES renderer keeps ARGB targets with red and blue swapped in GL and swaps them back in its
  // own shaders; ABGR targets hold plain RGBA, which the picture shader reads as it is.
  if (haveInfo && std::strcmp(info.name, "opengles2") == 0) targetFormat_ = SDL_PIXELFORMAT_ABGR8888;
  // Lit layers drawn after unlit items hold premultiplied colour once the light map is multiplied in.
  // The software renderer has no custom blend modes; for opaque pixel art plain blending is the same.
  SDL_BlendMode pre = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  premultipliedBlend_ = SDL_BLENDMODE_BLEND;
  if (!software_) {
    SDL_Texture* probe = SDL_CreateTexture(sdl_, Uint32(targetFormat_), SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (probe && SDL_SetTextureBlendMode(probe, pre) == 0) premultipliedBlend_ = pre;
    if (probe) SDL_DestroyTexture(probe);
  }
  // Grain: white with random alpha, tiled over the picture.
  Image g(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = g.at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(Noise01(x, y) * 255);
    }
  grain_ = std::make_shared<Texture>(std::move(g));
  if (window_ && !software_) {
    std::string why;
    picturePass_ = GlPicturePass::Create(sdl_, &why);
    if (!picturePass_) SDL_Log("renderer: picture effects as separate passes (%s)", why.c_str());
  }
  UpdateViewport();
  return true;
}

Renderer::~Renderer() {
  if (sdl_) SDL_DestroyRenderer(sdl_);  // frees every texture it made
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::UpdateViewport() {
  SDL_GetRendererOutputSize(sdl_, &outW_, &outH_);
  float w = float(outW_), h = float(outH_);
  if (w / h > kAspect) {
    float vw = std::round(h * kAspect);
    viewport_ = {std::floor((w - vw) * 0.5f), 0, vw, h};
  } else {
    float vh = std::round(w / kAspect);
    viewport_ = {0, std::floor((h - vh) * 0.5f), w, vh};
  }
}

ScreenTransform Renderer::ReferenceToScreen() const {
  return {{viewport_.x, viewport_.y}, viewport_.height / kReferenceHeight};
}

Vec2 Renderer::WorldToViewport(Vec2 w) const {
  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  return {(w.x - camera_.position.x + halfW) / (2 * halfW), (w.y - camera_.position.y + halfH) / (2 * halfH)};
}

Vec2 Renderer::ViewportToWorld(Vec2 v) const {
  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  return {camera_.position.x - halfW + v.x * 2 * halfW, camera_.position.y - halfH + v.y * 2 * halfH};
}

Vec2 Renderer::WorldToScreen(Vec2 w) const {
  Vec2 v = WorldToViewport(w);
  return {viewport_.x + v.x * viewport_.width, viewport_.y + (1 - v.y) * viewport_.height};
}

Vec2 Renderer::ScreenToWorld(Vec2 s) const {
  return ViewportToWorld({(s.x - viewport_.x) / viewport_.width, 1 - (s.y - viewport_.y) / viewport_.height});
}

void Renderer::BeginFrame(const Camera2D& camera) {
  camera_ = camera;
  if (camera_.orthographicSize <= 1e-6f) camera_.orthographicSize = 1e-6f;
  UpdateViewport();
  world_.clear();
  lights_.clear();
  screen_.clear();
  keepAlive_.clear();
  stats_ = {};
  inFrame_ = true;
}

void Renderer::DrawSprite(const SpriteDraw& d) {
  if (!d.sprite || !d.sprite->texture || d.sprite->sourceRect.width <= 0 || d.sprite->sourceRect.height <= 0) return;
  WorldItem it;
  it.kind = WorldItem::kSprite;
  it.layer = d.sortingLayer;
  it.order = d.orderInLayer;
  it.group = d.group;
  it.seq = static_cast<uint32_t>(world_.size());
  it.sprite = d;
  if (d.material.type == MaterialType::Unlit) it.sprite.lit = false;
  keepAlive_.push_back(d.sprite->texture);
  world_.push_back(std::move(it));
}

void Renderer::DrawLine(const LineDraw& d) {
  if (d.points.size() < 2 || d.width <= 0) return;
  WorldItem it;
  it.kind = WorldItem::kLine;
  it.layer = d.sortingLayer;
  it.order = d.orderInLayer;
  it.group = d.group;
  it.seq = static_cast<uint32_t>(world_.size());
  it.line = d;
  world_.push_back(std::move(it));
}

void Renderer::DrawWorldText(const WorldTextDraw& d) {
  if (!d.layout || !d.layout->font() || d.pixelsPerUnit <= 0) return;
  Font& font = *d.layout->font();
  for (const auto& line : d.layout->lines())
    for (const auto& g : line.glyphs) {
      const Glyph& gl = font.GetGlyph(g.codePoint, g.pixelSize);
      if (!gl.texture) continue;
      WorldItem it;
      it.kind = WorldItem::kGlyph;
      it.layer = d.sortingLayer;
      it.order = d.orderInLayer;
      it.group = d.group;
      it.seq = static_cast<uint32_t>(world_.size());
      it.glyphSprite.texture = gl.texture;
      it.glyphSprite.sourceRect = {0, 0, float(gl.texture->width()), float(gl.texture->height())};
      it.glyphSprite.pixelsPerUnit = d.pixelsPerUnit;
      it.glyphSprite.pivot = {0, 1};
      float top = line.y + line.ascent - float(font.Ascent(g.pixelSize));
      Mat4 offset = Mat4::TRS({g.x / d.pixelsPerUnit, -top / d.pixelsPerUnit, 0}, Quat::Identity(), {1, 1, 1});
      it.sprite.world = d.world * offset;
      it.sprite.tint = g.color * d.tint;
      it.sprite.lit = d.lit;
      keepAlive_.push_back(gl.texture);
      world_.push_back(std::move(it));
    }
}

void Renderer::AddLight(const LightDraw& light) { lights_.push_back(light); }

// Sprites whose transform keeps them axis-aligned go through texture copies, which the software
// renderer blits; anything rotated or sheared is a textured quad.
void Renderer::DrawSpriteItem(const WorldItem& item) {
  const SpriteDraw& d = item.sprite;
  const Sprite& s = item.kind == WorldItem::kGlyph ? item.glyphSprite : *d.sprite;
  bool dissolve = d.material.type == MaterialType::Dissolve;
  int ax = 0, ay = 0;  // the texture's place in the atlas
  float tw = float(s.texture->width()), th = float(s.texture->height());
  SDL_Texture* tex = dissolve || software_ ? nullptr : AtlasGpu(*s.texture, &ax, &ay);
  if (tex)
    tw = th = float(kAtlasSize);
  else
    tex = dissolve ? DissolveGpu(*s.texture, d.material.blend) : Gpu(*s.texture);
  if (!tex) return;
  float w = s.sourceRect.width / s.pixelsPerUnit, h = s.sourceRect.height / s.pixelsPerUnit;
  float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;

  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  float left = camera_.position.x - halfW, top = camera_.position.y + halfH;
  float scale = viewport_.height / (2 * halfH);
  auto toTarget = [&](Vec3 wp) { return Vec2{(wp.x - left) * scale, (top - wp.y) * scale}; };

  Vec3 c00 = d.world.MultiplyPoint({x0, y0, 0}), c10 = d.world.MultiplyPoint({x0 + w, y0, 0});
  Vec3 c01 = d.world.MultiplyPoint({x0, y0 + h, 0});
  Vec3 ex = c10 - c00, ey = c01 - c00;  // affine
  SDL_Color tint = ToSdl(d.tint);
  if (tint.a == 0) return;

  const float eps = 1e-5f * (std::abs(ex.x) + std::abs(ey.y) + 1e-12f);
  bool flipX = d.flipX != (ex.x < 0), flipY = d.flipY != (ey.y < 0);
  bool axisAligned = std::abs(ex.y) <= eps && std::abs(ey.x) <= eps && ex.x != 0 && ey.y != 0;
  if (axisAligned && software_ && dissolve && (flipX || flipY)) axisAligned = false;
  if (axisAligned) {
    if (software_) FlushBatch();
    Vec2 a = toTarget(c00), b = toTarget(c00 + ex + ey);
    float l0 = std::min(a.x, b.x), r0 = std::max(a.x, b.x), t0 = std::min(a.y, b.y), b0 = std::max(a.y, b.y);
    SDL_Rect src{int(s.sourceRect.x), int(s.sourceRect.y), int(s.sourceRect.width), int(s.sourceRect.height)};
    // Transparent margins cost fill for nothing: draw only the opaque part's box.
    PixelBox box = OpaqueBox(*s.texture, {src.x, src.y, src.w, src.h});
    if (box.w <= 0 || box.h <= 0) return;
    float fl = float(box.x - src.x) / src.w, fr = float(box.x + box.w - src.x) / src.w;
    float ft = float(box.y - src.y) / src.h, fb = float(box.y + box.h - src.y) / src.h;
    if (flipX) std::swap(fl, fr), fl = 1 - fl, fr = 1 - fr;
    if (flipY) std::swap(ft, fb), ft = 1 - ft, fb = 1 - fb;
    // Whole pixels, so tiles laid edge to edge meet without seams.
    float l = std::round(l0 + (r0 - l0) * fl), r = std::round(l0 + (r0 - l0) * fr);
    float t = std::round(t0 + (b0 - t0) * ft), bt = std::round(t0 + (b0 - t0) * fb);
    if (r <= l || bt <= t) return;
    SDL_FRect dst{l, t, r - l, bt - t};
    src = {box.x, box.y, box.w, box.h};
    if (!software_) {
      // On the GPU a batched quad costs less per sprite than a copy command.
      if (tex != batchTex_) {
        FlushBatch();
        batchTex_ = tex;
      }
      float u0 = (ax + src.x) / tw, u1 = (ax + src.x + src.w) / tw, v0 = (ay + src.y) / th, v1 = (ay + src.y + src.h) / th;
      if (flipX) std::swap(u0, u1);
      if (flipY) std::swap(v0, v1);
      int base = static_cast<int>(verts_.size());
      verts_.push_back(V(l, t, tint, u0, v0));
      verts_.push_back(V(r, t, tint, u1, v0));
      verts_.push_back(V(r, bt, tint, u1, v1));
      verts_.push_back(V(l, bt, tint, u0, v1));
      PushCell(verts_, idx_, base, base + 1, base + 2, base + 3, false);
      return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip && software_) {
      // The software renderer's flipped copy allocates and rotates per draw; a mirrored texture does not.
      tex = FlippedGpu(*s.texture, flipX, flipY);
      if (!tex) return;
      if (flipX) src.x = s.texture->width() - src.x - src.w;
      if (flipY) src.y = s.texture->height() - src.y - src.h;
      flip = 0;
    }
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    if (flip)
      SDL_RenderCopyExF(sdl_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else
      SDL_RenderCopyF(sdl_, tex, &src, &dst);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    ++stats_.geometryCalls;
    return;
  }

  if (tex != batchTex_) {
    FlushBatch();
    batchTex_ = tex;
  }
  float u0 = (ax + s.sourceRect.x) / tw, u1 = (ax + s.sourceRect.x + s.sourceRect.width) / tw;
  float vTop = (ay + s.sourceRect.y) / th, vBottom = (ay + s.sourceRect.y + s.sourceRect.height) / th;
  if (d.flipX) std::swap(u0, u1);
  if (d.flipY) std::swap(vTop, vBottom);
  int base = static_cast<int>(verts_.size());
  const Vec3 corners[4] = {c00, c00 + ex, c00 + ex + ey, c00 + ey};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
  for (int k = 0; k < 4; ++k) {
    Vec2 p = toTarget(corners[k]);
    verts_.push_back(V(p.x, p.y, tint, us[k], vs[k]));
  }
  PushCell(verts_, idx_, base, base + 1, base + 2, base + 3, software_);
}

void Renderer::BuildLine(const WorldItem& item) {
  if (batchTex_) {
    FlushBatch();
    batchTex_ = nullptr;
  }
  const LineDraw& d = item.line;
  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  float left = camera_.position.x - halfW, top = camera_.position.y + halfH;
  float scale = viewport_.height / (2 * halfH);
  size_t n = d.points.size();
  size_t segs = d.loop ? n : n - 1;
  SDL_Color c = ToSdl(d.color);
  for (size_t k = 0; k < segs; ++k) {
    Vec2 a = d.points[k], b = d.points[(k + 1) % n];
    Vec2 dir = (b - a).Normalized();
    if (dir.SqrLength() == 0) continue;
    Vec2 nrm{-dir.y, dir.x};
    float hw = d.width * 0.5f;
    // Square caps half a width long close the gaps at the joints.
    a -= dir * hw;
    b += dir * hw;
    Vec2 q[4] = {a + nrm * hw, b + nrm * hw, b - nrm * hw, a - nrm * hw};
    int base = static_cast<int>(verts_.size());
    for (Vec2 p : q) verts_.push_back(V((p.x - left) * scale, (top - p.y) * scale, c));
    PushCell(verts_, idx_, base, base + 1, base + 2, base + 3, software_);
  }
}

void Renderer::FlushBatch() {
  if (!idx_.empty()) {
    SDL_RenderGeometry(sdl_, batchTex_, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
    ++stats_.geometryCalls;
  }
  verts_.clear();
  idx_.clear();
}

// A static texture holding img, alpha-blended, sampled as filter says. Null when SDL refuses.
SDL_Texture* Renderer::Upload(const Image& img, TextureFilter filter) {
  SDL_Texture* tex = NewTexture(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SetScaleMode(tex, filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return tex;
}

SDL_Texture* Renderer::NewTexture(uint32_t format, int access, int w, int h) {
  SDL_Texture* tex = SDL_CreateTexture(sdl_, format, access, w, h);
  // Unbinding leaves GL and SDL's record agreeing (nothing bound, texturing off); SDL binds afresh.
  if (tex && gl_) SDL_GL_UnbindTexture(tex);
  return tex;
}

void Renderer::SetScaleMode(SDL_Texture* tex, int mode) {
  SDL_ScaleMode now;
  if (SDL_GetTextureScaleMode(tex, &now) == 0 && int(now) == mode) return;
  // The filter is the texture's own: draws already queued would sample with the new one.
  if (gl_) SDL_RenderFlush(sdl_);
  SDL_SetTextureScaleMode(tex, SDL_ScaleMode(mode));
  if (gl_) SDL_GL_UnbindTexture(tex);
}

SDL_Texture* Renderer::Gpu(const Texture& t) {
  GpuEntry& e = gpu_[t.id()];
  if (e.tex && (e.version != t.version() || e.w != t.width() || e.h != t.height())) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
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
SDL_Texture* Renderer::AtlasGpu(const Texture& t, int* x, int* y) {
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
  if (!e || e->w != t.width() || e->h != t.height()) {
    int w = t.width() + 2, h = t.height() + 2;
    if (shelfX_ + w > kAtlasSize) {
      shelfX_ = 0;
      shelfY_ += shelfH_;
      shelfH_ = 0;
    }
    if (shelfY_ + h > kAtlasSize) {
      if (atlasResetFrame_ == frame_) return nullptr;
      FlushBatch();  // queued vertices point into the old layout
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

// Dissolve without shaders: a copy of the texture with a fixed noise pattern cut away, one per blend
// step, cached.
SDL_Texture* Renderer::DissolveGpu(const Texture& t, float blend) {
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

SDL_Texture* Renderer::Target(int slot, int w, int h) {
  if (targets_.size() < kSlotCount) targets_.resize(kSlotCount);
  GpuEntry& e = targets_[slot];
  w = std::max(1, w);
  h = std::max(1, h);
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

void Renderer::DrawScreenQuad(const ScreenQuadDraw& d) {
  ScreenItem it;
  SDL_Color c = ToSdl(d.color);
  const Rect& r = d.rect;
  it.verts = {V(r.x, r.y, c), V(r.x + r.width, r.y, c), V(r.x + r.width, r.y + r.height, c), V(r.x, r.y + r.height, c)};
  PushCell(it.verts, it.idx, 0, 1, 2, 3, software_);
  it.clip = d.clip;
  screen_.push_back(std::move(it));
}

void Renderer::DrawScreenSprite(const ScreenSpriteDraw& d) {
  if (!d.sprite || !d.sprite->texture) return;
  const Sprite& s = *d.sprite;
  float tw = float(s.texture->width()), th = float(s.texture->height());
  float u0 = s.sourceRect.x / tw, u1 = (s.sourceRect.x + s.sourceRect.width) / tw;
  float v0 = s.sourceRect.y / th, v1 = (s.sourceRect.y + s.sourceRect.height) / th;
  if (d.flipX) std::swap(u0, u1);
  if (d.flipY) std::swap(v0, v1);
  ScreenItem it;
  SDL_Color c = ToSdl(d.tint);
  const Rect& r = d.rect;
  it.verts = {V(r.x, r.y, c, u0, v0), V(r.x + r.width, r.y, c, u1, v0), V(r.x + r.width, r.y + r.height, c, u1, v1),
              V(r.x, r.y + r.height, c, u0, v1)};
  PushCell(it.verts, it.idx, 0, 1, 2, 3, software_);
  it.texture = s.texture;
  it.clip = d.clip;
  screen_.push_back(std::move(it));
}

void Renderer::DrawText(const TextDraw& d) {
  if (!d.layout || !d.layout->font() || d.scale <= 0 || d.stretchX <= 0) return;
  Font& font = *d.layout->font();
  for (const auto& line : d.layout->lines())
    for (const auto& g : line.glyphs) {
      // Rasterise at the on-screen size so scaled UI text stays sharp.
      int px = std::max(1, int(std::round(g.pixelSize * d.scale)));
      const Glyph& gl = font.GetGlyph(g.codePoint, px);
      if (!gl.texture) continue;
      float x = std::round(d.position.x + g.x * d.scale * d.stretchX);
      float y = std::round(d.position.y + (line.y + line.ascent) * d.scale - float(font.Ascent(px)));
      float w = float(gl.texture->width()) * d.stretchX, h = float(gl.texture->height());
      ScreenItem it;
      SDL_Color c = ToSdl(g.color * d.tint);
      it.verts = {V(x, y, c, 0, 0), V(x + w, y, c, 1, 0), V(x + w, y + h, c, 1, 1), V(x, y + h, c, 0, 1)};
      PushCell(it.verts, it.idx, 0, 1, 2, 3, software_);
      it.texture = gl.texture;
      it.clip = d.clip;
      screen_.push_back(std::move(it));
    }
}

Renderer::PixelBox Renderer::OpaqueBox(const Texture& t, PixelBox r) {
  r.x = std::clamp(r.x, 0, t.width());
  r.y = std::clamp(r.y, 0, t.height());
  r.w = std::clamp(r.w, 0, t.width() - r.x);
  r.h = std::clamp(r.h, 0, t.height() - r.y);
  uint64_t key = t.id() * 0x9E3779B97F4A7C15ull ^ (uint64_t(r.x) << 48) ^ (uint64_t(r.y) << 32) ^
                 (uint64_t(r.w) << 16) ^ uint64_t(r.h);
  BoxEntry& e = boxes_[key];
  if (e.textureId == t.id() && e.version == t.version() && e.x == r.x && e.y == r.y && e.w == r.w && e.h == r.h)
    return e.box;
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

SDL_Texture* Renderer::FlippedGpu(const Texture& t, bool flipX, bool flipY) {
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

// A point light's shape as a small grey disc, added into the light map; one per quantised shape.
SDL_Texture* Renderer::LightDisc(float innerRatio, float falloff) {
  int qi = std::clamp(int(std::round(Clamp01(innerRatio) * 32)), 0, 32);
  int qf = std::clamp(int(std::round(Clamp01(falloff) * 32)), 0, 32);
  uint32_t key = uint32_t(qi * 64 + qf);
  auto& tex = lightDiscs_[key];
  if (!tex) {
    const int n = 64;
    float inner = qi / 32.0f, power = std::pow(4.0f, 2.0f * (qf / 32.0f) - 1.0f);
    Image img(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / (n * 0.5f) - 1, dy = (y + 0.5f) / (n * 0.5f) - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float t = d >= 1 ? 0.0f : d <= inner ? 1.0f : 1.0f - (d - inner) / std::max(1e-6f, 1 - inner);
        uint8_t v = uint8_t(std::pow(t, power) * 255 + 0.5f);
        uint8_t* p = img.at(x, y);
        p[0] = p[1] = p[2] = v;
        p[3] = 255;
      }
    tex = std::make_shared<Texture>(std::move(img), TextureFilter::Linear);
  }
  SDL_Texture* g = Gpu(*tex);
  if (g) {
    SDL_SetTextureBlendMode(g, SDL_BLENDMODE_ADD);
    SetScaleMode(g, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return g;
}

// The frame's lights at a quarter of the picture's resolution (half on the software renderer): the
// global lights as the clear colour, each point light a disc added on top. Channels stop at 1.
void Renderer::BuildLightMap(int w, int h) {
  int div = software_ ? 2 : 4;
  int lw = std::max(1, (w + div - 1) / div), lh = std::max(1, (h + div - 1) / div);
  SDL_Texture* map = Target(kLightMap, lw, lh);
  SDL_SetRenderTarget(sdl_, map);
  Color ambient(0, 0, 0, 1);
  for (const auto& l : lights_)
    if (l.type == LightDraw::Global) {
      ambient.r += l.color.r * l.intensity;
      ambient.g += l.color.g * l.intensity;
      ambient.b += l.color.b * l.intensity;
    }
  SDL_Color a = ToSdl(ambient);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, a.r, a.g, a.b, 255);
  SDL_RenderClear(sdl_);
  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  float left = camera_.position.x - halfW, top = camera_.position.y + halfH;
  float sx = lw / (2 * halfW), sy = lh / (2 * halfH);
  for (const auto& l : lights_) {
    if (l.type != LightDraw::Point || l.radius <= 0 || l.intensity <= 0) continue;
    float cx = (l.position.x - left) * sx, cy = (top - l.position.y) * sy;
    float rx = l.radius * sx, ry = l.radius * sy;
    if (cx + rx < 0 || cy + ry < 0 || cx - rx > lw || cy - ry > lh) continue;
    SDL_Texture* disc = LightDisc(std::min(l.innerRadius, l.radius) / l.radius, l.falloff);
    if (!disc) continue;
    Color c = l.color * l.intensity;
    float peak = std::max({c.r, c.g, c.b});
    if (peak <= 0) continue;
    // More than full brightness in one channel takes more than one pass of the disc.
    int passes = std::clamp(int(std::ceil(peak)), 1, 4);
    SDL_Color m = ToSdl(Color(c.r / passes, c.g / passes, c.b / passes, 1));
    SDL_SetTextureColorMod(disc, m.r, m.g, m.b);
    SDL_FRect dst{cx - rx, cy - ry, 2 * rx, 2 * ry};
    for (int k = 0; k < passes; ++k) SDL_RenderCopyF(sdl_, disc, nullptr, &dst);
    SDL_SetTextureColorMod(disc, 255, 255, 255);
  }
}

void Renderer::ApplyLightMap() {
  SDL_Texture* map = targets_[kLightMap].tex;
  if (!map) return;
  SDL_SetTextureBlendMode(map, SDL_BLENDMODE_MOD);
  // The software renderer scales with smoothing only through temporary surfaces, too slow here; its
  // map is finer instead.
  SetScaleMode(map, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(sdl_, map, nullptr, nullptr);
}

void Renderer::DrawWorld() {
  // Groups sort as one block placed at their first member's submission.
  groupFirstSeq_.clear();
  for (auto& it : world_)
    if (it.group.id >= 0) groupFirstSeq_.emplace(it.group.id, it.seq);
  for (auto& it : world_) it.blockSeq = it.group.id >= 0 ? groupFirstSeq_[it.group.id] : it.seq;
  order_.clear();
  for (auto& it : world_) order_.push_back(&it);
  std::sort(order_.begin(), order_.end(), [](const WorldItem* a, const WorldItem* b) {
    auto key = [](const WorldItem* i) {
      bool g = i->group.id >= 0;
      return std::make_tuple(g ? i->group.sortingLayer : i->layer, g ? i->group.orderInLayer : i->order, i->blockSeq,
                             g ? i->layer : 0, g ? i->order : 0, i->seq);
    };
    return key(a) < key(b);
  });

  int w = int(viewport_.width), h = int(viewport_.height);
  SDL_Texture* scene = Target(kScene, w, h);
  bool lighting = !lights_.empty();
  // The background and the lit items before the first unlit one are lit in place. Lit items after an
  // unlit one go to a cleared layer, are lit there and laid over, so the unlit ones stay unlit.
  bool sceneLit = !lighting, inLayer = false;
  SDL_Texture* layer = nullptr;
  auto closeLayer = [&] {
    FlushBatch();
    ApplyLightMap();
    SDL_SetRenderTarget(sdl_, scene);
    SDL_SetTextureBlendMode(layer, SDL_BlendMode(premultipliedBlend_));
    SDL_RenderCopy(sdl_, layer, nullptr, nullptr);
    inLayer = false;
  };
  batchTex_ = nullptr;
  for (const WorldItem* it : order_) {
    bool lit = it->kind == WorldItem::kLine ? it->line.lit : it->sprite.lit;
    if (lighting) {
      if (lit && sceneLit && !inLayer) {
        FlushBatch();
        layer = Target(kLitLayer, w, h);
        SDL_SetRenderTarget(sdl_, layer);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        inLayer = true;
      } else if (!lit && !sceneLit) {
        FlushBatch();
        ApplyLightMap();
        sceneLit = true;
      } else if (!lit && inLayer) {
        closeLayer();
      }
    }
    if (it->kind == WorldItem::kLine)
      BuildLine(*it);
    else
      DrawSpriteItem(*it);
  }
  FlushBatch();
  // Lit to the end: the picture shader can multiply the light in as it reads the scene, which saves
  // a full-screen pass.
  if (!sceneLit) {
    if (ShaderPass())
      lightDeferred_ = true;
    else
      ApplyLightMap();
  }
  if (inLayer) closeLayer();
}

SDL_Texture* Renderer::ApplyPost(SDL_Texture* scene) {
  int w = int(viewport_.width), h = int(viewport_.height);
  SDL_Texture* current = scene;

  if (post_.bloom.enabled && post_.bloom.intensity > 0) {
    // Bright pass by squaring twice (x^4 keeps highlights, drops the dark), then blur by down- and
    // up-sampling, added back.
    SDL_Texture* a = Target(kBloomA, w / 4, h / 4);
    SDL_Texture* b = Target(kBloomB, w / 4, h / 4);
    SDL_Texture* light = lightDeferred_ ? targets_[kLightMap].tex : nullptr;
    bool shaded = ShaderPass() && picturePass_->Bloom(current, light, a, b, std::max(1, w / 4), std::max(1, h / 4),
                                                      std::max(1, w / 16), std::max(1, h / 16));
    if (!shaded) {
      ApplyDeferredLight(current);
      SDL_Texture* tiny = Target(kBloomTiny, w / 16, h / 16);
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
    if (!surface_ && !ShaderPass()) AddBloom(current);
  }

  return current;
}

void Renderer::ApplyDeferredLight(SDL_Texture* scene) {
  if (!lightDeferred_) return;
  SDL_SetRenderTarget(sdl_, scene);
  ApplyLightMap();
  lightDeferred_ = false;
}

void Renderer::AddBloom(SDL_Texture* target) {
  if (!bloomOut_) return;
  SDL_SetRenderTarget(sdl_, target);
  SDL_SetTextureBlendMode(bloomOut_, SDL_BLENDMODE_ADD);
  float k = post_.bloom.intensity;
  while (k > 0) {
    Uint8 m = Uint8(std::min(1.0f, k) * 255);
    SDL_SetTextureColorMod(bloomOut_, m, m, m);
    SDL_RenderCopy(sdl_, bloomOut_, nullptr, nullptr);
    k -= 1;
  }
  SDL_SetTextureColorMod(bloomOut_, 255, 255, 255);
  bloomOut_ = nullptr;
}

void Renderer::SetBrightness(float gain) { brightness_ = std::isfinite(gain) ? Clamp(gain, 0.5f, 2.0f) : 1.0f; }

// The picture goes to the screen through one pass: a copy, or the lens and aberration resample, with
// white balance as its colour. Grain then goes straight on top.
void Renderer::PostToScreen(SDL_Texture* current) {
  int w = int(viewport_.width), h = int(viewport_.height);
  float ox = viewport_.x, oy = viewport_.y;
  // White balance is a per-channel multiplier: folded into the resampling pass when there is one.
  SDL_Color wb{255, 255, 255, 255};
  if (post_.whiteBalance.enabled) {
    float t = Clamp(post_.whiteBalance.temperature, -100, 100) / 100, g = Clamp(post_.whiteBalance.tint, -100, 100) / 100;
    float r = 1 + 0.25f * t, gr = 1 - 0.25f * g, bl = 1 - 0.25f * t;
    float mx = std::max({r, gr, bl});
    wb = {Uint8(r / mx * 255), Uint8(gr / mx * 255), Uint8(bl / mx * 255), 255};
  }

  float lens = post_.lensDistortion.enabled ? Clamp(post_.lensDistortion.intensity, -1, 1) : 0;
  float ca = post_.chromaticAberration.enabled ? Clamp01(post_.chromaticAberration.intensity) : 0;
  if (surface_) {
    // Headless: the output is our own surface, so the picture pass runs on the CPU and writes it.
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
    const uint8_t balance[3] = {wb.r, wb.g, wb.b};
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    auto* out = static_cast<uint8_t*>(surface_->pixels) + size_t(oy) * surface_->pitch + size_t(ox) * 4;
    PictureRemap::Grain grain;
    if (GrainFrame g = NextGrain(); g.texture) {
      grain.pixels = g.texture->image().pixels.data();
      grain.width = g.texture->width();
      grain.height = g.texture->height();
      grain.scale = g.look.scale;
      grain.offsetX = g.offsetX;
      grain.offsetY = g.offsetY;
      grain.strength = int(g.look.alpha * 256);
    }
    remap_.Apply(scenePixels_.data(), bw > 0 ? bloomPixels_.data() : nullptr, bw, bh, post_.bloom.intensity, balance,
                 grain, out, surface_->pitch);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    bloomOut_ = nullptr;
    return;
  }
  if (ShaderPass()) {
    GlPicturePass::Params p;
    p.scene = current;
    p.light = lightDeferred_ ? targets_[kLightMap].tex : nullptr;
    p.width = w;
    p.height = h;
    p.left = int(ox);
    p.top = int(oy);
    p.outputHeight = outH_;
    p.bloom = bloomOut_;
    p.bloomStrength = post_.bloom.intensity;
    p.lens = lens;
    p.aberration = ca;
    p.balance[0] = wb.r / 255.0f * brightness_;
    p.balance[1] = wb.g / 255.0f * brightness_;
    p.balance[2] = wb.b / 255.0f * brightness_;
    if (GrainFrame g = NextGrain(); g.texture) {
      p.grain = Gpu(*g.texture);
      p.grainWidth = g.texture->width();
      p.grainHeight = g.texture->height();
      p.grainScale = g.look.scale;
      p.grainOffsetX = g.offsetX;
      p.grainOffsetY = g.offsetY;
      p.grainStrength = g.look.alpha;
    }
    bool drawn = picturePass_->Draw(p);
    if (drawn) {
      bloomOut_ = nullptr;
      lightDeferred_ = false;
      return;
    }
    // Should not happen on a renderer that built the shader; from now on draw with SDL alone.
    SDL_Log("renderer: the picture shader failed; drawing the picture effects as separate passes");
    picturePass_.reset();
    ApplyDeferredLight(current);
    AddBloom(current);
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
    SetScaleMode(current, SDL_ScaleModeNearest);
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
    SetScaleMode(current, SDL_ScaleModeLinear);  // the bloom's down-sample wants it
  } else {
    // Pixel for pixel, so nearest sampling: cheaper and exact.
    SDL_SetTextureBlendMode(current, SDL_BLENDMODE_NONE);
    SetScaleMode(current, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(current, wb.r, wb.g, wb.b);
    SDL_Rect dst{int(ox), int(oy), w, h};
    SDL_RenderCopy(sdl_, current, nullptr, &dst);
    SDL_SetTextureColorMod(current, 255, 255, 255);
    SetScaleMode(current, SDL_ScaleModeLinear);
  }
  if (brightness_ > 1) BrightenScreen(SDL_Rect{int(ox), int(oy), w, h});

  if (post_.filmGrain.enabled && post_.filmGrain.intensity > 0) {
    SDL_Rect clip{int(ox), int(oy), w, h};
    SDL_RenderSetClipRect(sdl_, &clip);
    DrawGrain();
    SDL_RenderSetClipRect(sdl_, nullptr);
  }
}

// A gain above 1 without a shader: one rect blended as dst + dst * (gain - 1) over the picture.
void Renderer::BrightenScreen(const SDL_Rect& area) {
  static const SDL_BlendMode kLift = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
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

Renderer::GrainLook Renderer::GrainLookFor(FilmGrainType type, float intensity) {
  static const int kScale[] = {1, 1, 2, 2, 3, 4, 1};
  static const float kContrast[] = {0.45f, 0.7f, 0.5f, 0.75f, 0.55f, 0.8f, 0.7f};
  int t = std::clamp(int(type), 0, 6);
  return {kScale[t], Clamp01(intensity) * kContrast[t]};
}

// Grain in one blended pass: each texel darkens by its own noise and lifts by a second, independent
// noise (colour * alpha is the lift), which is what a dark pass and a fainter light pass would give.
std::shared_ptr<Texture> Renderer::GrainTexture(const Texture& source) {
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

Renderer::GrainFrame Renderer::NextGrain() {
  GrainFrame g;
  const auto& fg = post_.filmGrain;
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

void Renderer::DrawGrain() {
  GrainFrame grain = NextGrain();
  SDL_Texture* g = grain.texture ? Gpu(*grain.texture) : nullptr;
  if (!g) return;
  float tileW = float(grain.texture->width() * grain.look.scale), tileH = float(grain.texture->height() * grain.look.scale);
  int w = int(viewport_.width), h = int(viewport_.height);
  SetScaleMode(g, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(g, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(g, Uint8(grain.look.alpha * 255));
  for (float y = -float(grain.offsetY); y < h; y += tileH)
    for (float x = -float(grain.offsetX); x < w; x += tileW) {
      SDL_FRect dst{viewport_.x + x, viewport_.y + y, tileW, tileH};
      SDL_RenderCopyF(sdl_, g, nullptr, &dst);
    }
  SDL_SetTextureAlphaMod(g, 255);
}

void Renderer::DrawScreenItems() {
  for (const auto& it : screen_) {
    SDL_Texture* tex = it.texture ? Gpu(*it.texture) : nullptr;
    if (it.texture && !tex) continue;
    if (it.clip) {
      SDL_Rect c{int(std::floor(it.clip->x)), int(std::floor(it.clip->y)), int(std::ceil(it.clip->width)),
                 int(std::ceil(it.clip->height))};
      SDL_RenderSetClipRect(sdl_, &c);
    }
    SDL_RenderGeometry(sdl_, tex, it.verts.data(), int(it.verts.size()), it.idx.data(), int(it.idx.size()));
    ++stats_.geometryCalls;
    if (it.clip) SDL_RenderSetClipRect(sdl_, nullptr);
  }
}

void Renderer::EndFrame() {
  if (!inFrame_) BeginFrame(camera_);
  stats_.worldItems = int(world_.size());
  stats_.screenItems = int(screen_.size());
  stats_.lights = int(lights_.size());
  int w = int(viewport_.width), h = int(viewport_.height);
  SDL_Texture* scene = Target(kScene, w, h);
  // Before the scene's clear, so the clear is not flushed on its own.
  if (!lights_.empty()) BuildLightMap(w, h);
  SDL_SetRenderTarget(sdl_, scene);
  SDL_Color bg = ToSdl(camera_.background);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl_);
  // The background is lit like everything else: a dark room stays dark where no light falls.
  DrawWorld();
  SDL_Texture* result = ApplyPost(scene);

  SDL_SetRenderTarget(sdl_, nullptr);
  // The picture covers the whole output unless there are letterbox bars.
  if (viewport_.x > 0 || viewport_.y > 0 || int(viewport_.width) < outW_ || int(viewport_.height) < outH_) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  }
  PostToScreen(result);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  DrawScreenItems();

  if (surface_ || captureNext_) {
    Image img(outW_, outH_);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), outW_ * 4) == 0)
      lastFrame_ = std::move(img);
    captureNext_ = false;
  }
  if (window_) SDL_RenderPresent(sdl_);

  // Drop GPU copies unused for a while: their textures may be gone.
  ++frame_;
  auto evict = [&](std::unordered_map<uint64_t, GpuEntry>& m) {
    for (auto it = m.begin(); it != m.end();) {
      if (frame_ - it->second.lastFrame > 600) {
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
  keepAlive_.clear();
  lightDeferred_ = false;
  inFrame_ = false;
}

bool Renderer::SavePng(const std::string& path, std::string* error) const {
  if (lastFrame_.empty()) {
    if (error) *error = path + ": no frame captured yet";
    return false;
  }
  return eng::SavePng(path, lastFrame_, error);
}

}  // namespace eng
