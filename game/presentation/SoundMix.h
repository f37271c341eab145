#pragma once
// The mix: what kind each sound is, and the level of each kind. The levels
// bring every kind to one loudness target in play; the player's volume sliders
// scale them (master all, music the music, effects the rest). Kinds are the
// mixer's groups; a clip not named in "Data/SoundKinds.json" is an effect.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Engine;
class Mixer;
}  // namespace eng

enum class SoundKind { Effects = 0, Ambience = 1, Music = 2, Voices = 3, Interface = 4 };
constexpr int kSoundKinds = 5;

enum class VolumeSlider { Music, Effects };

struct SoundKindLevel {
  SoundKind kind;
  const char* name;     // as written in the kinds file
  float level;          // mixer group gain at full slider
  VolumeSlider slider;  // the slider that scales it (the master slider scales every kind)
};

// The one table of levels.
const std::array<SoundKindLevel, kSoundKinds>& SoundKindLevels();
// The loudness every kind is set against: the RMS of the whole mix in play, -20 dBFS.
constexpr float kLoudnessTarget = 0.1f;
// Where a kind sits under the target (RMS at full sliders): beds under the music, both under effects.
float TargetRms(SoundKind kind);
std::optional<SoundKind> ParseSoundKind(std::string_view name);

// Reads the kinds file into the mixer's clip groups; problems are logged as
// warnings.
void LoadSoundKinds(eng::Engine& engine, eng::Mixer& mixer);
// Group gains and master volume for slider values in percent (0..100).
void ApplySoundLevels(eng::Mixer& mixer, int master, int music, int effects);

// The world's sound (every kind but the interface's) stands still while someone
// holds it (a pause) and nobody listens to it (the settings page, so that
// volume changes are heard).
void HoldWorldSound(eng::Engine& engine, const std::string& holder, bool held);
void ListenToWorldSound(eng::Engine& engine, const std::string& listener, bool listening);
bool WorldSoundHeld(eng::Engine& engine);
