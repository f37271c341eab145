/*
 * Chooses how to turn a sound file into an AudioClip by its name's ending: WAV is decoded, synth
 * JSON is read whole and rendered. A failure returns null with the path put before the reason.
 */
#include "engine/audio/AudioAssets.h"

#include <fstream>
#include <sstream>

namespace eng {
namespace {

// Only the characters of s are folded to lower case, so the suffix must be passed in lower case:
// "Hit.WAV" matches ".wav".
bool EndsWith(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = s[s.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path, std::string* error) {
  const std::string file = path.filename().string();
  if (EndsWith(file, ".wav")) return AudioClip::LoadWav(path, error);
  if (!EndsWith(file, ".sfx.json")) {
    if (error) *error = path.string() + ": unknown sound file type (expected .wav or .sfx.json)";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path.string() + ": cannot open";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto clip = AudioClip::FromSynthJson(text.str(), &why);
  if (!clip) {
    if (error) *error = path.string() + ": " + why;
    return nullptr;
  }
  // path.stem() would strip only ".json"; cutting all nine characters turns "boom.sfx.json" into
  // "boom".
  if (clip->Name().empty()) clip->SetName(file.substr(0, file.size() - std::string_view(".sfx.json").size()));
  return clip;
}

}  // namespace eng
