/*
 * Works out points for two kinds of path. The Bezier functions are stateless and measure length by
 * sampling the curve, while GetLinePoints steps a throw through time and refills its member list
 * on every call.
 */
#include "game/core/Bezier.h"
#include "game/core/ParabolaData.h"

// Blends a point moving from begin to h0 with one moving from h1 to end. On one axis, begin 0,
// handles 1 and 3, end 4 and t 0.5 give a = 0.5, b = 3.5 and the result 2.
eng::Vec3 Bezier::GetTriangleBezierByT(eng::Vec3 begin, eng::Vec3 h0, eng::Vec3 h1, eng::Vec3 end, float t) {
  t = eng::Clamp01(t);
  eng::Vec3 a = eng::Vec3::Lerp(begin, h0, t);
  eng::Vec3 b = eng::Vec3::Lerp(h1, end, t);
  return eng::Vec3::Lerp(a, b, t);
}

float Bezier::GetTriangleBezierLengh(eng::Vec3 begin, eng::Vec3 h0, eng::Vec3 h1, eng::Vec3 end, int count) {
  if (count < 2) return 0;
  float sum = 0;
  for (int i = 1; i < count; ++i) {
    eng::Vec3 p0 = GetTriangleBezierByT(begin, h0, h1, end, static_cast<float>(i - 1) / static_cast<float>(count));
    eng::Vec3 p1 = GetTriangleBezierByT(begin, h0, h1, end, static_cast<float>(i) / static_cast<float>(count));
    sum += eng::Vec3::Distance(p0, p1);
  }
  return sum;
}

std::vector<eng::Vec3> ParabolaData::GetLinePoints(eng::Vec3 initPos, eng::Vec3 targetPos, float dt) {
  points_.clear();
  eng::Vec3 d = targetPos - initPos;
  eng::Vec3 dir = d.Length() <= 1e-5f ? eng::Vec3{} : d.Normalized();
  // The list is already cleared, so unusable settings return no points rather than the previous
  // path.
  if (gravity * gravityScale <= 0 || initVelocity <= 0) return points_;
  eng::Vec3 v = dir * initVelocity;
  eng::Vec3 x = initPos;
  float s = 0;
  for (int i = 0; i < 1000; ++i) {
    points_.push_back(x);
    // Velocity changes before the position uses it. From the origin at speed 5 along x, with a
    // downward pull of 10, no drag and dt 0.1, the next point is (0.5, -0.1).
    v = v + eng::Vec3{0, -gravity * gravityScale, 0} * dt - v * airDrag * dt;
    eng::Vec3 next = x + v * dt;
    s += eng::Vec3::Distance(next, x);
    x = next;
    // The point that passes length is never stored.
    if (s > length) break;
  }
  return points_;
}
