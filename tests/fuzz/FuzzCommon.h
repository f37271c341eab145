#pragma once
// Shared by the harnesses: each reads one kind of outside text, the way the game reads it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/data/Log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Diagnostics are the expected answer to bad input; printing them would only slow the run down.
inline void Quiet() {
  static const bool once = [] {
    eng::Log::SetStderr(false);
    return true;
  }();
  (void)once;
}

// A scratch file for readers that take a path (replays, saves), one per process.
inline std::filesystem::path Scratch(const char* name, std::string_view text) {
  auto p = std::filesystem::temp_directory_path() / ("tapes_fuzz_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
  return p;
}

inline std::filesystem::path AssetsRoot() { return TAPES_SOURCE_ASSETS; }

}  // namespace fuzz
