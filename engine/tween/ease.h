#pragma once
// Easing curves: map a tween's progress in [0, 1] to the share of its change that is applied.
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
};

/// What a tween uses unless told otherwise; sequences default to Linear.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// 0 at t = 0, 1 at t = 1, t clamped to [0, 1]. Only the Back curves leave [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
