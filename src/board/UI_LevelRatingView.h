#pragma once
// The rating row on the solved banner: "Rate this puzzle" with a dislike and a heart button
// (RateDislike, RateHeart). A choice is stored on the crossword at once; the "puzzle_rating"
// event waits until the banner goes (the player may change their mind) and carries the last
// choice only. A crossword rated before opens locked, showing its choice and "Your rating". With
// the remote switch off the row is hidden. Its node owns it; everything it links outlives it.

#include <functional>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/Event.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "framework/variables/ScalarVariables.h"
#include "model/Enums.h"

namespace cw {

class LevelManager;

struct LevelRatingLinks {
  LevelManager& levelManager;
  FrameScheduler& scheduler;
  // A crossword just solved or a game screen shown: the row reads the crossword in play again.
  SimpleEvent& onLevelCompletedEvent;
  SimpleEvent& onGameScreenShowedEvent;
  const BoolVariable* ratePuzzleEnable;  // none: rating off
  const LocalizationSystem& localization;
  Node& contentWithRating;
  Text& ratingText;
  Button& dislikeButton;
  Button& heartButton;
  Image& dislikeImage;
  Image& heartImage;
};

class UI_LevelRatingView : public UIBehaviour_Component {
 public:
  static constexpr const char* kDislikeUnselected = "rate_dislike";
  static constexpr const char* kDislikeSelected = "rate_dislike_selected";
  static constexpr const char* kHeartUnselected = "rate_heart";
  static constexpr const char* kHeartSelected = "rate_heart_selected";

  explicit UI_LevelRatingView(LevelRatingLinks links) : _links(links) {}

  void Activated() override;
  void Deactivated() override;
  // Re-reads the crossword in play (a new crossword may have opened under the same banner).
  void Initialize();
  void UpdateView();
  void OnRating(LevelRating rating);
  // Sends a pending choice now (leaving the banner, the game going to the background).
  void SendPending();
  [[nodiscard]] bool EventSent() const { return _eventSent; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] bool Enabled() const { return _links.ratePuzzleEnable && _links.ratePuzzleEnable->Value(); }
  [[nodiscard]] std::vector<Parameter> GetParameters(bool isPositive) const;

  void InitializeNextFrame();

  LevelRatingLinks _links;
  RoutineHandle _pending = 0;
  std::function<void()> _onExit;
  bool _eventSent = false;
};

}  // namespace cw
