#pragma once
// Synthesised clips kept on disk, so a scene load reads samples instead of rendering them. A clip is
// filed under a key made from its source text and the synthesiser's own revision (a hash of its code,
// fixed at build time), so editing either gives a new key and the old file is never read again. The
// build bakes every shipped sound into the folder beside the executable; a source the bake did not see
// is synthesised on first use and stored then (when the folder is writable). A damaged or foreign file
// reads as a miss.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace eng {

class AudioClip;

class ClipCache {
 public:
  explicit ClipCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

  static uint64_t Key(std::string_view sourceText);
  std::filesystem::path FileFor(uint64_t key) const;

  std::shared_ptr<AudioClip> Load(uint64_t key) const;
  // Written to a temporary file and renamed over, so a reader never sees half a clip.
  bool Store(uint64_t key, const AudioClip& clip) const;

  const std::filesystem::path& dir() const { return dir_; }
  // The folder the build bakes into: "sounds" beside the executable.
  static std::filesystem::path BesideExecutable();

 private:
  std::filesystem::path dir_;
};

}  // namespace eng
