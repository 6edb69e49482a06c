/*
 * Drives the look and the taps of one gift box. ReloadView derives the look from the gifts
 * handler, while a tap goes through OnButtonClicked, directly or after a rewarded advertisement,
 * to OpenGift, which takes the rewards from the popup and switches to the opened look itself.
 * Pulse and badge tweens are killed before those parts get a fixed scale, since they would go on
 * overwriting it.
 */
#include "economy/gifts/DailyRewardBox.h"

#include "economy/AdsDisplayHandler.h"
#include "economy/gifts/DailyGiftsHandler.h"
#include "economy/gifts/UIBehaviour_DailyRewardsPopup.h"
#include "engine/scene/NodeTweens.h"

namespace cw {

namespace {
constexpr double kLookSeconds = 0.3;
constexpr float kPulseScale = 1.2f;
constexpr double kPulseSeconds = 1.0;
}  // namespace

DailyRewardBox::DailyRewardBox(int id, Services services, Parts parts)
    : boxId(id),
      _tweens(services.tweens),
      _adsDisplayHandler(services.adsDisplayHandler),
      _dailyGiftsHandler(services.dailyGiftsHandler),
      _popup(services.popup),
      _button(parts.button),
      _boxImage(parts.boxImage),
      _flareView(parts.flareView),
      _adView(parts.adView),
      _rewardsContainerView(parts.rewardsContainerView) {}

void DailyRewardBox::Activated() {
  UIBehaviour_Component::Activated();
  _button.onClick.Subscribe(this, &DailyRewardBox::OnButtonClicked);
}

void DailyRewardBox::Deactivated() {
  _button.onClick.Unsubscribe(this, &DailyRewardBox::OnButtonClicked);
  StopPulse();
  UIBehaviour_Component::Deactivated();
}

// A pending advertisement callback shares ownership of the flag, so it can still read false after
// the box itself is freed.
void DailyRewardBox::OnDestroy() {
  *_alive = false;
  UIBehaviour_Component::OnDestroy();
}

bool DailyRewardBox::ShowAdToOpen() const { return _dailyGiftsHandler.NeedsAdToOpen(boxId); }

void DailyRewardBox::ReloadView() {
  StopPulse();
  const bool opened = _dailyGiftsHandler.GiftOpenedToday(boxId);
  _boxImage.SetColor(opened ? Color::Transparent() : Color::White());
  _button.SetInteractable(!opened);
  FadeTo(_tweens, _flareView, opened ? 0.0f : 1.0f, kLookSeconds);
  // The same rule as ShowAdToOpen: with no box open today no badge shows; once box 1 is open,
  // boxes 0 and 2 show theirs.
  if (!opened && _dailyGiftsHandler.AnyGiftOpenedToday()) {
    _adView.SetActive(true);
    ScaleTo(_tweens, _adView, 1.0f, kLookSeconds).SetEase(Ease::OutBack);
  } else {
    KillTweens(_tweens, _adView);
    _adView.SetLocalScale(0.0f);
    _adView.SetActive(false);
  }
  if (opened) _rewardsContainerView.Initialize(_dailyGiftsHandler.RewardsOfOpenedBox(boxId));
  ShowContainer(opened);
  if (!opened) StartPulse();
}

void DailyRewardBox::Uninitialize() {
  StopPulse();
  _rewardsContainerView.Initialize({});
  _rewardsContainerView.Uninitialize();
}

void DailyRewardBox::OnButtonClicked() {
  if (_popup.IsGranting() || _dailyGiftsHandler.GiftOpenedToday(boxId)) return;
  if (!ShowAdToOpen()) {
    OpenGift();
    return;
  }
  // Opened only when the advertisement grants its reward: closed early, or none to show, the box
  // stays closed.
  _adsDisplayHandler.ShowRewardedAd(std::string(DailyGiftsHandler::kAdPlacement), [this, alive = _alive] {
    if (*alive) OpenGift();
  });
}

void DailyRewardBox::OpenGift() {
  // Checked again because an advertisement may have run since the tap, and meanwhile the popup may
  // have begun a grant or this box may have been opened.
  if (_popup.IsGranting() || _dailyGiftsHandler.GiftOpenedToday(boxId)) return;
  StopPulse();
  KillTweens(_tweens, _adView);
  _adView.SetLocalScale(0.0f);
  _adView.SetActive(false);
  _boxImage.SetColor(Color::Transparent());
  _button.SetInteractable(false);
  _rewardsContainerView.Initialize(_popup.Reward(boxId, *this));
  ShowContainer(true);
}

void DailyRewardBox::SetVisible(bool visible) { GetNode().SetActive(visible); }

void DailyRewardBox::ShowContainer(bool shown) {
  Node& container = _rewardsContainerView.GetNode();
  // A shrink left running would end by deactivating a container that has been shown again since.
  KillTweens(_tweens, container);
  if (shown) {
    container.SetActive(true);
    ScaleTo(_tweens, container, 1.0f, kLookSeconds).SetEase(Ease::OutBack);
  } else {
    ScaleTo(_tweens, container, 0.0f, kLookSeconds).SetEase(Ease::OutBack).OnComplete([&container] {
      container.SetActive(false);
    });
  }
}

void DailyRewardBox::StartPulse() {
  StopPulse();
  // With -1 loops the tween has no end of its own and swings between 1 and 1.2 until StopPulse
  // kills it; StopPulse also resets the scale, so a restart does not begin from a half-grown box.
  _pulse = ScaleTo(_tweens, GetNode(), kPulseScale, kPulseSeconds).SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo);
}

void DailyRewardBox::StopPulse() {
  if (_pulse) _tweens.Kill(_pulse);
  _pulse = 0;
  GetNode().SetLocalScale(1.0f);
}

}  // namespace cw
