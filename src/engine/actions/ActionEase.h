#pragma once
// Eases: an interval action run with a reshaped progress curve. Every curve gives
// exactly 0 at progress 0 and exactly 1 at progress 1; in between some swing past either
// end (back, elastic), which the wrapped action receives as it is.

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// The curves themselves, progress in, progress out. A rate or period that is not above 0
// is replaced by the default (rate 1, period 0.3).
namespace tween {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float easeIn(float t, float rate);     // t^rate
float easeOut(float t, float rate);    // t^(1/rate)
float easeInOut(float t, float rate);  // t^rate on each half, mirrored
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float elasticOut(float t, float period);
float bounceOut(float t);
}  // namespace tween

// Logs a warning and answers false when an ease's rate or period is not above 0.
bool checkEaseParam(float param, const char* what);

class ActionEase : public ActionInterval {
 public:
  bool init(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  virtual float ease(float t) const = 0;
  RefPtr<ActionInterval> inner_;
};

// An ease whose curve takes no parameter.
template <float (*Curve)(float)>
class SimpleEase : public ActionEase {
 public:
  static SimpleEase* create(ActionInterval* inner) { return createAutoreleased<SimpleEase>(inner); }
  SimpleEase* clone() const override {
    return create(static_cast<ActionInterval*>(inner_->clone()));
  }

 protected:
  float ease(float t) const override { return Curve(t); }
};

// An ease whose curve takes one parameter (the rate, or the elastic period).
template <float (*Curve)(float, float)>
class ParamEase : public ActionEase {
 public:
  static ParamEase* create(ActionInterval* inner, float param) {
    return createAutoreleased<ParamEase>(inner, param);
  }
  bool init(ActionInterval* inner, float param) {
    checkEaseParam(param, "ease parameter");  // warns once here, not every frame
    param_ = param;
    return ActionEase::init(inner);
  }
  ParamEase* clone() const override {
    return create(static_cast<ActionInterval*>(inner_->clone()), param_);
  }
  float getParam() const { return param_; }

 protected:
  float ease(float t) const override { return Curve(t, param_); }
  float param_ = 1;
};

// Rates above 1 sharpen the curve, a rate of 1 is linear.
using EaseIn = ParamEase<tween::easeIn>;
using EaseOut = ParamEase<tween::easeOut>;
using EaseInOut = ParamEase<tween::easeInOut>;
using EaseBackIn = SimpleEase<tween::backIn>;
using EaseBackOut = SimpleEase<tween::backOut>;
using EaseBackInOut = SimpleEase<tween::backInOut>;
using EaseSineIn = SimpleEase<tween::sineIn>;
using EaseSineOut = SimpleEase<tween::sineOut>;
using EaseSineInOut = SimpleEase<tween::sineInOut>;
using EaseExponentialIn = SimpleEase<tween::exponentialIn>;
using EaseExponentialOut = SimpleEase<tween::exponentialOut>;
using EaseBounceOut = SimpleEase<tween::bounceOut>;

// Overshoots and settles like a spring; the period (0.3 by default) is the wobble length.
class EaseElasticOut : public ParamEase<tween::elasticOut> {
 public:
  static EaseElasticOut* create(ActionInterval* inner, float period = tween::kElasticPeriod) {
    return createAutoreleased<EaseElasticOut>(inner, period);
  }
  EaseElasticOut* clone() const override {
    return create(static_cast<ActionInterval*>(inner_->clone()), param_);
  }
};

}  // namespace eng
