/*
 * Broadcasts a stock change with the tool's number, so the sender needs no link to the listeners.
 */
#include "game/ui/ToolNotice.h"

#include "engine/notify/NotificationCenter.h"

namespace game {

void postToolCountChanged(ToolType tool) {
  eng::NotificationCenter::getInstance().postNotification(kToolCountChanged,
                                                          eng::Value(static_cast<int>(tool)));
}

}  // namespace game
