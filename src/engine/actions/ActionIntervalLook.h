/*
 * Each action records the node's look when it starts and then writes an absolute value for the
 * progress it is given. Fades and TintTo blend from that record to a fixed goal, whereas TintBy
 * works out its goal from the start colour and carries other changes along. Clones are built from
 * the creation arguments alone, so a copy takes its own record from the node it is started on.
 */
#pragma once
// Changing how a node looks over time: opacity (0..255), colour, and blinking.

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/math/Color.h"

namespace eng {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override { return create(duration_, to_); }

 protected:
  // Replaced by the node's opacity at every start, so FadeIn on a node that is already opaque
  // changes nothing visible.
  uint8_t from_ = 255;
  uint8_t to_ = 255;
};

// To full opacity.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 255); }
  FadeIn* clone() const override { return create(duration_); }
};

// To transparent.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 0); }
  FadeOut* clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
  }
  bool init(float duration, const Color3B& color);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override { return create(duration_, to_); }

 private:
  Color3B from_;
  Color3B to_;
};

// Adds to each channel (clamped to 0..255); stacks with other tints.
class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
  bool init(float duration, int16_t dr, int16_t dg, int16_t db);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintBy* clone() const override { return create(duration_, delta_[0], delta_[1], delta_[2]); }

 private:
  // Signed and wider than a channel, so a delta can darken as well as brighten, up to the full
  // -255 or 255.
  int16_t delta_[3] = {0, 0, 0};
  // Kept as int so that sums may leave the channel range before clamping, such as 200 + 100.
  int start_[3] = {0, 0, 0};
  // What this action last wrote, after clamping; the next update compares the node with it.
  int last_[3] = {0, 0, 0};
  // Running sum per channel of the changes made by others since the start.
  int drift_[3] = {0, 0, 0};
};

// Hides and shows the node `times` times; the node's visibility is restored at the end.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, unsigned times);
  bool init(float duration, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Blink* clone() const override { return create(duration_, times_); }

 private:
  unsigned times_ = 1;
  bool originalVisible_ = true;
};

}  // namespace eng
