/*
 * Holds the settings in memory, mirrors them to the preferences and pushes them to the mixer,
 * renderer, window callback and texts. Load validates what was stored and applies it; after that a
 * setter changes the value, stores it and applies the part it concerns. Storing and applying need
 * engine_, which Of and Load set, and are skipped while it is null. Language takes its own path:
 * it is stored apart from the rest and read back from LocalizationManager.
 */
#include "game/presentation/GameSettings.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/object/Engine.h"
#include "engine/object/Services.h"
#include "engine/render/RenderModule.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundMix.h"

namespace {

// A stored int within [lo, hi] whose steps fall on `step` from lo; anything
// else is the default.
int ReadPercent(eng::Preferences& prefs, const char* key, int def, int lo, int hi, int step) {
  // A missing key is normal on a first start, so it gives the default without a warning.
  if (!prefs.HasKey(key)) return def;
  if (prefs.IsInt(key)) {
    int v = prefs.GetInt(key);
    // The range is tested before the step. With 0 to 100 in steps of 10, 70 passes, while 75 and
    // 110 fall through to the warning.
    if (v >= lo && v <= hi && (v - lo) % step == 0) return v;
  }
  eng::Log::Warn(std::string("settings: the stored ") + key + " is not a value from " + std::to_string(lo) + " to " +
                 std::to_string(hi) + "; using " + std::to_string(def));
  return def;
}

int Snap(int v, int lo, int hi, int step) {
  v = std::clamp(v, lo, hi);
  // Adding half a step before the integer division rounds to the nearest step, halves upward: with
  // lo 60 and step 10, 74 becomes 70 and 75 becomes 80. Clamping first keeps the difference from
  // lo non-negative, which this rounding relies on.
  return lo + (v - lo + step / 2) / step * step;
}

}  // namespace

GameSettings& GameSettings::Of(eng::Engine& engine) {
  GameSettings& s = engine.services().Get<GameSettings>();
  s.engine_ = &engine;
  return s;
}

void GameSettings::Load(eng::Engine& engine) {
  engine_ = &engine;
  eng::Preferences& p = engine.prefs();
  const SettingsValues d;
  v_.masterVolume = ReadPercent(p, kMasterVolumeKey, d.masterVolume, 0, 100, kVolumeStep);
  v_.musicVolume = ReadPercent(p, kMusicVolumeKey, d.musicVolume, 0, 100, kVolumeStep);
  v_.effectsVolume = ReadPercent(p, kEffectsVolumeKey, d.effectsVolume, 0, 100, kVolumeStep);
  v_.brightness = ReadPercent(p, kBrightnessKey, d.brightness, kMinBrightness, kMaxBrightness, kBrightnessStep);
  // The flag is stored as 0 or 1, so the percent check serves it with a step of 1; other numbers
  // count as invalid and give windowed.
  v_.fullscreen = ReadPercent(p, kFullscreenKey, 0, 0, 1, 1) == 1;
  v_.language = d.language;
  if (p.HasKey(kLanguageKey)) {
    // The texts fall back the same way when they read it at start.
    if (auto l = ParseLanguageType(p.GetString(kLanguageKey)))
      v_.language = *l;
    else
      eng::Log::Warn(std::string("settings: the stored ") + kLanguageKey + " names no language; using " +
                     LanguageTypeName(d.language));
  }
  if (auto* audio = engine.module<eng::AudioModule>()) LoadSoundKinds(engine, audio->mixer());
  ApplySound();
  ApplyPicture();
  // Just the switch to fullscreen is requested here; a stored windowed state makes no call. The
  // callback has to be set before Load for this to take effect.
  if (applyFullscreen && v_.fullscreen) applyFullscreen(true);
}

// Writes all values but the language, which SetLanguage stores under its own key as a name.
void GameSettings::Store() {
  if (!engine_) return;
  eng::Preferences& p = engine_->prefs();
  p.SetInt(kMasterVolumeKey, v_.masterVolume);
  p.SetInt(kMusicVolumeKey, v_.musicVolume);
  p.SetInt(kEffectsVolumeKey, v_.effectsVolume);
  p.SetInt(kBrightnessKey, v_.brightness);
  p.SetInt(kFullscreenKey, v_.fullscreen ? 1 : 0);
}

void GameSettings::ApplySound() {
  if (!engine_) return;
  if (auto* audio = engine_->module<eng::AudioModule>())
    ApplySoundLevels(audio->mixer(), v_.masterVolume, v_.musicVolume, v_.effectsVolume);
}

void GameSettings::ApplyPicture() {
  if (!engine_) return;
  if (auto* render = engine_->module<eng::RenderModule>())
    render->renderer().SetBrightness(static_cast<float>(v_.brightness) / 100.0f);
}

void GameSettings::ApplyLanguage() {
  if (!engine_) return;
  LocalizationManager* loc = LocalizationManager::instance();
  // SetLanguage refreshes all registered widgets and dispatches an event, so it is skipped when
  // the language is already in use.
  if (loc && loc->languageType != v_.language) loc->SetLanguage(v_.language);
}

void GameSettings::SetMasterVolume(int percent) {
  v_.masterVolume = Snap(percent, 0, 100, kVolumeStep);
  Store();
  ApplySound();
}

void GameSettings::SetMusicVolume(int percent) {
  v_.musicVolume = Snap(percent, 0, 100, kVolumeStep);
  Store();
  ApplySound();
}

void GameSettings::SetEffectsVolume(int percent) {
  v_.effectsVolume = Snap(percent, 0, 100, kVolumeStep);
  Store();
  ApplySound();
}

void GameSettings::SetLanguage(LanguageType language) {
  v_.language = language;
  if (engine_) engine_->prefs().SetString(kLanguageKey, LanguageTypeName(language));
  ApplyLanguage();
}

const SettingsValues& GameSettings::values() {
  // The host may pick the first language after Load; the texts know the one in
  // use.
  if (engine_)
    if (LocalizationManager* loc = LocalizationManager::instance()) v_.language = loc->languageType;
  return v_;
}

void GameSettings::SetFullscreen(bool on) {
  v_.fullscreen = on;
  Store();
  if (applyFullscreen) applyFullscreen(on);
}

void GameSettings::NoteFullscreen(bool on) {
  // The window has already changed, so this stores the state without calling applyFullscreen,
  // which would switch it again.
  v_.fullscreen = on;
  Store();
}

void GameSettings::SetBrightness(int percent) {
  v_.brightness = Snap(percent, kMinBrightness, kMaxBrightness, kBrightnessStep);
  Store();
  ApplyPicture();
}

void GameSettings::ResetToDefaults() {
  // Both are read before v_ is overwritten: the old window state decides whether a switch is
  // needed, and the language is put back.
  const bool wasFullscreen = v_.fullscreen;
  const LanguageType language = v_.language;
  v_ = SettingsValues{};
  v_.language = language;
  Store();
  ApplySound();
  ApplyPicture();
  if (applyFullscreen && wasFullscreen != v_.fullscreen) applyFullscreen(v_.fullscreen);
}
