#pragma once
// A tween of any value with + and scalar *, read and written through a getter and a setter.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/tween/tween_core.h"

namespace engine::detail {

template <class T>
T MixValues(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
/// Whole numbers land on the nearest integer, and exactly on the end value.
template <>
inline int MixValues(const int& a, const int& b, float t) {
  return int(std::lround(double(a) + double(b - a) * double(t)));
}

template <class T>
class ValueCore : public LeafCore {
 public:
  ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), target_(end) {
    duration_ = std::max(duration, 0.0f);
  }

 protected:
  void Startup() override {
    start_ = getter_();
    end_ = relative ? start_ + target_ : target_;
  }
  void Apply(float eased) override { setter_(MixValues(start_, end_, eased)); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T target_;
  T start_{};
  T end_{};
};

}  // namespace engine::detail
