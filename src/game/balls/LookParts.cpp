#include "game/balls/LookParts.h"

#include <cstdio>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/label/TextHolder.h"

namespace game {

namespace {

// Stand-ins for the engine's sprite, atlas label and particle system while those are not
// part of the engine: they carry the name and the text and draw nothing.
class SpriteStandIn : public eng::Node {
 public:
  bool init() override {
    setAnchorPoint({0.5f, 0.5f});
    return true;
  }
};

class AtlasLabelStandIn : public eng::Node, public eng::TextHolder {
 public:
  bool init(const std::string& text) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    return true;
  }
  std::string getString() const override { return text_; }
  void setString(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

constexpr float kParticleStandInLife = 1.0f;

}  // namespace

std::string LookParts::name(const char* format, int a) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, a);
  return buf;
}

std::string LookParts::name(const char* format, int a, int b) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

eng::Node* LookParts::createSprite(const std::string& frame) {
  eng::Node* sprite = eng::createAutoreleased<SpriteStandIn>();
  sprite->setName(frame);
  return sprite;
}

void LookParts::setFrame(eng::Node* sprite, const std::string& frame) {
  if (!sprite) return;
  sprite->setName(frame);
}

eng::Node* LookParts::createAtlasLabel(const std::string& text, const std::string& charMap, int w,
                                       int h, char first) {
  (void)w, (void)h, (void)first;
  eng::Node* label = eng::createAutoreleased<AtlasLabelStandIn>(text);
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
  eng::Node* particle = eng::Node::create();
  particle->setName(plist);
  particle->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kParticleStandInLife), eng::RemoveSelf::create()}));
  return particle;
}

eng::FiniteTimeAction* LookParts::createFrameAnimation(const char* format, int first, int last,
                                                       float perFrame) {
  std::vector<eng::FiniteTimeAction*> steps;
  for (int i = first; i <= last; ++i) {
    const std::string frame = name(format, i);
    steps.push_back(eng::CallFuncN::create([frame](eng::Node* n) { setFrame(n, frame); }));
    steps.push_back(eng::DelayTime::create(perFrame));
  }
  return eng::Sequence::create(steps);
}

eng::Vec2 LookParts::centreOf(const eng::Node* node) {
  if (!node) return {};
  const eng::Size& s = node->getContentSize();
  return {s.width * 0.5f, s.height * 0.5f};
}

}  // namespace game
