#include "WebHostBridge.h"

#include <emscripten.h>
#include <json/value.h>
#include <json/writer.h>

#include "engine/base/Log.h"

namespace host {
namespace {

constexpr const char* kTag = "WebHost";

// clang-format off
// The press that asked for it came a frame earlier, well within the browser's grace time
// for pop-ups that follow a tap. With "noopener" no window is handed back, so there is
// nothing to check.
EM_JS(void, lum_open_in_new_tab, (const char* address), {
  window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

EM_JS(void, lum_console_analytics, (const char* json), {
  console.info("analytics " + UTF8ToString(json));
});
// clang-format on

void logToConsole(Json::Value event) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  lum_console_analytics(Json::writeString(builder, event).c_str());
}

game::DesktopHostHooks webHooks() {
  game::DesktopHostHooks hooks;
  hooks.openAddress = WebHostBridge::openInNewTab;
  hooks.recordEvent = logToConsole;
  return hooks;
}

}  // namespace

WebHostBridge::WebHostBridge() : DesktopHostBridge({}, webHooks()) {}

bool WebHostBridge::openInNewTab(const std::string& address) {
  ENG_LOGI(kTag, "opening %s in a new tab", address.c_str());
  lum_open_in_new_tab(address.c_str());
  return true;
}

void WebHostBridge::gameExit() {
  ENG_LOGI(kTag, "the game stays open: a page leaves through the browser");
}

}  // namespace host
