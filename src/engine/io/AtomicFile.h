#pragma once
// File operations that never leave a half-written file behind and never replace a file
// by accident. POSIX only.

#include <string>

namespace eng::atomic_file {

// Creates `dir` and its missing parents. False (with the reason in `error`) when that
// fails or `dir` is not a folder.
bool ensureDirectory(const std::string& dir, std::string& error);

// Replaces `path` by `data` so that a crash or power loss at any moment leaves either the
// old or the new file: writes "<path>.tmp" in the same folder, syncs it, renames it over
// `path` and syncs the folder. On failure the old file is untouched and the temporary
// file removed. One writer per file at a time. With `sync` false the file and the folder are
// not forced to disk: still all-or-nothing for a crash of the process, but not for a power
// loss (for scratch files that do not outlive the run).
bool write(const std::string& path, const std::string& data, std::string& error, bool sync = true);

// Adds `data` to the end of `path` in one write and, with `sync`,
// forces it to disk before returning (a missing file is created, but its folder entry is
// only durable once write() has made the file). A crash may cut the added bytes short but never
// touches what was there before, so a reader that ignores an unfinished last line sees
// every earlier one.
bool append(const std::string& path, const std::string& data, std::string& error, bool sync = true);

// Removes `path` (a missing file is not an error) and, with `sync`, makes the removal
// durable.
bool remove(const std::string& path, std::string& error, bool sync = true);

// Renames `path` to "<path><suffix>", or "<path><suffix>-2", "-3"... whichever does not
// exist yet, so no earlier file is replaced. Returns the new name, or "" on failure.
std::string moveAside(const std::string& path, const std::string& suffix, std::string& error);

}  // namespace eng::atomic_file
