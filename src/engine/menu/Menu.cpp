/*
 * Turns touches into presses of the menu's items. A touch is claimed in onTouchBegan(), which
 * starts tracking and marks the item as selected; moves shift the selection, and the end or a
 * cancel clears both. The selection is a bare pointer to a child, so the later handlers first
 * check that the child is still there.
 */
#include "engine/menu/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

namespace eng {

Menu* Menu::create() {
  return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* m = new Menu();
  // The menu is handed to autorelease only after a successful init; until then a failure must
  // delete it here.
  if (!m->initWithArray(items)) {
    delete m;
    return nullptr;
  }
  m->autorelease();
  return m;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  // A menu fades and tints as one: its items follow it.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  Size win = Director::getInstance().getWinSize();
  setPosition(win.width / 2, win.height / 2);
  for (MenuItem* item : items)
    if (item) addChild(item);

  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
  listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
  listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
  listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
  Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                      this);
  return true;
}

// A hidden ancestor hides the menu too without changing its own flag, so the whole parent chain is
// checked.
bool Menu::isShown() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemAt(const Vec2& p) {
  const auto& children = getChildren();
  for (size_t i = children.size(); i-- > 0;) {  // topmost first
    // Children that are not menu items are passed over, so decorations do not block the items
    // beneath them.
    auto* item = dynamic_cast<MenuItem*>(children[i]);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(p)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // While one touch is tracked, a second finger is refused and left to other listeners.
  if (tracking_ || !enabled_ || !isShown()) return false;
  MenuItem* item = itemAt(touch->getLocation());
  if (!item) return false;
  // Kept apart from the selection, which becomes null when the finger slides off every item while
  // the touch is still claimed.
  tracking_ = true;
  selected_ = item;
  item->selected();
  return true;
}

// Must run before selected_ is dereferenced, since the menu's pointer does not keep the item
// alive.
void Menu::forgetRemovedSelection() {
  // The game may take an item away while it is pressed.
  if (selected_ && !getChildren().contains(selected_)) selected_ = nullptr;
}

void Menu::onTouchMoved(Touch* touch) {
  forgetRemovedSelection();
  MenuItem* item = itemAt(touch->getLocation());
  if (item == selected_) return;
  if (selected_) selected_->unselected();
  selected_ = item;
  if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
  forgetRemovedSelection();
  tracking_ = false;
  // Holds the item through its own callback. The menu's state is cleared before activation, so a
  // callback that makes the menu exit finds nothing left to cancel.
  RefPtr<MenuItem> item = selected_;
  selected_ = nullptr;
  if (!item) return;
  RefPtr<Menu> keep(this);  // activation may take the menu down with its scene
  item->unselected();
  // Only a release on the pressed item counts (the finger may leave it with no move).
  if (itemAt(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
  (void)touch;
  forgetRemovedSelection();
  tracking_ = false;
  if (selected_) selected_->unselected();
  selected_ = nullptr;
}

void Menu::onExit() {
  // Ends a press in progress, so the menu does not come back still tracking a touch; the handler
  // ignores its argument, so null will do.
  onTouchCancelled(nullptr);
  Layer::onExit();
}

}  // namespace eng
