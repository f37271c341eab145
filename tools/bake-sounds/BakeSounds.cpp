// Renders every shipped sound into the clip cache at build time: bake_sounds OUT_DIR FILE.sfx.json...
// Clips already there under their key are kept; cache files no source asked for are removed.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/ClipCache.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bake_sounds OUT_DIR FILE.sfx.json...\n");
    return 2;
  }
  eng::ClipCache cache(argv[1]);
  std::set<std::filesystem::path> kept;
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    std::string error;
    if (!eng::LoadClipFile(argv[i], &error, &cache)) {
      std::fprintf(stderr, "bake_sounds: %s\n", error.c_str());
      ++failed;
      continue;
    }
    std::FILE* f = std::fopen(argv[i], "rb");
    std::string text;
    if (f) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
      std::fclose(f);
    }
    kept.insert(cache.FileFor(eng::ClipCache::Key(text)));
  }
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(cache.dir(), ec))
    if (!kept.count(e.path())) std::filesystem::remove(e.path(), ec);
  return failed ? 1 : 0;
}
