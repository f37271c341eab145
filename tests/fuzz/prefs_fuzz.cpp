// The save file: loaded (a bad one is moved aside), then written back.
#include <filesystem>

#include "FuzzCommon.h"
#include "engine/data/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const auto dir = std::filesystem::temp_directory_path() / ("tapes_fuzz_prefs_" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  // The stream is a temporary that closes at the end of this statement, so all bytes are on disk
  // before Load reads the file.
  std::ofstream(dir / "prefs.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  eng::Preferences p(dir / "prefs.json");
  p.Load();
  for (const auto& k : p.Keys()) {
    // 2147483647 is the largest 32-bit int; adding 1 would be signed overflow, so that value stays
    // as loaded.
    if (p.IsInt(k) && p.GetInt(k) < 2147483647) p.SetInt(k, p.GetInt(k) + 1);
  }
  p.SetString("fuzz", "x");
  p.Save();
  return 0;
}
