#include "engine/ui/Text.h"

#include <cmath>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(Text)

namespace {
constexpr const char* kFontResource = "UI/DefaultFont";
}

void Text::Awake() {
  if (fontSize < kMinTextSize)
    Log::Warn("Text on \"" + gameObject().path() + "\": font size " + std::to_string(fontSize) + " is below " +
              std::to_string(int(kMinTextSize)) + " reference px");
}

std::shared_ptr<Font> Text::font() {
  if (font_ || fontFailed_) return font_;
  // One font per engine, shared through its resource cache.
  Resources& res = engine().resources();
  font_ = res.Load<Font>(kFontResource);
  if (!font_) {
    std::string err;
    font_ = Font::Open(DefaultFontPath(), &err);
    if (font_) {
      res.Put<Font>(kFontResource, font_);
    } else {
      fontFailed_ = true;
      Log::Error("UI text has no font: " + err);
    }
  }
  return font_;
}

TextStyle Text::Style() const {
  TextStyle s;
  s.fontSize = fontSize;
  s.color = Color::White();  // the colour is applied as a tint when drawing
  int a = static_cast<int>(alignment);
  s.hAlign = static_cast<HAlign>(a % 3);
  s.vAlign = static_cast<VAlign>(a / 3);
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  return s;
}

const TextLayout* Text::Layout(Vec2 size) {
  auto f = font();
  if (!f) return nullptr;
  Vec2 box{wrap ? std::max(size.x, 1.0f) : 0.0f, std::max(size.y, 0.0f)};
  Key k{text, fontSize, lineSpacing, alignment, richText, box};
  if (!layout_ || !key_ || !(*key_ == k)) {
    layout_ = TextLayout::Build(f, text, Style(), box);
    key_ = std::move(k);
  }
  return &*layout_;
}

float Text::preferredWidth() {
  auto f = font();
  if (!f) return 0;
  return TextLayout::Build(f, text, Style(), {0, 0}).preferredWidth();
}

float Text::preferredHeight() {
  auto f = font();
  if (!f) return 0;
  float w = 0;
  if (auto* rt = GetComponent<RectTransform>()) w = rt->rect().width;
  return TextLayout::Build(f, text, Style(), {wrap ? std::max(w, 1.0f) : 0.0f, 0}).preferredHeight();
}

void Text::Draw(const UiDrawContext& ctx) {
  if (text.empty()) return;
  Color tint = drawColor(ctx.node.alpha);
  if (tint.a <= 0) return;
  // Laid out in the rect's own size and drawn through the scales above it, so a popup growing in
  // shows its text growing with it rather than wrapping anew at every size.
  float sx = std::abs(ctx.node.toCanvas.scale.x), sy = std::abs(ctx.node.toCanvas.scale.y);
  if (sx < 1e-4f || sy < 1e-4f) return;
  const Rect& own = ctx.node.local;
  const TextLayout* layout = Layout({own.width, own.height});
  if (!layout) return;
  const Rect& cr = ctx.node.canvasRect;
  Vec2 topLeft = CanvasToScreen(ctx.screen, Vec2{cr.x, cr.yMax()});
  if (!wrap) {
    // Unwrapped text is laid out as wide as its longest line; place that block inside the rect.
    float spare = own.width - layout->preferredWidth();
    int h = static_cast<int>(alignment) % 3;
    topLeft.x += (h == 0 ? 0 : h == 1 ? spare * 0.5f : spare) * sx * ctx.screen.scale;
  }
  ctx.renderer.DrawText({layout, topLeft, ctx.screen.scale * sy, tint, ctx.screenClip, sx / sy});
}

}  // namespace eng::ui
