/*
 * Keeps the registered listeners and delivers each touch, key or wheel event to a sorted snapshot
 * of them. A delivery raises depth_, builds the snapshot with orderedListeners(), runs the
 * callbacks, releases the snapshot, lowers depth_ and, back at zero, calls flushPending(). While
 * depth_ is above zero listeners_ does not change: additions wait in pendingAdds_ and removals
 * only clear registered_, so a callback may add or remove listeners or dispatch again. Touches
 * carry state between events: a began event stores the Touch in touches_ and the claims in the
 * listeners, and later events with that id go to the claimers.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Numbers nodes in drawing order: children below zero, the node, then the rest.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& out, int& next) {
  const auto& children = node->getChildren();
  size_t i = 0;
  // Relies on the children being sorted by local z, as the scan stops at the first one not below
  // zero. A node with childless children at -1, 0 and 2 gives them 0, 2 and 3 and takes 1 itself.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    numberInDrawOrder(children[i], out, next);
  out[node] = next++;
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], out, next);
}

}  // namespace

EventDispatcher::~EventDispatcher() {
  removeAllEventListeners();
}

void EventDispatcher::addListener(EventListener* listener) {
  listener->registered_ = true;
  // The growing number breaks ties later: of two listeners with equal priority, the one registered
  // first is asked first.
  order_[listener] = registrationOrder_++;
  if (depth_ > 0)
    pendingAdds_.pushBack(listener);
  else
    listeners_.pushBack(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node || listener->registered_) return;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  // A listener on a node that is not running yet starts paused and stays silent until
  // resumeEventListenersForTarget() is called for that node.
  listener->paused_ = !node->isRunning();
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  // A null or already registered listener and priority 0 are ignored without a report.
  if (!listener || listener->registered_ || priority == 0) return;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  addListener(listener);
}

// During a delivery this only clears the mark. The dispatch loops test registered_ right before
// each callback, so a listener removed by an earlier callback is not called although the snapshot
// still holds it.
void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  listener->registered_ = false;
  if (depth_ == 0) flushPending();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  // Both lists are searched because a listener added during the current delivery is still waiting
  // in pendingAdds_.
  for (auto* list : {&listeners_, &pendingAdds_})
    for (EventListener* l : *list)
      if (l->node_ == node) l->registered_ = false;
  if (depth_ == 0) flushPending();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto* list : {&listeners_, &pendingAdds_})
    for (EventListener* l : *list) l->registered_ = false;
  if (depth_ == 0) flushPending();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
  for (auto* list : {&listeners_, &pendingAdds_})
    for (EventListener* l : *list)
      if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
  for (auto* list : {&listeners_, &pendingAdds_})
    for (EventListener* l : *list)
      if (l->node_ == node) l->paused_ = false;
}

size_t EventDispatcher::listenerCount() const {
  size_t n = 0;
  for (auto* list : {&listeners_, &pendingAdds_})
    for (EventListener* l : *list) n += l->registered_ ? 1 : 0;
  return n;
}

// Must run only with depth_ at zero, since it changes the vector that the dispatch code walks.
void EventDispatcher::flushPending() {
  for (EventListener* l : pendingAdds_)
    if (l->registered_) listeners_.pushBack(l);
  pendingAdds_.clear();
  auto& raw = listeners_.mutableRaw();
  // Collected before the erase: std::remove_if leaves unspecified values in the tail, so the
  // removed pointers could not be read back from there.
  std::vector<EventListener*> dead;
  for (EventListener* l : raw)
    if (!l->registered_) dead.push_back(l);
  if (dead.empty()) return;
  raw.erase(
      std::remove_if(raw.begin(), raw.end(), [](EventListener* l) { return !l->registered_; }),
      raw.end());
  for (EventListener* l : dead) {
    // The map is keyed by address, so the entry goes before release(), which may destroy the
    // listener.
    order_.erase(l);
    l->release();
  }
}

// Sorts the listeners that may hear an event of this kind into three groups and joins them:
// negative priorities, nodes, positive priorities. With fixed listeners at 3 and -5 and one on a
// node, the order is -5, the node, 3. Each pointer comes back retained, so the caller must release
// every one after its loop.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind) {
  std::vector<EventListener*> fixedLow, nodes, fixedHigh;
  bool anyNode = false;
  for (EventListener* l : listeners_) {
    if (l->kind_ != kind || !l->registered_ || !l->enabled_ || l->paused_) continue;
    if (l->node_) {
      if (!l->node_->isRunning()) continue;
      nodes.push_back(l);
      anyNode = true;
    } else {
      (l->fixedPriority_ < 0 ? fixedLow : fixedHigh).push_back(l);
    }
  }
  auto byPriority = [this](EventListener* a, EventListener* b) {
    if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
    return order_[a] < order_[b];
  };
  std::stable_sort(fixedLow.begin(), fixedLow.end(), byPriority);
  std::stable_sort(fixedHigh.begin(), fixedHigh.end(), byPriority);
  if (anyNode) {
    // Numbering walks the whole scene, so it is done only when a node listener is present, and
    // afresh for each delivery because the tree may have changed. Without a running scene the map
    // stays empty and the filter below drops every node listener.
    std::unordered_map<const Node*, int> drawIndex;
    int next = 0;
    if (Scene* scene = Director::getInstance().getRunningScene())
      numberInDrawOrder(scene, drawIndex, next);
    // Nodes outside the running scene are not asked.
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&](EventListener* l) { return !drawIndex.count(l->node_); }),
                nodes.end());
    std::stable_sort(nodes.begin(), nodes.end(), [&](EventListener* a, EventListener* b) {
      // The filter above left only nodes that have an entry, so operator[] inserts nothing here.
      int ia = drawIndex[a->node_], ib = drawIndex[b->node_];
      if (ia != ib) return ia > ib;  // drawn later is on top: asked first
      return order_[a] < order_[b];
    });
  }
  std::vector<EventListener*> all;
  all.reserve(fixedLow.size() + nodes.size() + fixedHigh.size());
  all.insert(all.end(), fixedLow.begin(), fixedLow.end());
  all.insert(all.end(), nodes.begin(), nodes.end());
  all.insert(all.end(), fixedHigh.begin(), fixedHigh.end());
  for (EventListener* l : all) l->retain();  // kept alive while the delivery runs
  return all;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
  if (touches_.count(id)) dispatchTouchCancelled(id, location);  // a lost end: start afresh
  // The local reference keeps the Touch alive through the loop even if a callback ends or cancels
  // it and so takes it out of touches_.
  RefPtr<Touch> touch = Touch::create(id, location);
  touches_[id] = touch;
  ++depth_;
  auto ordered = orderedListeners(EventListener::Kind::TouchOneByOne);
  for (EventListener* l : ordered) {
    // Checked again although the snapshot was filtered, because an earlier callback in this loop
    // may have removed or paused this listener.
    if (!l->registered_ || l->paused_) continue;
    auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
    if (tl->onTouchBegan && tl->onTouchBegan(touch.get())) {
      tl->claimed_.push_back(touch.get());
      // A claim without swallowing lets the walk go on, so one touch can have several claimers. If
      // A claims, then B claims and swallows, both hold the touch and C behind them is not asked.
      if (tl->swallow_) break;
    }
  }
  for (EventListener* l : ordered) l->release();
  if (--depth_ == 0) flushPending();
}

void EventDispatcher::dispatchClaimed(Touch* touch, Phase phase) {
  ++depth_;
  auto ordered = orderedListeners(EventListener::Kind::TouchOneByOne);
  // Listeners that are paused or gone still give up their claim when the touch ends.
  std::vector<EventListenerTouchOneByOne*> claimers;
  // Walks listeners_ itself because the snapshot leaves out paused, disabled and off-scene
  // listeners. The pointers need no retain: depth_ is above zero, so flushPending() cannot drop
  // them before the clean-up below.
  for (EventListener* l : listeners_) {
    if (l->kind_ != EventListener::Kind::TouchOneByOne) continue;
    auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
    if (std::find(tl->claimed_.begin(), tl->claimed_.end(), touch) != tl->claimed_.end())
      claimers.push_back(tl);
  }
  for (EventListener* l : ordered) {
    auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
    auto& c = tl->claimed_;
    if (!tl->registered_ || std::find(c.begin(), c.end(), touch) == c.end()) continue;
    // The claim goes before the callback runs, so getClaimedTouches() no longer lists the touch
    // inside onTouchEnded or onTouchCancelled.
    if (phase != Phase::Moved) c.erase(std::remove(c.begin(), c.end(), touch), c.end());
    switch (phase) {
      case Phase::Moved:
        if (tl->onTouchMoved) tl->onTouchMoved(touch);
        break;
      case Phase::Ended:
        if (tl->onTouchEnded) tl->onTouchEnded(touch);
        break;
      case Phase::Cancelled:
        if (tl->onTouchCancelled) tl->onTouchCancelled(touch);
        break;
    }
    if (tl->swallow_) break;
  }
  if (phase != Phase::Moved) {
    // Takes the claim from those the loop did not reach. claimed_ holds plain pointers, so a
    // leftover one would dangle once the Touch is destroyed.
    for (auto* tl : claimers) {
      auto& c = tl->claimed_;
      c.erase(std::remove(c.begin(), c.end(), touch), c.end());
    }
  }
  for (EventListener* l : ordered) l->release();
  if (--depth_ == 0) flushPending();
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  RefPtr<Touch> touch = it->second;
  // Moving first lets callbacks read the step: a touch going from (10, 10) to (13, 10) reports a
  // delta of (3, 0).
  touch->moveTo(location);
  dispatchClaimed(touch.get(), Phase::Moved);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  RefPtr<Touch> touch = it->second;
  // Erased before the delivery, so a callback that ends or cancels the same id finds nothing, and
  // one that begins a touch with that id gets a new entry. The local reference keeps this Touch
  // alive meanwhile.
  touches_.erase(it);
  touch->moveTo(location);
  dispatchClaimed(touch.get(), Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  RefPtr<Touch> touch = it->second;
  touches_.erase(it);
  touch->moveTo(location);
  dispatchClaimed(touch.get(), Phase::Cancelled);
}

void EventDispatcher::cancelAllTouches() {
  // Ids and positions are copied first, because each cancel erases from touches_ and callbacks may
  // change it further. An id that is gone by its turn is skipped by dispatchTouchCancelled().
  std::vector<std::pair<int, Vec2>> live;
  for (auto& [id, t] : touches_) live.emplace_back(id, t->getLocation());
  for (auto& [id, loc] : live) dispatchTouchCancelled(id, loc);
}

void EventDispatcher::dispatchKeyPressed(KeyCode key, KeyModifiers modifiers) {
  // Saved and put back afterwards, so when a callback dispatches another key, the listeners still
  // to come read the modifiers of their own event again.
  const KeyModifiers outer = keyModifiers_;
  keyModifiers_ = modifiers;
  ++depth_;
  auto ordered = orderedListeners(EventListener::Kind::Keyboard);
  for (EventListener* l : ordered) {
    auto* kl = static_cast<EventListenerKeyboard*>(l);
    if (kl->registered_ && !kl->paused_ && kl->onKeyPressed) kl->onKeyPressed(key);
  }
  for (EventListener* l : ordered) l->release();
  keyModifiers_ = outer;
  if (--depth_ == 0) flushPending();
}

void EventDispatcher::dispatchKeyReleased(KeyCode key, KeyModifiers modifiers) {
  const KeyModifiers outer = keyModifiers_;
  keyModifiers_ = modifiers;
  ++depth_;
  auto ordered = orderedListeners(EventListener::Kind::Keyboard);
  for (EventListener* l : ordered) {
    auto* kl = static_cast<EventListenerKeyboard*>(l);
    if (kl->registered_ && !kl->paused_ && kl->onKeyReleased) kl->onKeyReleased(key);
  }
  for (EventListener* l : ordered) l->release();
  keyModifiers_ = outer;
  if (--depth_ == 0) flushPending();
}

void EventDispatcher::dispatchMouseScroll(float dy) {
  ++depth_;
  auto ordered = orderedListeners(EventListener::Kind::Mouse);
  for (EventListener* l : ordered) {
    auto* ml = static_cast<EventListenerMouse*>(l);
    if (ml->registered_ && !ml->paused_ && ml->onScroll) ml->onScroll(dy);
  }
  for (EventListener* l : ordered) l->release();
  if (--depth_ == 0) flushPending();
}

}  // namespace eng
