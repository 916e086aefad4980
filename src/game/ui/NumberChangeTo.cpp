#include "game/ui/NumberChangeTo.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/label/TextHolder.h"
#include "engine/scene/Node.h"

namespace game {

namespace {
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

int32_t clampToInt32(int64_t v) {
  return static_cast<int32_t>(v < kMin ? kMin : v > kMax ? kMax : v);
}
}  // namespace

NumberChangeTo* NumberChangeTo::create(float duration, int32_t targetValue) {
  return eng::createAutoreleased<NumberChangeTo>(duration, targetValue);
}

bool NumberChangeTo::init(float duration, int32_t targetValue) {
  targetValue_ = targetValue;
  return initWithDuration(duration);
}

int32_t NumberChangeTo::parseNumber(const char* text) {
  if (!text) return 0;
  long long v = std::strtoll(text, nullptr, 10);  // 0 when there is no number
  return clampToInt32(v);
}

void NumberChangeTo::startWithTarget(eng::Node* target) {
  ActionInterval::startWithTarget(target);
  auto* text = dynamic_cast<eng::TextHolder*>(target);
  startValue_ = text ? parseNumber(text->getString().c_str()) : 0;
  delta_ = int64_t{targetValue_} - startValue_;
}

void NumberChangeTo::update(float t) {
  auto* text = dynamic_cast<eng::TextHolder*>(target_);
  if (!text) return;
  // The step is truncated toward zero in single precision; the last update shows the
  // target itself, which a float cannot always hold exactly.
  int64_t value =
      t == 1 ? targetValue_ : startValue_ + static_cast<int64_t>(static_cast<float>(delta_) * t);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", clampToInt32(value));
  text->setString(buf);
}

}  // namespace game
