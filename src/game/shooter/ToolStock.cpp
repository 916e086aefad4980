/*
 * Keeps booster counts in DataManager; add and spend both go through set, so no change made here
 * skips the notification.
 */
#include "game/shooter/ToolStock.h"

#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "game/data/DataManager.h"

namespace game {

int32_t ToolStock::get(ToolType tool) {
  return DataManager::getInstance().getToolCount(tool);
}

void ToolStock::set(ToolType tool, int32_t count) {
  // Stored before the post, so an observer reading the count in its handler gets the new one.
  DataManager::getInstance().setToolCount(tool, count);
  postChanged(tool);
}

void ToolStock::add(ToolType tool, int32_t n) {
  set(tool, get(tool) + n);
}

void ToolStock::spend(ToolType tool) {
  set(tool, get(tool) - 1);
}

void ToolStock::postChanged(ToolType tool) {
  eng::NotificationCenter::getInstance().postNotification(kChangedMessage,
                                                          eng::Value(static_cast<int>(tool)));
}

}  // namespace game
