#pragma once
// A 2D light at its object's x, y. Global lights light everything evenly; point lights fall off from
// the inner radius (full intensity) to the outer radius (none).
#include "engine/object/Component.h"
#include "engine/render/Renderer.h"

namespace eng {

class Light2D : public Component {
  TAPES_COMPONENT(Light2D, Component)
 public:
  using LightType = LightDraw::Type;
  LightType lightType = LightDraw::Point;
  Color color = Color::White();
  float intensity = 1;
  float pointLightOuterRadius = 1;  // world units
  float pointLightInnerRadius = 0;
  float falloffIntensity = 0.5f;  // 0 soft and wide, 0.5 linear, 1 tight
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("lightType", &Light2D::lightType);
    r.Field("color", &Light2D::color);
    r.Field("intensity", &Light2D::intensity);
    r.Field("pointLightOuterRadius", &Light2D::pointLightOuterRadius);
    r.Field("pointLightInnerRadius", &Light2D::pointLightInnerRadius);
    r.Field("falloffIntensity", &Light2D::falloffIntensity);
  }
  void OnEnable() override;
  void OnDisable() override;
  LightDraw Describe() const;
};

}  // namespace eng
