#include "game/app/SceneFlow.h"

#include <cstdio>
#include <optional>

#include "engine/scene/Director.h"
#include "game/app/LevelResume.h"

#include "game/app/PlayScene.h"
#include "game/balls/WinEffect.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/level/LevelGoalLayer.h"
#include "game/level/WinLayer.h"
#include "game/ui/MapScene.h"
#include "game/ui/QuestionLayer.h"
#include "game/ui/SceneFactory.h"

namespace game {
namespace {

int32_t openingLevel = 0;
std::function<void(eng::Scene*)> mapDecorator;
std::function<eng::Scene*()> openingScene;

// The map among the children of `scene`, or null.
MapScene* mapIn(eng::Scene* scene) {
  for (eng::Node* child : scene->getChildren()) {
    if (auto* map = dynamic_cast<MapScene*>(child)) return map;
  }
  return nullptr;
}

// The question whether to go on with the level left in progress, over the map.
void offerResume(eng::Scene* scene) {
  std::optional<LevelJournal> journal = findResumableLevel();
  if (!journal) return;
  auto yes = [journal = *journal] {
    // Between frames: the replay steps frames of its own.
    eng::Director::getInstance().runBetweenFrames([journal] { resumeLevel(journal); });
  };
  // Given up, as leaving the level for the map gives it up.
  auto no = [] { PlayJournal::end(); };
  if (QuestionLayer* card = QuestionLayer::create(resumeQuestion(journal->header.level), yes, no)) {
    card->setName(kResumeQuestionName);
    eng::Node* map = mapIn(scene);
    (map ? map : scene)->addChild(card, MapScene::kPopupZ + 1);
  }
}

}  // namespace

std::string resumeQuestion(int32_t level) {
  char question[96];
  std::snprintf(question, sizeof question, "Continue level %d where you left off?",
                static_cast<int>(level));
  return question;
}

eng::Scene* createMapScene() {
  if (openingScene) {
    auto opening = std::move(openingScene);
    openingScene = nullptr;
    if (eng::Scene* scene = opening()) return scene;
  }
  if (openingLevel == 0) {
    eng::Scene* scene = MapScene::createScene();
    if (mapDecorator) mapDecorator(scene);
    offerResume(scene);
    return scene;
  }
  // The goal card opens over the map as a level button opens it, whatever the level's state,
  // with the map scrolled to the level. A level beyond the furthest reached is current for
  // this run only, so the next start is where the player really is.
  auto& data = DataManager::getInstance();
  if (openingLevel <= data.getFarestLevel()) {
    data.setCurLevel(openingLevel);
  } else {
    data.setCurLevelForNow(openingLevel);
  }
  openingLevel = 0;
  eng::Scene* scene = MapScene::createScene();
  if (mapDecorator) mapDecorator(scene);
  if (LevelGoalLayer* card = LevelGoalLayer::create()) {
    eng::Node* map = mapIn(scene);
    (map ? map : scene)->addChild(card, MapScene::kPopupZ);
  }
  offerResume(scene);
  return scene;
}

void registerSceneMakers() {
  SceneFactory::setFactory(SceneType::Map, createMapScene);
  SceneFactory::setFactory(SceneType::Play, PlayScene::createScene);
  WinEffect::setWinLayerMaker([]() -> eng::Node* { return WinLayer::create(); });
}

void setOpeningLevel(int32_t level) {
  openingLevel = level;
}

int32_t getOpeningLevel() {
  return openingLevel;
}

void setMapDecorator(std::function<void(eng::Scene*)> decorate) {
  mapDecorator = std::move(decorate);
}

void setOpeningScene(std::function<eng::Scene*()> opening) {
  openingScene = std::move(opening);
}

}  // namespace game
