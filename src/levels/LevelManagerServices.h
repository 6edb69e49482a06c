#pragma once
// What the level manager needs from the subsystems around it: the board, the economy, the packs,
// the screens and a random source. Each is a small interface its owner implements; all of them
// travel in one LevelServices bundle, attached by whoever builds them (the game shell attaches the
// board and the screens; nothing attaches an economy or packs yet). A service left out is replaced
// by its null object (NullLevelServices.h), which does what the level manager always did without
// it: log and do nothing, and never grant an unlock without a payment.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

class IPuzzleBoard;
class IRandom;

// How a spend ended.
enum class SpendResult {
  Spent,
  // The balance is too small: nothing spent; the player may buy coins in the shop.
  NotEnoughCoins,
  // There is no coin resource to spend from: nothing spent, and no shop to send the player to.
  Unavailable,
};

// The coin resource: spends `amount` coins with a source text for the spend record.
class ICoinsSpender {
 public:
  virtual ~ICoinsSpender() = default;
  virtual SpendResult TrySpend(int amount, std::string_view reason) = 0;
};

// Shows a rewarded advertisement at a placement; `onDone(true)` once it rewards the player,
// `onDone(false)` when it is closed early or none could be shown.
class IRewardedAdShower {
 public:
  virtual ~IRewardedAdShower() = default;
  virtual void ShowRewardedAd(std::string_view placement, std::function<void(bool rewarded)> onDone) = 0;
};

// The packs handler's part the level manager uses: the pack being played and the order of the
// player's purchased packs.
class ILevelPacks {
 public:
  virtual ~ILevelPacks() = default;
  // The category of the pack being played; none when no pack is active.
  [[nodiscard]] virtual std::optional<std::string> ActivePackCategory() const = 0;
  virtual void SetActivePack(const std::string& category) = 0;
  // Moves a purchased pack to the front of the purchased list; nothing for another pack.
  virtual void SetPackAsLastPlayed(const std::string& category) = 0;
};

// The screens the level manager sends the player to. It never sees how they are built: the shell
// implements this over its UI states (UIStateNavigator).
class ILevelNavigator {
 public:
  virtual ~ILevelNavigator() = default;
  // The game screen; nothing when it is already the current screen.
  virtual void ShowGame() = 0;
  virtual void ShowMain() = 0;
  // The coin shop, where a purchase the balance did not cover sends the player.
  virtual void ShowShop() = 0;
  // The popup offering the past crossword stored in the purchasable-crossword variable.
  virtual void ShowUnlockCrossword() = 0;
};

// Everything the level manager reaches outside its own data. Null members are left out; the
// attached objects must outlive the manager or be detached first.
struct LevelServices {
  IPuzzleBoard* board = nullptr;
  ICoinsSpender* coins = nullptr;
  IRewardedAdShower* rewardedAds = nullptr;
  // Without packs the manager keeps the active pack itself.
  ILevelPacks* packs = nullptr;
  ILevelNavigator* navigator = nullptr;
  // The order of the incorrect tiles; the manager's own source, seeded by the device, without one.
  IRandom* random = nullptr;
};

}  // namespace cw
