#pragma once
// The host's information record, read once at start-up from the host's JSON text.

#include <cstdint>
#include <string>

namespace tarn {

struct CommonInfo {
  static constexpr const char* kDefaultUserId = "default";

  std::string userId = kDefaultUserId;  // "userid"; empty or missing gives the default
  std::string userName;                 // "UserName"
  int32_t isDebug = 0;                  // "IsDebug"; -1 means a debug build
  std::string systemLanguage;           // "SystemLanaguage"

  bool isDebugBuild() const { return isDebug == -1; }

  // The process-wide record (main thread).
  static CommonInfo& shared();

  // Reads the host's text. A text that is not a JSON object gives the defaults and false;
  // a field of the wrong type is taken as missing.
  static bool parse(const std::string& text, CommonInfo& out);
};

}  // namespace tarn
