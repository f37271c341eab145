/*
 * Describes a frame sequence as data: the pictures, the time each one lasts and whether it
 * repeats. Playing time and current frame are held by the player, so one asset can serve several
 * players at once.
 */
#pragma once
// Sequences of pictures shown at a fixed rate (flickering screens, blinking lamps).
#include <memory>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"

class AnimationData_Base : public eng::DataAsset {
  TAPES_DATA_ASSET(AnimationData_Base, eng::DataAsset)
 public:
  float speed = 1;  // playback factor
  virtual float length() const = 0;  // s

  template <class R>
  static void Reflect(R& r) {
    r.Field("speed", &AnimationData_Base::speed);
  }
};

class FrameAnimationData_Scriptable : public AnimationData_Base {
  TAPES_DATA_ASSET(FrameAnimationData_Scriptable, AnimationData_Base)
 public:
  float intervalTime = 0.02f;  // s per frame
  bool isLoop = false;
  std::vector<eng::AssetRef<eng::Sprite>> frames;

  template <class R>
  static void Reflect(R& r) {
    AnimationData_Base::Reflect(r);
    r.Field("intervalTime", &FrameAnimationData_Scriptable::intervalTime);
    r.Field("isLoop", &FrameAnimationData_Scriptable::isLoop);
    r.Field("frames", &FrameAnimationData_Scriptable::frames);
  }

  int count() const { return static_cast<int>(frames.size()); }
  // Computed from the frame list on each call, before speed is applied: 5 frames at 0.02 s give
  // 0.1 s, and an empty list gives 0.
  float length() const override { return intervalTime * static_cast<float>(count()); }
  std::shared_ptr<eng::Sprite> Item(int index) const;
};
