/*
 * Turns a rendered scene into the finished picture on the CPU, in one or two sweeps over the
 * pixels. Configure has to run first, since it fixes the size and builds the tables that tell each
 * output pixel which scene pixel to show. Apply then adds bloom and colours every pixel through a
 * lookup table. Without distortion it writes straight to the output, grain included; otherwise it
 * fills a scratch picture that a second sweep reads through the tables, laying grain last so the
 * grain itself stays undistorted.
 */
#include "engine/render/PictureRemap.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The check for an empty table forces a build on first use, even if the arguments happen to equal
// the initial field values.
void PictureRemap::Configure(int width, int height, float lens, float aberration) {
  if (width == w_ && height == h_ && lens == lens_ && aberration == aberration_ && !source_[0].empty()) return;
  w_ = width;
  h_ = height;
  lens_ = lens;
  aberration_ = aberration;
  identity_ = lens == 0 && aberration <= 0;
  size_t n = size_t(w_) * size_t(h_);
  lit_.resize(n);
  float k = lens * 0.3f;
  const float grow[3] = {kRedGreenGrow * aberration, kRedGreenGrow * aberration, 0};
  for (int c = 0; c < 3; ++c) {
    if (c == 1) continue;  // moves with red
    source_[c].resize(n);
    // A channel that should look larger is sampled nearer the centre, hence the reciprocal: growth
    // of 0.015 gives about 0.985.
    float g = 1 / (1 + grow[c]);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Same mapping as the mesh the other renderers draw, evaluated per pixel centre.
        float qx = ((x + 0.5f) / w_ * 2 - 1) * g, qy = ((y + 0.5f) / h_ * 2 - 1) * g;
        float r2 = qx * qx + qy * qy;
        // Dividing by 1 + 2k pins the corners, where r2 is close to 2, so a bulge never samples
        // outside the scene. With lens 1, k is 0.3: the corner scale is 1.6 / 1.6 = 1 and the
        // centre scale 1 / 1.6 = 0.625, a magnified middle.
        float s = k > 0 ? (1 + k * r2) / (1 + 2 * k) : (1 + k * r2);
        float u = std::clamp(qx * s * 0.5f + 0.5f, 0.0f, 1.0f), v = std::clamp(qy * s * 0.5f + 0.5f, 0.0f, 1.0f);
        // u or v can be exactly 1, which would index one past the last column or row.
        int sx = std::min(w_ - 1, int(u * w_)), sy = std::min(h_ - 1, int(v * h_));
        source_[c][size_t(y) * w_ + x] = sy * w_ + sx;
      }
  }
}

