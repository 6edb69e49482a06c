#pragma once
// Easing curves for tweens: the usual Robert Penner set, mapping progress 0..1 to eased progress.
// Every curve returns exactly 0 at 0 and exactly 1 at 1, so a tween always lands on its end
// values; Back and Elastic overshoot in between.

#include <optional>
#include <string_view>

namespace cw {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; t outside that range is clamped.
[[nodiscard]] float EaseValue(Ease ease, float t);

// "OutBack" for Ease::OutBack: the names configuration files and debug tools use.
[[nodiscard]] std::string_view EaseName(Ease ease);
// The ease of that name, or none for an unknown name.
[[nodiscard]] std::optional<Ease> ParseEase(std::string_view name);

}  // namespace cw
