/*
 * Puts one booster on a button and decides, at each tap, how its use is paid for. Activation asks
 * the handler whether the booster is enabled, and only then subscribes to the handler and the
 * level event, both of which lead to ReloadView. A tap runs through OnButtonClick and ends in
 * UseBooster, either directly or from the advertisement's callback. CanBeUsedForFree, UseBooster
 * and ReloadView are virtual, so a derived button changes the payment, the effect or the look
 * without repeating the tap logic.
 */
#include "board/boosters/UIButton_GameBooster.h"

#include "board/BoardManager.h"
#include "board/boosters/BoostersHandler.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "framework/EnumNames.h"
#include "levels/LevelManagerServices.h"

namespace cw {

namespace {

void Log(const std::string& message, LogSeverity severity = LogSeverity::Info) {
  AbstractLogger::Log("Boosters", [&] { return message; }, severity);
}

void Show(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

UIButton_GameBooster::UIButton_GameBooster(BoosterType boosterType, GameBoosterLinks links, GameBoosterViews views)
    : _boardManager(links.boardManager),
      _boostersHandler(links.boostersHandler),
      _boosterType(boosterType),
      _views(views),
      _onNewLevelStartedEvent(links.onNewLevelStartedEvent),
      _adsDisplayHandler(links.adsDisplayHandler),
      _uiShop(links.uiShop) {}

// Clearing the shared flag tells an advertisement callback still waiting that `this` is gone.
UIButton_GameBooster::~UIButton_GameBooster() {
  *_alive = false;
  Unsubscribe();
}

void UIButton_GameBooster::OnCreate() {
  // Without a given root view, the button shows and hides its own node.
  if (!_views.rootView) _views.rootView = &GetNode();
  _button = GetNode().GetComponent<Button>();
  if (_button) _button->onClick.Subscribe(this, &UIButton_GameBooster::OnButtonClick);
}

void UIButton_GameBooster::OnDestroy() {
  if (_button) _button->onClick.Unsubscribe(this, &UIButton_GameBooster::OnButtonClick);
  Unsubscribe();
  UIBehaviour_Component::OnDestroy();
}

bool UIButton_GameBooster::HasResourceAvailable() const { return _boostersHandler.HasResourceAvailable(_boosterType); }
bool UIButton_GameBooster::IsUnlocked() const { return _boostersHandler.IsUnlocked(_boosterType); }
bool UIButton_GameBooster::IsEnabled() const { return _boostersHandler.IsEnabled(_boosterType, false); }

void UIButton_GameBooster::Activated() {
  UIBehaviour_Component::Activated();
  const bool enabled = IsEnabled();
  Show(_views.rootView, enabled);
  // A booster that is not enabled gets no subscriptions, so `_subscribed` stays false and the
  // later Unsubscribe does nothing.
  if (!enabled) return;
  _boostersHandler.Subscribe(_boosterType, this, [this] { ReloadView(); });
  // ReloadView is virtual, so this member pointer reaches a derived button's override too.
  _onNewLevelStartedEvent.Subscribe(this, &UIButton_GameBooster::ReloadView);
  _subscribed = true;
  ReloadView();
}

void UIButton_GameBooster::Deactivated() {
  Unsubscribe();
  UIBehaviour_Component::Deactivated();
}

void UIButton_GameBooster::Unsubscribe() {
  // Deactivated, OnDestroy and the destructor all come here; the flag lets just the first call
  // after an activation do the work.
  if (!_subscribed) return;
  _boostersHandler.Unsubscribe(_boosterType, this);
  _onNewLevelStartedEvent.Unsubscribe(this, &UIButton_GameBooster::ReloadView);
  _subscribed = false;
}

void UIButton_GameBooster::OnButtonClick() {
  if (!IsUnlocked() || !_boardManager.CanUseBooster(_boosterType)) return;
  // The order of payment is free use, a held unit, an advertisement, then coins. The short circuit
  // keeps a free use from spending a held unit.
  if (!CanBeUsedForFree() && !_boostersHandler.TrySpendBooster(_boosterType, kClickSource)) {
    if (_boostersHandler.ShouldWatchAd(_boosterType, false)) {
      ShowRewardedAd();
      return;
    }
    if (!_boostersHandler.TryConvertFromHardCurrency(_boosterType, kClickSource)) {
      if (_uiShop)
        _uiShop->ShowShop();
      else
        Log("not enough coins for " + std::string(EnumName(_boosterType)) + "; there is no shop to open");
      return;
    }
    // The unit just bought is the one this use spends.
    if (!_boostersHandler.TrySpendBooster(_boosterType, kClickSource)) {
      Log("the unit of " + std::string(EnumName(_boosterType)) + " bought with coins could not be spent",
          LogSeverity::Error);
      return;
    }
  }
  UseBooster();
}

void UIButton_GameBooster::ShowRewardedAd() {
  const std::string placement = std::string(EnumName(_boosterType)) + "_booster";
  if (!_adsDisplayHandler) {
    Log("no rewarded advertisement for " + placement);
    return;
  }
  // The callback holds its own copy of the shared pointer, so the flag can still be read after the
  // button is destroyed. It must be tested before anything that goes through `this`.
  _adsDisplayHandler->ShowRewardedAd(placement, [this, alive = _alive](bool rewarded) {
    if (*alive && rewarded) UseBooster();
  });
}

void UIButton_GameBooster::UseBooster() { _boardManager.UseBooster(_boosterType, false); }

void UIButton_GameBooster::ReloadView() {
  const bool free = CanBeUsedForFree();
  const bool unlocked = IsUnlocked();
  const bool held = HasResourceAvailable();
  const bool ad = _boostersHandler.ShouldWatchAd(_boosterType, false);
  // The advertisement and the price exclude each other: unlocked, not free and with no unit held,
  // the ad flag alone picks which of the two shows. With a unit held both are hidden and the
  // counter shows.
  Show(_views.adView, !free && unlocked && !held && ad);
  Show(_views.costView, !free && unlocked && !held && !ad);
  Show(_views.counterView, held);
  if (_views.costText) _views.costText->SetText(std::to_string(_boostersHandler.GetBoosterCost(_boosterType)));
  if (_views.counterText) _views.counterText->SetText(std::to_string(_boostersHandler.ResourceValue(_boosterType)));
}

}  // namespace cw
