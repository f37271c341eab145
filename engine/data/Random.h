#pragma once
// Seeded uniform random source, identical on every machine and standard library (replays rely on it).
// xoshiro128** seeded through splitmix64; no std distributions, whose output is implementation-defined.
#include <array>
#include <cstdint>

#include "engine/math/Math.h"

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Uniform in [minInclusive, maxExclusive), without modulo bias; min when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends reachable.
  float Range(float min, float max);
  float Value();  // [0, 1], both ends reachable
  Vec2 InsideUnitCircle();  // uniform over the disc of radius 1

  // For saving and restoring a stream mid-run.
  std::array<uint32_t, 4> state() const { return s_; }
  void SetState(const std::array<uint32_t, 4>& s);

 private:
  std::array<uint32_t, 4> s_{};
};

}  // namespace eng
