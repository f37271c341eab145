#pragma once
// The software path's last picture pass on the CPU: bloom added, white balance, lens distortion and
// chromatic aberration in one sweep over the pixels. The software rasteriser would take several
// full-screen triangle passes for the same.
#include <cstdint>
#include <vector>

namespace eng {

class PictureRemap {
 public:
  // Aberration at full strength grows red and green together about the centre by this fraction;
  // blue stays. Two groups, so the GPU renderers do it in two passes.
  static constexpr float kRedGreenGrow = 0.015f;
  // Rebuilds the per-pixel lookup only when a setting changed. lens -1..1, aberration 0..1.
  void Configure(int width, int height, float lens, float aberration);
  // The player's brightness on top of the white balance; bright pixels clip at white.
  void SetGain(float gain) { gain_ = gain; }
  struct Grain {
    const uint8_t* pixels = nullptr;  // RGBA8: colour is the lift, alpha the darkening
    int width = 0, height = 0;
    int scale = 1;                    // screen pixels per grain texel
    int offsetX = 0, offsetY = 0;     // screen pixels
    int strength = 0;                 // 0..256, scales the alpha
  };
  // scene: width x height RGBA8. bloom: bloomWidth x bloomHeight RGBA8 or null, added with the given
  // strength, smoothly upsampled. balance: per-channel multipliers 0..255. out: RGBA8 rows of outStride bytes.
  void Apply(const uint8_t* scene, const uint8_t* bloom, int bloomWidth, int bloomHeight, float bloomStrength,
             const uint8_t balance[3], const Grain& grain, uint8_t* out, int outStride);

 private:
  int w_ = 0, h_ = 0;
  float lens_ = 0, aberration_ = 0;
  bool identity_ = true;
  float gain_ = 1;
  std::vector<int32_t> source_[3];  // per channel, per output pixel: the scene pixel it shows; green uses red's
  std::vector<uint32_t> lit_;       // scene + bloom, white balanced, RGBA8
  std::vector<int> bloomRow_;       // one bloom row, vertically interpolated, 3 ints a pixel
  std::vector<int> bloomX0_, bloomFx_;
};

}  // namespace eng
