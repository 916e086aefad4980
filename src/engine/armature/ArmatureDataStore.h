#pragma once
// The process-wide register of armatures: the three files of each armature by its name, and
// its description, read on first use and kept.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace eng {

struct ArmatureFileInfo {
  std::string image;        // "<name>0.png"
  std::string spriteSheet;  // "<name>0.plist"
  std::string description;  // "<name>.ExportJson"

  bool operator==(const ArmatureFileInfo&) const = default;
};

class ArmatureDataStore {
 public:
  static ArmatureDataStore& getInstance();

  // Registers an armature's files without reading any; the armature is named by the
  // description's stem ("animation/ball.ExportJson" is "ball"). Registering the same files
  // again keeps what was loaded; other files replace the entry and its loaded data.
  void addArmatureFileInfo(const std::string& image, const std::string& spriteSheet,
                           const std::string& description);
  // Registers "<name>0.png", "<name>0.plist" and "<name>.ExportJson".
  void addArmature(const std::string& name);
  static ArmatureFileInfo fileInfoForName(const std::string& name);

  bool isRegistered(const std::string& name) const { return entries_.count(name) > 0; }
  const ArmatureFileInfo* getFileInfo(const std::string& name) const;

  // The armature's data, read from its description through the file search paths on the first
  // call. Null, with one log line, for an unregistered name, a missing description or a
  // malformed one (the message names the file); later calls stay quiet.
  std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name);

  void removeArmature(const std::string& name);
  void clear();

 private:
  ArmatureDataStore() = default;

  struct Entry {
    ArmatureFileInfo files;
    std::shared_ptr<const ArmatureData> data;
    bool failed = false;  // the description could not be used; not read again
  };
  std::map<std::string, Entry> entries_;
  std::set<std::string> reportedUnknown_;
};

}  // namespace eng
