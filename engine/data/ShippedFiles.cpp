/*
 * Finds shipped files in folders worked out from the running executable's path; an unknown path
 * gives no folders, so nothing is found.
 */
#include "engine/data/ShippedFiles.h"

#include <system_error>

namespace eng {

std::filesystem::path ExecutablePath() {
  std::error_code ec;
#if defined(__linux__)
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return p;
#endif
  return {};
}

std::vector<std::filesystem::path> ShippedDirs(const std::filesystem::path& exe) {
  if (exe.empty() || !exe.has_parent_path()) return {};
  std::filesystem::path dir = exe.parent_path();
  std::vector<std::filesystem::path> out{dir};
  std::filesystem::path name = exe.stem();
  // From /usr/games/foo this gives /usr/share/games/foo; lexically_normal folds the ".." as text,
  // without touching the disk.
  if (!name.empty()) out.push_back((dir / ".." / "share" / "games" / name).lexically_normal());
  return out;
}

std::filesystem::path FindShipped(const std::filesystem::path& relative) {
  for (const auto& d : ShippedDirs()) {
    std::error_code ec;
    if (std::filesystem::exists(d / relative, ec)) return d / relative;
  }
  return {};
}

}  // namespace eng
