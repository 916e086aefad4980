/*
 * Runs an item's callback, tests whether a point is on it, and picks which image of a sprite item
 * is visible. The images are children of the item, and changes to its state or images end in
 * updateImages(), which derives visibility from the current flags.
 */
#include "engine/menu/MenuItem.h"

namespace eng {

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<Ref> keep(this);  // the callback may remove the item
  // Runs a copy, because the callback may call setCallback() and so destroy the stored function
  // while it is still running.
  Callback cb = callback_;
  cb(this);
}

bool MenuItem::containsWorldPoint(const Vec2& p) const {
  // In the item's own space its area is a plain rectangle from (0, 0), wherever the item's parents
  // have placed it.
  Vec2 local = convertToNodeSpace(p);
  return Rect({0, 0}, getContentSize()).containsPoint(local);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
  auto* item = new MenuItemSprite();
  if (!item->init(normal, selected, disabled, std::move(callback))) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
  // The normal image is required: it sets the item's size and stands in for the others.
  if (!normal) return false;
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);  // the item's images fade with it
  setCascadeColorEnabled(true);
  setCallback(std::move(callback));
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  // `slot` refers to one of the three image members. Setting the same image again must not remove
  // and re-add the child; null just empties the slot.
  if (slot == image) return;
  if (slot) removeChild(slot, true);
  slot = image;
  if (image) {
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
  }
  updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(selected_image_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(disabled_, image);
}

void MenuItemSprite::selected() {
  // The flag has to change first, as updateImages() reads it.
  MenuItem::selected();
  updateImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImages();
}

void MenuItemSprite::updateImages() {
  // One image shows: disabled (falling back to normal), pressed (falling back to
  // normal), or normal.
  Node* show = normal_;
  if (!enabled_ && disabled_) show = disabled_;
  // Disabled wins over pressed: an item disabled during a press shows its disabled or normal
  // image.
  if (enabled_ && selected_ && selected_image_) show = selected_image_;
  for (Node* n : {normal_, selected_image_, disabled_})
    if (n) n->setVisible(n == show);
}

}  // namespace eng
