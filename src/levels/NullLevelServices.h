#pragma once
// The stand-ins the level manager uses for a service that is not attached (LevelServices). Each
// does what the manager did before that service existed: it logs what is missing and does nothing,
// so no request is half done and no unlock is granted without a payment. The shell's navigator
// also uses NullLevelNavigator for the screens it does not have yet.

#include <optional>
#include <string>

#include "levels/LevelInPlay.h"
#include "levels/LevelManagerServices.h"

namespace cw {

// The puzzle is not built (logged).
class NullPuzzleBoard final : public IPuzzleBoard {
 public:
  void GeneratePuzzle(bool isCompleted) override;
};

// Spends nothing (logged as an error): Unavailable, so the player is not sent to a shop either.
class NullCoinsSpender final : public ICoinsSpender {
 public:
  SpendResult TrySpend(int amount, std::string_view reason) override;
};

// Shows nothing (logged as an error) and reports at once that the player was not rewarded.
class NullRewardedAdShower final : public IRewardedAdShower {
 public:
  void ShowRewardedAd(std::string_view placement, std::function<void(bool rewarded)> onDone) override;
};

// Keeps the active pack itself; there is no purchased list to reorder.
class NullLevelPacks final : public ILevelPacks {
 public:
  [[nodiscard]] std::optional<std::string> ActivePackCategory() const override { return _activePack; }
  void SetActivePack(const std::string& category) override { _activePack = category; }
  void SetPackAsLastPlayed(const std::string&) override {}

 private:
  std::optional<std::string> _activePack;
};

// No screen changes; the game screen is skipped quietly (the board and the events still follow),
// the others are logged.
class NullLevelNavigator final : public ILevelNavigator {
 public:
  void ShowGame() override {}
  void ShowMain() override;
  void ShowShop() override;
  void ShowUnlockCrossword() override;
};

}  // namespace cw
