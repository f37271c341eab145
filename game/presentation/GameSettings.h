#pragma once
// The player's settings: volumes, language, fullscreen and brightness. Kept in
// the preferences under "Settings_*" keys (the language under "Language", which
// the texts read when the game starts) and applied to the mix, the texts, the
// window and the picture as soon as they change.
#include <functional>

#include "game/presentation/LocalizationTable.h"

namespace eng {
class Engine;
}

struct SettingsValues {
  int masterVolume = 100;  // percent
  int musicVolume = 100;
  int effectsVolume = 100;
  LanguageType language = LanguageType::简中;
  bool fullscreen = false;
  int brightness = 100;  // percent: a gain on the finished picture
  bool operator==(const SettingsValues&) const = default;
};

class GameSettings {
 public:
  static constexpr int kVolumeStep = 10;
  static constexpr int kMinBrightness = 60, kMaxBrightness = 160, kBrightnessStep = 10;
  static constexpr const char* kMasterVolumeKey = "Settings_MasterVolume";
  static constexpr const char* kMusicVolumeKey = "Settings_MusicVolume";
  static constexpr const char* kEffectsVolumeKey = "Settings_EffectsVolume";
  static constexpr const char* kFullscreenKey = "Settings_Fullscreen";
  static constexpr const char* kBrightnessKey = "Settings_Brightness";
  static constexpr const char* kLanguageKey = "Language";

  // The engine's settings (made on first use, with defaults until Load).
  static GameSettings& Of(eng::Engine& engine);

  // Reads the stored values, replacing each one that does not parse or is out
  // of range with its default and a warning, then applies them all.
  void Load(eng::Engine& engine);
  const SettingsValues& values();

  // Each clamps to its range, stores and applies at once.
  void SetMasterVolume(int percent);
  void SetMusicVolume(int percent);
  void SetEffectsVolume(int percent);
  void SetLanguage(LanguageType language);
  void SetFullscreen(bool on);
  void SetBrightness(int percent);
  // Sound, picture and window; the language stays, since the right one is the
  // player's own.
  void ResetToDefaults();

  // Switches the desktop window; unset where there is no window to switch
  // (phones, headless), and then the fullscreen setting is kept but not
  // offered.
  std::function<void(bool)> applyFullscreen;
  bool canFullscreen() const { return static_cast<bool>(applyFullscreen); }
  // The window was switched some other way (a key of the platform layer):
  // remember it.
  void NoteFullscreen(bool on);

 private:
  void Store();
  void ApplySound();
  void ApplyPicture();
  void ApplyLanguage();
  eng::Engine* engine_ = nullptr;
  SettingsValues v_;
};
