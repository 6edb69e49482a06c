/*
 * Maps tween progress to eased progress with one closed formula per curve, after cutting the input
 * off at both ends. The functions keep no state, so they can be called in any order. One name
 * table serves both directions of the text conversion, so a curve is known to text only through
 * its entry there.
 */
#include "engine/core/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace cw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
// An angular factor: OutElastic multiplies it by 10t, so one full swing takes 0.3 of the progress.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;

// Four parabolas that reach 1 wherever two of them meet; n equals d * d, so the first gets there
// at t = 1 / d. At t = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about -0.045, which gives
// 0.0156 + 0.75, about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A new curve needs an entry here and a larger array size; without the entry EaseName gives an
// empty view for it and ParseEase rejects its name.
constexpr std::array<std::pair<Ease, std::string_view>, 15> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::OutBounce, "OutBounce"},
}};

}  // namespace

// NaN also fails the first comparison and gives 0.
float EaseValue(Ease ease, float t) {
  // The ends are pinned rather than computed, so rounding in the curves (cos of pi/2 is not 0 in
  // floating point) can never leave a tween a hair short of its target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.0f * t * t;
      // Mirrors the first half so that both meet at 0.5; t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
      return 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      if (t < 0.5f) return 4.0f * t * t * t;
      return 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      } else {
        float u = 2.0f * t - 2.0f;
        return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
      }
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, name] : kNames)
    if (e == ease) return name;
  return {};
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& [e, n] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace cw
