#pragma once
// The themed packs: which packs are offered, bought, finished and rewarded, and the operations
// that buy a pack with coins and collect a finished pack's rewards. The pack list is remote
// configuration, one list per game language; a pack's crosswords are the ThemedPack crosswords of
// its category in the remote-level record, in record order, played in that order. A pack moves
// offered (Active) -> purchased -> completed (every crossword completed) -> rewarded.
//
// It is the level manager's packs service (ILevelPacks: the active pack and the order of the
// purchased packs). The rewards are granted by the economy and the shop and pack-completed
// popups are the shell's: both are attached later (Attach); until then a grant only completes
// and a popup is logged. One for the run, owned by the packs subsystem; everything it is built
// with outlives it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "engine/render/RectF.h"
#include "framework/Event.h"
#include "framework/Rewards.h"
#include "framework/SystemLanguage.h"
#include "framework/inventory/Resource.h"
#include "framework/ui/UIState.h"
#include "framework/variables/DictionaryVariables.h"
#include "levels/LevelManagerServices.h"
#include "levels/packs/PacksDataVariable.h"
#include "model/Pack.h"
#include "platform/device/DeviceServices.h"

namespace cw {

class LevelManager;
class RemoteLevelsSystem;

// Grants one reward (the economy's RewardsHandler::Reward): `position` is where its coins start,
// `onComplete` runs once it is credited.
using PackRewardGrant =
    std::function<void(const OB_Reward& reward, std::string_view source, PointF position, std::function<void()> onComplete)>;

class PacksDataHandler final : public ILevelPacks {
 public:
  static constexpr std::string_view kRewardSource = "pack_completed";
  static constexpr std::string_view kPurchaseReason = "purchase_pack";

  struct Fields {
    FrameScheduler& scheduler;
    RemoteLevelsSystem& remoteLevelsSystem;
    LevelManager& levelManager;
    Resource& coins;
    // Per language, the ids of the purchased packs and of those whose rewards are still due.
    DictionaryVariable_LangStringArray& purchasedPacks;
    DictionaryVariable_LangStringArray& collectRewardsPacks;
    LanguageVariable& languageVariable;
    PackVariable& activePackVariable;
    // Each language's pack list; a language without one reads English's.
    std::map<SystemLanguage, PacksDataVariable_Configurable*> packsDataConfigs;
    // Raised when a crossword is opened the first time: playing a pack's crossword marks the pack
    // purchased (a free pack is owned from its first crossword on).
    SimpleEvent& onLevelStarted;
    // The look of an owned pack the list no longer names (its category becomes the pack's id).
    Pack defaultPack;
  };

  struct Links {
    PackRewardGrant reward;
    UIStateBase* shopState = nullptr;
    UIStateBase* packCompletedState = nullptr;
    // The random pack's source; the handler's own without one.
    IRandom* random = nullptr;
  };

  enum class PurchaseResult { Purchased, AlreadyPurchased, NotEnoughCoins };

  explicit PacksDataHandler(Fields fields);
  ~PacksDataHandler() override;
  PacksDataHandler(const PacksDataHandler&) = delete;
  PacksDataHandler& operator=(const PacksDataHandler&) = delete;

  // The attached objects must outlive the handler or be detached first (Attach({})).
  void Attach(Links links);

  // ---- ILevelPacks ---------------------------------------------------------------------------
  [[nodiscard]] std::optional<std::string> ActivePackCategory() const override;
  // Through GetPackById: an id naming no available pack leaves no pack active.
  void SetActivePack(const std::string& packId) override;
  void SetPackAsLastPlayed(const std::string& packId) override;

  // ---- Queries -------------------------------------------------------------------------------
  // The current language's list, with the owned packs it no longer names in front (each a copy
  // of the default pack under its id), so a bought pack stays listed when the list drops it.
  [[nodiscard]] std::vector<Pack> AllPacks() const;
  [[nodiscard]] std::vector<std::string> GetPackIds(std::string_view category) const;
  // The crossword's file is on the device (shipped or downloaded), so it can be opened now.
  [[nodiscard]] bool IsLevelOnDevice(std::string_view category, std::string_view id) const;
  // Most recently played first.
  [[nodiscard]] std::vector<std::string> GetPurchasedPacks() const;
  [[nodiscard]] bool IsPackPurchased(const Pack& pack) const;
  // A pack without crosswords counts as completed.
  [[nodiscard]] bool IsPackCompleted(const Pack& pack) const;
  [[nodiscard]] bool IsPackRewardCollected(const Pack& pack) const;
  // (crosswords completed, crosswords)
  [[nodiscard]] std::pair<int, int> GetPackProgress(const Pack& pack) const;
  // Locked: neither free nor purchased.
  [[nodiscard]] bool IsPackLocked(const Pack& pack) const { return !pack.IsFree() && !IsPackPurchased(pack); }
  // Configured packs, in list order, that are Active or purchased and have crosswords.
  [[nodiscard]] std::vector<Pack> GetAvailablePacks() const;
  [[nodiscard]] std::optional<Pack> GetPackById(std::string_view id) const;
  // A random available pack not purchased and not completed; else one not completed; else none.
  [[nodiscard]] std::optional<Pack> GetRandomPack();
  [[nodiscard]] std::optional<Pack> ActivePack() const;
  // The packs whose crosswords the device fetches before the days further off: the pack the
  // player opened last, then every pack that is not locked (bought, given, or free).
  [[nodiscard]] std::vector<std::string> CategoriesToFetchFirst() const;

  // ---- Operations ----------------------------------------------------------------------------
  // Spends the pack's cost; too few coins opens the shop and buys nothing. `onCompleted` runs on
  // the next frame after a purchase.
  PurchaseResult TryPurchasePack(const Pack& pack, std::function<void()> onCompleted = {});
  void MarkPurchased(const std::string& packId);
  // Grants every reward with the source "pack_completed" from `position`; `onComplete` runs once,
  // when the last grant is credited (at once without rewards). The pack is no longer due.
  void CollectRewards(const Pack& pack, PointF position, std::function<void()> onComplete = {});
  // The first due pack that is purchased and completed becomes the active pack and, on the next
  // frame, the pack-completed popup opens. At most one pack per call; true when one was found.
  bool CheckIfNeedToCollectPackRewards();
  void SetActivePack(const Pack& pack);

  // Raised when a pack becomes purchased.
  SimpleEvent onPackPurchased;

 private:
  void OnLevelStarted();
  [[nodiscard]] SystemLanguage Language() const { return _languageVariable.Value(); }
  [[nodiscard]] const PacksDataVariable_Configurable* CurrentConfig() const;
  [[nodiscard]] static bool Contains(const std::vector<std::string>& list, std::string_view id);

  FrameScheduler& _scheduler;
  RemoteLevelsSystem& _remoteLevelsSystem;
  LevelManager& _levelManager;
  Resource& _coins;
  DictionaryVariable_LangStringArray& _purchasedPacks;
  DictionaryVariable_LangStringArray& _collectRewardsPacks;
  LanguageVariable& _languageVariable;
  PackVariable& _activePackVariable;
  std::map<SystemLanguage, PacksDataVariable_Configurable*> _packsDataConfigs;
  SimpleEvent& _onLevelStarted;
  Pack _defaultPack;

  Links _links;
  StdRandom _ownRandom;
  // Scheduled calls capture this flag, so they do nothing once the handler is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw
