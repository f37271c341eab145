#pragma once
// Writing a file so that no reader ever sees half of it and nothing planted at its name is written
// through: a new temporary file beside it (created exclusively, links not followed), flushed, then
// renamed over the target. Saves, state dumps and screenshots all go this way.
#include <filesystem>
#include <string>

namespace eng {

// Creates "<target>.tmp" (or "<target>.tmp-N" when that name is taken by something that cannot be
// cleared) as a new, empty file of our own and returns its path; empty with `error` on failure.
// A stale file, link or empty folder at the name is removed first.
std::filesystem::path CreateTemporaryBeside(const std::filesystem::path& target, std::string* error);

// Writes `bytes` to a new temporary file beside `target`, flushed to disk, and returns its path; the
// caller renames it into place (or removes it). Empty with `error` on failure.
std::filesystem::path WriteTemporaryBeside(const std::filesystem::path& target, const std::string& bytes,
                                           std::string* error);

// Temporary file, then rename over `target`. The folder must exist; `error` says why not.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes, std::string* error);

// Makes the rename of a file in `dir` durable where the platform allows.
void SyncDirectory(const std::filesystem::path& dir);

}  // namespace eng
