#include "editor/EditorLooks.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "game/ui/BasePopLayer.h"

namespace editor {

namespace {

// One bar of a sign: `length` × `thickness` centred on `at`, turned by `degrees`.
eng::Node* bar(const eng::Vec2& at, float length, float thickness, float degrees,
               const eng::Color4B& colour) {
  eng::LayerColor* b = eng::LayerColor::create(colour, length, thickness);
  b->setIgnoreAnchorPointForPosition(false);
  b->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(at);
  b->setRotation(degrees);
  return b;
}

}  // namespace

eng::Label* editorText(const std::string& s, float size, const eng::Color4B& colour) {
  // Styled while empty, so the text is drawn once.
  eng::Label* label = eng::Label::createWithTTF("", game::kPopFont, size);
  label->setTextColor(colour);
  label->enableOutline(kEditorOutline, 3);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setString(s);
  return label;
}

eng::Node* editorPanel(const eng::Rect& r, const eng::Color4B& colour) {
  eng::LayerColor* back = eng::LayerColor::create(colour, r.size.width, r.size.height);
  back->setPosition(r.origin);
  return back;
}

eng::Node* signLook(char sign, float size) {
  struct Bar {
    eng::Vec2 at;
    float length, degrees;
  };
  const float thick = size * 0.16f;
  std::vector<Bar> bars;
  if (sign == '-' || sign == '+') bars.push_back({{0, 0}, size * 0.62f, 0});
  if (sign == '+') bars.push_back({{0, 0}, size * 0.62f, 90});
  if (sign == '<' || sign == '>') {
    // A chevron: two bars meeting at the point it shows.
    const float side = sign == '<' ? -1.f : 1.f;  // the engine turns clockwise
    const float reach = size * 0.2f;
    const float length = std::sqrt(2.f) * reach * 1.5f;
    bars.push_back({{0, reach * 0.75f}, length, side * 45});
    bars.push_back({{0, -reach * 0.75f}, length, -side * 45});
  }
  eng::Node* look = eng::Node::create();
  // The dark edge first, under every bar, so the crossings stay clean.
  const float edge = std::max(2.f, size * 0.05f);
  for (const Bar& b : bars)
    look->addChild(bar(b.at, b.length + 2 * edge, thick + 2 * edge, b.degrees, kEditorOutline));
  for (const Bar& b : bars) look->addChild(bar(b.at, b.length, thick, b.degrees, kEditorText));
  return look;
}

void fitWidth(eng::Label* label, float width) {
  const float w = label->getContentSize().width;
  label->setScale(w > width && w > 0 ? width / w : 1.f);
}

void fitInside(eng::Label* label, const eng::Size& room) {
  const eng::Size size = label->getContentSize();
  float scale = 1;
  if (size.width > room.width && size.width > 0) scale = room.width / size.width;
  if (size.height > room.height && size.height > 0)
    scale = std::min(scale, room.height / size.height);
  label->setScale(scale);
}

}  // namespace editor
