#pragma once
// Sets the volume of a looping scene sound from its distance to a listener, through a curve. Without a
// target it listens from the camera that draws the frame (distance in the picture's plane): objects made
// from templates at run time cannot name the scene's listener. Without a curve the volume falls linearly
// from maxVolume at the listener to minVolume at maxDistance.
#include "engine/math/Curve.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class AudioSource;
class Camera;
class Transform;
}  // namespace eng

class Audio2D_Ctrl : public eng::Component {
  TAPES_COMPONENT(Audio2D_Ctrl, eng::Component)
 public:
  eng::Ref<eng::Transform> target;
  float minVolume = 0;    // at curve value 0
  float maxVolume = 1;    // at curve value 1
  float maxDistance = 5;  // world units mapped to curve input 1
  eng::Curve volume_Curve;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("target", &Audio2D_Ctrl::target);
    r.Field("minVolume", &Audio2D_Ctrl::minVolume);
    r.Field("maxVolume", &Audio2D_Ctrl::maxVolume);
    r.Field("maxDistance", &Audio2D_Ctrl::maxDistance);
    r.Field("volume_Curve", &Audio2D_Ctrl::volume_Curve);
  }

  void Update() override;

 private:
  eng::AudioSource* audioSource();
  eng::Camera* camera();
  eng::Ref<eng::AudioSource> audioSource_;
  eng::Ref<eng::Camera> camera_;
  double nextCameraSearch_ = 0;  // unscaled time; a scene without a camera is not searched every frame
  bool searched_ = false;
};
