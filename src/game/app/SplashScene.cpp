/*
 * Shows the splash picture, loads the sprite sheets and hands over to the map. init builds the
 * nodes, starts the background decoding and runs the logo's actions, whose last step calls
 * onLoadResource; that collects the decoded textures, registers the frames of each sheet and calls
 * onPlay, which replaces the scene. startDecoding and onLoadResource both walk kSplashSheets from
 * loadCounter_ and both ask MapScene::drawsSheet, and this alone matches textures to sheets, so
 * the two walks must stay alike.
 */
#include "game/app/SplashScene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/app/SceneFlow.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/JniAdAbout.h"
#include "game/data/DailyMissionManager.h"
#include "game/data/DataManager.h"
#include "game/ui/CoverPicture.h"
#include "game/ui/MapScene.h"

namespace game {
namespace {

// With the drop and the second wait this gives 0.5 + 0.6 + 0.15 = 1.25 s before loading begins,
// which is the head start the decoding gets.
constexpr float kLogoWait = 0.5f;
constexpr float kLogoDrop = 0.6f;
constexpr float kLogoDropShare = 0.4f;  // of the background's height
constexpr float kLoadWait = 0.15f;
constexpr float kProgressHeightShare = 0.22f;

// The format must hold exactly one %s: "%s.plist" with "balls" gives "balls.plist". A result over
// 127 characters is cut short.
std::string sheetFile(const char* format, const char* sheet) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, sheet);
  return buffer;
}

}  // namespace

eng::Scene* SplashScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(SplashScene::create());
  return scene;
}

SplashScene* SplashScene::create() {
  auto* splash = new SplashScene();
  if (!splash->init()) {
    delete splash;
    return nullptr;
  }
  splash->autorelease();
  return splash;
}

SplashScene* SplashScene::findIn(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (eng::Node* child : scene->getChildren()) {
    if (auto* splash = dynamic_cast<SplashScene*>(child)) return splash;
  }
  return nullptr;
}

bool SplashScene::init() {
  if (!eng::Layer::init()) return false;

  DailyMissionManager::getInstance().checkResetState();
  DataManager& data = DataManager::getInstance();
  // The music starts only when the flag was still off; otherwise both are left alone.
  if (!data.getIsInMap()) {
    data.setIsInMap(true);
    data.playMusic("bg-map.mp3", true);
  }
  loadCounter_ = 0;

  // The picture covers the whole visible area, cropped on one axis, kept at the size it is
  // drawn at and handed to the renderer in bands as it is read.
  background_ = CoverPicture::create("Splash_bg.jpg");
  addChild(background_);
  // The logo and the progress bar's background are children of the picture, so they are placed by
  // its size and not by the screen's.
  const eng::Size bg = background_->getContentSize();

  // The logo starts just above the picture's top edge and drops in.
  logo_ = eng::Sprite::create("start_logo.png");
  logo_->setPosition(bg.width * 0.5f, bg.height + logo_->getContentSize().height * 0.5f);
  background_->addChild(logo_);

  progressBackground_ = eng::Sprite::create("splash_progress_bg.png");
  progressBackground_->setPosition(bg.width * 0.5f, bg.height * kProgressHeightShare);
  progressBackground_->setVisible(false);
  background_->addChild(progressBackground_);

  // Grows from the left; it keeps its empty starting state while the sheets load.
  progressBar_ = eng::ProgressTimer::create(eng::Sprite::create("splash_progress.png"));
  progressBar_->setType(eng::ProgressTimer::Type::Bar);
  progressBar_->setMidpoint({0, 1});
  progressBar_->setBarChangeRate({1, 0});
  progressBar_->setPosition(progressBackground_->getContentSize().toVec2() * 0.5f);
  progressBackground_->addChild(progressBar_);

  // For a picture 1000 high and a logo 200 high, the logo goes from y 1100 down by 400 to 700,
  // running a little past that point and back because of the ease.
  logo_->runAction(eng::Sequence::create({
      eng::DelayTime::create(kLogoWait),
      eng::EaseBackOut::create(eng::MoveBy::create(kLogoDrop, {0, -kLogoDropShare * bg.height})),
      eng::DelayTime::create(kLoadWait),
      eng::CallFunc::create([this] {
        progressBackground_->setVisible(true);
        onLoadResource();
      }),
  }));

  // The comparison is strict, so the banner first shows when the furthest level is 3.
  if (data.getFarestLevel() > kBannerAfterLevel) JniAdAbout::getIntance().showAd(AdType::Banner);
  startDecoding();
  return true;
}

void SplashScene::startDecoding() {
  std::vector<std::string> names;
  // The order of the names is the order of the decoded textures, which onLoadResource relies on. A
  // negative counter starts from the first sheet.
  for (int32_t i = std::max(loadCounter_, 0); i < kSplashSheetCount; ++i)
    if (MapScene::drawsSheet(kSplashSheets[i]))
      names.push_back(sheetFile("%s.pvr.ccz", kSplashSheets[i]));
  // The map opens next: its pictures are decoded with the sheets, at the width they fill.
  std::vector<int> fitWidths(names.size(), 0);
  names.push_back(MapScene::kFirstPicture);
  names.push_back(MapScene::kPicture);
  // resize keeps the zeros of the sheets and gives the width only to the two new entries: with 10
  // sheets, entries 0 to 9 stay 0 and entries 10 and 11 get it.
  fitWidths.resize(names.size(), MapScene::pictureFitWidth());
  decoding_.start(names, fitWidths);
}

void SplashScene::onLoadResource() {
  const auto started = std::chrono::steady_clock::now();
  const int32_t first = loadCounter_;
  // Covers a call made when no decoding has been started, so that finish has a batch to collect.
  if (!decoding_.isStarted()) startDecoding();
  const std::vector<eng::Texture*> decoded = decoding_.finish();
  eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
  for (size_t next = 0; loadCounter_ >= 0 && loadCounter_ < kSplashSheetCount;) {
    // A sheet that cannot be read is named in the log and skipped; the rest still load.
    const char* sheet = kSplashSheets[loadCounter_];
    // next moves on only for sheets the map draws. If those were the first and third, decoded[0]
    // would go to the first, the second would come from the texture cache, and decoded[1] would go
    // to the third. The two map pictures at the end of the batch are not used here.
    eng::Texture* texture =
        MapScene::drawsSheet(sheet)
            ? decoded[next++]
            : eng::TextureCache::getInstance().addImageParked(sheetFile("%s.pvr.ccz", sheet));
    if (texture)
      frames.addSpriteFramesWithFile(sheetFile("%s.plist", kSplashSheets[loadCounter_]), texture);
    // Advances for a failed sheet too, or the loop would never get past it.
    ++loadCounter_;
  }
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
  ENG_LOGI("SplashScene", "%d sprite sheets loaded in %.1f ms", loadCounter_ - first, ms.count());
  // Comes last because it replaces the scene this splash belongs to.
  onPlay(this);
}

void SplashScene::onPlay(eng::Ref*) {
  // Strict as well: the interstitial is first asked for when the furthest level is 21.
  if (DataManager::getInstance().getFarestLevel() > kInterstitialAfterLevel) {
    ADHelper::showADSInterstitials(false);
  }
  eng::Director::getInstance().replaceScene(createMapScene());
}

}  // namespace game
