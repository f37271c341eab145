/*
 * Stores rendered clips as one binary file per key: a fixed header, the name bytes, then the raw
 * float samples. Load checks the header against the key and the format before believing its sizes,
 * and treats any mismatch as a miss. Store writes the same layout to a temporary file and renames
 * it into place. An empty folder path turns both off.
 */
#include "engine/audio/ClipCache.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

#ifndef TAPES_SYNTH_REVISION
// With this fallback, keys vary with the source text alone, so a change to the synthesiser does
// not retire stored files.
#define TAPES_SYNTH_REVISION "unversioned"
#endif

namespace eng {
namespace {

constexpr char kMagic[4] = {'T', 'C', 'L', 'P'};
constexpr uint32_t kFormat = 1;

// Takes the running hash as input, so several pieces can be chained into one key.
uint64_t Fnv1a(uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Written to disk as it lies in memory, 40 bytes in native byte order. Any change to the layout
// needs a new kFormat, or old files would be misread.
struct Header {
  char magic[4];
  uint32_t format;
  uint64_t key;
  uint32_t channels;
  uint32_t loop;
  uint32_t nameBytes;
  uint32_t reserved;
  uint64_t samples;
};

}  // namespace

uint64_t ClipCache::Key(std::string_view sourceText) {
  uint64_t h = Fnv1a(14695981039346656037ull, TAPES_SYNTH_REVISION);
  // The zero byte marks where the revision ends; without it "ab" + "c" and "a" + "bc" would give
  // the same key.
  h = Fnv1a(h, std::string_view("\0", 1));
  return Fnv1a(h, sourceText);
}

std::filesystem::path ClipCache::FileFor(uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(key));
  return dir_ / name;
}

std::shared_ptr<AudioClip> ClipCache::Load(uint64_t key) const {
  if (dir_.empty()) return nullptr;
  std::ifstream in(FileFor(key), std::ios::binary);
  if (!in) return nullptr;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  if (std::memcmp(h.magic, kMagic, 4) != 0 || h.format != kFormat || h.key != key) return nullptr;
  // Sizes are bounded before anything is allocated from them. The channel test comes first so the
  // modulo never divides by zero, and the modulo rejects a clip ending in half a frame.
  if ((h.channels != 1 && h.channels != 2) || h.nameBytes > 4096 || h.samples > (uint64_t{1} << 31) ||
      h.samples % h.channels != 0)
    return nullptr;
  std::string name(h.nameBytes, '\0');
  std::vector<float> samples(static_cast<size_t>(h.samples));
  if (!in.read(name.data(), static_cast<std::streamsize>(name.size()))) return nullptr;
  if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float))))
    return nullptr;
  if (in.peek() != std::char_traits<char>::eof()) return nullptr;  // longer than it says
  auto clip = std::make_shared<AudioClip>(std::move(name), static_cast<int>(h.channels), std::move(samples));
  clip->SetLoopHint(h.loop != 0);
  return clip;
}

bool ClipCache::Store(uint64_t key, const AudioClip& clip) const {
  if (dir_.empty()) return false;
  std::error_code ec;
  // An error here is not checked, because a missing folder makes opening the temporary file fail
  // below.
  std::filesystem::create_directories(dir_, ec);
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.format = kFormat;
  h.key = key;
  h.channels = static_cast<uint32_t>(clip.Channels());
  h.loop = clip.LoopHint() ? 1 : 0;
  h.nameBytes = static_cast<uint32_t>(clip.Name().size());
  h.samples = clip.Samples().size();
  std::filesystem::path file = FileFor(key);
  // Unique per writer: two test runs may store the same clip at once.
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temp = file;
  temp += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(clip.Name().data(), static_cast<std::streamsize>(clip.Name().size()));
    out.write(reinterpret_cast<const char*>(clip.Samples().data()),
              static_cast<std::streamsize>(clip.Samples().size() * sizeof(float)));
    out.flush();
    // The flush brings out buffered write errors, such as a full disk, while the file can still be
    // discarded instead of renamed.
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

std::filesystem::path ClipCache::BesideExecutable() {
  char* base = SDL_GetBasePath();
  // The empty path means no cache folder is known.
  if (!base) return {};
  std::filesystem::path dir = std::filesystem::path(base) / "sounds";
  SDL_free(base);
  return dir;
}

}  // namespace eng
