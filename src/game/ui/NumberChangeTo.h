#pragma once
// Counts the number a label shows toward a target value over the action's time (scores,
// coins, rewards ticking up or down).

#include <cstdint>

#include "engine/actions/Action.h"

namespace game {

class NumberChangeTo : public eng::ActionInterval {
 public:
  // Null when the interval cannot be set up.
  static NumberChangeTo* create(float duration, int32_t targetValue);
  bool init(float duration, int32_t targetValue);

  // Reads the start value from the node's text; a node without text, or text that is
  // not a number, starts from 0.
  void startWithTarget(eng::Node* target) override;
  void update(float t) override;
  NumberChangeTo* clone() const override { return create(duration_, targetValue_); }

  int32_t getTargetValue() const { return targetValue_; }
  int32_t getStartValue() const { return startValue_; }

  // The leading decimal integer of `text` ("120", " -7px" give 120, -7), else 0.
  static int32_t parseNumber(const char* text);

 private:
  int32_t targetValue_ = 0;
  int32_t startValue_ = 0;
  // Target minus start; held wide because the difference of two 32-bit values can need
  // 33 bits.
  int64_t delta_ = 0;
};

}  // namespace game
