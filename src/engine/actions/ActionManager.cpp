/*
 * Keeps one element per target, holding a reference to the node and to each of its actions, and
 * steps them from update. Removal only empties a slot and sets dirty_; compact later closes the
 * gaps, drops elements without actions and releases their nodes. While update runs, compaction is
 * held back so that its indexes and element references stay valid even when an action adds or
 * removes others.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() {
  removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* e = find(target);
  if (!e) {
    // Elements live behind unique_ptr, so growing elements_ does not move them and the pointers in
    // byTarget_ stay good. The paused argument counts only here: a target that already has an
    // element keeps its state.
    elements_.push_back(std::make_unique<Element>(Element{target, {}, paused}));
    e = elements_.back().get();
    byTarget_[target] = e;
    target->retain();
  }
  // Retained and listed before it starts, so the manager already owns the action when
  // startWithTarget runs.
  action->retain();
  e->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::dropAction(Element& e, size_t index) {
  Action* a = e.actions[index];
  if (!a) return;
  // The slot is cleared before the release, so code run by the action's destruction no longer
  // finds it here. Callers stop the action first, because this may free it.
  e.actions[index] = nullptr;
  dirty_ = true;
  a->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Element* e = find(action->getOriginalTarget());
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i] == action) {
      action->stop();
      dropAction(*e, i);
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeByTag(int tag, Node* target, bool all) {
  Element* e = find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i] && e->actions[i]->getTag() == tag) {
      e->actions[i]->stop();
      dropAction(*e, i);
      if (!all) break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeByTag(tag, target, false); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  removeByTag(tag, target, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i]) {
      e->actions[i]->stop();
      dropAction(*e, i);
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActions() {
  for (auto& e : elements_) {
    for (size_t i = 0; i < e->actions.size(); ++i) {
      if (e->actions[i]) {
        e->actions[i]->stop();
        dropAction(*e, i);
      }
    }
  }
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions)
    if (a && a->getTag() == tag) return a;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  // Emptied slots are skipped, but the actions of a paused target do count.
  return static_cast<size_t>(
      std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  // Without an element there is nowhere to store the state, so pausing a node that has no actions
  // does nothing.
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  updating_ = true;
  const size_t elementCount = elements_.size();
  for (size_t ei = 0; ei < elementCount; ++ei) {
    Element& e = *elements_[ei];
    if (e.paused) continue;
    // Taken before the loop, so actions this target gains while its own are stepping wait for the
    // next frame. Indexes are used because such an addition can reallocate the vector.
    const size_t actionCount = e.actions.size();
    for (size_t i = 0; i < actionCount; ++i) {
      Action* a = e.actions[i];
      if (!a) continue;
      a->retain();  // the step may stop the action through its target
      a->step(dt);
      // If the step removed this action, its slot is now null and it has already been stopped, so
      // it must not be stopped twice.
      if (e.actions[i] == a && a->isDone()) {
        a->stop();
        dropAction(e, i);
      }
      a->release();
    }
  }
  // Cleared before compact, so that removals triggered by node destructors there can compact for
  // themselves.
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  if (!dirty_) return;
  // Reset first because the releases at the end can re-enter this function with new removals.
  dirty_ = false;
  std::vector<Node*> released;
  for (auto& e : elements_) {
    auto& v = e->actions;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    if (v.empty()) {
      e->removed = true;
      // The map entry and the element go before the node is released, so a nested call finds
      // neither.
      byTarget_.erase(e->target);
      released.push_back(e->target);
    }
  }
  elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                 [](const std::unique_ptr<Element>& e) { return e->removed; }),
                  elements_.end());
  // Releasing may delete nodes whose destructors stop more actions; do it last.
  for (Node* n : released) n->release();
}

}  // namespace eng
