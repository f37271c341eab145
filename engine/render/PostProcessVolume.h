#pragma once
// Post effects for the whole picture. With several enabled volumes the highest priority wins (ties:
// the one enabled last); with none, every effect is off. Game code may change the settings any time;
// they are read each frame.
#include "engine/object/Component.h"
#include "engine/render/Renderer.h"

namespace eng {

struct FilmGrainSettings {
  bool enabled = false;
  FilmGrainType type = FilmGrainType::Thin1;
  float intensity = 0.5f;  // 0..1
  template <class R>
  static void Reflect(R& r) {
    r.Field("enabled", &FilmGrainSettings::enabled);
    r.Field("type", &FilmGrainSettings::type);
    r.Field("intensity", &FilmGrainSettings::intensity);
  }
};

struct EffectIntensity {
  bool enabled = false;
  float intensity = 0;
  template <class R>
  static void Reflect(R& r) {
    r.Field("enabled", &EffectIntensity::enabled);
    r.Field("intensity", &EffectIntensity::intensity);
  }
};

struct WhiteBalanceSettings {
  bool enabled = false;
  float temperature = 0;  // -100..100, positive warmer
  float tint = 0;         // -100..100, positive more magenta
  template <class R>
  static void Reflect(R& r) {
    r.Field("enabled", &WhiteBalanceSettings::enabled);
    r.Field("temperature", &WhiteBalanceSettings::temperature);
    r.Field("tint", &WhiteBalanceSettings::tint);
  }
};

class PostProcessVolume : public Component {
  TAPES_COMPONENT(PostProcessVolume, Component)
 public:
  int priority = 0;
  FilmGrainSettings filmGrain;
  EffectIntensity chromaticAberration;  // 0..1
  EffectIntensity lensDistortion;       // -1..1, positive bulges
  WhiteBalanceSettings whiteBalance;
  EffectIntensity bloom{false, 1};
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("priority", &PostProcessVolume::priority);
    r.Field("filmGrain", &PostProcessVolume::filmGrain);
    r.Field("chromaticAberration", &PostProcessVolume::chromaticAberration);
    r.Field("lensDistortion", &PostProcessVolume::lensDistortion);
    r.Field("whiteBalance", &PostProcessVolume::whiteBalance);
    r.Field("bloom", &PostProcessVolume::bloom);
  }
  void OnEnable() override;
  void OnDisable() override;
  void ApplyTo(PostEffects& p) const;
};

}  // namespace eng
