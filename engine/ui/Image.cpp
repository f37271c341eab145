#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ReflectImpl.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(Image)

namespace {

// Whether a point (relative to the centre, y up) lies in the swept part of a radial fill.
bool InRadialFill(Vec2 p, Vec2 originDir, float amount, bool clockwise) {
  float cross = originDir.x * p.y - originDir.y * p.x;
  float dot = originDir.x * p.x + originDir.y * p.y;
  float a = std::atan2(cross, dot);  // counter-clockwise from the origin direction
  if (clockwise) a = -a;
  if (a < 0) a += 2 * kPi;
  return a <= amount * 2 * kPi;
}

}  // namespace

std::vector<Rect> Image::FilledRegions(const Rect& r, FillMethod method, int origin, float amount, bool clockwise,
                                       float step) {
  amount = Clamp01(amount);
  std::vector<Rect> out;
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return out;
  if (amount >= 1) return {r};
  switch (method) {
    case FillMethod::Horizontal: {
      float w = r.width * amount;
      out.push_back(origin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height});
      return out;
    }
    case FillMethod::Vertical: {
      float h = r.height * amount;
      out.push_back(origin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h});
      return out;
    }
    case FillMethod::Radial360: break;
  }
  static const Vec2 kDirs[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  Vec2 o = kDirs[std::clamp(origin, 0, 3)];
  Vec2 c = r.center();
  // The fill's edges are two rays from the centre: the origin and the end of the sweep.
  float endA = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
  float baseA = std::atan2(o.y, o.x);
  Vec2 rays[2] = {o, {std::cos(baseA + endA), std::sin(baseA + endA)}};
  step = std::max(step, 0.5f);
  int cols = std::max(1, int(std::ceil(r.width / step)));
  float cw = r.width / cols;
  for (int i = 0; i < cols; ++i) {
    float x0 = r.x + i * cw;
    float dx = x0 + cw * 0.5f - c.x;
    // Along this column the inside/outside answer changes only where a ray crosses it.
    std::vector<float> cuts{r.y, r.yMax()};
    for (const Vec2& ray : rays)
      if (std::fabs(ray.x) > 1e-6f && (ray.x > 0) == (dx > 0)) {
        float y = c.y + dx * ray.y / ray.x;
        if (y > r.y && y < r.yMax()) cuts.push_back(y);
      }
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      float y0 = cuts[k], y1 = cuts[k + 1];
      if (y1 - y0 <= 1e-4f) continue;
      if (!InRadialFill({dx, (y0 + y1) * 0.5f - c.y}, o, amount, clockwise)) continue;
      if (!out.empty() && out.back().x == x0 && std::fabs(out.back().yMax() - y0) < 1e-4f)
        out.back().height += y1 - y0;  // join pieces of a column split by a ray that changed nothing
      else
        out.push_back({x0, y0, cw, y1 - y0});
    }
  }
  return out;
}

void Image::Draw(const UiDrawContext& ctx) {
  const Rect& cr = ctx.node.canvasRect;
  Color tint = drawColor(ctx.node.alpha);
  if (tint.a <= 0) return;
  Rect screen = CanvasToScreen(ctx.screen, cr);
  auto emit = [&](const std::optional<Rect>& clip) {
    if (sprite) {
      ctx.renderer.DrawScreenSprite({sprite.get(), screen, tint, clip});
    } else {
      ctx.renderer.DrawScreenQuad({screen, tint, clip});
    }
  };
  if (imageType != ImageType::Filled || fillAmount >= 1) {
    emit(ctx.screenClip);
    return;
  }
  float step = 2.0f / std::max(ctx.screen.scale, 1e-3f);  // two window pixels per column
  for (const Rect& part : FilledRegions(cr, fillMethod, fillOrigin, fillAmount, fillClockwise, step)) {
    Rect s = CanvasToScreen(ctx.screen, part);
    // Whole pixels, so neighbouring columns neither overlap nor leave gaps.
    float x0 = std::round(s.x), y0 = std::round(s.y), x1 = std::round(s.xMax()), y1 = std::round(s.yMax());
    s = {x0, y0, x1 - x0, y1 - y0};
    auto clip = Intersect(ctx.screenClip, s);
    if (clip->width <= 0 || clip->height <= 0) continue;
    emit(clip);
  }
}

}  // namespace eng::ui
