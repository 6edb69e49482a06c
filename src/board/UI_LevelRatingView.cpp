/*
 * Lets the player rate the crossword and logs the choice later, so it can still be changed. A tap
 * stores the rating at once and leaves the analytics event waiting in _onExit. SendPending runs it
 * when the view is deactivated or initialised again, and from then on _eventSent locks the
 * buttons.
 */
#include "board/UI_LevelRatingView.h"

#include "levels/LevelManager.h"

namespace cw {

// The buttons stay subscribed from creation to OnDestroy, unlike the two level events, which are
// followed just while the view is active.
void UI_LevelRatingView::OnCreate() {
  _links.dislikeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { OnRating(LevelRating::Negative); }));
  _links.heartButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { OnRating(LevelRating::Positive); }));
}

void UI_LevelRatingView::Activated() {
  UIBehaviour_Component::Activated();
  _links.onLevelCompletedEvent.Subscribe(this, &UI_LevelRatingView::InitializeNextFrame);
  _links.onGameScreenShowedEvent.Subscribe(this, &UI_LevelRatingView::InitializeNextFrame);
  Initialize();
}

void UI_LevelRatingView::Deactivated() {
  UIBehaviour_Component::Deactivated();
  _links.onLevelCompletedEvent.Unsubscribe(this, &UI_LevelRatingView::InitializeNextFrame);
  _links.onGameScreenShowedEvent.Unsubscribe(this, &UI_LevelRatingView::InitializeNextFrame);
  _links.scheduler.Kill(_pending);
  _pending = 0;
  // Leaving the view is what makes the choice final.
  SendPending();
}

void UI_LevelRatingView::OnDestroy() {
  UIBehaviour_Component::OnDestroy();
  _links.scheduler.Kill(_pending);
  _links.dislikeButton.onClick.Unsubscribe(this);
  _links.heartButton.onClick.Unsubscribe(this);
}

void UI_LevelRatingView::InitializeNextFrame() {
  _links.scheduler.Kill(_pending);
  _pending = _links.scheduler.NextFrame([this] {
    _pending = 0;
    Initialize();
  });
}

void UI_LevelRatingView::Initialize() {
  // A choice made on the crossword before goes out before another one is shown.
  SendPending();
  const auto& level = _links.levelManager.ActiveLevelData();
  _eventSent = level && level->R != LevelRating::None;
  UpdateView();
}

// Until the event is sent both buttons show and can be tapped. Afterwards just the chosen one
// remains, disabled: a sent Positive keeps the heart, hides the dislike and switches the text to
// "your_rating".
void UI_LevelRatingView::UpdateView() {
  _links.contentWithRating.SetActive(Enabled());
  if (!Enabled()) return;
  const auto& level = _links.levelManager.ActiveLevelData();
  const LevelRating rating = level ? level->R : LevelRating::None;
  _links.dislikeButton.SetInteractable(!_eventSent);
  _links.heartButton.SetInteractable(!_eventSent);
  _links.dislikeImage.SetSprite(rating == LevelRating::Negative ? kDislikeSelected : kDislikeUnselected);
  _links.heartImage.SetSprite(rating == LevelRating::Positive ? kHeartSelected : kHeartUnselected);
  _links.dislikeButton.GetNode().SetActive(!_eventSent || rating == LevelRating::Negative);
  _links.heartButton.GetNode().SetActive(!_eventSent || rating == LevelRating::Positive);
  _links.ratingText.SetText(_links.localization.Localize(_eventSent ? "your_rating" : "rate_puzzle"));
}

// A second tap before sending overwrites _onExit, so heart then dislike logs one Negative. The
// parameters are collected at the tap, because another level may be active by the time they are
// sent.
void UI_LevelRatingView::OnRating(LevelRating rating) {
  if (_eventSent || !_links.levelManager.ActiveLevelData()) return;
  _links.levelManager.SetRating(rating);
  // Only the last choice is sent, once the banner goes.
  _onExit = [this, parameters = GetParameters(rating == LevelRating::Positive)] {
    _onExit = nullptr;
    _eventSent = true;
    CustomAnalyticsShortcuts::LogEvent("puzzle_rating", parameters);
    UpdateView();
  };
  UpdateView();
}

void UI_LevelRatingView::SendPending() {
  // Runs a copy, since the callback clears _onExit and would otherwise destroy its own captured
  // parameters before logging them. With nothing waiting this does nothing.
  if (std::function<void()> send = _onExit) send();
}

// Needs an active level; OnRating checks for one before calling.
std::vector<Parameter> UI_LevelRatingView::GetParameters(bool isPositive) const {
  const GameLevelData& level = *_links.levelManager.ActiveLevelData();
  return {{"level_id", level.Id},
          {"format", level.GetCrosswordType() == CrosswordType::Mini ? "mini" : "regular"},
          {"is_daily_puzzle", _links.levelManager.IsDailyChallengeGame(level) ? "true" : "false"},
          {"is_featured", _links.levelManager.IsFeaturedGame(level) ? "true" : "false"},
          {"rating", isPositive ? "Positive" : "Negative"}};
}

}  // namespace cw
