#pragma once
// Where the files shipped with the game (content, font, baked sounds) are looked for: beside the
// executable first (a build tree or a portable copy), then the share folder of an installed copy,
// which Debian's layout puts at ../share/games/<executable name> from /usr/games/<executable name>.
#include <filesystem>
#include <vector>

namespace eng {

// The running executable's own path; empty where the platform cannot tell.
std::filesystem::path ExecutablePath();

// Candidate folders for an executable at `exe`, most specific first.
std::vector<std::filesystem::path> ShippedDirs(const std::filesystem::path& exe);
inline std::vector<std::filesystem::path> ShippedDirs() { return ShippedDirs(ExecutablePath()); }

// The first candidate folder that holds `relative` (a file or a folder); empty when none does.
std::filesystem::path FindShipped(const std::filesystem::path& relative);

}  // namespace eng
