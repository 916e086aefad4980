#pragma once
// The key-value settings store: the player's progress and switches, kept in one file.
//
// Every set is written through at once and atomically (temporary file, sync, rename), so a
// crash or power loss at any moment leaves either the old or the new file. A damaged or
// unreadable file yields the defaults and is kept aside as "<file>.damaged-<time>"; a newer
// version's file is read as far as this version can and never written; a folder that cannot
// be written keeps the values in memory for the session. Each of these logs once.
// Values are kept as text: a value that does not read as the asked type gives the default.
//
// Meant for the main thread; calls from other threads are serialised rather than unsafe.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.txt";

  // The process-wide store. Its folder is, in order: the one given to setDirectory(),
  // the LUM_DATA_DIR environment variable, $XDG_DATA_HOME/lumarids, ~/.local/share/lumarids.
  static SettingsStore& getInstance();

  // Points the store at `dir` (created when missing) and loads its file. Call before first
  // use; a later call drops the values in memory and loads the new folder's file.
  void setDirectory(const std::string& dir);
  std::string getDirectory();
  // Full path of the settings file ("" when no folder can be found).
  std::string getFilePath();

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  float getFloatForKey(const std::string& key, float defaultValue = 0.f);
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);

  // Several integers in one write: a crash leaves all of them or none.
  void setIntegersForKeys(const std::vector<std::pair<std::string, int>>& values);

  bool hasKey(const std::string& key);
  void removeKey(const std::string& key);
  // Writes the file now (sets already do; this is for shutdown paths).
  void flush();
  // Forgets the in-memory values, the folder and the write listener (tests use it between
  // cases); writes are synced again.
  void reset();
  // For a scratch folder that is thrown away with the run (the simulator's): writes stay
  // atomic but are not forced to disk, which is most of their cost. On by default.
  void setSyncWrites(bool on);
  bool isSyncWrites();
  // Called after each write of the file has completed, on the writing thread (a browser host
  // copies the folder into the browser's own storage there). Empty: none.
  void setWriteListener(std::function<void()> listener);

 private:
  SettingsStore() = default;
  void ensureLoaded();
  void load();
  void keepDamagedFileAside(const std::string& problem);
  void persist();
  void reportWriteProblem(const std::string& problem);
  void set(const std::string& key, std::string encoded);
  const std::string* find(const std::string& key);

  std::recursive_mutex mutex_;
  std::string requestedDir_;  // from setDirectory(); "" means the default folder
  std::string dir_;           // the folder in use once loaded
  bool loaded_ = false;
  // Set when a damaged file could not be moved aside, or the file is a newer version's: it
  // is never written over.
  bool protectExistingFile_ = false;
  bool writeFailedLogged_ = false;
  bool syncWrites_ = true;
  std::map<std::string, std::string> values_;
  std::function<void()> writeListener_;
};

}  // namespace eng
