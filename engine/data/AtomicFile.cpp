/*
 * Replaces a file by filling a temporary beside it, flushing that to disk and renaming it over the
 * target, so a failed write leaves the old content in place. OpenTemporary picks and opens the
 * sibling, WriteTemporaryBeside fills and syncs it, and WriteFileAtomically adds the rename and
 * the folder sync. The data must be synced before the rename, or a crash could leave the target's
 * name on incomplete bytes.
 */
#include "engine/data/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

#if !defined(_WIN32)
// Tries the plain name, then the suffixes -1 to -99. O_EXCL makes open fail when the name is
// taken, even by a symlink. On success `used` holds the name that was opened.
int OpenExclusive(const fs::path& tmp, fs::path& used, std::string& error) {
  for (int n = 0; n < 100; ++n) {
    fs::path name = tmp;
    if (n > 0) name += "-" + std::to_string(n);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      used = name;
      return fd;
    }
    if (errno != EEXIST) {
      error = ErrnoText();
      return -1;
    }
    std::error_code ec;
    auto st = fs::symlink_status(name, ec);
    if (!ec && (fs::is_regular_file(st) || fs::is_symlink(st) || fs::is_directory(st)) && fs::remove(name, ec) && !ec) {
      --n;  // cleared: the same name again
      continue;
    }
  }
  error = "no free temporary name";
  return -1;
}
#endif

// The temporary sits in the target's folder because a rename cannot cross file systems.
std::FILE* OpenTemporary(const fs::path& target, fs::path& used, std::string& error) {
  fs::path tmp = target;
  tmp += ".tmp";
#if defined(_WIN32)
  std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
  if (!f) error = "cannot open " + tmp.filename().string() + ": " + ErrnoText();
  else used = tmp;
  return f;
#else
  int fd = OpenExclusive(tmp, used, error);
  if (fd < 0) {
    error = "cannot create " + tmp.filename().string() + ": " + error;
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    // Read before close, which may change errno. The descriptor is still ours, since fdopen takes
    // it over only on success.
    error = ErrnoText();
    ::close(fd);
    std::error_code ec;
    fs::remove(used, ec);
  }
  return f;
#endif
}

bool SyncFile(std::FILE* f) {
#if defined(_WIN32)
  return _commit(_fileno(f)) == 0;
#else
  return ::fsync(::fileno(f)) == 0;
#endif
}

// OpenTemporary with its reason handed to `error` when one is asked for.
std::FILE* OpenTemporary(const fs::path& target, fs::path& used, std::string* error) {
  std::string why;
  std::FILE* f = OpenTemporary(target, used, why);
  if (!f && error) *error = why;
  return f;
}

}  // namespace

// Leaves an empty file that the caller must fill or remove; an empty path means failure.
fs::path CreateTemporaryBeside(const fs::path& target, std::string* error) {
  fs::path used;
  std::FILE* f = OpenTemporary(target, used, error);
  if (!f) return {};
  std::fclose(f);
  return used;
}

fs::path WriteTemporaryBeside(const fs::path& target, const std::string& bytes, std::string* error) {
  fs::path used;
  std::FILE* f = OpenTemporary(target, used, error);
  if (!f) return {};
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = ok && std::fflush(f) == 0;
  ok = ok && SyncFile(f);
  // Captured now because fclose may overwrite errno.
  std::string writeError = ok ? "" : ErrnoText();
  // fclose stands on the left so that it runs even after a failed write.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    if (error) *error = "writing " + used.filename().string() + " failed: " + (writeError.empty() ? ErrnoText() : writeError);
    std::error_code ec;
    fs::remove(used, ec);
    return {};
  }
  return used;
}

bool WriteFileAtomically(const fs::path& target, const std::string& bytes, std::string* error) {
  std::error_code ec;
  fs::path dir = target.parent_path();
  if (!dir.empty() && !fs::is_directory(dir, ec)) {
    if (error) *error = "the folder " + dir.filename().string() + " does not exist";
    return false;
  }
  fs::path tmp = WriteTemporaryBeside(target, bytes, error);
  if (tmp.empty()) return false;
  fs::rename(tmp, target, ec);
  if (ec) {
    if (error) *error = "cannot replace " + target.filename().string() + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  // The rename is a change to the folder, so the folder needs its own sync to survive a crash.
  SyncDirectory(dir);
  return true;
}

// Best effort: failures are not reported, and an empty path means the current folder.
void SyncDirectory(const fs::path& dir) {
#if !defined(_WIN32)
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}

}  // namespace eng
