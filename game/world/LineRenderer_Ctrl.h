#pragma once
// A rope or cable through a chain of points, some hanging on distance joints; can be paid out or pulled in.
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Rigidbody2D;
class LineRenderer;
class DistanceJoint2D;
class Transform;
}  // namespace eng

class LineRenderer_Ctrl : public eng::Component {
  TAPES_COMPONENT(LineRenderer_Ctrl, eng::Component)
 public:
  eng::Ref<eng::LineRenderer> lineRenderer;
  std::vector<eng::Ref<eng::Transform>> linePoints;
  eng::Ref<eng::Transform> endTarget;  // turned to follow the last segment

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("lineRenderer", &LineRenderer_Ctrl::lineRenderer);
    r.Field("linePoints", &LineRenderer_Ctrl::linePoints);
    r.Field("endTarget", &LineRenderer_Ctrl::endTarget);
    r.Method("SetLinesDistance", static_cast<void (LineRenderer_Ctrl::*)(float)>(&LineRenderer_Ctrl::SetLinesDistance));
  }

  eng::Rigidbody2D* rigidbody();
  void SetLinesDistance(float distance);
  void SetLinesDistance(eng::Vec3 direction, float distance);
  void SetLinesPos(eng::Vec3) {}
  const std::vector<eng::Ref<eng::DistanceJoint2D>>& joints() const { return joints_; }

  void Start() override;
  void Update() override;

 private:
  void Refresh();
  eng::Ref<eng::Rigidbody2D> _rigidbody;
  std::vector<eng::Ref<eng::DistanceJoint2D>> joints_;
  std::vector<eng::Vec3> linePoss;
};
