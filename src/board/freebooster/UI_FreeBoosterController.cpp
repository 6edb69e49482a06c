/*
 * Shows the free-booster offer for the booster named by a configurable variable and trades a
 * rewarded advertisement for one use of it. The description, the icon and the booster that is run
 * all go through Data(), which reads the variable afresh, so they follow its value at that moment.
 * WatchAd starts the advertisement, and its callback reaches OnAdWatched only if the reward was
 * earned and the component has not been destroyed.
 */
#include "board/freebooster/UI_FreeBoosterController.h"

#include "board/BoardManager.h"
#include "board/boosters/BoostersHandler.h"
#include "board/freebooster/FreeBoosterHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "framework/ui/UISystem.h"
#include "levels/LevelManagerServices.h"

namespace cw {

UI_FreeBoosterController::UI_FreeBoosterController(Links links, Text* boosterDescription, Image* boosterIcon,
                                                   std::vector<FreeBoosterData> freeBoostersData)
    : _freeBoosterWhenStuck(links.freeBoosterWhenStuck),
      _adsDisplayHandler(links.adsDisplayHandler),
      _boostersHandler(links.boostersHandler),
      _freeBoosterHandler(links.freeBoosterHandler),
      _boardManager(links.boardManager),
      _uiSystem(links.uiSystem),
      _boosterDescription(boosterDescription),
      _boosterIcon(boosterIcon),
      _freeBoostersData(std::move(freeBoostersData)) {
  // GetBoosterData falls back on front(), which is undefined for an empty vector, so an empty list
  // is replaced here.
  if (_freeBoostersData.empty()) _freeBoostersData = DefaultFreeBoostersData();
}

// Clears the flag shared with a pending advertisement callback, which then returns without calling
// OnAdWatched.
void UI_FreeBoosterController::OnDestroy() {
  *_alive = false;
  UIBehaviour_Component::OnDestroy();
}

void UI_FreeBoosterController::Activated() {
  UIBehaviour_Component::Activated();
  UpdateView();
}

const FreeBoosterData& UI_FreeBoosterController::GetBoosterData(const std::string& booster) const {
  for (const FreeBoosterData& data : _freeBoostersData)
    if (data.boosterKey == booster) return data;
  return _freeBoostersData.front();
}

void UI_FreeBoosterController::UpdateView() {
  const FreeBoosterData& data = Data();
  if (_boosterDescription)
    _boosterDescription->SetText(_boostersHandler ? _boostersHandler->GetPreLevelBoosterDescriptionText(data.boosterType)
                                                  : std::string());
  if (_boosterIcon) _boosterIcon->SetSprite(data.boosterIcon);
}

void UI_FreeBoosterController::WatchAd() {
  if (!_adsDisplayHandler) {
    FrameworkLogger::Log([] { return "no rewarded advertisement for the free booster"; }, LogSeverity::Warning);
    return;
  }
  // The callback holds its own reference to the flag, so it can read it after this component is
  // gone; the flag must be tested before any member is touched.
  _adsDisplayHandler->ShowRewardedAd(kPlacement, [this, alive = _alive](bool rewarded) {
    if (*alive && rewarded) OnAdWatched();
  });
}

void UI_FreeBoosterController::OnAdWatched() {
  _boardManager.UseBooster(Data().boosterType, false);
  _uiSystem.OnBack();
  _freeBoosterHandler.BoosterUsed();
}

}  // namespace cw
