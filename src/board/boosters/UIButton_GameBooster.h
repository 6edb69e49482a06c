#pragma once
// One in-level booster button. A tap uses the booster when it is unlocked and can act now, paying
// with a unit held, else with a rewarded advertisement (the booster's ad flag; the advertisement
// is the payment, no unit changes) or with coins (one unit bought and spent at once); without
// enough coins it opens the shop and spends nothing. Its badges show the units held, or the
// advertisement, or the coin price. A button whose booster the level does not offer stays hidden.
//
// A part of the game screen; its node owns it. The board manager, the handler, the event and the
// optional advertisement shower and navigator outlive it. The badge nodes are its node's
// descendants (any of them may be null).

#include <string>

#include "framework/Event.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "model/Enums.h"

namespace cw {

class BoardManager;
class BoostersHandler;
class Button;
class ILevelNavigator;
class IRewardedAdShower;
class Node;
class Text;

struct GameBoosterLinks {
  BoardManager& boardManager;
  BoostersHandler& boostersHandler;
  // Raised when a crossword starts or resumes.
  SimpleEvent& onNewLevelStartedEvent;
  // Null: no advertisement can be shown (as one that did not load).
  IRewardedAdShower* adsDisplayHandler = nullptr;
  // Where a player without coins is sent (its shop); null: only logged.
  ILevelNavigator* uiShop = nullptr;
};

struct GameBoosterViews {
  Node* rootView = nullptr;
  Node* costView = nullptr;
  Node* counterView = nullptr;
  Node* adView = nullptr;
  Text* costText = nullptr;
  Text* counterText = nullptr;
};

class UIButton_GameBooster : public UIBehaviour_Component {
 public:
  static constexpr const char* kClickSource = "booster_clicked";

  UIButton_GameBooster(BoosterType boosterType, GameBoosterLinks links, GameBoosterViews views);
  ~UIButton_GameBooster() override;

  [[nodiscard]] BoosterType Type() const { return _boosterType; }
  [[nodiscard]] bool HasResourceAvailable() const;
  [[nodiscard]] bool IsUnlocked() const;
  [[nodiscard]] bool IsEnabled() const;
  [[nodiscard]] virtual bool CanBeUsedForFree() const { return false; }

  void Activated() override;
  void Deactivated() override;
  virtual void OnButtonClick();
  virtual void UseBooster();
  virtual void ReloadView();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  BoardManager& _boardManager;
  BoostersHandler& _boostersHandler;

 private:
  void ShowRewardedAd();
  void Unsubscribe();

  BoosterType _boosterType;
  GameBoosterViews _views;
  SimpleEvent& _onNewLevelStartedEvent;
  IRewardedAdShower* _adsDisplayHandler;
  ILevelNavigator* _uiShop;
  Button* _button = nullptr;
  bool _subscribed = false;
  // An advertisement answers later; it must not reach a button that is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw
