/*
 * Queues a frame's world draws, lights and screen-space draws, then turns them into a finished
 * picture in one go at the end. BeginFrame fixes the camera and empties the queues, so it has to
 * come before submissions, which are culled against that camera as they arrive. EndFrame builds
 * the light map, draws the sorted world into an off-screen scene, runs the post effects onto the
 * output and puts the screen items on top. Sprites and lines share one vertex batch bound to one
 * texture, and anything that changes the texture or target, or draws directly, has to flush that
 * batch first.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/render/LightPass.h"
#include "engine/render/PicturePass.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/TextureCache.h"

namespace eng {

using render_detail::PushCell;
using render_detail::ToSdl;
using render_detail::V;

// One queued world draw; kind decides which payload holds the data. For kSprite the draw is copied
// but its Sprite pointer is not followed, so the caller's Sprite must live until EndFrame; only
// its texture is held in keepAlive_.
struct Renderer::WorldItem {
  enum Kind { kSprite, kLine, kGlyph } kind = kSprite;
  int layer = 0, order = 0;
  DrawGroup group;
  // seq is the item's own place in submission order. blockSeq is filled in by DrawWorld, once the
  // first member of every group is known.
  uint32_t seq = 0, blockSeq = 0;
  // kSprite and kGlyph: a textured quad. kGlyph reuses sprite fields with a synthetic sprite.
  SpriteDraw sprite;
  // Held by value and picked by kind in DrawSpriteItem. A pointer to it in sprite.sprite would
  // dangle when world_ grows and moves its items, so that pointer stays null for glyphs.
  Sprite glyphSprite;
  LineDraw line;

  // Sorted where the draw `d` asks, as the `drawn`-th submission of the frame.
  template <class Draw>
  WorldItem(Kind k, const Draw& d, size_t drawn)
      : kind(k), layer(d.sortingLayer), order(d.orderInLayer), group(d.group), seq(static_cast<uint32_t>(drawn)) {}
};

// Geometry is already in output pixels when queued; the GPU texture is looked up at draw time. The
// shared pointer keeps the texture alive until the next BeginFrame clears the queue.
struct Renderer::ScreenItem {
  std::shared_ptr<Texture> texture;  // null: untextured
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  std::optional<Rect> clip;
};

// Defined here because the header only forward-declares the passes and the item structs, and the
// members holding them need the complete types.
Renderer::Renderer() = default;

void Renderer::SetBrightness(float gain) {
  if (picture_) picture_->SetBrightness(gain);
}
// The passes exist once Init has built them; without a picture pass the gain reads as 1, which
// changes nothing.
float Renderer::brightness() const { return picture_ ? picture_->brightness() : 1.0f; }

bool Renderer::HasShaderPicturePass() const { return picture_ && picture_->HasShader(); }
void Renderer::UseShaderPicturePass(bool on) {
  if (picture_) picture_->UseShader(on);
}

// Tries an accelerated renderer, then SDL's software one. When Init fails, the unique_ptr runs the
// destructor, which frees the SDL renderer but leaves the window to its owner.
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

// Draws with the software renderer into a surface owned by this object. A non-null surface_ is
// also what makes headless() true and EndFrame capture each frame.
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

// Finds out what the backend can do, then builds the passes. The flags and target format must be
// settled first because they are constructor arguments, and the cache comes before the light pass,
// and both before the picture pass, for the same reason.
bool Renderer::Init(std::string* error) {
  if (!SDL_RenderTargetSupported(sdl_)) {
    if (error) *error = "renderer has no render targets";
    return false;
  }
  SDL_RendererInfo info;
  bool haveInfo = SDL_GetRendererInfo(sdl_, &info) == 0;
  targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
  software_ = haveInfo && (info.flags & SDL_RENDERER_SOFTWARE);
  // Comparing six characters matches "opengles2" as well as "opengl".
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
  // Support for a custom blend mode shows only when it is set on a texture, so a 1x1 target is
  // made to try it. If that fails, plain blending stays.
  if (!software_) {
    SDL_Texture* probe = SDL_CreateTexture(sdl_, Uint32(targetFormat_), SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (probe && SDL_SetTextureBlendMode(probe, pre) == 0) premultipliedBlend_ = pre;
    if (probe) SDL_DestroyTexture(probe);
  }
  cache_ = std::make_unique<TextureCache>(sdl_, gl_, targetFormat_);
  // Vertices already queued point into the atlas as it was laid out.
  cache_->beforeAtlasRelayout = [this] { FlushBatch(); };
  light_ = std::make_unique<LightPass>(sdl_, *cache_, software_);
  picture_ = std::make_unique<PicturePass>(sdl_, surface_, *cache_, *light_, software_);
  // A missing shader is not an error: the reason is logged, Init still succeeds, and the effects
  // run as separate passes.
  if (window_ && !software_) {
    std::string why;
    if (!picture_->CreateShader(&why)) SDL_Log("renderer: picture effects as separate passes (%s)", why.c_str());
  }
  // Gives the coordinate conversions a valid viewport even before the first BeginFrame.
  UpdateViewport();
  return true;
}

// Members are destroyed after this body, so the cache and passes outlive the SDL renderer and must
// not touch its textures in their destructors. The surface goes after the renderer that draws into
// it.
Renderer::~Renderer() {
  if (sdl_) SDL_DestroyRenderer(sdl_);  // frees every texture it made
  if (surface_) SDL_FreeSurface(surface_);
}

// Fits the largest 16:9 area into the output, centred on whole pixels. A 2560x1080 output gives a
// width of 1920 at x 320; a 1920x1200 one gives a height of 1080 at y 60.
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

// One scale serves both axes since the viewport has the reference's aspect. At a viewport height
// of 1440 it is 1440 / 1080, about 1.33.
ScreenTransform Renderer::ReferenceToScreen() const {
  return {{viewport_.x, viewport_.y}, viewport_.height / kReferenceHeight};
}

// The camera position maps to (0.5, 0.5). With size 1.35 the half width is 2.4, so a point 1.2 to
// the right lands at (1.2 + 2.4) / 4.8 = 0.75. BeginFrame keeps the divisor above zero.
Vec2 Renderer::WorldToViewport(Vec2 w) const {
  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  return {(w.x - camera_.position.x + halfW) / (2 * halfW), (w.y - camera_.position.y + halfH) / (2 * halfH)};
}

Vec2 Renderer::ViewportToWorld(Vec2 v) const {
  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  return {camera_.position.x - halfW + v.x * 2 * halfW, camera_.position.y - halfH + v.y * 2 * halfH};
}

// Viewport y grows upwards and screen y downwards, hence 1 - v.y; the letterbox offset is added
// last. ScreenToWorld undoes the same steps in reverse, so the two must change together.
Vec2 Renderer::WorldToScreen(Vec2 w) const {
  Vec2 v = WorldToViewport(w);
  return {viewport_.x + v.x * viewport_.width, viewport_.y + (1 - v.y) * viewport_.height};
}

Vec2 Renderer::ScreenToWorld(Vec2 s) const {
  return ViewportToWorld({(s.x - viewport_.x) / viewport_.width, 1 - (s.y - viewport_.y) / viewport_.height});
}

// Resets what belongs to a single frame. post_ is left alone, so effect settings carry over until
// the caller changes them.
void Renderer::BeginFrame(const Camera2D& camera) {
  camera_ = camera;
  // A zero or negative size would divide by zero or turn the view inside out in the conversions.
  if (camera_.orthographicSize <= 1e-6f) camera_.orthographicSize = 1e-6f;
  UpdateViewport();
  world_.clear();
  groupFirstSeq_.clear();
  nextSeq_ = 0;
  lights_.clear();
  screen_.clear();
  keepAlive_.clear();
  stats_ = {};
  inFrame_ = true;
}

void Renderer::DrawSprite(const SpriteDraw& d) {
  if (!d.sprite || !d.sprite->texture || d.sprite->sourceRect.width <= 0 || d.sprite->sourceRect.height <= 0) return;
  uint32_t seq = NextSeq(d.group);
  {
    const Sprite& s = *d.sprite;
    // Pixels become world units, and the pivot moves to the origin: a 100 pixel wide sprite at 100
    // pixels per unit with pivot 0.5 spans -0.5 to 0.5. DrawSpriteItem computes the same box, so
    // culling and drawing must agree.
    float w = s.sourceRect.width / s.pixelsPerUnit, h = s.sourceRect.height / s.pixelsPerUnit;
    float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
    if (OutOfView(d.world, x0, y0, w, h)) return;
  }
  WorldItem it(WorldItem::kSprite, d, seq);
  it.sprite = d;
  // An unlit material wins over the draw's own lit flag, and DrawWorld looks at that flag alone.
  if (d.material.type == MaterialType::Unlit) it.sprite.lit = false;
  keepAlive_.push_back(d.sprite->texture);
  world_.push_back(std::move(it));
}

// The points are copied into the item, so the caller's list is free once this returns.
void Renderer::DrawLine(const LineDraw& d) {
  if (d.points.size() < 2 || d.width <= 0) return;
  uint32_t seq = NextSeq(d.group);
  {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 p : d.points)
      minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    // A quad corner lies half a width along and half a width across from its point, about 0.71
    // widths away, so a margin of one full width covers every direction.
    float m = d.width;  // the caps and the width reach past the points
    if (OutOfView(Mat4::Identity(), minX - m, minY - m, maxX - minX + 2 * m, maxY - minY + 2 * m)) return;
  }
  WorldItem it(WorldItem::kLine, d, seq);
  it.line = d;
  world_.push_back(std::move(it));
}

// Queues each glyph as its own textured item with its own sequence number, all at the text's layer
// and order. Glyphs without a texture are skipped before they take a number. The layout is read
// only during this call.
void Renderer::DrawWorldText(const WorldTextDraw& d) {
  if (!d.layout || !d.layout->font() || d.pixelsPerUnit <= 0) return;
  Font& font = *d.layout->font();
  for (const auto& line : d.layout->lines())
    for (const auto& g : line.glyphs) {
      const Glyph& gl = font.GetGlyph(g.codePoint, g.pixelSize);
      if (!gl.texture) continue;
      WorldItem it(WorldItem::kGlyph, d, NextSeq(d.group));
      it.glyphSprite.texture = gl.texture;
      it.glyphSprite.sourceRect = {0, 0, float(gl.texture->width()), float(gl.texture->height())};
      it.glyphSprite.pixelsPerUnit = d.pixelsPerUnit;
      // The pivot is the glyph's top-left corner, so the quad hangs down from the offset point.
      it.glyphSprite.pivot = {0, 1};
      // Lines up baselines when sizes are mixed: with line.y 0, a line ascent of 40 and a glyph
      // ascent of 30, the glyph starts 10 pixels down. At 100 pixels per unit that is -0.1,
      // negated because layout y runs down and world y up.
      float top = line.y + line.ascent - float(font.Ascent(g.pixelSize));
      Mat4 offset = Mat4::TRS({g.x / d.pixelsPerUnit, -top / d.pixelsPerUnit, 0}, Quat::Identity(), {1, 1, 1});
      it.sprite.world = d.world * offset;
      it.sprite.tint = g.color * d.tint;
      it.sprite.lit = d.lit;
      keepAlive_.push_back(gl.texture);
      world_.push_back(std::move(it));
    }
}

// A single queued light, even one of zero intensity, turns lighting on for the frame. With none,
// the world is drawn at full colour.
void Renderer::AddLight(const LightDraw& light) { lights_.push_back(light); }

// Culled items still take their place in the order, so a group keeps the block of its first member.
uint32_t Renderer::NextSeq(const DrawGroup& group) {
  uint32_t seq = nextSeq_++;
  // emplace does not overwrite, so a group submitted at 3 and again at 9 keeps 3.
  if (group.id >= 0) groupFirstSeq_.emplace(group.id, seq);
  return seq;
}

// Whether the quad (x0, y0, w, h) under `world` lies wholly outside the camera's view. Off-screen
// items cost nothing, and an off-screen unlit one no longer splits the lit picture into layers.
bool Renderer::OutOfView(const Mat4& world, float x0, float y0, float w, float h) {
  // Compares the bounding box of the transformed corners with the view. A rotated quad near a
  // corner may be kept though nothing of it shows, but a visible one is not dropped.
  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec3 c : {Vec3{x0, y0, 0}, Vec3{x0 + w, y0, 0}, Vec3{x0, y0 + h, 0}, Vec3{x0 + w, y0 + h, 0}}) {
    Vec3 p = world.MultiplyPoint(c);
    minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  }
  // Slack for rounding at the edges, scaled with the view: 0.00135 units at size 1.35.
  const float pad = 1e-3f * halfH;
  bool out = maxX < camera_.position.x - halfW - pad || minX > camera_.position.x + halfW + pad ||
             maxY < camera_.position.y - halfH - pad || minY > camera_.position.y + halfH + pad;
  if (out) ++stats_.culled;
  return out;
}

// Sprites whose transform keeps them axis-aligned go through texture copies, which the software
// renderer blits; anything rotated or sheared is a textured quad.
void Renderer::DrawSpriteItem(const WorldItem& item) {
  const SpriteDraw& d = item.sprite;
  const Sprite& s = item.kind == WorldItem::kGlyph ? item.glyphSprite : *d.sprite;
  bool dissolve = d.material.type == MaterialType::Dissolve;
  int ax = 0, ay = 0;  // the texture's place in the atlas
  float tw = float(s.texture->width()), th = float(s.texture->height());
  // Atlas textures let different sprites share a batch. The lookup comes before any vertex of this
  // item is queued, since an atlas relayout flushes the batch. Dissolving sprites need a texture
  // made for their blend value, so they skip the atlas.
  SDL_Texture* tex = dissolve || software_ ? nullptr : cache_->AtlasGpu(*s.texture, &ax, &ay);
  if (tex)
    tw = th = float(TextureCache::kAtlasSize);
  else
    tex = dissolve ? cache_->DissolveGpu(*s.texture, d.material.blend) : cache_->Gpu(*s.texture);
  if (!tex) return;
  float w = s.sourceRect.width / s.pixelsPerUnit, h = s.sourceRect.height / s.pixelsPerUnit;
  float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;

  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  float left = camera_.position.x - halfW, top = camera_.position.y + halfH;
  // Target pixels per world unit: a 1080 pixel viewport at size 1.35 gives 400. The scene target
  // is just the viewport's size, so no letterbox offset is added here.
  float scale = viewport_.height / (2 * halfH);
  auto toTarget = [&](Vec3 wp) { return Vec2{(wp.x - left) * scale, (top - wp.y) * scale}; };

  Vec3 c00 = d.world.MultiplyPoint({x0, y0, 0}), c10 = d.world.MultiplyPoint({x0 + w, y0, 0});
  Vec3 c01 = d.world.MultiplyPoint({x0, y0 + h, 0});
  Vec3 ex = c10 - c00, ey = c01 - c00;  // affine
  SDL_Color tint = ToSdl(d.tint);
  if (tint.a == 0) return;

  // The tolerance follows the sprite's size, so a tiny rotated sprite is not mistaken for a
  // straight one. A 1x1 unit sprite gets about 0.00002.
  const float eps = 1e-5f * (std::abs(ex.x) + std::abs(ey.y) + 1e-12f);
  // A mirroring transform and a flip flag cancel out. The axis-aligned route needs this combined
  // answer because sorting its corners with min and max loses the sign of the scale.
  bool flipX = d.flipX != (ex.x < 0), flipY = d.flipY != (ey.y < 0);
  bool axisAligned = std::abs(ex.y) <= eps && std::abs(ey.x) <= eps && ex.x != 0 && ey.y != 0;
  // FlippedGpu takes no blend value, so a mirrored dissolve on the software renderer is drawn as
  // triangles instead.
  if (axisAligned && software_ && dissolve && (flipX || flipY)) axisAligned = false;
  if (axisAligned) {
    // The software route copies at once, past the batch. Quads and lines queued earlier have to be
    // drawn first or they would end up on top.
    if (software_) FlushBatch();
    Vec2 a = toTarget(c00), b = toTarget(c00 + ex + ey);
    float l0 = std::min(a.x, b.x), r0 = std::max(a.x, b.x), t0 = std::min(a.y, b.y), b0 = std::max(a.y, b.y);
    SDL_Rect src{int(s.sourceRect.x), int(s.sourceRect.y), int(s.sourceRect.width), int(s.sourceRect.height)};
    // Transparent margins cost fill for nothing: draw only the opaque part's box.
    TextureCache::PixelBox box = cache_->OpaqueBox(*s.texture, {src.x, src.y, src.w, src.h});
    if (box.w <= 0 || box.h <= 0) return;
    // Where the opaque box lies within the source, as fractions. Opaque pixels 2 to 10 of a 16
    // pixel sprite give 0.125 and 0.625.
    float fl = float(box.x - src.x) / src.w, fr = float(box.x + box.w - src.x) / src.w;
    float ft = float(box.y - src.y) / src.h, fb = float(box.y + box.h - src.y) / src.h;
    // Mirroring moves the margins to the other side: 0.125 and 0.625 become 0.375 and 0.875.
    if (flipX) std::swap(fl, fr), fl = 1 - fl, fr = 1 - fr;
    if (flipY) std::swap(ft, fb), ft = 1 - ft, fb = 1 - fb;
    // Whole pixels, so tiles laid edge to edge meet without seams.
    float l = std::round(l0 + (r0 - l0) * fl), r = std::round(l0 + (r0 - l0) * fr);
    float t = std::round(t0 + (b0 - t0) * ft), bt = std::round(t0 + (b0 - t0) * fb);
    // Rounding can leave nothing: edges at 10.1 and 10.4 both become 10.
    if (r <= l || bt <= t) return;
    SDL_FRect dst{l, t, r - l, bt - t};
    src = {box.x, box.y, box.w, box.h};
    if (!software_) {
      // On the GPU a batched quad costs less per sprite than a copy command.
      if (tex != batchTex_) {
        // FlushBatch draws with batchTex_, so it has to run before the new texture is stored.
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
      tex = cache_->FlippedGpu(*s.texture, flipX, flipY);
      if (!tex) return;
      // The source box moves in the mirrored texture: x 10 with width 20 in a 64 pixel texture
      // becomes 64 - 10 - 20 = 34.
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
    // The tint is state on the shared cached texture; without the reset it would colour later
    // copies of it.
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
  // Uses the draw's own flags, not the combined flipX and flipY. These corners follow the
  // transform, so a negative scale already mirrors the quad and would otherwise be undone.
  if (d.flipX) std::swap(u0, u1);
  if (d.flipY) std::swap(vTop, vBottom);
  int base = static_cast<int>(verts_.size());
  // Corners run from bottom-left through bottom-right and top-right to top-left in world space, so
  // the first two take the lower edge of the texture.
  const Vec3 corners[4] = {c00, c00 + ex, c00 + ex + ey, c00 + ey};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
  for (int k = 0; k < 4; ++k) {
    Vec2 p = toTarget(corners[k]);
    verts_.push_back(V(p.x, p.y, tint, us[k], vs[k]));
  }
  PushCell(verts_, idx_, base, base + 1, base + 2, base + 3, software_);
}

void Renderer::BuildLine(const WorldItem& item) {
  // Lines are untextured, so a textured batch must be drawn before they start. Consecutive lines
  // then share one batch.
  if (batchTex_) {
    FlushBatch();
    batchTex_ = nullptr;
  }
  const LineDraw& d = item.line;
  // The same world to target mapping as in DrawSpriteItem; they must stay in step or lines drift
  // from sprites.
  float halfH = camera_.orthographicSize, halfW = halfH * kAspect;
  float left = camera_.position.x - halfW, top = camera_.position.y + halfH;
  float scale = viewport_.height / (2 * halfH);
  size_t n = d.points.size();
  // Four points make three segments, or four when looped, where the modulo below joins the last
  // point to the first.
  size_t segs = d.loop ? n : n - 1;
  SDL_Color c = ToSdl(d.color);
  for (size_t k = 0; k < segs; ++k) {
    Vec2 a = d.points[k], b = d.points[(k + 1) % n];
    Vec2 dir = (b - a).Normalized();
    // Without a direction there is no side to widen towards, so such a segment adds nothing.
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

// Draws the queued triangles with batchTex_ into the current target, and makes no call when there
// are none. batchTex_ stays set, so further items with that texture can go on queueing.
void Renderer::FlushBatch() {
  if (!idx_.empty()) {
    SDL_RenderGeometry(sdl_, batchTex_, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
    ++stats_.geometryCalls;
  }
  verts_.clear();
  idx_.clear();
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

// Reads the sprite during the call and keeps just its texture. The coordinates are fractions of
// the whole texture, not of the atlas, because DrawScreenItems binds the texture's own GPU copy.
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

// Queues one screen item per glyph that has a texture. Nothing is drawn for a zero or negative
// scale or stretch.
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
      // Scales the baseline, then subtracts the ascent of the size actually rasterised. A baseline
      // at 40 with scale 1.5 and ascent 45 puts the top 15 pixels below the position.
      float y = std::round(d.position.y + (line.y + line.ascent) * d.scale - float(font.Ascent(px)));
      // The bitmap already has the scale in it, so the stretch is all that is left to apply.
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

void Renderer::DrawWorld() {
  // Groups sort as one block placed at their first member's submission.
  for (auto& it : world_) it.blockSeq = it.group.id >= 0 ? groupFirstSeq_[it.group.id] : it.seq;
  // Sorts pointers, not the items themselves, so world_ must not grow until drawing is done.
  order_.clear();
  for (auto& it : world_) order_.push_back(&it);
  std::sort(order_.begin(), order_.end(), [](const WorldItem* a, const WorldItem* b) {
    // The block's layer and order come first, then its sequence, then the order inside it. A group
    // submitted at 3 and 9 with a loose item at 5 on the same layer and order draws 3, 9, 5.
    // Members must agree on the group's layer and order or the block splits. seq is unique, so no
    // two items tie.
    auto key = [](const WorldItem* i) {
      bool g = i->group.id >= 0;
      return std::make_tuple(g ? i->group.sortingLayer : i->layer, g ? i->group.orderInLayer : i->order, i->blockSeq,
                             g ? i->layer : 0, g ? i->order : 0, i->seq);
    };
    return key(a) < key(b);
  });

  int w = int(viewport_.width), h = int(viewport_.height);
  SDL_Texture* scene = cache_->Target(TextureCache::kScene, w, h);
  bool lighting = !lights_.empty();
  // The background and the lit items before the first unlit one are lit in place. Lit items after an
  // unlit one go to a cleared layer, are lit there and laid over, so the unlit ones stay unlit.
  bool sceneLit = !lighting, inLayer = false;
  SDL_Texture* layer = nullptr;
  // The flush must happen while the layer is still the target, and the light must reach it before
  // it is laid over the scene. Leaves the scene as the target for the unlit item that follows.
  auto closeLayer = [&] {
    FlushBatch();
    light_->Apply();
    SDL_SetRenderTarget(sdl_, scene);
    SDL_SetTextureBlendMode(layer, SDL_BlendMode(premultipliedBlend_));
    SDL_RenderCopy(sdl_, layer, nullptr, nullptr);
    inLayer = false;
  };
  batchTex_ = nullptr;
  // With lights and the sequence lit A, unlit B, lit C, unlit D: A goes into the scene, B has the
  // scene lit before it is drawn, C opens a layer, and D closes it and lands on the scene.
  for (const WorldItem* it : order_) {
    bool lit = it->kind == WorldItem::kLine ? it->line.lit : it->sprite.lit;
    if (lighting) {
      if (lit && sceneLit && !inLayer) {
        FlushBatch();
        layer = cache_->Target(TextureCache::kLitLayer, w, h);
        ++stats_.litLayers;
        SDL_SetRenderTarget(sdl_, layer);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        // Cleared to transparent, so the scene shows through wherever the layer stays empty.
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        inLayer = true;
      } else if (!lit && !sceneLit) {
        FlushBatch();
        light_->Apply();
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
    if (picture_->ShaderActive())
      light_->deferred = true;
    else
      light_->Apply();
  }
  // Happens when the last item drawn was lit and came after an unlit one.
  if (inLayer) closeLayer();
}

// One call per item, without batching, which keeps submission order and lets each item have its
// own clip.
void Renderer::DrawScreenItems() {
  for (const auto& it : screen_) {
    SDL_Texture* tex = it.texture ? cache_->Gpu(*it.texture) : nullptr;
    if (it.texture && !tex) continue;
    if (it.clip) {
      SDL_Rect c{int(std::floor(it.clip->x)), int(std::floor(it.clip->y)), int(std::ceil(it.clip->width)),
                 int(std::ceil(it.clip->height))};
      SDL_RenderSetClipRect(sdl_, &c);
    }
    SDL_RenderGeometry(sdl_, tex, it.verts.data(), int(it.verts.size()), it.idx.data(), int(it.idx.size()));
    ++stats_.geometryCalls;
    // Lifted at once, so the next item is not cut by this clip.
    if (it.clip) SDL_RenderSetClipRect(sdl_, nullptr);
  }
}

// Runs the whole frame in a fixed order: light map, world, bloom, picture to the output, screen
// items, capture, present. Screen items come after the picture pass, so the post effects do not
// touch them.
void Renderer::EndFrame() {
  // Without a BeginFrame the last camera is used again, and whatever was queued since the previous
  // frame is dropped.
  if (!inFrame_) BeginFrame(camera_);
  // Counts the items that survived culling; the culled ones are tallied in stats_.culled as they
  // are submitted.
  stats_.worldItems = int(world_.size());
  stats_.screenItems = int(screen_.size());
  stats_.lights = int(lights_.size());
  int w = int(viewport_.width), h = int(viewport_.height);
  SDL_Texture* scene = cache_->Target(TextureCache::kScene, w, h);
  // Before the scene's clear, so the clear is not flushed on its own.
  if (!lights_.empty()) light_->Build(lights_, camera_, w, h);
  SDL_SetRenderTarget(sdl_, scene);
  SDL_Color bg = ToSdl(camera_.background);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  // The background is always opaque; the camera colour's alpha is ignored.
  SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl_);
  // The background is lit like everything else: a dark room stays dark where no light falls.
  DrawWorld();
  picture_->Bloom(scene, post_, w, h);

  SDL_SetRenderTarget(sdl_, nullptr);
  // The picture covers the whole output unless there are letterbox bars.
  if (viewport_.x > 0 || viewport_.y > 0 || int(viewport_.width) < outW_ || int(viewport_.height) < outH_) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  }
  picture_->ToScreen(scene, post_, viewport_, outH_);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  DrawScreenItems();

  if (surface_ || captureNext_) {
    Image img(outW_, outH_);
    // Rows are tightly packed at four bytes per pixel. If the read fails, the previous capture is
    // kept, and the request is dropped either way.
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), outW_ * 4) == 0)
      lastFrame_ = std::move(img);
    captureNext_ = false;
  }
  if (window_) SDL_RenderPresent(sdl_);

  cache_->EndFrame();
  picture_->EndFrame();
  // Textures are released only now that every draw using them has been issued.
  keepAlive_.clear();
  // Set again by DrawWorld when needed; left on, it would carry into a frame whose light is
  // applied in place.
  light_->deferred = false;
  inFrame_ = false;
}

bool Renderer::SavePng(const std::string& path, std::string* error) const {
  if (lastFrame_.empty()) {
    if (error) *error = path + ": no frame captured yet";
    return false;
  }
  // Qualified because the member of the same name would hide the free function.
  return eng::SavePng(path, lastFrame_, error);
}

}  // namespace eng
