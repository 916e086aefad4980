#include "game/level/TargetCollecter.h"

#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"

namespace game {

void TargetCollecter::postMessage(CollectMessage msg, const eng::Vec2& worldPos) {
  eng::ValueMap payload;
  payload["msg"] = eng::Value(static_cast<int32_t>(msg));
  payload["posX"] = eng::Value(static_cast<double>(worldPos.x));
  payload["posY"] = eng::Value(static_cast<double>(worldPos.y));
  eng::NotificationCenter::getInstance().postNotification("MossfinCollectChanged",
                                                          eng::Value(std::move(payload)));
}

void TargetCollecter::postMessage(CollectMessage msg, const eng::Node* node) {
  if (!node || !node->getParent()) return;
  postMessage(msg, node->getParent()->convertToWorldSpace(node->getPosition()));
}

}  // namespace game
