/*
 * Implements the scene tree: a node owns its children through children_ and points back at its
 * parent with a bare pointer. Transforms, opacity and colour are computed on demand by walking up
 * parent_, so no cached result needs invalidating. Additions go through insertChild, which enters
 * the child at once if this node is running; removals call onExit on a running node's child, then
 * cleanup if asked, before letting it go. running_ also decides whether new callbacks and actions
 * start paused; onEnter and onExit resume and pause them through the Director's services.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Shared by all nodes and only counting up, so a later arrival compares greater among siblings. 0
// is left for nodes never inserted or reordered.
uint64_t nextArrival = 1;

ActionManager& actions() {
  return Director::getInstance().getActionManager();
}
Scheduler& scheduler() {
  return Director::getInstance().getScheduler();
}
}  // namespace

Node* Node::create() {
  return createAutoreleased<Node>();
}

Node::Node() = default;

// The scheduler and dispatcher are given this pointer as target, and the update lambda captures
// it, so their entries must go before the node does. Surviving children likewise lose their bare
// parent_.
Node::~Node() {
  // Children outlive their parent only when something else holds them.
  for (Node* child : children_) child->parent_ = nullptr;
  scheduler().unscheduleAllForTarget(this);
  Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
}

// --- transform -------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
  position_ = p;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchor_ = anchor;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
}

void Node::setContentSize(const Size& size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  onContentSizeChanged();
}

void Node::setScaleX(float s) {
  scaleX_ = s;
}
void Node::setScaleY(float s) {
  scaleY_ = s;
}
void Node::setRotation(float degrees) {
  rotation_ = degrees;
}

AffineTransform Node::getNodeToParentTransform() const {
  // parent <- translate(position) * rotate(clockwise) * scale * translate(-anchor)
  Vec2 ap = getAnchorPointInPoints();
  Vec2 pos = position_;
  // Scale and rotation still pivot on the anchor: with width 100, anchor x 0.5 and position x 0,
  // the left edge is at 0 at scale 1 and at -50 at scale 2.
  if (ignoreAnchor_) pos += ap;  // the position names the bottom-left corner
  float c = 1, s = 0;
  if (rotation_ != 0) {
    float r = -degreesToRadians(rotation_);
    c = std::cos(r);
    s = std::sin(r);
  }
  AffineTransform t;
  t.a = c * scaleX_;
  t.b = s * scaleX_;
  t.c = -s * scaleY_;
  t.d = c * scaleY_;
  // Chosen so that the anchor lands on pos. For size 100x50, anchor (0.5,0.5), position (200,100)
  // and scale 2 without rotation, ap is (50,25), giving tx = 200 - 100 = 100 and ty = 100 - 50 =
  // 50.
  t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
  t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor multiplies on the left, so the node's own transform applies first and the root's
  // last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
  AffineTransform t = getNodeToParentTransform();
  // All four corners are needed because rotation or a negative scale can make any of them the
  // extreme. An unscaled 100x50 node with anchor and position (0,0), turned 90 degrees, gives {0,
  // -100, 50, 100}.
  Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                     t.apply({0, contentSize_.height}),
                     t.apply({contentSize_.width, contentSize_.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// --- look ------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
  float o = opacity_ / 255.f;
  // The walk ends at the first ancestor that does not cascade, even if those above it do. With
  // opacity 128 here and in one cascading parent, 128 * 128 / 255 is about 64.25, drawn as 64.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o *= p->opacity_ / 255.f;
  return static_cast<uint8_t>(std::lround(o * 255.f));
}

Color3B Node::getDisplayedColor() const {
  float r = color_.r, g = color_.g, b = color_.b;
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    r *= p->color_.r / 255.f;
    g *= p->color_.g / 255.f;
    b *= p->color_.b / 255.f;
  }
  return {static_cast<uint8_t>(std::lround(r)), static_cast<uint8_t>(std::lround(g)),
          static_cast<uint8_t>(std::lround(b))};
}

// --- hierarchy -------------------------------------------------------------------------

void Node::addChild(Node* child) {
  addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  // Set before insertChild, which may run the child's onEnter.
  child->tag_ = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
  if (!child || child == this || child->parent_) return;  // a node has one parent
  children_.pushBack(child);
  child->parent_ = this;
  child->localZOrder_ = z;
  child->orderOfArrival_ = nextArrival++;
  reorderDirty_ = true;
  // Comes last, so that onEnter sees the parent link and order in place.
  if (running_) child->onEnter();
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
  if (running_) child->onExit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  children_.erase(index);  // may delete the child
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  long index = children_.indexOf(child);
  if (index < 0) return;
  detachChild(child, static_cast<size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Moving the list out keeps the loop clear of changes that onExit or cleanup overriders make to
  // children_, and old holds the children until the end.
  RefVector<Node> old = std::move(children_);
  for (Node* child : old) {
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  // This may release the last reference, so the node must not be used afterwards.
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  // Scans direct children in the list's present order, so among duplicate tags the result can
  // change after a sort.
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

const RefVector<Node>& Node::getChildren() {
  sortAllChildren();
  return children_;
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
  // Setting the same value keeps the node's place among equals; going from 0 to 1 and back puts it
  // after its siblings at 0.
  if (z == localZOrder_) return;
  localZOrder_ = z;
  // A re-ordered node goes on top of the others with the same z-order.
  orderOfArrival_ = nextArrival++;
  if (parent_) parent_->reorderDirty_ = true;
}

void Node::sortAllChildren() {
  if (!reorderDirty_) return;
  auto& raw = children_.mutableRaw();
  std::stable_sort(raw.begin(), raw.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  reorderDirty_ = false;
}

// --- lifecycle -------------------------------------------------------------------------

void Node::onEnter() {
  // Set first, so a child added by a callback below is entered by insertChild; the parent_ and
  // running_ tests then skip children that have left or already entered.
  running_ = true;
  RefVector<Node> snapshot = children_;  // children may be added or removed on entry
  for (Node* child : snapshot)
    if (child->parent_ == this && !child->running_) child->onEnter();
  resume();
}

void Node::onExit() {
  // Callbacks and actions are paused, not dropped, so a node removed without cleanup picks them up
  // again on its next onEnter.
  pause();
  running_ = false;
  RefVector<Node> snapshot = children_;
  for (Node* child : snapshot)
    if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  unscheduleUpdate();
  Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
  RefVector<Node> snapshot = children_;
  for (Node* child : snapshot) child->cleanup();
}

// --- per-frame work --------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
  // If scheduled before the node runs, the update starts paused and waits for the resume() in
  // onEnter.
  scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
  scheduler().unscheduleUpdate(this);
}

void Node::schedule(UpdateCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
  scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  scheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
  Director::getInstance().getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
  Director::getInstance().getEventDispatcher().resumeEventListenersForTarget(this);
}

// --- actions ---------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // Starts paused when the node is not running; the pointer is returned so that callers can keep
  // it for stopAction.
  actions().addAction(action, this, !running_);
  return action;
}

void Node::stopAction(Action* action) {
  actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
  actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
  actions().removeAllActionsByTag(tag, this);
}
void Node::stopAllActions() {
  actions().removeAllActionsFromTarget(this);
}
Action* Node::getActionByTag(int tag) const {
  return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
  return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::draw(Renderer&, const DrawState&) {}

}  // namespace eng
