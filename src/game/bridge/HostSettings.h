#pragma once
// The settings the host bridge reads and writes, with the defaults of the addresses the game
// opens. Each address can be overridden in the settings store under its key.

#include <string>

namespace game {

// "The rate-the-game prompt may still be offered"; cleared when a rating result arrives.
inline constexpr const char* kRateAvailableKey = "isRateAvailable";

// Keys that override the addresses.
inline constexpr const char* kStoreListingUrlKey = "HostStoreListingUrl";
inline constexpr const char* kPrivacyPolicyUrlKey = "HostPrivacyPolicyUrl";
inline constexpr const char* kSupportMailKey = "HostSupportMail";

// The defaults.
inline constexpr const char* kDefaultStoreListingUrl = "https://lumarids.example/games";
inline constexpr const char* kDefaultPrivacyPolicyUrl = "https://lumarids.example/privacy";
inline constexpr const char* kDefaultSupportMail = "support@lumarids.example";

// The maker's store listing ("more games").
std::string getStoreListingUrl();
std::string getPrivacyPolicyUrl();
// Where the settings pop-up's feedback mail goes.
std::string getSupportMailAddress();

}  // namespace game
