/*
 * Update turns the distance to a listener into a volume between minVolume and maxVolume, through
 * the curve. The listener is target when set, otherwise the renderer's main camera, otherwise a
 * camera searched for in the scene. Without a source or a listener the volume stays as it was.
 */
#include "game/presentation/Audio2D_Ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"

TAPES_DEFINE_COMPONENT(Audio2D_Ctrl)

eng::AudioSource* Audio2D_Ctrl::audioSource() {
  // A failed search is remembered too, so a source added after the first call is not picked up.
  if (!searched_) {
    searched_ = true;
    audioSource_ = GetComponent<eng::AudioSource>();
  }
  return audioSource_.get();
}

eng::Camera* Audio2D_Ctrl::camera() {
  if (auto* render = engine().module<eng::RenderModule>())
    if (eng::Camera* main = render->mainCamera()) return main;
  // Without a renderer (headless tests, tools) the scene's camera still moves with the player.
  if (!camera_ && engine().time().unscaledTime >= nextCameraSearch_) {
    camera_ = engine().FindObjectOfType<eng::Camera>();
    nextCameraSearch_ = engine().time().unscaledTime + 1.0;
  }
  return camera_.get();
}

void Audio2D_Ctrl::Update() {
  auto* source = audioSource();
  if (!source) return;
  float distance = 0;
  if (target) {
    distance = (target->position() - transform().position()).Length();
  } else if (eng::Camera* cam = camera()) {
    eng::Vec3 d = cam->transform().position() - transform().position();
    distance = std::hypot(d.x, d.y);  // a 2D camera stands off the picture's plane
  } else {
    return;
  }
  // With default fields, a distance of 2.5 gives x = 0.5, f = 0.5 and volume 0.5. A maxDistance of
  // 0 counts as standing at the listener.
  float x = maxDistance != 0 ? distance / maxDistance : 0;
  float f = std::clamp(volume_Curve.empty() ? 1 - x : volume_Curve.Evaluate(x), 0.0f, 1.0f);
  source->volume = minVolume + (maxVolume - minVolume) * f;
}
