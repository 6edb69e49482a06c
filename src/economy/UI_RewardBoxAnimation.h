#pragma once
// The reward box: a box of rewards flies in to the middle of the screen, opens to show what it
// holds, waits for the claim button (RewardClaim) when asked to, and hands each reward to the
// rewards handler; 0.5 s after each grant has landed it calls the box's OnComplete (so once per
// reward: receivers act on the first call) and folds away. Any part of the game raises its
// RewardBoxAnimationEvent to show a box; a box raised while another plays waits for it.
//
// While it plays it registers the process "reward_box_animation"; its canvas is drawn just below
// the input blocker and goes above it while the claim button waits.
//
// Owned by its node; the nodes it is given are below that node. The scheduler, the tweens, the
// event, the rewards handler and the registry outlive it.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "economy/EconomyEvents.h"
#include "economy/RewardView.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ProcessesVariable.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class LocalizationSystem;
class RewardsHandler;

class UI_RewardBoxAnimation : public Component {
 public:
  static constexpr const char* kProcess = "reward_box_animation";
  // The canvas order: under the input blocker (1000) while playing, above it while the claim
  // button waits.
  static constexpr int kSortingOrder = 999;
  static constexpr int kClaimSortingRaise = 2;

  struct Services {
    FrameScheduler& scheduler;
    TweenManager& tweens;
    RewardBoxAnimationEvent& onPlayAnimationEvent;
    RewardsHandler& rewardsHandler;
    ProcessesVariable& inputBlockerProcesses;
    // The claim button's label ("claim"); none leaves it without text.
    const LocalizationSystem* localization = nullptr;
    // The balance the box's top bar shows (`RewardBoxCoins`), where the coins of its rewards
    // land: the bar covers the screen's own; none leaves the bar bare.
    IntVariable* coins = nullptr;
  };
  struct Parts {
    Node& canvas;
    Node& backgroundView;
    Node& topBarView;
    Node& rewardBox;
    Image& rewardBoxBodyView;
    RewardsContainerView& rewardsContainerView;
    Button& claimButton;
  };

  // Builds the box's nodes below `parent` (node "RewardBox", claim button "RewardClaim") with one
  // view per reward id, and the component on it.
  static UI_RewardBoxAnimation& Create(Node& parent, Services services);

  UI_RewardBoxAnimation(Services services, Parts parts);

  void PlayAnimation(RewardBoxAnimationData data);
  [[nodiscard]] bool IsPlaying() const { return _playing; }
  [[nodiscard]] bool IsWaitingForClaim() const { return _waitForClaimButtonClicked; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The top bar's balance follows the coins while the bar shows.
  void ShowBalance(bool shown);
  Routine BoxSequence();
  void GrantAll();
  void EndStep();
  void OnClaimClicked();
  void ResetView();
  void PlayNextQueued();

  FrameScheduler& _scheduler;
  TweenManager& _tweens;
  RewardBoxAnimationEvent& _onPlayAnimationEvent;
  RewardsHandler& _rewardsHandler;
  ProcessesVariable& _inputBlockerProcesses;
  Node& _canvas;
  Node& _backgroundView;
  Node& _topBarView;
  Node& _rewardBox;
  Image& _rewardBoxBodyView;
  RewardsContainerView& _rewardsContainerView;
  Button& _claimButton;

  bool _waitForClaimButtonClicked = false;
  bool _playing = false;
  bool _granted = false;
  bool _ended = false;
  bool _claimRaised = false;
  RewardBoxAnimationData _data;
  std::deque<RewardBoxAnimationData> _queue;
  RoutineHandle _sequence = 0;
  RoutineHandle _next = 0;
  // Shared with the grants in flight: false once the view is gone, so a late end step only
  // completes the box and touches no node.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  // Bumped by every play, so the delayed end steps of an earlier box do not touch a later one.
  std::uint64_t _playSerial = 0;
};

}  // namespace cw
