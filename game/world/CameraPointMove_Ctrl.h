#pragma once
// Drifts its object back and forth between two points with a pause at each end; and ShakeTool_Ctrl,
// which makes an object tremble around a centre.
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Transform;
}

class CameraPointMove_Ctrl : public eng::Component {
  TAPES_COMPONENT(CameraPointMove_Ctrl, eng::Component)
 public:
  eng::Ref<eng::Transform> leftPoint, rightPoint;
  float moveSpeed = 1;  // units per second
  float waitTime = 1;   // s left of the pause

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("leftPoint", &CameraPointMove_Ctrl::leftPoint);
    r.Field("rightPoint", &CameraPointMove_Ctrl::rightPoint);
    r.Field("moveSpeed", &CameraPointMove_Ctrl::moveSpeed);
    r.Field("waitTime", &CameraPointMove_Ctrl::waitTime);
  }

  void MoveTo(eng::Vec3 targetPos);
  bool isMoving() const { return isMoving_; }
  float moveTime() const { return moveTime_; }

  void Start() override;
  void Update() override;

 private:
  bool isMoving_ = false;
  float moveTime_ = 0;
};

class ShakeTool_Ctrl : public eng::Component {
  TAPES_COMPONENT(ShakeTool_Ctrl, eng::Component)
 public:
  eng::Ref<eng::Transform> _source;
  eng::Ref<eng::Transform> target;
  float range = 0;  // radius, units
  float speed = 1;  // units per second

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("_source", &ShakeTool_Ctrl::_source);
    r.Field("target", &ShakeTool_Ctrl::target);
    r.Field("range", &ShakeTool_Ctrl::range);
    r.Field("speed", &ShakeTool_Ctrl::speed);
  }

  eng::Transform& source() { return _source ? *_source : transform(); }
  void Update() override;
};
