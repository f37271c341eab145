#pragma once
// The horizontal limits and the camera height of one room.
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Transform;
}

struct LimitCameraData {
  eng::Vec3 leftLimitPos;
  eng::Vec3 rightLimitPos;
  float height = 0;
};

class LimitCameraData_Ctrl : public eng::Component {
  TAPES_COMPONENT(LimitCameraData_Ctrl, eng::Component)
 public:
  eng::Ref<eng::Transform> left_Point, right_Point, height_Point;
  eng::Vec2 _leftPos, _rightPos;  // offsets from this object when a marker is missing (x only)
  float _height = 0;              // offset from this object's y when height_Point is missing
  bool isDebug = true;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("left_Point", &LimitCameraData_Ctrl::left_Point);
    r.Field("right_Point", &LimitCameraData_Ctrl::right_Point);
    r.Field("height_Point", &LimitCameraData_Ctrl::height_Point);
    r.Field("_leftPos", &LimitCameraData_Ctrl::_leftPos);
    r.Field("_rightPos", &LimitCameraData_Ctrl::_rightPos);
    r.Field("_height", &LimitCameraData_Ctrl::_height);
    r.Field("isDebug", &LimitCameraData_Ctrl::isDebug);
  }

  float height() const;
  eng::Vec3 leftPos() const;
  eng::Vec3 rightPos() const;
  LimitCameraData limitCameraData() const { return {leftPos(), rightPos(), height()}; }
  // x clamped into the room (the left limit wins when the limits are crossed), y the room's height.
  eng::Vec3 GetPos(eng::Vec3 pos) const;
};
