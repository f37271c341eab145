/*
 * Fades a sound by distance on each update, leaving the volume untouched while target or source is
 * missing.
 */
#include "game/presentation/Audio2D_Ctrl.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Transform.h"

TAPES_DEFINE_COMPONENT(Audio2D_Ctrl)

eng::AudioSource* Audio2D_Ctrl::audioSource() {
  // Looked up once, even when nothing is found.
  if (!searched_) {
    searched_ = true;
    audioSource_ = GetComponent<eng::AudioSource>();
  }
  return audioSource_.get();
}

void Audio2D_Ctrl::Update() {
  auto* source = audioSource();
  if (!target || !source) return;
  float distance = (target->position() - transform().position()).Length();
  float x = maxDistance != 0 ? distance / maxDistance : 0;
  float f = std::clamp(volume_Curve.Evaluate(x), 0.0f, 1.0f);
  // With volumes 0.2 to 1, a curve value of 0.5 gives 0.6.
  source->volume = minVolume + (maxVolume - minVolume) * f;
}
