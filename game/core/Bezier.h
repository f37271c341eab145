#pragma once
#include "engine/math/Math.h"

// A curve through begin and end pulled by two handles; with equal handles, the quadratic Bézier curve.
struct Bezier {
  eng::Vec3 initPos, targetPos, handlePos_0, handlePos_1;

  Bezier() = default;
  Bezier(eng::Vec3 begin, eng::Vec3 handle, eng::Vec3 end)
      : initPos(begin), targetPos(end), handlePos_0(handle), handlePos_1(handle) {}
  Bezier(eng::Vec3 begin, eng::Vec3 h0, eng::Vec3 h1, eng::Vec3 end)
      : initPos(begin), targetPos(end), handlePos_0(h0), handlePos_1(h1) {}

  static eng::Vec3 GetTriangleBezierByT(eng::Vec3 begin, eng::Vec3 h0, eng::Vec3 h1, eng::Vec3 end, float t);
  // Sum of count - 1 chords between t = (i - 1) / count and i / count; 0 when count < 2.
  static float GetTriangleBezierLengh(eng::Vec3 begin, eng::Vec3 h0, eng::Vec3 h1, eng::Vec3 end, int count);
  eng::Vec3 Lerp(float t) const { return GetTriangleBezierByT(initPos, handlePos_0, handlePos_1, targetPos, t); }
  float Lengh() const { return GetTriangleBezierLengh(initPos, handlePos_0, handlePos_1, targetPos, 60); }
};
