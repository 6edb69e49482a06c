#pragma once
// The content of the free-booster offer: shows the offered booster (its icon and description)
// and, when the player watches the rewarded advertisement to the end, runs that booster on the
// board for free, closes the offer and counts it in the crossword.
//
// Owned by its node; everything in Links outlives it. The advertisement shower may be null (no
// advertisement loads: the offer stays until closed).

#include <memory>
#include <vector>

#include "board/freebooster/FreeBoosterData.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class BoardManager;
class BoostersHandler;
class FreeBoosterHandler;
class IRewardedAdShower;
class Image;
class Text;
class UISystem;

class UI_FreeBoosterController : public UIBehaviour_Component {
 public:
  static constexpr const char* kPlacement = "free_booster_when_stuck";

  struct Links {
    const FreeBoosterWhenStuckVariable_Configurable& freeBoosterWhenStuck;
    IRewardedAdShower* adsDisplayHandler;
    // The booster texts; without it the description stays empty.
    const BoostersHandler* boostersHandler;
    FreeBoosterHandler& freeBoosterHandler;
    BoardManager& boardManager;
    UISystem& uiSystem;
  };

  UI_FreeBoosterController(Links links, Text* boosterDescription, Image* boosterIcon,
                           std::vector<FreeBoosterData> freeBoostersData = DefaultFreeBoostersData());

  void Activated() override;
  void UpdateView();
  // The entry whose key is `booster`, else the first entry.
  [[nodiscard]] const FreeBoosterData& GetBoosterData(const std::string& booster) const;
  // The booster on show.
  [[nodiscard]] const FreeBoosterData& Data() const { return GetBoosterData(_freeBoosterWhenStuck.Value().booster); }
  void WatchAd();
  void OnAdWatched();

 private:
  const FreeBoosterWhenStuckVariable_Configurable& _freeBoosterWhenStuck;
  IRewardedAdShower* _adsDisplayHandler;
  const BoostersHandler* _boostersHandler;
  FreeBoosterHandler& _freeBoosterHandler;
  BoardManager& _boardManager;
  UISystem& _uiSystem;
  Text* _boosterDescription;
  Image* _boosterIcon;
  std::vector<FreeBoosterData> _freeBoostersData;
  // An advertisement may answer after the offer has gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

 protected:
  void OnDestroy() override;
};

}  // namespace cw
