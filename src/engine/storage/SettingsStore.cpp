/*
 * Holds the settings in memory as text and rewrites the whole settings file when they change. The
 * first access loads the file; getters decode the stored text and fall back to the caller's
 * default, while setters encode, store and call persist. The public calls on the store take
 * mutex_, and the private helpers count on it being held. A file from a newer version, or a
 * damaged one that cannot be moved aside, turns writing off, and changes then live in memory only.
 */
#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/base/CharConv.h"
#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/storage/SettingsFormat.h"

namespace eng {
namespace {

constexpr const char* kTag = "settings";

// Makes an unset variable and an empty one look the same to the callers, which test only for
// empty.
std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string homeDirectory() {
  std::string home = envOrEmpty("HOME");
  if (!home.empty()) return home;
  // Asks the user database when HOME is unset or empty. The returned record belongs to the C
  // library, so the path is copied into the result at once.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

std::string defaultDirectory() {
  // Taken as it stands, with no subfolder added, and ahead of the other choices. An XDG_DATA_HOME
  // of `/data` gives `/data/lumarids`, while `data` is passed over in favour of the home folder.
  if (std::string dir = envOrEmpty("LUM_DATA_DIR"); !dir.empty()) return dir;
  // Relative XDG paths are to be ignored.
  if (std::string xdg = envOrEmpty("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') {
    return xdg + "/lumarids";
  }
  if (std::string home = homeDirectory(); !home.empty()) return home + "/.local/share/lumarids";
  return "";
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult readWholeFile(const std::string& path, std::string& out, int& err) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    // Only a file that does not exist counts as a first start. Other errors, such as denied
    // access, must be told apart, or load would take an existing file for none and a later save
    // could replace it.
    return err == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  }
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      // Saved before close, which may change errno.
      err = errno;
      ::close(fd);
      return ReadResult::Failed;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadResult::Ok;
}

std::string backupSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // The stamp runs from year to second in local time, 15 characters for a four-digit year.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(".damaged-") + stamp;
}

// The whole text must be the number; anything else is "does not parse".
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = eng::fromChars(begin, end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

template <typename T>
std::string formatNumber(T value) {
  char buf[64];
  auto [ptr, ec] = eng::toChars(buf, buf + sizeof buf, value);
  // A failed conversion gives empty text, which parseNumber refuses, so a later numeric read
  // returns the default.
  return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

}  // namespace

// The language runs the initialiser of a local static once, even when several threads arrive
// together.
SettingsStore& SettingsStore::getInstance() {
  // Never destroyed, so late shutdown code can still save.
  static SettingsStore* store = new SettingsStore();
  return *store;
}

void SettingsStore::setDirectory(const std::string& dir) {
  std::lock_guard lock(mutex_);
  requestedDir_ = dir;
  // Loads at once, even if another folder was loaded before: the values in memory are replaced,
  // not carried over. An empty `dir` returns to the default search.
  load();
}

std::string SettingsStore::getDirectory() {
  std::lock_guard lock(mutex_);
  ensureLoaded();
  return dir_;
}

std::string SettingsStore::getFilePath() {
  std::lock_guard lock(mutex_);
  // Loading comes first because dir_ is only settled there; without a usable folder the path is
  // empty.
  ensureLoaded();
  return dir_.empty() ? std::string() : dir_ + "/" + kFileName;
}

// Forgets everything held in memory, including the chosen folder, the sync setting and the
// listener, and leaves the file alone. The next access loads again from the default folder unless
// setDirectory comes first.
void SettingsStore::reset() {
  std::lock_guard lock(mutex_);
  requestedDir_.clear();
  dir_.clear();
  values_.clear();
  loaded_ = false;
  protectExistingFile_ = false;
  writeFailedLogged_ = false;
  syncWrites_ = true;
  writeListener_ = nullptr;
}

void SettingsStore::setSyncWrites(bool on) {
  std::lock_guard lock(mutex_);
  syncWrites_ = on;
}

bool SettingsStore::isSyncWrites() {
  std::lock_guard lock(mutex_);
  return syncWrites_;
}

void SettingsStore::ensureLoaded() {
  if (!loaded_) load();
}

void SettingsStore::load() {
  // Set before anything can fail, so a failed load is not repeated at each access; the store then
  // works from defaults.
  loaded_ = true;
  values_.clear();
  protectExistingFile_ = false;
  // Each load may give its own warning, so trouble in a new folder is not silenced by trouble in
  // the old one.
  writeFailedLogged_ = false;
  dir_ = requestedDir_.empty() ? defaultDirectory() : requestedDir_;
  if (dir_.empty()) {
    reportWriteProblem("no data folder: neither LUM_DATA_DIR, XDG_DATA_HOME nor HOME is set");
    return;
  }
  std::string error;
  if (!atomic_file::ensureDirectory(dir_, error)) {
    // dir_ stays set, so later saves try to make the folder again.
    reportWriteProblem(error);
    return;
  }

  const std::string path = dir_ + "/" + kFileName;
  std::string content;
  int err = 0;
  switch (readWholeFile(path, content, err)) {
    case ReadResult::Missing:
      return;  // first start: every key has its default
    case ReadResult::Failed:
      // An unreadable file is treated like a damaged one, so that the next save does not replace
      // it.
      keepDamagedFileAside(std::string("unreadable: ") + std::strerror(err));
      return;
    case ReadResult::Ok:
      break;
  }
  std::map<std::string, std::string> parsed;
  std::string problem;
  switch (settings_format::parse(content, parsed, problem)) {
    case settings_format::Verdict::Intact:
      // Parsing went into a separate map, so values_ receives entries only after a verdict that
      // allows their use.
      values_ = std::move(parsed);
      return;
    case settings_format::Verdict::Newer:
      // Writing it in this version's form would lose what the newer one keeps.
      values_ = std::move(parsed);
      protectExistingFile_ = true;
      // The warning below already says that changes are not kept, so reportWriteProblem need not
      // add another.
      writeFailedLogged_ = true;
      ENG_LOGW(kTag,
               "settings file %s is from a newer version of the game (\"%s\"); read what this "
               "version knows, changes stay in memory for this session",
               path.c_str(), problem.c_str());
      return;
    case settings_format::Verdict::Damaged:
      keepDamagedFileAside(problem);
      return;
  }
}

void SettingsStore::keepDamagedFileAside(const std::string& problem) {
  const std::string path = dir_ + "/" + kFileName;
  std::string error;
  std::string backup = atomic_file::moveAside(path, backupSuffix(), error);
  // A non-empty name means the file was moved. The settings path is then free, and the next save
  // starts a new file there with writing still enabled.
  if (!backup.empty()) {
    ENG_LOGW(kTag, "settings file %s is damaged (%s); starting from defaults, old file kept as %s",
             path.c_str(), problem.c_str(), backup.c_str());
    return;
  }
  // The old file may still be worth recovering by hand, so never write over it.
  protectExistingFile_ = true;
  writeFailedLogged_ = true;
  ENG_LOGW(kTag,
           "settings file %s is damaged (%s) and could not be kept aside (%s); starting from "
           "defaults, changes stay in memory for this session",
           path.c_str(), problem.c_str(), error.c_str());
}

// Runs with mutex_ held and writes all of values_, not just the changed entry.
void SettingsStore::persist() {
  // Returns without a message because load has already logged the reason.
  if (protectExistingFile_ || dir_.empty()) return;
  std::string error;
  // The folder is checked at each save, since it may have been removed after loading.
  if (!atomic_file::ensureDirectory(dir_, error) ||
      !atomic_file::write(dir_ + "/" + kFileName, settings_format::serialize(values_), error,
                          syncWrites_)) {
    reportWriteProblem(error);
    return;
  }
  // Called only after a successful write, and with mutex_ still held, so other threads using the
  // store wait until the listener returns.
  if (writeListener_) writeListener_();
}

void SettingsStore::setWriteListener(std::function<void()> listener) {
  std::lock_guard lock(mutex_);
  // An empty function switches the notification off, since persist tests it before calling.
  writeListener_ = std::move(listener);
}

void SettingsStore::reportWriteProblem(const std::string& problem) {
  // One warning per load is enough: a full disk would otherwise log at every change. Saving itself
  // is still tried each time.
  if (writeFailedLogged_) return;
  writeFailedLogged_ = true;
  ENG_LOGW(kTag, "settings cannot be saved (%s); changes stay in memory for this session",
           problem.c_str());
}

// The pointer leads into values_, so it is good only while mutex_ is held and the entry is neither
// changed nor removed. Callers copy or decode the text before they let go of the lock.
const std::string* SettingsStore::find(const std::string& key) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::set(const std::string& key, std::string encoded) {
  std::lock_guard lock(mutex_);
  ensureLoaded();
  values_[key] = std::move(encoded);
  // Saves even when the new text equals the old.
  persist();
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard lock(mutex_);
  const std::string* v = find(key);
  // Only these exact spellings count; a stored "1" or "True" gives the default.
  if (v && *v == "true") return true;
  if (v && *v == "false") return false;
  return defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard lock(mutex_);
  const std::string* v = find(key);
  int out = 0;
  // The test covers both a missing key and text that is not wholly an integer: a stored "1.5"
  // gives the default, not 1.
  return v && parseNumber(*v, out) ? out : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
  std::lock_guard lock(mutex_);
  const std::string* v = find(key);
  float out = 0;
  return v && parseNumber(*v, out) ? out : defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
  std::lock_guard lock(mutex_);
  const std::string* v = find(key);
  double out = 0;
  return v && parseNumber(*v, out) ? out : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
  std::lock_guard lock(mutex_);
  const std::string* v = find(key);
  // Copied while the lock is held, so a later change cannot affect the caller's string.
  return v ? *v : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
  set(key, value ? "true" : "false");
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
  set(key, formatNumber(value));
}

// Changes all entries under one lock and saves once, so neither another thread nor the saved file
// sees only some of them. Of a repeated key the last value stands.
void SettingsStore::setIntegersForKeys(const std::vector<std::pair<std::string, int>>& values) {
  std::lock_guard lock(mutex_);
  ensureLoaded();
  for (const auto& [key, value] : values) values_[key] = formatNumber(value);
  persist();
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
  set(key, formatNumber(value));
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
  set(key, formatNumber(value));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
  set(key, value);
}

bool SettingsStore::hasKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  // True for any stored text, even if a numeric getter could not decode it.
  return find(key) != nullptr;
}

void SettingsStore::removeKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  ensureLoaded();
  // Removing an unknown key changes nothing and so does not touch the disk.
  if (values_.erase(key) > 0) persist();
}

void SettingsStore::flush() {
  std::lock_guard lock(mutex_);
  ensureLoaded();
  // Writes even without a new change, which gives values left unsaved by an earlier failure
  // another chance. With writing turned off it does nothing.
  persist();
}

}  // namespace eng
