/*
 * Labels the button with the configured coin amount and, on a tap, trades a rewarded advertisement
 * for those coins.
 */
#include "economy/UIButton_FreeCoins.h"

#include <string>

#include "economy/AdsDisplayHandler.h"
#include "economy/RewardsHandler.h"
#include "engine/scene/Node.h"
#include "model/FontSprites.h"

namespace cw {

void UIButton_FreeCoins::Activated() {
  _ButtonElement::Activated();
  // Written at each activation, so a changed amount shows the next time.
  _links.textView.SetText(Label());
}

std::string UIButton_FreeCoins::Label() const {
  const std::string amount = std::to_string(_links.freeCoinsRewardConfig.Value());
  const std::string coin(FontSprites::Coin);
  if (_links.oneLineText) return _links.localization.Localize("free") + "  " + amount + coin;
  return "+" + amount + coin;
}

void UIButton_FreeCoins::OnButtonClick() {
  // The advertisement may end after this button is gone: the grant holds only shared objects.
  RewardsHandler& rewards = _links.rewardsHandler;
  // Kept as a reference, so the amount is read when the reward is granted, whereas the position is
  // copied now, while the node still exists.
  const IntVariable& amount = _links.freeCoinsRewardConfig;
  const PointF position = GetNode().WorldPosition();
  _links.adsDisplayHandler.ShowRewardedAd(kPlacement, [&rewards, &amount, position] {
    rewards.Reward(OB_Reward{"coins", amount.Value()}, kSource, position);
  });
}

}  // namespace cw
