#pragma once
// Keyframed curves with tangents (Hermite between keys), evaluated at any t.
#include <vector>

namespace eng {

struct CurveKey {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class Curve {
 public:
  std::vector<CurveKey> keys;  // kept sorted by time

  Curve() = default;
  explicit Curve(std::vector<CurveKey> k);
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float v);
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  // Outside the keys the curve holds its first or last value; no keys gives 0.
  float Evaluate(float t) const;
  void AddKey(CurveKey k);
  bool empty() const { return keys.empty(); }
};

}  // namespace eng
