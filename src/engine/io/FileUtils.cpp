/*
 * Turns resource names into full paths and reads whole files. Reads by name go through
 * readByName(), which finds the path with fullPathForFilename() and hands it to readFile(). The
 * search depends on the root from getResourceRoot(), where an explicit setting wins over the
 * environment and that over a folder found near the executable. Only this last one is cached,
 * without locking.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr const char* kTag = "files";

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Trailing slashes are skipped first: "/opt/game/bin/" gives "/opt/game", "bin" gives "." and "/"
// stays "/".
std::string parentOf(const std::string& dir) {
  size_t slash = dir.find_last_not_of('/');
  if (slash == std::string::npos) return "/";
  slash = dir.rfind('/', slash);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return dir.substr(0, slash);
}

std::string baseNameOf(const std::string& dir) {
  size_t end = dir.find_last_not_of('/');
  if (end == std::string::npos) return "";
  size_t slash = dir.rfind('/', end);
  size_t begin = slash == std::string::npos ? 0 : slash + 1;
  return dir.substr(begin, end + 1 - begin);
}

// The running executable's path ("" when it cannot be found).
std::string executablePath() {
  char buf[4096];
  // readlink() adds no terminating zero, so the returned length is what bounds the text.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  // Allocated and not deleted, so it can still be used while static objects are destroyed at exit.
  static FileUtils* instance = new FileUtils();
  return *instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
  resourceRoot_ = dir;
}

std::string FileUtils::getResourceRoot() {
  if (!resourceRoot_.empty()) return resourceRoot_;
  // Read on each call, so a later change of the variable counts. A variable set to an empty text
  // is treated as unset.
  if (const char* env = std::getenv("LUM_RESOURCES"); env && *env) return env;
  if (exeResourceRoot_.empty()) exeResourceRoot_ = defaultResourceRoot();
  return exeResourceRoot_;
}

void FileUtils::setInstalledName(const std::string& name) {
  installedName_ = name;
  // The cached root may have been found under the old name, so the next request searches again.
  exeResourceRoot_.clear();
}

// For an executable in /opt/game/bin this tries /opt/game/bin/res, /opt/game/res and then the
// installed name under /opt/game/share. If none is a folder the answer is /opt/game/res, because
// the executable's folder is called "bin".
std::string FileUtils::defaultResourceRoot() {
  std::string exeDir = executableDirectory();
  if (exeDir.empty()) return "res";  // beside wherever we were started
  std::string beside = join(exeDir, "res");
  std::string above = join(parentOf(exeDir), "res");
  if (isDirectory(beside)) return beside;
  if (isDirectory(above)) return above;
  std::string installed =
      join(join(parentOf(exeDir), "share"),
           installedName_.empty() ? baseNameOf(executablePath()) : installedName_);
  if (isDirectory(installed)) return installed;
  // Neither is there yet; guess by the layout so the log names the expected place.
  return baseNameOf(exeDir) == "bin" ? above : beside;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_ = paths;
}

void FileUtils::addSearchPath(const std::string& path) {
  searchPaths_.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
  if (name.empty()) return "";
  if (name[0] == '/') return isRegularFile(name) ? name : "";

  const std::string root = getResourceRoot();
  for (const std::string& path : searchPaths_) {
    // An empty search path stands for the root itself: join("res", "") gives "res/", and the next
    // join() adds no second slash.
    std::string dir = !path.empty() && path[0] == '/' ? path : join(root, path);
    std::string candidate = join(dir, name);
    if (isRegularFile(candidate)) return candidate;
  }
  std::string candidate = join(root, name);
  return isRegularFile(candidate) ? candidate : "";
}

bool FileUtils::isFileExist(const std::string& name) {
  return !fullPathForFilename(name).empty();
}

bool FileUtils::readByName(const std::string& name, std::string& out) {
  out.clear();
  std::string path = fullPathForFilename(name);
  if (path.empty()) {
    ENG_LOGW(kTag, "file not found: \"%s\" (resource root %s)", name.c_str(),
             getResourceRoot().c_str());
    return false;
  }
  if (!readFile(path, out)) {
    ENG_LOGW(kTag, "cannot read %s: %s", path.c_str(), std::strerror(errno));
    // A read that fails midway leaves the bytes read so far in the text, so they are dropped here.
    out.clear();
    return false;
  }
  return true;
}

// An empty result can also mean an empty file; isFileExist() tells a missing one apart.
std::string FileUtils::getStringFromFile(const std::string& name) {
  std::string out;
  readByName(name, out);
  return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) {
  std::string out;
  if (!readByName(name, out)) return {};
  return std::vector<uint8_t>(out.begin(), out.end());
}

bool FileUtils::readFile(const std::string& path, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // The size is only a hint for the allocation. The loop reads until read() returns 0, so a file
  // that grows or reports size 0 is still read to its end.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      // close() may change errno, and readByName() puts it in its log line.
      errno = err;
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string FileUtils::executableDirectory() {
  const std::string exe = executablePath();
  size_t slash = exe.rfind('/');
  // An executable path that could not be found is empty, has no slash and so ends here too.
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace eng
