/*
 * Provides the curves that bend progress and the wrapper that applies them to another action. The
 * wrapper keeps the time: the step it inherits works out linear progress and calls update, which
 * sends the curved value to the inner action's update, so the inner action's own step is not used.
 * Start and stop are passed on, so the inner action has a target for as long as the wrapper runs.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

bool checkEaseParam(float param, const char* what) {
  // NaN fails the comparison with 0, so it is refused along with zero, negative and infinite
  // values.
  if (param > 0 && std::isfinite(param)) return true;
  ENG_LOGW("ease", "%s %g is not above 0; the ease uses its default", what, param);
  return false;
}

namespace tween {
namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;

// Pins the ends: the formulas below meet 0 and 1 only up to rounding.
template <typename F>
float pinned(float t, F curve) {
  if (t == 0) return 0;
  if (t == 1) return 1;
  return curve(t);
}

float checkedRate(float rate) {
  // Falls back to a linear curve without logging, as this runs on each evaluation.
  return rate > 0 && std::isfinite(rate) ? rate : 1;
}

// A power that keeps the sign, so progress pushed below 0 by an outer curve stays a number.
float signedPow(float x, float r) {
  return std::copysign(std::pow(std::fabs(x), r), x);
}
}  // namespace

float easeIn(float t, float rate) {
  return pinned(t, [r = checkedRate(rate)](float x) { return signedPow(x, r); });
}

float easeOut(float t, float rate) {
  return pinned(t, [r = checkedRate(rate)](float x) { return signedPow(x, 1 / r); });
}

float easeInOut(float t, float rate) {
  return pinned(t, [r = checkedRate(rate)](float x) {
    // At rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125, and t = 0.75 gives the mirrored 0.875.
    x *= 2;
    if (x < 1) return 0.5f * signedPow(x, r);
    return 1.0f - 0.5f * signedPow(2 - x, r);
  });
}

float backIn(float t) {
  return pinned(t, [](float x) {
    const float o = kBackOvershoot;
    // Dips below 0 before rising: t = 0.5 gives about -0.088.
    return x * x * ((o + 1) * x - o);
  });
}

float backOut(float t) {
  return pinned(t, [](float x) {
    const float o = kBackOvershoot;
    // Measured back from the end, this is backIn mirrored: 1 - backIn(1 - t).
    x -= 1;
    return x * x * ((o + 1) * x + o) + 1;
  });
}

float backInOut(float t) {
  return pinned(t, [](float x) {
    const float o = kBackOvershoot * 1.525f;
    x *= 2;
    if (x < 1) return (x * x * ((o + 1) * x - o)) / 2;
    x -= 2;
    return (x * x * ((o + 1) * x + o)) / 2 + 1;
  });
}

float sineIn(float t) {
  return pinned(t, [](float x) { return 1 - std::cos(x * kHalfPi); });
}

float sineOut(float t) {
  return pinned(t, [](float x) { return std::sin(x * kHalfPi); });
}

float sineInOut(float t) {
  return pinned(t, [](float x) { return -0.5f * (std::cos(kPiF * x) - 1); });
}

float exponentialIn(float t) {
  // At x = 0 the formula alone gives 2^-10, about 0.001, so the pinned start matters here.
  return pinned(t, [](float x) { return std::pow(2.0f, 10 * (x - 1)); });
}

float exponentialOut(float t) {
  return pinned(t, [](float x) { return 1 - std::pow(2.0f, -10 * x); });
}

float elasticOut(float t, float period) {
  // Written as a negation so that NaN also gets the default.
  if (!(period > 0) || !std::isfinite(period)) period = kElasticPeriod;
  return pinned(t, [period](float x) {
    // The quarter-period shift makes the sine -1 at x = 0, so the curve starts from 0.
    float s = period / 4;
    return std::pow(2.0f, -10 * x) * std::sin((x - s) * kPiF * 2 / period) + 1;
  });
}

float bounceOut(float t) {
  return pinned(t, [](float x) {
    // Four parabolas that meet at 1, where x is 1, 2 and 2.5 over 2.75; between them the curve
    // dips to 0.75, 0.9375 and 0.984375.
    if (x < 1 / 2.75f) return 7.5625f * x * x;
    if (x < 2 / 2.75f) {
      x -= 1.5f / 2.75f;
      return 7.5625f * x * x + 0.75f;
    }
    if (x < 2.5f / 2.75f) {
      x -= 2.25f / 2.75f;
      return 7.5625f * x * x + 0.9375f;
    }
    x -= 2.625f / 2.75f;
    return 7.5625f * x * x + 0.984375f;
  });
}

}  // namespace tween

bool ActionEase::init(ActionInterval* inner) {
  if (!inner) {
    ENG_LOGW("ease", "an ease needs an action to wrap");
    return false;
  }
  inner_ = inner;
  // Read once, so changing the inner action's duration later does not alter the ease.
  return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  inner_->update(ease(t));
}

}  // namespace eng
