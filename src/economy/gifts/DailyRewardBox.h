#pragma once
// One gift box of the daily gifts popup. Closed, it pulses and can be tapped: the first box of the
// day opens at once, a later one only once a rewarded advertisement ("daily_rewards") has granted
// its reward (the badge "Ad" marks it). Opened, the box image is gone and its reward container
// shows what it granted. The look follows the gifts handler at every ReloadView.
//
// A part of the popup; its node owns it, and the nodes it is given are below that node. The
// tweens, the advertisement handler, the gifts handler and the popup outlive it.

#include <memory>
#include <string>

#include "economy/RewardView.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class AdsDisplayHandler;
class DailyGiftsHandler;
class UIBehaviour_DailyRewardsPopup;

class DailyRewardBox : public UIBehaviour_Component {
 public:
  static constexpr const char* kSprite = "gift";

  struct Services {
    TweenManager& tweens;
    AdsDisplayHandler& adsDisplayHandler;
    DailyGiftsHandler& dailyGiftsHandler;
    UIBehaviour_DailyRewardsPopup& popup;
  };
  struct Parts {
    Button& button;
    Image& boxImage;
    Node& flareView;
    Node& adView;
    RewardsContainerView& rewardsContainerView;
  };

  DailyRewardBox(int boxId, Services services, Parts parts);

  // The box's identity: what today's opened list holds.
  const int boxId;

  void Activated() override;
  void Deactivated() override;

  void ReloadView();
  // Clears the reward container.
  void Uninitialize();
  // Closed, and another box was opened today.
  [[nodiscard]] bool ShowAdToOpen() const;
  void OnButtonClicked();
  void OpenGift();
  void SetVisible(bool visible);
  [[nodiscard]] std::string Sprite() const { return kSprite; }
  [[nodiscard]] bool IsPulsing() const { return _pulse != 0; }

 protected:
  void OnDestroy() override;

 private:
  void StartPulse();
  void StopPulse();
  void ShowContainer(bool shown);

  TweenManager& _tweens;
  AdsDisplayHandler& _adsDisplayHandler;
  DailyGiftsHandler& _dailyGiftsHandler;
  UIBehaviour_DailyRewardsPopup& _popup;
  Button& _button;
  Image& _boxImage;
  Node& _flareView;
  Node& _adView;
  RewardsContainerView& _rewardsContainerView;
  TweenHandle _pulse = 0;
  // False once the box is gone, for an advertisement that ends after it.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw
