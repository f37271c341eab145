// Definitions of the render components declared in Camera.h, SpriteRenderer.h, LineRenderer.h,
// Light2D.h, PostProcessVolume.h, SortingGroup.h and TextMesh.h.
#include <algorithm>
#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace eng {

TAPES_DEFINE_COMPONENT(RenderComponent)
TAPES_DEFINE_COMPONENT(Camera)
TAPES_DEFINE_COMPONENT(SpriteRenderer)
TAPES_DEFINE_COMPONENT(SortingGroup)
TAPES_DEFINE_COMPONENT(LineRenderer)
TAPES_DEFINE_COMPONENT(Light2D)
TAPES_DEFINE_COMPONENT(PostProcessVolume)
TAPES_DEFINE_COMPONENT(TextMesh)

namespace {

// Overload choice follows the static type of the pointer: sprites, lines and texts inherit
// RenderComponent's OnEnable and so register as RenderComponent*, while Camera, Light2D and
// PostProcessVolume reach their own overloads.
template <class C>
void RegisterWith(C* c) {
  if (auto* m = c->engine().template module<RenderModule>()) m->Register(c);
}
template <class C>
void UnregisterFrom(C* c) {
  if (auto* m = c->engine().template module<RenderModule>()) m->Unregister(c);
}

}  // namespace

// ---- RenderComponent

void RenderComponent::OnEnable() { RegisterWith(this); }
void RenderComponent::OnDisable() { UnregisterFrom(this); }

// The name is resolved on each call rather than stored, so changing sortingLayerName takes effect
// at the next Submit.
int RenderComponent::LayerIndex(const RenderModule& module) const {
  return module.sortingLayers().IndexOrDefault(sortingLayerName);
}

// The search starts at this object and climbs, stopping at the first enabled group, so outer
// groups have no effect on a nested one. A disabled group is passed over and a parent's may apply
// instead. The group brings its own layer and order; Sort keeps the component's beside them.
DrawGroup RenderComponent::Group(const RenderModule& module) const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    std::vector<SortingGroup*> groups;
    t->gameObject().GetComponents(groups);
    for (SortingGroup* g : groups)
      if (g->enabled())
        return {g->gameObject().instanceId(), module.sortingLayers().IndexOrDefault(g->sortingLayerName),
                g->sortingOrder};
  }
  return {};
}

// ---- Camera

void Camera::OnEnable() { RegisterWith(this); }
void Camera::OnDisable() { UnregisterFrom(this); }

Camera2D Camera::Describe() const {
  Vec3 p = transform().position();
  return {{p.x, p.y}, orthographicSize, backgroundColor};
}

// Without a render module the reference size stands in, so the screen conversions below still give
// usable numbers.
Rect Camera::pixelRect() const {
  if (auto* m = engine().module<RenderModule>()) return m->renderer().viewportPixels();
  return {0, 0, kReferenceWidth, kReferenceHeight};
}

// Viewport coordinates run from 0 to 1, left to right and bottom to top. With orthographicSize 5
// and the camera at y = 2, world y 4.5 gives (4.5 - 2 + 5) / 10 = 0.75. Only the camera's position
// counts, not its rotation or scale. The floor on the size prevents division by zero.
Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  Vec3 c = transform().position();
  float halfH = std::max(orthographicSize, 1e-6f), halfW = halfH * kAspect;
  return {(w.x - c.x + halfW) / (2 * halfW), (w.y - c.y + halfH) / (2 * halfH), 0};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec3 c = transform().position();
  // Must use the same floor and aspect as WorldToViewportPoint, or the two stop being inverses.
  float halfH = std::max(orthographicSize, 1e-6f), halfW = halfH * kAspect;
  return {c.x - halfW + v.x * 2 * halfW, c.y - halfH + v.y * 2 * halfH, 0};
}

// Screen y grows downwards while viewport y grows upwards, hence 1 - v.y: viewport y 0 lands on
// the bottom edge of the pixel rectangle.
Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 v = WorldToViewportPoint(w);
  Rect px = pixelRect();
  return {px.x + v.x * px.width, px.y + (1 - v.y) * px.height, 0};
}

// Needs a pixel rectangle with non-zero width and height, as both are divisors.
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Rect px = pixelRect();
  return ViewportToWorldPoint({(s.x - px.x) / px.width, 1 - (s.y - px.y) / px.height, 0});
}

// ---- SpriteRenderer

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s, std::string path) {
  sprite.asset = std::move(s);
  sprite.path = std::move(path);
}

// Transforms the four corners and takes the axis-aligned box around them, so rotation enlarges the
// result: a 1 x 1 sprite turned by 45 degrees reports about 1.41 x 1.41. Without a sprite it is an
// empty rectangle at the object's position.
Rect SpriteRenderer::bounds() const {
  const Sprite* s = sprite.get();
  Vec3 p = transform().position();
  if (!s) return {p.x, p.y, 0, 0};
  Vec2 size = s->worldSize();
  // The pivot is a fraction of the size and sits at the local origin; a pivot of 0.5 on a 2-unit
  // width starts the sprite at x = -1.
  float x0 = -s->pivot.x * size.x, y0 = -s->pivot.y * size.y;
  const Mat4& m = transform().localToWorld();
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec3 c : {Vec3{x0, y0, 0}, Vec3{x0 + size.x, y0, 0}, Vec3{x0, y0 + size.y, 0}, Vec3{x0 + size.x, y0 + size.y, 0}}) {
    Vec3 w = m.MultiplyPoint(c);
    minX = std::min(minX, w.x), minY = std::min(minY, w.y), maxX = std::max(maxX, w.x), maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Submit(RenderModule& module, Renderer& renderer) {
  if (!sprite) return;
  SpriteDraw d;
  // The draw gets a bare pointer and no share in ownership; the component's reference is what
  // holds the sprite.
  d.sprite = sprite.get();
  d.world = transform().localToWorld();
  d.tint = color;
  Sort(d, module);
  d.lit = lit;
  d.material = {material, blend};
  d.flipX = flipX;
  d.flipY = flipY;
  renderer.DrawSprite(d);
}

// ---- LineRenderer

void LineRenderer::SetPosition(int i, Vec3 p) {
  // An index out of range is ignored; the list does not grow to fit it.
  if (i >= 0 && i < positionCount()) positions[size_t(i)] = p;
}

void LineRenderer::Submit(RenderModule& module, Renderer& renderer) {
  if (positions.size() < 2) return;
  LineDraw d;
  d.points.reserve(positions.size());
  // Local points follow the object's position, rotation and scale, whereas the width below is
  // passed on unscaled.
  for (Vec3 p : positions) d.points.push_back(useWorldSpace ? Vec2{p.x, p.y} : transform().TransformPoint(p).xy());
  d.width = width;
  d.color = color;
  Sort(d, module);
  d.lit = lit;
  d.loop = loop;
  renderer.DrawLine(d);
}

// ---- Light2D

void Light2D::OnEnable() { RegisterWith(this); }
void Light2D::OnDisable() { UnregisterFrom(this); }

// Only the position comes from the transform, so scaling the object does not change the light's
// radii.
LightDraw Light2D::Describe() const {
  LightDraw l;
  l.type = lightType;
  l.position = transform().position().xy();
  l.color = color;
  l.intensity = intensity;
  l.radius = pointLightOuterRadius;
  l.innerRadius = pointLightInnerRadius;
  l.falloff = falloffIntensity;
  return l;
}

// ---- PostProcessVolume

void PostProcessVolume::OnEnable() { RegisterWith(this); }
void PostProcessVolume::OnDisable() { UnregisterFrom(this); }

// Overwrites the settings outright, disabled ones included, so nothing from an earlier volume is
// blended in. Intensities are copied without clamping.
void PostProcessVolume::ApplyTo(PostEffects& p) const {
  p.filmGrain.enabled = filmGrain.enabled;
  p.filmGrain.type = filmGrain.type;
  p.filmGrain.intensity = filmGrain.intensity;
  p.chromaticAberration = {chromaticAberration.enabled, chromaticAberration.intensity};
  p.lensDistortion = {lensDistortion.enabled, lensDistortion.intensity};
  p.whiteBalance = {whiteBalance.enabled, whiteBalance.temperature, whiteBalance.tint};
  p.bloom = {bloom.enabled, bloom.intensity};
}

// ---- TextMesh

namespace {
constexpr float kArtPixelsPerUnit = 64;
constexpr float kTextOversample = 4;  // glyph pixels per art pixel
}  // namespace

void TextMesh::Submit(RenderModule& module, Renderer& renderer) {
  if (text.empty() || fontSize <= 0) return;
  std::shared_ptr<Font> f = font ? font.asset : module.defaultFont();
  if (!f) return;
  // The layout is rebuilt only when one of its inputs changed. A new setting that affects layout
  // has to join both this test and the stored key, or stale text stays on screen. Colour and
  // anchor are left out because they are applied per draw.
  if (!cache_.layout || cache_.text != text || cache_.fontSize != fontSize || cache_.alignment != alignment ||
      cache_.richText != richText || cache_.font != f.get()) {
    TextStyle style;
    style.fontSize = fontSize * kTextOversample;
    style.hAlign = HAlign::Left;
    style.richText = richText;
    TextLayout free = TextLayout::Build(f, text, style);
    // Alignment needs a box width, which is known only after measuring, so the left-aligned first
    // layout supplies it and the text is laid out again.
    if (alignment != HAlign::Left) {
      // Lines align within the widest one; a pixel of slack keeps that one from wrapping.
      style.hAlign = alignment;
      free = TextLayout::Build(f, text, style, {std::ceil(free.preferredWidth()) + 1, 0});
    }
    cache_ = {text, fontSize, alignment, richText, f.get(), std::make_shared<TextLayout>(std::move(free))};
  }
  const TextLayout& layout = *cache_.layout;
  // 64 * 4 = 256 glyph pixels make one world unit, so a layout 512 pixels wide spans 2 units;
  // oversampling sharpens the glyphs without enlarging the text.
  float ppu = kArtPixelsPerUnit * kTextOversample;
  // Aligned lines are placed within the box, slack included, so the anchor has to measure against
  // the box and not the text.
  float w = (alignment == HAlign::Left ? layout.preferredWidth() : layout.box().x) / ppu;
  float h = layout.preferredHeight() / ppu;
  // The anchor's value encodes a 3 x 3 grid, row by row, so the enum's order matters: 5 gives
  // column 2 and row 1, thus ax = 1 and ay = 0.5.
  int a = static_cast<int>(anchor);
  float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;
  WorldTextDraw d;
  d.layout = &layout;
  // The anchor shift is multiplied on the right, making it a local offset: the text rotates and
  // scales about its anchor point.
  d.world = transform().localToWorld() * Mat4::TRS({-ax * w, ay * h, 0}, Quat::Identity(), {1, 1, 1});
  d.pixelsPerUnit = ppu;
  d.tint = color;
  Sort(d, module);
  d.lit = lit;
  renderer.DrawWorldText(d);
}

}  // namespace eng
