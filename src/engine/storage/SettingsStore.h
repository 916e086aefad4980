#pragma once
// The key-value settings store: the player's progress and switches, kept in one file.
//
// Every set is written through at once and atomically (temporary file, flush, rename),
// so a crash at any moment leaves either the old or the new file. A damaged file yields
// the defaults and is kept aside as a backup; a folder that cannot be written keeps the
// values in memory for the session and logs once.

#include <map>
#include <string>

namespace eng {

class SettingsStore {
 public:
  // The process-wide store. Its folder is, in order: the one given to setDirectory(),
  // the LUM_DATA_DIR environment variable, $XDG_DATA_HOME/lumarids, ~/.local/share/lumarids.
  static SettingsStore& getInstance();

  // Points the store at `dir` (created when missing) and loads its file. Call before first use.
  void setDirectory(const std::string& dir);
  std::string getDirectory();
  // Full path of the settings file.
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

  bool hasKey(const std::string& key);
  void removeKey(const std::string& key);
  // Writes the file now (sets already do; this is for shutdown paths).
  void flush();
  // Forgets the in-memory values and the folder (tests use it between cases).
  void reset();

 private:
  SettingsStore() = default;
  void ensureLoaded();
  void load();
  void persist();
  void set(const std::string& key, std::string encoded);

  std::string dir_;
  bool loaded_ = false;
  bool writeFailedLogged_ = false;
  std::map<std::string, std::string> values_;
};

}  // namespace eng
