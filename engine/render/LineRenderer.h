#pragma once
// A polyline of constant width. Positions are world points, or local to the object when
// useWorldSpace is false (then they follow its transform; z is dropped).
#include <vector>

#include "engine/render/RenderComponent.h"

namespace eng {

class LineRenderer : public RenderComponent {
  TAPES_COMPONENT(LineRenderer, RenderComponent)
 public:
  std::vector<Vec3> positions;
  float width = 0.02f;  // world units
  Color color = Color::White();
  bool useWorldSpace = true;
  bool loop = false;
  bool lit = false;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("positions", &LineRenderer::positions);
    r.Field("width", &LineRenderer::width);
    r.Field("color", &LineRenderer::color);
    r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    r.Field("loop", &LineRenderer::loop);
    r.Field("lit", &LineRenderer::lit);
  }
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void SetPosition(int i, Vec3 p);  // ignored out of range
  void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
  void Submit(RenderModule& module, Renderer& renderer) override;
};

}  // namespace eng
