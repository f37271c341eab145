#pragma once
#include <filesystem>
namespace eng { class Preferences { public: explicit Preferences(std::filesystem::path) {} int Load() { return 0; } bool dirty() const { return false; } bool Save() { return true; } }; }
