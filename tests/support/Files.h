// Small helpers the tests of every folder share.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A whole file as its bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
