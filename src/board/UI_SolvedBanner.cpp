/*
 * Switches the banner and the node it replaces in opposite directions, from the state of the level
 * in play. Activation refreshes at once; later events go through a one-frame delay. Deactivation
 * undoes the subscriptions and drops a waiting refresh.
 */
#include "board/UI_SolvedBanner.h"

#include "board/UIText_GameTime.h"
#include "engine/scene/Node.h"

namespace cw {

void UI_SolvedBanner::Activated() {
  UIBehaviour_Component::Activated();
  _links.onLevelCompletedEvent.Subscribe(this, &UI_SolvedBanner::RefreshNextFrame);
  _links.onGameScreenShowedEvent.Subscribe(this, &UI_SolvedBanner::RefreshNextFrame);
  Refresh();
}

void UI_SolvedBanner::Deactivated() {
  _links.onLevelCompletedEvent.Unsubscribe(this, &UI_SolvedBanner::RefreshNextFrame);
  _links.onGameScreenShowedEvent.Unsubscribe(this, &UI_SolvedBanner::RefreshNextFrame);
  _links.scheduler.Kill(_pending);
  _pending = 0;
  UIBehaviour_Component::Deactivated();
}

void UI_SolvedBanner::OnDestroy() {
  _links.scheduler.Kill(_pending);
  UIBehaviour_Component::OnDestroy();
}

void UI_SolvedBanner::RefreshNextFrame() {
  // Two events in one frame leave one refresh, since the newer request replaces the older.
  _links.scheduler.Kill(_pending);
  _pending = _links.scheduler.NextFrame([this] {
    _pending = 0;
    Refresh();
  });
}

void UI_SolvedBanner::Refresh() {
  const auto& level = _links.levelManager.ActiveLevelData();
  // A level without tiles never counts as solved, whatever IsCompleted returns.
  bool solved = level && !level->Tiles.empty() && level->IsCompleted();
  _links.banner.SetActive(solved);
  if (_links.replaced) _links.replaced->SetActive(!solved);
  if (!solved) return;
  _links.stars.SetStarsCount(level->S);
  _links.time.SetText(_links.localization.Localize("solved_time") + " " + UIText_GameTime::FormatTime(level->T));
}

}  // namespace cw
