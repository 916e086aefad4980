#pragma once
// Buttons for a Menu. A sprite item shows its normal image, its selected image while
// pressed, and its disabled image (or the normal one) while disabled; activating an
// enabled item calls its callback with the item.

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Whether `worldPoint` (design units) is on the item.
  bool containsWorldPoint(const Vec2& worldPoint) const;

 protected:
  Callback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                Callback callback = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
  }
  bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

  // The item takes the normal image's size; images are placed at its corner.
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_image_; }
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  void replaceImage(Node*& slot, Node* image);
  void updateImages();

  Node* normal_ = nullptr;  // children of the item
  Node* selected_image_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace eng
