/*
 * Actions that do their whole work in one update: run a callback, or show, hide, toggle, remove or
 * move the target. The step they inherit calls update once per start, always with progress 1, so
 * the argument is ignored. Their inits set no duration, which leaves it at 0, and composites
 * therefore treat them as taking no time.
 */
#include "engine/actions/ActionInstant.h"

#include <utility>

#include "engine/scene/Node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) {
  return createAutoreleased<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
  fn_ = std::move(fn);
  return true;
}

void CallFunc::update(float) {
  // Calling an empty std::function would throw, so an action without one does nothing.
  if (fn_) fn_();
}

CallFunc* CallFunc::clone() const {
  // The function is copied with its captures; captured pointers still refer to the same objects.
  return create(fn_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  return createAutoreleased<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn) {
  fn_ = std::move(fn);
  return true;
}

void CallFuncN::update(float) {
  if (fn_) fn_(target_);
}

CallFuncN* CallFuncN::clone() const {
  return create(fn_);
}

Show* Show::create() {
  return createAutoreleased<Show>();
}
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
  return createAutoreleased<Hide>();
}
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
  return createAutoreleased<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
  // Reads the visibility when it runs, not when it is created, so two runs in a row restore the
  // first state.
  if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}

void RemoveSelf::update(float) {
  // The cleanup stops this action and clears target_; nothing here may use it afterwards.
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Vec2& position) {
  return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position) {
  position_ = position;
  return true;
}

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

}  // namespace eng