void PictureRemap::Apply(const uint8_t* scene, const uint8_t* bloom, int bw, int bh, float bloomStrength,
                         const uint8_t balance[3], const Grain& grain, uint8_t* out, int outStride) {
  if (w_ <= 0 || h_ <= 0) return;
  uint8_t lut[3][256];
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v) lut[c][v] = uint8_t(std::min(255, int(float(v * balance[c]) * gain_ / 255.0f)));

  bool addBloom = bloom && bw > 0 && bh > 0 && bloomStrength > 0;
  // Strength in 8-bit fixed point; the cap at 8 (2048) keeps the products below within an int.
  int strength = int(std::min(bloomStrength, 8.0f) * 256);
  if (addBloom) {
    bloomX0_.resize(w_);
    bloomFx_.resize(w_);
    bloomRow_.resize(size_t(bw) * 3 + 3);
    for (int x = 0; x < w_; ++x) {
      // Pixel centres are matched between the two sizes. For w_ = 8, bw = 4 and x = 3 this gives
      // 1.25: column 1 with weight 64 of 256 for column 2.
      float sx = std::clamp((x + 0.5f) * bw / w_ - 0.5f, 0.0f, float(bw - 1));
      bloomX0_[x] = std::min(int(sx), bw - 1);
      bloomFx_[x] = bloomX0_[x] + 1 < bw ? int((sx - bloomX0_[x]) * 256) : 0;
    }
  }
  const int* bx0 = bloomX0_.data();
  const int* bfx = bloomFx_.data();
  int* brow = bloomRow_.data();

  auto applyGrain = [&grain](uint32_t px, int x, int y) {
    // Offsets must not be negative, because % keeps the sign and the texel index would go below
    // zero.
    int gx = ((x + grain.offsetX) / grain.scale) % grain.width, gy = ((y + grain.offsetY) / grain.scale) % grain.height;
    const uint8_t* g = grain.pixels + (size_t(gy) * grain.width + gx) * 4;
    int a = (g[3] * grain.strength) >> 8, lift = g[0];
    uint32_t r = px & 0xFF, gr = (px >> 8) & 0xFF, b = (px >> 16) & 0xFF;
    // The difference is taken signed so grain can darken as well as lighten: 200 with lift 0 and a
    // = 64 moves by -50 to 150.
    r = uint32_t(int(r) + (((lift - int(r)) * a) >> 8));
    gr = uint32_t(int(gr) + (((lift - int(gr)) * a) >> 8));
    b = uint32_t(int(b) + (((lift - int(b)) * a) >> 8));
    return r | (gr << 8) | (b << 16) | 0xFF000000u;
  };
  bool useGrain = grain.pixels && grain.width > 0 && grain.height > 0 && grain.scale > 0 && grain.strength > 0;

  // Pixels are RGBA8 in memory; read as little-endian words, R is the low byte.
  for (int y = 0; y < h_; ++y) {
    const uint32_t* srow = reinterpret_cast<const uint32_t*>(scene) + size_t(y) * w_;
    uint32_t* drow = identity_ ? reinterpret_cast<uint32_t*>(out + size_t(y) * outStride) : lit_.data() + size_t(y) * w_;
    if (addBloom) {
      float sy = std::clamp((y + 0.5f) * bh / h_ - 0.5f, 0.0f, float(bh - 1));
      int y0 = std::min(int(sy), bh - 1), y1 = std::min(bh - 1, y0 + 1), fy = int((sy - y0) * 256);
      const uint8_t *r0 = bloom + size_t(y0) * bw * 4, *r1 = bloom + size_t(y1) * bw * 4;
      for (int x = 0; x < bw; ++x)
        for (int c = 0; c < 3; ++c) brow[x * 3 + c] = r0[x * 4 + c] * (256 - fy) + r1[x * 4 + c] * fy;
      // The blend reads a right-hand neighbour even at the last column; this spare pixel keeps
      // that read in bounds, and its weight there is 0.
      brow[bw * 3] = brow[bw * 3 + 1] = brow[bw * 3 + 2] = 0;
    }
    for (int x = 0; x < w_; ++x) {
      uint32_t px = srow[x];
      int r = px & 0xFF, g = (px >> 8) & 0xFF, b = (px >> 16) & 0xFF;
      if (addBloom) {
        const int* p = brow + bx0[x] * 3;
        int wx = bfx[x];
        // The row holds 8 fractional bits; the lerp adds 8 more, dropped before the strength's 8.
        r += (((p[0] * (256 - wx) + p[3] * wx) >> 8) * strength) >> 16;
        g += (((p[1] * (256 - wx) + p[4] * wx) >> 8) * strength) >> 16;
        b += (((p[2] * (256 - wx) + p[5] * wx) >> 8) * strength) >> 16;
      }
      // Bloom can push a sum past 255, so it is clamped before indexing the 256-entry tables.
      uint32_t v = uint32_t(lut[0][std::min(255, r)]) | uint32_t(lut[1][std::min(255, g)]) << 8 |
                   uint32_t(lut[2][std::min(255, b)]) << 16 | 0xFF000000u;
      drow[x] = identity_ && useGrain ? applyGrain(v, x, y) : v;
    }
  }
  if (identity_) return;
  const int32_t *srg = source_[0].data(), *sb = source_[2].data();
  const uint32_t* lit = lit_.data();
  for (int y = 0; y < h_; ++y) {
    uint32_t* drow = reinterpret_cast<uint32_t*>(out + size_t(y) * outStride);
    size_t row = size_t(y) * w_;
    for (int x = 0; x < w_; ++x) {
      size_t i = row + x;
      uint32_t v = (lit[srg[i]] & 0xFFFFu) | (lit[sb[i]] & 0xFF0000u) | 0xFF000000u;
      drow[x] = useGrain ? applyGrain(v, x, y) : v;
    }
  }
}

}  // namespace eng
