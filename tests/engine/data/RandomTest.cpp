/*
 * Checks the generator on two levels: exact 32-bit outputs for a known state or seed, then limits
 * on the integer, float and disc samples derived from them. Each test starts from a fixed seed, so
 * a run repeats the same draws and the tolerances only have to fit one known sequence.
 */
#include "engine/data/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace eng {
namespace {

// Expected values come from an independent implementation of the published algorithms.
TEST(Random, MatchesReferenceGeneratorBitForBit) {
  Random r(0);
  r.SetState({1, 2, 3, 4});
  const uint32_t fromState[] = {0x2d00, 0x0, 0x5a7080, 0x4389d80, 0x79199d9b, 0x61963b24};
  for (uint32_t want : fromState) EXPECT_EQ(r.NextU32(), want);

  r.Seed(42);
  const uint32_t fromSeed[] = {0x69e85a2a, 0xf843fad0, 0x105185f, 0x8a1f1ea6, 0xa66be2a9, 0x9844904e};
  for (uint32_t want : fromSeed) EXPECT_EQ(r.NextU32(), want);
}

TEST(Random, SameSeedSameStreamAndStateRestores) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  auto saved = a.state();
  int first = a.Range(0, 1000);
  a.SetState(saved);
  EXPECT_EQ(a.Range(0, 1000), first);
}

TEST(Random, IntRangeStaysInBoundsAndCoversThemEvenly) {
  Random r(123);
  // An empty or reversed range gives back its first argument: Range(5, 2) is 5, not 2.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) {
    int v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    // The upper bound is exclusive, so v runs from -3 to 2 and v + 3 from 0 to 5. The asserts
    // above must end the test first, or a stray value would index outside counts.
    ++counts[v + 3];
  }
  // 60000 draws over 6 values give 10000 each with a standard deviation near 91, so 500 leaves
  // wide room.
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
  // The full int span must not overflow.
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatsStayInClosedRange) {
  Random r(99);
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float f = r.Range(-2.5f, 4.0f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 4.0f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, InsideUnitCircleFillsTheDisc) {
  Random r(5);
  int quadrant[4] = {};
  int outerRing = 0;
  for (int i = 0; i < 20000; ++i) {
    Vec2 p = r.InsideUnitCircle();
    ASSERT_LE(p.SqrLength(), 1.0f);
    // The two signs form the index: x = -0.2, y = 0.5 gives 0 + 2 = 2.
    ++quadrant[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    if (p.Length() > 0.9f) ++outerRing;
  }
  for (int n : quadrant) EXPECT_NEAR(n, 5000, 400);
  // Uniform over area: 19% of the points lie beyond radius 0.9.
  EXPECT_NEAR(outerRing, 3800, 300);
}

}  // namespace
}  // namespace eng
