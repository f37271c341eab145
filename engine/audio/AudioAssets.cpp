/*
 * Loads a sound file by its extension. WAV files go straight to the decoder. Synth descriptions
 * are read whole as text, which forms the cache key, so rendering happens only without a cache or
 * on a miss, and a fresh render is stored for next time.
 */
#include "engine/audio/AudioAssets.h"

#include <fstream>
#include <sstream>

#include "engine/audio/ClipCache.h"

namespace eng {
namespace {

// The suffix must be given in lower case because only the characters of s are folded: "Boom.WAV"
// matches ".wav", but nothing matches ".WAV".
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

std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path, std::string* error, const ClipCache* cache) {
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
  const std::string source = text.str();
  const uint64_t key = cache ? ClipCache::Key(source) : 0;
  std::shared_ptr<AudioClip> clip = cache ? cache->Load(key) : nullptr;
  if (!clip) {
    std::string why;
    clip = AudioClip::FromSynthJson(source, &why);
    if (!clip) {
      if (error) *error = path.string() + ": " + why;
      return nullptr;
    }
    if (cache) cache->Store(key, *clip);  // kept under the name the source gives, before the file's default
  }
  // The file name is only a fallback: "hit.sfx.json" becomes "hit" when its source gives no name.
  if (clip->Name().empty()) clip->SetName(file.substr(0, file.size() - std::string_view(".sfx.json").size()));
  return clip;
}

}  // namespace eng
