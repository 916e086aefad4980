/*
 * Makes the sprites, labels, particles and frame animations that ball looks are put together from,
 * and hides the engine classes behind plain nodes. Callers hold only an eng::Node pointer, so the
 * setters cast back to the concrete type and do nothing for a node of another kind. name() builds
 * numbered frame names, and createFrameAnimation() uses it for its own frames.
 */
#include "game/balls/LookParts.h"

#include <cstdio>

#include "engine/actions/ActionIntervalDelay.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/TextHolder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace game {

std::string LookParts::name(const char* format, int a) {
  char buf[128];
  // Cuts the result off at 127 characters. The format must take exactly one int.
  std::snprintf(buf, sizeof buf, format, a);
  return buf;
}

std::string LookParts::name(const char* format, int a, int b) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

eng::Node* LookParts::createSprite(const std::string& frame) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
  sprite->setName(frame);
  return sprite;
}

void LookParts::setFrame(eng::Node* node, const std::string& frame) {
  // A null node gives a null cast too, so it is ignored like a node that is no sprite.
  auto* sprite = dynamic_cast<eng::Sprite*>(node);
  if (!sprite) return;
  sprite->setSpriteFrame(frame);
  sprite->setName(frame);
}

eng::Node* LookParts::createAtlasLabel(const std::string& text, const std::string& charMap, int w,
                                       int h, char first) {
  eng::Node* label = eng::LabelAtlas::create(text, charMap, w, h, first);
  label->setName(charMap);
  return label;
}

void LookParts::setLabelText(eng::Node* label, const std::string& text) {
  if (auto* holder = dynamic_cast<eng::TextHolder*>(label)) holder->setString(text);
}

std::string LookParts::getLabelText(const eng::Node* label) {
  const auto* holder = dynamic_cast<const eng::TextHolder*>(label);
  return holder ? holder->getString() : std::string();
}

eng::Node* LookParts::createParticle(const std::string& plist) {
  eng::ParticleSystem* particle = eng::ParticleSystem::create(plist);
  particle->setAutoRemoveOnFinish(true);
  particle->setName(plist);
  return particle;
}

eng::FiniteTimeAction* LookParts::createFrameAnimation(const char* format, int first, int last,
                                                       float perFrame) {
  auto& cache = eng::SpriteFrameCache::getInstance();
  eng::Animation* animation = eng::Animation::create();
  for (int i = first; i <= last; ++i) {
    const std::string frame = name(format, i);
    // A missing frame is left out and not waited for: five frames at 0.08 s with one missing play
    // in 0.32 s, not 0.4 s.
    if (cache.hasSpriteFrame(frame)) {
      animation->addSpriteFrame(cache.getSpriteFrameByName(frame));
    } else {
      ENG_LOGW("LookParts", "animation frame \"%s\" is missing", frame.c_str());
    }
  }
  if (animation->getFrames().empty()) {
    // Nothing to show: keep the animation's time so what follows it still waits.
    return eng::DelayTime::create(perFrame * static_cast<float>(last - first + 1));
  }
  animation->setDelayPerUnit(perFrame);
  return eng::Animate::create(animation);
}

eng::Vec2 LookParts::centreOf(const eng::Node* node) {
  if (!node) return {};
  const eng::Size& s = node->getContentSize();
  // The content size leaves out the node's own scale, which suits a child, as its position is
  // scaled along with its parent.
  return {s.width * 0.5f, s.height * 0.5f};
}

}  // namespace game
