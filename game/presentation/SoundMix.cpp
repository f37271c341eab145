/*
 * Sets the mixer's groups from one table of sound kinds, with the kind's enum number as the group
 * number. LoadSoundKinds assigns clips to groups, and ApplySoundLevels turns the slider values
 * into gains. Pausing works apart from volume: named holders and listeners are kept in the
 * engine's services, and each change to them pushes the resulting state to the groups.
 */
#include "game/presentation/SoundMix.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/audio/Mixer.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Services.h"

const std::array<SoundKindLevel, kSoundKinds>& SoundKindLevels() {
  // A new kind needs kSoundKinds raised and a row here; a row left unfilled would have a null
  // name, which ParseSoundKind would then compare with.
  static const std::array<SoundKindLevel, kSoundKinds> table{{
      {SoundKind::Effects, "effects", 1.0f, VolumeSlider::Effects},
      {SoundKind::Ambience, "ambience", 1.0f, VolumeSlider::Effects},
      {SoundKind::Music, "music", 1.0f, VolumeSlider::Music},
      {SoundKind::Voices, "voices", 1.0f, VolumeSlider::Effects},
      {SoundKind::Interface, "interface", 1.0f, VolumeSlider::Effects},
  }};
  return table;
}

// With the target at 0.1, ambience aims at 0.04 and music at 0.063.
float TargetRms(SoundKind kind) {
  switch (kind) {
    case SoundKind::Ambience:
      return kLoudnessTarget * 0.4f;  // -8 dB
    case SoundKind::Music:
      return kLoudnessTarget * 0.63f;  // -4 dB
    default:
      return kLoudnessTarget;
  }
}

std::optional<SoundKind> ParseSoundKind(std::string_view name) {
  for (const auto& k : SoundKindLevels())
    if (name == k.name) return k.kind;
  return std::nullopt;
}

void LoadSoundKinds(eng::Engine& engine, eng::Mixer& mixer) {
  const auto path = engine.config().assetsRoot / "Data" / "SoundKinds.json";
  std::ifstream f(path);
  if (!f) {
    eng::Log::Warn(
        "sound kinds: Data/SoundKinds.json not found; every sound "
        "plays as an effect");
    return;
  }
  std::stringstream text;
  text << f.rdbuf();
  // Parsing without exceptions gives a discarded value for malformed text, which is no object
  // either, so broken JSON ends in the same warning below.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (!j.is_object()) {
    eng::Log::Warn(
        "sound kinds: Data/SoundKinds.json is not a JSON object; "
        "every sound plays as an effect");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto kind = ParseSoundKind(it.key());
    if (!kind || !it.value().is_array()) {
      eng::Log::Warn("sound kinds: \"" + it.key() + "\" is not a kind with a list of clips; ignored");
      continue;
    }
    for (const auto& clip : it.value())
      if (clip.is_string()) mixer.SetClipGroup(clip.get<std::string>(), static_cast<int>(*kind));
  }
}

void ApplySoundLevels(eng::Mixer& mixer, int master, int music, int effects) {
  // Out-of-range sliders are clamped: 150 gives 1.0 and -5 gives 0. The cast comes before the
  // division, so 50 gives 0.5 and not an integer 0.
  auto unit = [](int percent) { return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f; };
  mixer.SetMasterVolume(unit(master));
  // Beds and music play throughout: each clip is brought to its kind's loudness. Effects keep their
  // own shapes, set by their content.
  for (SoundKind k : {SoundKind::Ambience, SoundKind::Music})
    mixer.SetGroupLoudness(static_cast<int>(k), TargetRms(k));
  for (const auto& k : SoundKindLevels())
    mixer.SetGroupGain(static_cast<int>(k.kind), k.level * unit(k.slider == VolumeSlider::Music ? music : effects));
}

namespace {

struct WorldSoundHolds {
  std::set<std::string> holders, listeners;
};

void ApplyHolds(eng::Engine& engine) {
  auto& h = engine.services().Get<WorldSoundHolds>();
  auto* audio = engine.module<eng::AudioModule>();
  // The sets are already updated at this point, so a hold taken without an audio module is
  // remembered and reaches the mixer with the next change made once there is one.
  if (!audio) return;
  const bool held = !h.holders.empty() && h.listeners.empty();
  for (const auto& k : SoundKindLevels())
    if (k.kind != SoundKind::Interface) audio->mixer().SetGroupHeld(static_cast<int>(k.kind), held);
}

}  // namespace

void HoldWorldSound(eng::Engine& engine, const std::string& holder, bool held) {
  auto& h = engine.services().Get<WorldSoundHolds>();
  // Holders are a set of names, not a count: holding twice under one name is undone by a single
  // release, and different names must each release.
  if (held)
    h.holders.insert(holder);
  else
    h.holders.erase(holder);
  ApplyHolds(engine);
}

void ListenToWorldSound(eng::Engine& engine, const std::string& listener, bool listening) {
  auto& h = engine.services().Get<WorldSoundHolds>();
  if (listening)
    h.listeners.insert(listener);
  else
    h.listeners.erase(listener);
  ApplyHolds(engine);
}

// Answers from the sets and not from the mixer, so it needs no audio module; the condition must
// stay the same as in ApplyHolds.
bool WorldSoundHeld(eng::Engine& engine) {
  auto& h = engine.services().Get<WorldSoundHolds>();
  return !h.holders.empty() && h.listeners.empty();
}
