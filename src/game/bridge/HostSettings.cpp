#include "game/bridge/HostSettings.h"

#include "engine/storage/SettingsStore.h"

namespace game {
namespace {

// The stored override, or the default when it is absent or empty.
std::string setting(const char* key, const char* fallback) {
  std::string value = eng::SettingsStore::getInstance().getStringForKey(key, fallback);
  return value.empty() ? fallback : value;
}

}  // namespace

std::string getStoreListingUrl() {
  return setting(kStoreListingUrlKey, kDefaultStoreListingUrl);
}

std::string getPrivacyPolicyUrl() {
  return setting(kPrivacyPolicyUrlKey, kDefaultPrivacyPolicyUrl);
}

std::string getSupportMailAddress() {
  return setting(kSupportMailKey, kDefaultSupportMail);
}

}  // namespace game
