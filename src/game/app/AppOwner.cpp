#include "game/app/AppOwner.h"

#include "engine/base/Log.h"

namespace game {
namespace {

std::unique_ptr<AppDelegate>& owner() {
  static std::unique_ptr<AppDelegate> app;
  return app;
}

}  // namespace

AppDelegate& hostEntryPoint(const AppConfig& config) {
  ENG_LOGD("main", "game library started: creating the application");
  // The new object exists before the old one goes, so there is never a moment without one.
  setAppDelegate(std::make_unique<AppDelegate>(config));
  return *owner();
}

void setAppDelegate(std::unique_ptr<AppDelegate> app) {
  owner() = std::move(app);
}

AppDelegate* getAppDelegate() {
  return owner().get();
}

}  // namespace game
