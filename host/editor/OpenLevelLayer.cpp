/*
 * Builds a pop-up listing the level files of the session's folder and opens the one pressed. The
 * file names are read once in init(), and showPage() rebuilds the visible part from them on each
 * page change. File buttons and fixed buttons share one menu, so a tag tells them apart, while
 * plain labels sit in a separate node that can be emptied whole. choose() opens the file, tells
 * the owner and then closes the pop-up.
 */
#include "editor/OpenLevelLayer.h"

#include <algorithm>
#include <filesystem>

#include "editor/EditorSession.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/ui/PopFrameParts.h"
#include "game/ui/UIUtils.h"

namespace editor {

namespace {

const eng::Color4B kOutline(20, 30, 60, 255);

eng::Label* caption(const std::string& s, float size) {
  eng::Label* label = eng::Label::createWithTTF(s, game::kPopFont, size);
  label->setAnchorPoint({0.5f, 0.5f});
  label->enableOutline(kOutline, 3);
  return label;
}

// The button keeps its own copy of onPress and plays the click sound before running it. The label
// is a child of the item, so it moves and scales with it.
eng::MenuItemSprite* pill(const std::string& s, std::function<void()> onPress) {
  eng::MenuItemSprite* item = game::UIUtils::createItem("play_up.png", [onPress](eng::Ref*) {
    game::DataManager::getInstance().playEffect(game::kClickSound);
    onPress();
  });
  eng::Label* label = caption(s, 40);
  label->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
  item->addChild(label);
  return item;
}

}  // namespace

OpenLevelLayer* OpenLevelLayer::create(std::function<void()> opened) {
  auto* layer = new OpenLevelLayer();
  // On success the layer is handed to the autorelease pool, so the caller has to add it to a scene
  // to keep it; a failed one is deleted at once.
  if (layer->init(std::move(opened))) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

bool OpenLevelLayer::init(std::function<void()> opened) {
  // Goes first because everything below is laid out on frame_, which the base class supplies.
  if (!BasePopLayer::init("setting_bg.png", true)) return false;
  opened_ = std::move(opened);
  const eng::Size visible = eng::Director::getInstance().getVisibleSize();
  const eng::Size size = frame_->getContentSize();
  // Shrinks a tall frame to 95% of the visible height but does not enlarge a small one: a frame
  // 1200 high in a view of 1000 is scaled to about 0.79.
  frame_->setScale(std::min(1.f, 0.95f * visible.height / size.height));

  eng::Label* title = caption("Open a level", 64);
  title->setPosition(game::nodePoint(frame_, 0.5f, 0.93f));
  frame_->addChild(title);
  const std::string folder = EditorSession::get().folder();
  eng::Label* where = caption(folder.empty() ? "." : folder, 30);
  where->setDimensions(size.width * 0.9f, 0);
  where->setAlignment(eng::TextHAlignment::Center);
  where->setPosition(game::nodePoint(frame_, 0.5f, 0.87f));
  frame_->addChild(where);

  menu_ = game::addFrameMenu(frame_);
  eng::MenuItemSprite* close = game::UIUtils::createItem("pop_btn_close.png", [this](eng::Ref*) {
    game::DataManager::getInstance().playEffect(game::kClickSound);
    onBackKey();
  });
  close->setPosition(game::nodePoint(frame_, 0.93f, 0.95f));
  menu_->addChild(close);
  // page_ is read when the button is pressed, and showPage() clamps the result, so pressing past
  // either end just shows the same page again.
  eng::MenuItemSprite* back = pill("<", [this] { showPage(page_ - 1); });
  back->setPosition(game::nodePoint(frame_, 0.2f, 0.07f));
  menu_->addChild(back);
  eng::MenuItemSprite* next = pill(">", [this] { showPage(page_ + 1); });
  next->setPosition(game::nodePoint(frame_, 0.8f, 0.07f));
  menu_->addChild(next);

  files_ = EditorSession::get().levelFiles();
  // list_ and menu_ must both exist before the first showPage(), which clears them.
  list_ = eng::Node::create();
  frame_->addChild(list_);
  showPage(0);
  return true;
}

void OpenLevelLayer::showPage(int page) {
  // Rounds up: 17 files at 8 a page make 3 pages. An empty folder still counts as one page, which
  // keeps the clamp range valid.
  const int pages = std::max(1, (static_cast<int>(files_.size()) + kPerPage - 1) / kPerPage);
  page_ = std::clamp(page, 0, pages - 1);
  // Works on a copy of the children, since removing a node changes the list being walked.
  for (eng::Node* child :
       std::vector<eng::Node*>(list_->getChildren().begin(), list_->getChildren().end()))
    child->removeFromParent();
  for (eng::Node* child :
       std::vector<eng::Node*>(menu_->getChildren().begin(), menu_->getChildren().end())) {
    // Tag 1 marks the file buttons of the previous page; close, back and next lack it and stay.
    if (child->getTag() == 1) child->removeFromParent();
  }
  if (files_.empty()) {
    eng::Label* none = caption("No level files here yet: Save writes one.", 40);
    none->setPosition(game::nodePoint(frame_, 0.5f, 0.5f));
    list_->addChild(none);
    return;
  }
  for (int i = 0; i < kPerPage; ++i) {
    const size_t index = static_cast<size_t>(page_ * kPerPage + i);
    if (index >= files_.size()) break;
    const std::string name = files_[index];
    // The press is dropped while the layer is locked. The name is captured by value because the
    // loop's variable is gone by then.
    eng::MenuItemSprite* item = pill(name, [this, name] {
      if (!getIsLock()) choose(name);
    });
    item->setScale(2.2f, 0.8f);
    // The button image is stretched to 2.2 by 0.8, and the inverse scale on its label brings the
    // text back to normal proportions.
    for (eng::Node* child : item->getChildren()) child->setScale(1 / 2.2f, 1 / 0.8f);
    item->setTag(1);
    // The eight rows run from 0.78 down to 0.185 of the frame's height, above the page buttons at
    // 0.07. More rows per page would need a smaller step.
    item->setPosition(game::nodePoint(frame_, 0.5f, 0.78f - 0.085f * static_cast<float>(i)));
    menu_->addChild(item);
  }
  eng::Label* count = caption(std::to_string(page_ + 1) + " / " + std::to_string(pages), 40);
  count->setPosition(game::nodePoint(frame_, 0.5f, 0.07f));
  list_->addChild(count);
}

void OpenLevelLayer::choose(const std::string& name) {
  const std::string folder = EditorSession::get().folder();
  EditorSession::get().open((std::filesystem::path(folder.empty() ? "." : folder) / name).string());
  // Runs whether or not the file was accepted, and before the layer starts to go away, since
  // opened_ belongs to it.
  if (opened_) opened_();
  disappearAndRemove();
}

// Ignored while the layer is locked, though the key is reported as handled either way.
bool OpenLevelLayer::onBackKey() {
  if (!getIsLock()) disappearAndRemove();
  return true;
}

}  // namespace editor
