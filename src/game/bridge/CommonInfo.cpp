/*
 * Parses the host's JSON text strictly into a record. Failure leaves a record of defaults, while a
 * readable object fills in each field on its own, so one bad field does not spoil the others.
 */
#include "game/bridge/CommonInfo.h"

#include <json/json.h>

#include <exception>
#include <memory>

#include "engine/base/Log.h"

namespace tarn {
namespace {

constexpr const char* kTag = "JniAbout";

std::string textField(const Json::Value& root, const char* key) {
  // A const lookup of a missing key yields a null value and adds nothing to root, so missing and
  // mistyped fields both end as empty text.
  const Json::Value& v = root[key];
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

CommonInfo& CommonInfo::shared() {
  static CommonInfo* info = new CommonInfo();
  return *info;
}

bool CommonInfo::parse(const std::string& text, CommonInfo& out) {
  // Resetting first keeps values from an earlier parse from surviving a failed one.
  out = CommonInfo();
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  bool ok = false;
  try {
    ok = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
  } catch (const std::exception& e) {  // e.g. nesting deeper than the reader allows
    errors = e.what();
  }
  // The object test must come before the field lookups, which need an object to look in.
  if (!ok || !root.isObject()) {
    ENG_LOGW(kTag, "host information is not a JSON object, using defaults: %s",
             ok ? "not an object" : errors.c_str());
    return false;
  }
  const std::string userId = textField(root, "userid");
  if (!userId.empty()) out.userId = userId;
  out.userName = textField(root, "UserName");
  if (root["IsDebug"].isInt()) out.isDebug = root["IsDebug"].asInt();
  out.systemLanguage = textField(root, "SystemLanaguage");
  return true;
}

}  // namespace tarn
