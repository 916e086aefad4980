/*
 * Steps actions grouped by target: a list holds one element per target and a map finds it by node.
 * Removal has two stages: dropAction() empties the slot and queues the element, then compact()
 * erases empty slots and elements left without actions. During update() the second stage waits for
 * the end of the frame, so the loop's indices and iterators stay valid.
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
  return it == byTarget_.end() ? nullptr : &*it->second;
}

// `paused` counts only when the target has no element yet; an existing element keeps its own
// state. An element emptied earlier in the frame is reused, and since compact() then finds it
// non-empty, the target needs no second retain.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* e = find(target);
  if (!e) {
    elements_.push_back(Element{target, {}, paused});
    byTarget_[target] = std::prev(elements_.end());
    e = &elements_.back();
    target->retain();
  }
  action->retain();
  e->actions.push_back(action);
  action->startWithTarget(target);
}

// Nulls the slot instead of erasing it, so callers can keep counting through the vector. The
// `queued` flag keeps an element from entering dirty_ twice, which would make compact() touch it
// after erasing it.
void ActionManager::dropAction(Element& e, size_t index) {
  Action* a = e.actions[index];
  if (!a) return;
  e.actions[index] = nullptr;
  if (!e.queued) {
    e.queued = true;
    dirty_.push_back(&e);
  }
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

void ActionManager::removeActionByTag(int tag, Node* target) {
  removeByTag(tag, target, false);
}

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
  for (Element& e : elements_) {
    for (size_t i = 0; i < e.actions.size(); ++i) {
      if (e.actions[i]) {
        e.actions[i]->stop();
        dropAction(e, i);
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
  return static_cast<size_t>(
      std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  if (elements_.empty()) return;
  updating_ = true;
  // Targets that get their first action during the frame are appended after this one.
  const Elements::iterator last = std::prev(elements_.end());
  for (auto it = elements_.begin();; ++it) {
    Element& e = *it;
    if (!e.paused) {
      // The count is taken before stepping, so actions appended by a step wait for the next frame.
      // Slots are read by index because an append may reallocate the vector.
      const size_t actionCount = e.actions.size();
      for (size_t i = 0; i < actionCount; ++i) {
        Action* a = e.actions[i];
        if (!a) continue;
        a->retain();  // the step may stop the action through its target
        a->step(dt);
        // A step may have dropped this action already; the slot is then null, and stopping it
        // again here would be wrong.
        if (e.actions[i] == a && a->isDone()) {
          a->stop();
          dropAction(e, i);
        }
        a->release();
      }
    }
    if (it == last) break;
  }
  // Cleared first, so removals set off by the releases in compact() are tidied at once.
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  if (dirty_.empty()) return;
  std::vector<Element*> dirty;
  // Working on a local list lets a nested compact() start with a fresh dirty_.
  dirty.swap(dirty_);
  std::vector<Node*> released;
  for (Element* e : dirty) {
    e->queued = false;
    auto& v = e->actions;
    // Slots [A, null, B] become [A, B]; a lone [null] becomes empty, so its element goes and its
    // target is released.
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    if (!v.empty()) continue;
    Node* target = e->target;
    auto it = byTarget_.find(target);
    elements_.erase(it->second);
    byTarget_.erase(it);
    released.push_back(target);
  }
  // Releasing may delete nodes whose destructors stop more actions; do it last.
  for (Node* n : released) n->release();
}

}  // namespace eng
