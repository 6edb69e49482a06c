#pragma once
// The free-coins button: "Free  25<coin>" on one line (or "+25<coin>"), and a tap asks for the
// rewarded advertisement "free_coins"; once it rewards, the configured coins are granted with
// the source "free_coins_ad", flying from the button. A part of a screen; its node owns it. The
// text, the handlers, the variable and the localisation system outlive it.

#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/_ButtonElement.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class AdsDisplayHandler;
class RewardsHandler;

class UIButton_FreeCoins : public _ButtonElement {
 public:
  static constexpr const char* kPlacement = "free_coins";
  static constexpr const char* kSource = "free_coins_ad";

  struct Links {
    Text& textView;
    AdsDisplayHandler& adsDisplayHandler;
    RewardsHandler& rewardsHandler;
    const IntVariable& freeCoinsRewardConfig;
    const LocalizationSystem& localization;
    bool oneLineText = true;
  };

  explicit UIButton_FreeCoins(Links links, Button* button = nullptr) : _ButtonElement(button), _links(links) {}

  void Activated() override;
  [[nodiscard]] std::string Label() const;

 protected:
  void OnButtonClick() override;

 private:
  Links _links;
};

}  // namespace cw
