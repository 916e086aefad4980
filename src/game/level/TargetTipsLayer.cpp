/*
 * Builds a card that states a level's goal and then takes itself away. The tips are stored in the
 * layer before init runs, because init reads them to choose the picture, the sentence and the row
 * of balls. The version of create without arguments fills in type and count from the current
 * level's dictionary through TargetCollecter and leaves the colours empty, which also changes the
 * layout. The last step of init starts the timed sequence that ends in disappearAndRemove.
 */
#include "game/level/TargetTipsLayer.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/level/CollectSymbol.h"
#include "game/level/GoalText.h"
#include "game/level/TargetCollecter.h"
#include "game/ui/PopFrameParts.h"

namespace game {
namespace {

constexpr float kSentenceSize = 58;
constexpr float kSymbolSize = 150;  // design units across
constexpr float kBallSize = 62;
constexpr float kBallPitch = 76;
const eng::Color4B kSentenceColor(26, 46, 102, 255);

}  // namespace

TargetTipsLayer* TargetTipsLayer::create(const TargetTips& tips) {
  auto* layer = new TargetTipsLayer();
  layer->tips_ = tips;
  if (!layer->init()) {
    // The layer is not autoreleased until init has succeeded, so a failed one is deleted directly.
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

TargetTipsLayer* TargetTipsLayer::create() {
  TargetTips tips;
  // With no level dictionary the tips keep their defaults, TopStars and a count of 0, and the card
  // is still created.
  if (const eng::Value* level = DataManager::getInstance().getCurLevelConfig()) {
    const int type = (*level)["gamemode"].asInt();
    tips.type = static_cast<GameType>(type);
    tips.count = TargetCollecter::countTargetsLeftAtStart(type, (*level)["tile_grid"]);
  }
  return create(tips);
}

bool TargetTipsLayer::init() {
  if (!BasePopLayer::init("level_goal_tips.png", false)) return false;
  setOpacity(kTipsBackdropOpacity);

  // The target's picture on the left, its sentence beside it, the colours in play below.
  const bool withBalls = !tips_.colors.empty();
  // With balls the picture and sentence sit at half height, which leaves room for the row at 0.2.
  const float rowY = withBalls ? 0.5f : 0.42f;
  if (const char* frame = CollectSymbol::getFrameName(static_cast<int>(tips_.type))) {
    symbol_ = addPicture(frame_, frame, PictureSource::SpriteFrame, nodePoint(frame_, 0.17f, rowY));
    if (symbol_) {
      const eng::Size size = symbol_->getContentSize();
      const float longest = std::max(size.width, size.height);
      // Scaling by the longer side keeps the proportions: a 300 by 200 picture gets 0.5 and shows
      // as 150 by 100. An empty picture keeps its scale, which avoids a division by zero.
      if (longest > 0) symbol_->setScale(kSymbolSize / longest);
    }
  }
  const float width = frame_->getContentSize().width * 0.64f;
  sentence_ = eng::Label::createWithTTF(goalSentence(tips_.type, tips_.count), kPopFont,
                                        kSentenceSize, eng::Size(width, 0),
                                        eng::TextHAlignment::Center, eng::TextVAlignment::Center);
  sentence_->setTextColor(kSentenceColor);
  sentence_->setPosition(nodePoint(frame_, 0.6f, rowY));
  frame_->addChild(sentence_);

  // Offset of the first ball in pitches, chosen to centre the row: three balls stand at -76, 0 and
  // 76, two at -38 and 38.
  const float first = -static_cast<float>(tips_.colors.size() - 1) / 2;
  for (size_t i = 0; i < tips_.colors.size(); ++i) {
    const std::string name = "base_ball_" + std::to_string(tips_.colors[i]) + ".png";
    eng::Sprite* ball = addPicture(
        frame_, name, PictureSource::SpriteFrame,
        nodePoint(frame_, 0.5f, 0.2f) + eng::Vec2((first + static_cast<float>(i)) * kBallPitch, 0));
    // A ball without a picture leaves a gap, as places follow the colour index. The indexes of
    // balls_ can then differ from those of tips_.colors.
    if (!ball) continue;
    const float across = ball->getContentSize().width;
    if (across > 0) ball->setScale(kBallSize / across);
    balls_.push_back(ball);
  }

  runAction(eng::Sequence::create({
      eng::DelayTime::create(kShowTime),
      eng::CallFunc::create([this] { disappearAndRemove(); }),
  }));
  return true;
}

}  // namespace game
