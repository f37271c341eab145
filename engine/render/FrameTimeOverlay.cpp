/*
 * Adds up the engine's frame timings while visible, and after each full window turns them into
 * text that a screen pass draws over the picture. Render does the measuring and Draw the drawing;
 * they share text_ and layout_, and a reset layout tells Draw to lay the text out again.
 */
#include "engine/render/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"

namespace eng {

void FrameTimeOverlay::OnAttach(Engine& engine) {
  engine_ = &engine;
  // Looked up once: without a render module at this moment no pass is added and nothing is drawn,
  // though Render still measures.
  render_ = engine.module<RenderModule>();
  if (render_) passId_ = render_->AddScreenPass(kScreenPassOrder, [this](Renderer& r) { Draw(r); });
}

void FrameTimeOverlay::Render() {
  if (engine_->input().GetKeyDown(Key::F3)) {
    visible_ = !visible_;
    // Figures from before it was hidden would be stale.
    sum_ = {};
    slowest_ = 0;
    counted_ = 0;
    text_.clear();
    layout_.reset();
  }
  if (!visible_) return;
  // The frame now running is not finished; the one before it is the last measured.
  if (engine_->time().frameCount < 2) return;
  const FrameTiming& t = engine_->lastFrameTiming();
  sum_.frame += t.frame;
  sum_.update += t.update;
  sum_.physics += t.physics;
  sum_.drawing += t.drawing;
  slowest_ = std::max(slowest_, t.frame);
  // The text changes once per full window: nine frames of 10 ms and one of 20 ms show as 11.00
  // with a slowest of 20.00.
  if (++counted_ < kWindow) return;
  const double n = counted_;
  char buf[256];
  std::snprintf(buf, sizeof buf, "frame %.2f ms (slowest %.2f)\nupdate %.2f  physics %.2f  render %.2f\nobjects %zu",
                sum_.frame / n, slowest_, sum_.update / n, sum_.physics / n, sum_.drawing / n, engine_->objectCount());
  sum_ = {};
  slowest_ = 0;
  counted_ = 0;
  // Unchanged figures keep the old layout, which saves building it again.
  if (text_ != buf) {
    text_ = buf;
    layout_.reset();
  }
}

void FrameTimeOverlay::Draw(Renderer& r) {
  if (!visible_ || text_.empty() || !render_) return;
  if (!layout_) {
    std::shared_ptr<Font> font = render_->defaultFont();
    // With no font yet, layout_ stays empty and the next draw tries again.
    if (!font) return;
    TextStyle style;
    style.fontSize = kFontSize;
    style.color = Color(0.85f, 1.0f, 0.75f, 1);
    style.richText = false;
    layout_ = std::make_unique<TextLayout>(TextLayout::Build(font, text_, style));
  }
  ScreenTransform ref = r.ReferenceToScreen();
  const float pad = 10;
  Vec2 at = ref.Apply({24, 24});
  // Sizes and padding are in reference pixels, hence the scale: at 0.5 the 10 pixel border takes 5
  // output pixels.
  r.DrawScreenQuad({{at.x - pad * ref.scale, at.y - pad * ref.scale, (layout_->preferredWidth() + 2 * pad) * ref.scale,
                     (layout_->preferredHeight() + 2 * pad) * ref.scale},
                    Color(0, 0, 0, 0.7f)});
  TextDraw d;
  d.layout = layout_.get();
  d.position = at;
  d.scale = ref.scale;
  r.DrawText(d);
}

}  // namespace eng
