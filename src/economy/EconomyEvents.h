#pragma once
// The events the economy's handlers and views pass among themselves, and their records.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RectF.h"
#include "framework/Event.h"
#include "framework/Rewards.h"

namespace cw {

// A grant's counter animation: (the world position the coins start from, the end action, the
// progress action with a value 0..1). Its listener (the coin flight of the scene) calls progress
// with rising values up to 1 and then the end action once.
using RewardAnimationEvent = _Event_T3<PointF, std::function<void()>, std::function<void(float)>>;

// One button of the generic popup: its colour (none: the popup's own), its text key and what a
// tap does.
struct GenericPopupButton {
  std::optional<Color> color;
  std::string text;
  std::function<void()> action;
};

// Opens the generic popup with (title key, message key, buttons).
using PopupEvent = _Event_T3<std::string, std::string, std::vector<GenericPopupButton>>;

// What the reward box shows and grants.
struct RewardBoxAnimationData {
  // World position the box flies in from.
  PointF StartPosition;
  // Sprite of the box body; empty keeps the one it has.
  std::string BoxSprite;
  std::vector<OB_Reward> Rewards;
  // The analytics source of every grant.
  std::string Source;
  // Runs 0.5 s after each reward's grant has finished: once per reward. Receivers act on the first.
  std::function<void()> OnComplete;
  bool ShowBackground = true;
  bool ShowClaimButton = true;
  // The claim button's node name while this box shows (scripts tap the streak gift's by its own).
  std::string ClaimName = "RewardClaim";
};

using RewardBoxAnimationEvent = _GenericEvent<RewardBoxAnimationData>;

}  // namespace cw
