#pragma once
// Draws a thrown object's trajectory from this object along its up direction.
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class DrawParabola_Ctrl : public eng::Component {
  TAPES_COMPONENT(DrawParabola_Ctrl, eng::Component)
 public:
  // The line that shows the points: any component with a "positions" list of points.
  eng::Ref<eng::Component> line;
  float initVelocity = 10;
  float gravity = 9.8f;
  float length = 10;
  std::vector<eng::Vec3> linePoss;
  bool isFixedDeltaTime = true;
  float timeMultiple = 1;

  // Zero speed and zero gravity never reach `length`: the walk stops at this many points.
  static constexpr int kMaxPoints = 1000;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("line", &DrawParabola_Ctrl::line);
    r.Field("initVelocity", &DrawParabola_Ctrl::initVelocity);
    r.Field("gravity", &DrawParabola_Ctrl::gravity);
    r.Field("length", &DrawParabola_Ctrl::length);
    r.Field("isFixedDeltaTime", &DrawParabola_Ctrl::isFixedDeltaTime);
    r.Field("timeMultiple", &DrawParabola_Ctrl::timeMultiple);
  }

  void Update() override;
  void Update(eng::Vec3 targetPos, eng::Vec3 direction, float velocity, float length);
  float currentDeltaTime() const;
  void Draw();
};
