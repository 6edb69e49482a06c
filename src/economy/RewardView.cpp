/*
 * Shows a list of rewards by switching on the view whose id matches each one, and reports where
 * that view stands so that other code can aim at it.
 */
#include "economy/RewardView.h"

#include "engine/scene/Node.h"

namespace cw {

void RewardView::Initialize(int amount) {
  GetNode().SetActive(true);
  _valueText.SetText(std::to_string(amount));
}

void RewardView::Uninitialize() {
  SetParticlesEnabled(false);
  GetNode().SetActive(false);
}

void RewardView::SetParticlesEnabled(bool enable) {
  if (!_particles) return;
  if (enable) _particles->Play();
  else _particles->Clear();
}

RewardView* RewardsContainerView::ViewFor(const std::string& id) const {
  for (RewardView* view : _rewardViews)
    if (view && view->ID() == id) return view;
  return nullptr;
}

void RewardsContainerView::Initialize(const std::vector<OB_Reward>& rewards) {
  for (RewardView* view : _rewardViews)
    if (view) view->Uninitialize();
  // Two rewards with the same id share one view and the later amount wins: 50 and then 20 shows
  // 20, not 70.
  for (const OB_Reward& reward : rewards) {
    RewardView* view = ViewFor(reward.id);
    if (!view) continue;
    view->Initialize(reward.amount);
    view->SetParticlesEnabled(true);
  }
}

// The views stay active with their amounts; the next Initialize hides them.
void RewardsContainerView::Uninitialize() {
  for (RewardView* view : _rewardViews)
    if (view) view->SetParticlesEnabled(false);
}

PointF RewardsContainerView::GetPosition(const OB_Reward& reward) const {
  if (RewardView* view = ViewFor(reward.id)) return view->GetNode().WorldPosition();
  return GetNode().WorldPosition();
}

}  // namespace cw
