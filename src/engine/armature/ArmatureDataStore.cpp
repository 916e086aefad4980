/*
 * Keeps a map from armature name to its three file names and, once read, its parsed description.
 * Registration only stores names; the first getArmatureData call for an entry finds, reads and
 * parses the description. Success or failure is then remembered in the entry until it is replaced,
 * removed or cleared. A separate set holds the unregistered names already reported, so each is
 * logged once until that name is registered or removed or the store is cleared.
 */
#include "engine/armature/ArmatureDataStore.h"

#include <optional>

#include "engine/armature/ArmatureJson.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {
namespace {

constexpr const char* kTag = "armature";

std::string armatureNameOf(const std::string& description) {
  size_t slash = description.find_last_of("/\\");
  std::string base = slash == std::string::npos ? description : description.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  // A dot at position 0 is not an extension: ".ball" stays ".ball", while "ball.v2.ExportJson"
  // loses only its last part and gives "ball.v2".
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

}  // namespace

ArmatureDataStore& ArmatureDataStore::getInstance() {
  static ArmatureDataStore* instance = new ArmatureDataStore();
  return *instance;
}

ArmatureFileInfo ArmatureDataStore::fileInfoForName(const std::string& name) {
  return {name + "0.png", name + "0.plist", name + ".ExportJson"};
}

void ArmatureDataStore::addArmatureFileInfo(const std::string& image,
                                            const std::string& spriteSheet,
                                            const std::string& description) {
  const std::string name = armatureNameOf(description);
  if (name.empty()) {
    ENG_LOGW(kTag, "armature files \"%s\", \"%s\", \"%s\": no description name; not registered",
             image.c_str(), spriteSheet.c_str(), description.c_str());
    return;
  }
  ArmatureFileInfo files{image, spriteSheet, description};
  auto it = entries_.find(name);
  if (it != entries_.end() && it->second.files == files) return;
  entries_[name] = Entry{files, nullptr, false};
  reportedUnknown_.erase(name);
}

void ArmatureDataStore::addArmature(const std::string& name) {
  const ArmatureFileInfo files = fileInfoForName(name);
  addArmatureFileInfo(files.image, files.spriteSheet, files.description);
}

// The pointer leads into the map: it dangles once the entry is removed, and its contents change
// when other files are registered under the name.
const ArmatureFileInfo* ArmatureDataStore::getFileInfo(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second.files;
}

std::shared_ptr<const ArmatureData> ArmatureDataStore::getArmatureData(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    if (reportedUnknown_.insert(name).second) {
      ENG_LOGE(kTag, "armature \"%s\" is not registered", name.c_str());
    }
    return nullptr;
  }
  Entry& entry = it->second;
  if (entry.data || entry.failed) return entry.data;

  // Marked as failed up front, so that both early returns below leave the entry in that state;
  // only a complete parse takes the mark back.
  entry.failed = true;
  const std::string& file = entry.files.description;
  const std::string path = FileUtils::getInstance().fullPathForFilename(file);
  std::string text;
  if (path.empty() || !FileUtils::readFile(path, text)) {
    ENG_LOGE(kTag, "%s: armature description not found", file.c_str());
    return nullptr;
  }
  std::string error;
  std::optional<ArmatureData> data = readArmatureJson(text, file, error);
  if (!data) {
    ENG_LOGE(kTag, "%s; armature \"%s\" is not available", error.c_str(), name.c_str());
    return nullptr;
  }
  if (data->name != name) {
    ENG_LOGW(kTag, "%s: names armature \"%s\"; it is used as \"%s\"", file.c_str(),
             data->name.c_str(), name.c_str());
  }
  entry.failed = false;
  // Callers share ownership, so data they hold outlives removeArmature, clear or a replaced entry.
  entry.data = std::make_shared<const ArmatureData>(std::move(*data));
  return entry.data;
}

void ArmatureDataStore::removeArmature(const std::string& name) {
  entries_.erase(name);
  reportedUnknown_.erase(name);
}

void ArmatureDataStore::clear() {
  entries_.clear();
  reportedUnknown_.clear();
}

}  // namespace eng
