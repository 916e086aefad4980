#pragma once
// The scene-graph node: a transform (position, anchor, size, scale, rotation), opacity and
// colour that cascade to children, an ordered list of children it owns, and the node's
// share of per-frame updates, timed callbacks and actions.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/sched/Scheduler.h"

namespace eng {

class Action;
class Renderer;
class Scene;

// What a parent passes down while drawing: its world transform and the displayed
// opacity and colour its children inherit.
struct DrawState {
  AffineTransform world;
  float opacity = 1.0f;  // 0..1
  Color3B color = Color3B::WHITE;
};

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  virtual bool init() { return true; }
  ~Node() override;

  // --- transform -----------------------------------------------------------------------
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

  // Normalised anchor: (0,0) bottom left, (0.5,0.5) centre. The node's position places it.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  // Scenes and layers place their bottom-left corner at the position whatever the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  virtual void setScale(float s) { setScaleX(s), setScaleY(s); }
  void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
  virtual void setScaleX(float s);
  virtual void setScaleY(float s);
  // Uniform scale (the x scale when they differ).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise positive.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // The transform from this node's space into its parent's.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  // Like the above, about the anchor point instead of the bottom-left corner.
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  // The node's rectangle in its parent's space.
  Rect getBoundingBox() const;

  // --- look ----------------------------------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  // The opacity as drawn: this node's times its ancestors' that cascade.
  uint8_t getDisplayedOpacity() const;
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }
  Color3B getDisplayedColor() const;
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // --- hierarchy -----------------------------------------------------------------------
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // Removing stops the child's actions and callbacks when `cleanup` is set.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);

  Node* getParent() const { return parent_; }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <typename T>
  T getChildByTag(int tag) const {
    return dynamic_cast<T>(getChildByTag(tag));
  }
  // Children in drawing order (sorted by local z-order, ties by order of arrival).
  const RefVector<Node>& getChildren();
  size_t getChildrenCount() const { return children_.size(); }
  // The scene this node is in, or null.
  Scene* getScene() const;

  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  uint64_t getOrderOfArrival() const { return orderOfArrival_; }
  void sortAllChildren();

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // --- lifecycle -----------------------------------------------------------------------
  // Called when the node joins / leaves the running scene; overriders call the base.
  virtual void onEnter();
  virtual void onExit();
  // Stops all actions and callbacks of this node and its children.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- per-frame work ------------------------------------------------------------------
  virtual void update(float dt) { (void)dt; }
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(UpdateCallback callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(UpdateCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
  }
  void scheduleOnce(UpdateCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
  }
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Pauses / resumes this node's callbacks, actions and touch listeners.
  virtual void pause();
  virtual void resume();

  // --- actions -------------------------------------------------------------------------
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- drawing -------------------------------------------------------------------------
  // Draws this node alone (children are drawn by the renderer's traversal). The base
  // node draws nothing.
  virtual void draw(Renderer& renderer, const DrawState& state);

 protected:
  // Lets subclasses react when the transform or size changes.
  virtual void onContentSizeChanged() {}

 private:
  void insertChild(Node* child, int z);
  void detachChild(Node* child, size_t index, bool cleanup);

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_ = Color3B::WHITE;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;

  Node* parent_ = nullptr;
  RefVector<Node> children_;
  bool reorderDirty_ = false;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  bool running_ = false;
};

}  // namespace eng
