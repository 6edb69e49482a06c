#pragma once
// What the level manager needs from the economy and the packs, which live in other subsystems:
// small interfaces their handlers implement and src/app attaches. Until one is attached the level
// manager refuses what needs it (an unlock is never granted without a payment).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The coin resource: spends `amount` coins with a source text for the spend record; false (and
// nothing spent) when the balance is too small.
class ICoinsSpender {
 public:
  virtual ~ICoinsSpender() = default;
  virtual bool TrySpend(int amount, std::string_view reason) = 0;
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

}  // namespace cw
