/*
 * Builds keyframe curves and evaluates them by cubic Hermite interpolation. The constructor and
 * AddKey keep the keys sorted by time, and the binary search in Evaluate depends on it.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace eng {

Curve::Curve(std::vector<CurveKey> k) : keys(std::move(k)) {
  std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float v) { return Curve({{0, v, 0, 0}, {1, v, 0, 0}}); }

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

void Curve::AddKey(CurveKey k) {
  // Finds the first later key, so a key with an existing time goes in after its equals.
  auto it = std::upper_bound(keys.begin(), keys.end(), k.time, [](float t, const CurveKey& c) { return t < c.time; });
  keys.insert(it, k);
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& c) { return v < c.time; });
  const CurveKey& b = *it;
  const CurveKey& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time, hence the dt factor below. With flat tangents from 0 to
  // 1, s = 0.25 gives h01 = 0.15625.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng
