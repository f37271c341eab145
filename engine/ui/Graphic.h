#pragma once
// Base of the drawable UI components (Image, Text).
#include <optional>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Renderer.h"

namespace eng::ui {

struct UiNode;

struct UiDrawContext {
  Renderer& renderer;
  ScreenTransform screen;
  const UiNode& node;
  std::optional<Rect> screenClip;  // window px
};

class Graphic : public Component {
  TAPES_COMPONENT(Graphic, Component)
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplied over color by a Selectable's tint states; not authored.
  Color stateTint = Color::White();

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("color", &Graphic::color);
    r.Field("raycastTarget", &Graphic::raycastTarget);
  }

  virtual void Draw(const UiDrawContext& ctx) = 0;
  Color drawColor(float alpha) const {
    Color c = color * stateTint;
    c.a *= alpha;
    return c;
  }
};

}  // namespace eng::ui
