#pragma once
// The views of the rewards a reward box shows: one RewardView per reward id (its amount as
// "{0}", and a sparkle), gathered by a RewardsContainerView that shows the views of a reward list.
// Parts of the reward box; their nodes own them and the nodes they are given are below them.

#include <string>
#include <vector>

#include "engine/render/RectF.h"
#include "engine/scene/Component.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "framework/Rewards.h"

namespace cw {

class RewardView : public Component {
 public:
  RewardView(std::string id, Text& valueText, ParticleBurst* particles = nullptr)
      : _id(std::move(id)), _valueText(valueText), _particles(particles) {}

  [[nodiscard]] const std::string& ID() const { return _id; }
  // Shows the view with `amount`.
  void Initialize(int amount);
  // Hides the view.
  void Uninitialize();
  void SetParticlesEnabled(bool enable);

 private:
  std::string _id;
  Text& _valueText;
  ParticleBurst* _particles;
};

class RewardsContainerView : public Component {
 public:
  explicit RewardsContainerView(std::vector<RewardView*> rewardViews) : _rewardViews(std::move(rewardViews)) {}

  // Hides every view, then shows, for each reward, the first view of its id with its amount and
  // its sparkle on. A reward without a view shows nothing.
  void Initialize(const std::vector<OB_Reward>& rewards);
  // Switches every sparkle off.
  void Uninitialize();
  // The world position of the reward's view; the container's own without one.
  [[nodiscard]] PointF GetPosition(const OB_Reward& reward) const;
  [[nodiscard]] const std::vector<RewardView*>& RewardViews() const { return _rewardViews; }

 private:
  [[nodiscard]] RewardView* ViewFor(const std::string& id) const;

  std::vector<RewardView*> _rewardViews;
};

}  // namespace cw
