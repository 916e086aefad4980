// The listening half of the score keeper.
#include "engine/notify/NotificationCenter.h"
#include "game/level/ScoreManager.h"

namespace game {
namespace {
constexpr const char* kScoreMessage = "updateScoreMsg";
}  // namespace

ScoreManager* ScoreManager::create() {
  auto* manager = new ScoreManager();
  if (!manager->init()) {
    delete manager;
    return nullptr;
  }
  manager->autorelease();
  return manager;
}

bool ScoreManager::init() {
  if (!eng::Node::init()) return false;
  eng::NotificationCenter::getInstance().addObserver(
      this, kScoreMessage, [this](const eng::Value& payload) { onReciveScoreMsg(payload); });
  return true;
}

void ScoreManager::onExit() {
  eng::NotificationCenter::getInstance().removeAllObservers(this);
  eng::Node::onExit();
}

ScoreManager::~ScoreManager() {
  // A keeper that never joined a scene never saw onExit; it must not be called once gone.
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

void ScoreManager::onReciveScoreMsg(const eng::Value& payload) {
  // Where the points arose ("posX", "posY") matters only to whoever drew them there.
  if (playProgress_) playProgress_->addScore(payload["score"].asInt());
}

}  // namespace game
