/*
 * Wraps POSIX file calls so that a file is replaced, extended, removed or renamed with its failure
 * reported as text. write() fills a temporary file and renames it over the target, while append()
 * works on the file in place. Where asked to, the functions also sync the data or the parent
 * folder, in the order that durability needs. The temporary name is fixed per path, so two writers
 * of one file would disturb each other.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng::atomic_file {
namespace {

// Takes the error number as an argument so that a caller can pass one saved before further calls
// changed errno, as append() does.
std::string describe(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

// "a" gives ".", "/a" gives "/" and "dir/a" gives "dir".
std::string parentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  // write() may take fewer bytes than offered, so the loop goes on from where it stopped. On
  // failure errno is left for the caller to report.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new file
// is in place either way, so a failure here is not reported.
void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool exists(const std::string& path) {
  struct stat st;
  // lstat() makes a dangling symbolic link count as present. Errors other than ENOENT count as
  // present too, so a doubtful name is not overwritten.
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// rename() that fails with EEXIST instead of replacing `to`.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE  // Linux; the browser's file system has no such call
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These codes can mean that the flag is not supported, so the check below takes over. Others,
  // EEXIST among them, go back through errno.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
  // The file system cannot refuse to replace: check first (one writer, so no race).
  if (exists(to)) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace

bool ensureDirectory(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir + ": " + ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    error = dir + " is not a folder";
    return false;
  }
  return true;
}

bool write(const std::string& path, const std::string& data, std::string& error, bool sync) {
  // Kept in the same folder because rename() cannot cross file systems.
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = describe("cannot create", tmp, errno);
    return false;
  }
  auto fail = [&](const char* what, const std::string& target) {
    // The message is built first, since close() and unlink() may overwrite errno.
    error = describe(what, target, errno);
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  if (!writeAll(fd, data)) return fail("cannot write", tmp);
  // Synced before the rename; otherwise a power loss could leave the new name pointing at contents
  // that never reached the disk.
  if (sync && ::fsync(fd) != 0) return fail("cannot sync", tmp);
  int closed = ::close(fd);
  // Cleared even when close() failed, so that fail() does not close the descriptor twice.
  fd = -1;
  if (closed != 0) return fail("cannot close", tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace", path);
  if (sync) syncDirectory(parentOf(path));
  return true;
}

bool append(const std::string& path, const std::string& data, std::string& error, bool sync) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = describe("cannot open", path, errno);
    return false;
  }
  bool ok = writeAll(fd, data);
  int err = ok ? 0 : errno;
  if (ok && sync && ::fdatasync(fd) != 0) {
    ok = false;
    err = errno;
  }
  ::close(fd);
  if (!ok) error = describe("cannot append to", path, err);
  return ok;
}

bool remove(const std::string& path, std::string& error, bool sync) {
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return true;
    error = describe("cannot remove", path, errno);
    return false;
  }
  if (sync) syncDirectory(parentOf(path));
  return true;
}

std::string moveAside(const std::string& path, const std::string& suffix, std::string& error) {
  // With the suffix ".bad", "a.dat" becomes "a.dat.bad", then "a.dat.bad-2" and so on up to
  // "-1000". Only EEXIST moves on to the next name; another error ends the search.
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    std::string target = path + suffix;
    if (attempt > 1) target += "-" + std::to_string(attempt);
    if (renameNoReplace(path, target) == 0) {
      syncDirectory(parentOf(path));
      return target;
    }
    if (errno != EEXIST) {
      error = describe("cannot rename", path, errno);
      return "";
    }
  }
  error = "too many earlier copies of " + path;
  return "";
}

}  // namespace eng::atomic_file
