#pragma once
// Actions that happen at once: calls, visibility, placing, and a node taking itself out
// of the scene.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace eng {

// Calls a function.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  bool init(std::function<void()> fn);
  void update(float t) override;
  CallFunc* clone() const override;

 private:
  std::function<void()> fn_;
};

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);
  bool init(std::function<void(Node*)> fn);
  void update(float t) override;
  CallFuncN* clone() const override;

 private:
  std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float t) override;
  Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float t) override;
  Hide* clone() const override { return create(); }
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  bool init() { return true; }
  void update(float t) override;
  ToggleVisibility* clone() const override { return create(); }
};

// Takes the node out of its parent. With `cleanup` (the default) the node's actions stop
// too, so whatever follows this in a sequence does not run: put calls before it. The
// node stays alive until the end of the frame (the action manager holds it).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  void update(float t) override;
  RemoveSelf* clone() const override { return create(cleanup_); }

 private:
  bool cleanup_ = true;
};

// Sets the node's position.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  void update(float t) override;
  Place* clone() const override { return create(position_); }

 private:
  Vec2 position_;
};

}  // namespace eng
