#pragma once
// An orthographic 2D camera at its object's x, y (z is ignored). The 16:9 picture is letterboxed
// into the output; screen points are output pixels, y down from the top-left (as the input reports
// them), viewport points are 0..1 across the letterbox, y up.
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Renderer.h"

namespace eng {

class Camera : public Component {
  TAPES_COMPONENT(Camera, Component)
 public:
  float orthographicSize = 1.35f;  // half the visible height, world units
  Color backgroundColor{0, 0, 0, 1};
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("backgroundColor", &Camera::backgroundColor);
  }
  void OnEnable() override;
  void OnDisable() override;

  Camera2D Describe() const;
  // The letterbox in output pixels; 1920x1080 when no renderer is attached.
  Rect pixelRect() const;
  float aspect() const { return kAspect; }

  // z of the results is 0: the world is flat for this camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
};

}  // namespace eng
