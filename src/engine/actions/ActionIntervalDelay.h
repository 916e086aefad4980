#pragma once
// Waiting: an interval that changes nothing, used to space out the parts of a sequence.

#include "engine/actions/Action.h"

namespace eng {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration) { return createAutoreleased<DelayTime>(duration); }
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override { return create(duration_); }
};

}  // namespace eng
