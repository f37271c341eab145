#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/PictureRemap.h"

using namespace eng;

namespace {

constexpr int W = 320, H = 180;
const uint8_t kNeutral[3] = {255, 255, 255};

struct Pic {
  std::vector<uint8_t> px = std::vector<uint8_t>(size_t(W) * H * 4, 0);
  uint8_t* at(int x, int y) { return &px[(size_t(y) * W + x) * 4]; }
  void Fill(uint8_t r, uint8_t g, uint8_t b) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        uint8_t* p = at(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
      }
  }
};

Pic Remap(PictureRemap& m, Pic& scene, const uint8_t* bloom, int bw, int bh, float strength, const uint8_t balance[3],
        const PictureRemap::Grain& grain = {}) {
  Pic out;
  m.Apply(scene.px.data(), bloom, bw, bh, strength, balance, grain, out.px.data(), W * 4);
  return out;
}

}  // namespace

TEST(PictureRemap, BalanceAndBloomWithoutMovingPixels) {
  PictureRemap m;
  m.Configure(W, H, 0, 0);
  Pic scene;
  scene.Fill(200, 100, 50);
  scene.at(3, 4)[0] = 10;  // a marker that must stay where it is
  const uint8_t warm[3] = {255, 128, 0};
  Pic out = Remap(m, scene, nullptr, 0, 0, 0, warm);
  EXPECT_EQ(out.at(10, 10)[0], 200);
  EXPECT_EQ(out.at(10, 10)[1], 50);
  EXPECT_EQ(out.at(10, 10)[2], 0);
  EXPECT_EQ(out.at(3, 4)[0], 10);
  EXPECT_EQ(out.at(10, 10)[3], 255);

  // A uniform bloom buffer adds strength x its value everywhere and clips at white.
  std::vector<uint8_t> bloom(size_t(4) * 3 * 4, 40);
  Pic bloomed = Remap(m, scene, bloom.data(), 4, 3, 1.5f, kNeutral);
  EXPECT_NEAR(bloomed.at(30, 20)[1], 160, 1);
  EXPECT_NEAR(bloomed.at(0, 0)[2], 110, 1);
  EXPECT_EQ(bloomed.at(W - 1, H - 1)[0], 255);
}

TEST(PictureRemap, LensBulgesAndAberrationSplitsTheChannels) {
  // A white column right of the centre on black.
  Pic scene;
  scene.Fill(0, 0, 0);
  const int col = 240;
  for (int y = 0; y < H; ++y) scene.at(col, y)[0] = scene.at(col, y)[1] = scene.at(col, y)[2] = 255;
  auto whereIs = [](Pic& p, int channel) {
    for (int x = 0; x < W; ++x)
      if (p.at(x, H / 2)[channel] > 128) return x;
    return -1;
  };
  PictureRemap m;
  m.Configure(W, H, 0.8f, 0);
  Pic bulged = Remap(m, scene, nullptr, 0, 0, 0, kNeutral);
  EXPECT_GT(whereIs(bulged, 1), col);  // a bulge pushes it outward
  EXPECT_EQ(whereIs(bulged, 0), whereIs(bulged, 2));

  m.Configure(W, H, 0, 1);
  Pic split = Remap(m, scene, nullptr, 0, 0, 0, kNeutral);
  EXPECT_EQ(whereIs(split, 2), col);  // blue stays, red grows furthest
  EXPECT_GT(whereIs(split, 0), whereIs(split, 2));
  EXPECT_EQ(whereIs(split, 0), whereIs(split, 1));  // red and green move as one, as on the GPU
}

TEST(PictureRemap, GrainDarkensAndLiftsByItsTexels) {
  // Texel 0: full alpha, no lift (black speck). Texel 1: full alpha, full lift. Texel 2: clear.
  std::vector<uint8_t> tex = {0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0};
  PictureRemap::Grain g{tex.data(), 3, 1, 2, 0, 0, 256};
  for (float lens : {0.0f, 0.3f}) {
    PictureRemap m;
    m.Configure(W, H, lens, 0);
    Pic scene;
    scene.Fill(100, 100, 100);
    Pic out = Remap(m, scene, nullptr, 0, 0, 0, kNeutral, g);
    // Two screen pixels per texel: x 0-1 dark, 2-3 light, 4-5 untouched, then it repeats.
    EXPECT_LT(out.at(1, 5)[0], 2) << lens;
    EXPECT_GT(out.at(2, 5)[1], 253) << lens;
    EXPECT_EQ(out.at(5, H / 2)[2], 100) << lens;
    EXPECT_LT(out.at(6, H / 2)[2], 2) << lens;
  }
}

TEST(PictureRemap, BrightnessGainsOnTopOfTheBalanceAndClipsAtWhite) {
  struct Case {
    float gain;
    uint8_t in, out;
  } cases[] = {{1.0f, 100, 100}, {1.5f, 100, 150}, {1.5f, 200, 255}, {0.6f, 100, 60}, {2.0f, 0, 0}};
  PictureRemap m;
  m.Configure(W, H, 0, 0);
  for (const Case& c : cases) {
    Pic scene;
    scene.Fill(c.in, c.in, c.in);
    m.SetGain(c.gain);
    const uint8_t halfBlue[3] = {255, 255, 128};
    Pic out = Remap(m, scene, nullptr, 0, 0, 0, halfBlue);
    EXPECT_NEAR(out.at(5, 5)[0], c.out, 1) << c.gain << " " << int(c.in);
    EXPECT_NEAR(out.at(5, 5)[2], std::min(255, int(c.in * 128 / 255 * c.gain)), 1) << "after the white balance";
  }
}
