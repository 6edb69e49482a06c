/*
 * Tracks which themed packs the player owns, which one is active and which still owe a reward,
 * with the stored lists kept per language. Buying a pack, or starting a level while one is active,
 * goes through MarkPurchased, which puts the pack on both the purchased and the due list.
 * CheckIfNeedToCollectPackRewards later looks for a due pack that is finished, makes it active and
 * opens the popup, and CollectRewards takes it off the due list and hands out the rewards. The
 * queries build on AllPacks, which merges the configured packs with owned ones, and
 * GetAvailablePacks, which filters that list.
 */
#include "levels/packs/PacksDataHandler.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "framework/AbstractLogger.h"
#include "levels/LevelManager.h"
#include "levels/RemoteLevelsSystem.h"

namespace cw {

namespace {

// The lambda captures the message by reference, so it must be run before this call returns.
void LogPacks(const std::string& message, LogSeverity severity = LogSeverity::Info) {
  RemoteLevelsLogger::Log([&] { return "[PacksDataHandler] " + message; }, severity);
}

}  // namespace

PacksDataHandler::PacksDataHandler(Fields fields)
    : _scheduler(fields.scheduler),
      _remoteLevelsSystem(fields.remoteLevelsSystem),
      _levelManager(fields.levelManager),
      _coins(fields.coins),
      _purchasedPacks(fields.purchasedPacks),
      _collectRewardsPacks(fields.collectRewardsPacks),
      _languageVariable(fields.languageVariable),
      _activePackVariable(fields.activePackVariable),
      _packsDataConfigs(std::move(fields.packsDataConfigs)),
      _onLevelStarted(fields.onLevelStarted),
      _defaultPack(std::move(fields.defaultPack)),
      _ownRandom(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
  // The subscription holds this object's address, so the handler must stay in place until the
  // destructor unsubscribes with the same pair.
  _onLevelStarted.Subscribe(this, &PacksDataHandler::OnLevelStarted);
}

// Next-frame callbacks hold a copy of _alive and test it before acting, so those still queued when
// the handler goes away do nothing.
PacksDataHandler::~PacksDataHandler() {
  *_alive = false;
  _onLevelStarted.Unsubscribe(this, &PacksDataHandler::OnLevelStarted);
}

void PacksDataHandler::OnLevelStarted() {
  const auto& game = _levelManager.ActiveLevelData();
  if (!game || !game->P) return;
  // Starting a level counts the active pack as purchased without spending coins. Later starts
  // change nothing, because MarkPurchased returns early for a listed pack.
  if (std::optional<std::string> pack = ActivePackCategory()) MarkPurchased(*pack);
}

void PacksDataHandler::Attach(Links links) { _links = std::move(links); }

// ---- ILevelPacks -------------------------------------------------------------------------------

std::optional<std::string> PacksDataHandler::ActivePackCategory() const {
  const std::string& category = _activePackVariable.Value().pack.Category;
  if (category.empty()) return std::nullopt;
  return category;
}

void PacksDataHandler::SetActivePack(const std::string& packId) {
  std::optional<Pack> pack = GetPackById(packId);
  if (!pack) LogPacks("no available pack \"" + packId + "\" to make active", LogSeverity::Warning);
  // An unknown or unavailable id replaces the active pack with a blank Pack{} instead of keeping
  // the previous one.
  _activePackVariable.SetValue(PackRecord{pack.value_or(Pack{})});
}

void PacksDataHandler::SetActivePack(const Pack& pack) { _activePackVariable.SetValue(PackRecord{pack}); }

std::vector<std::string> PacksDataHandler::CategoriesToFetchFirst() const {
  std::vector<std::string> categories;
  if (std::optional<std::string> active = ActivePackCategory()) categories.push_back(*active);
  // Uses AllPacks rather than GetAvailablePacks, since the latter drops the packs that have no
  // crosswords on the device yet.
  for (const Pack& pack : AllPacks())
    if (!IsPackLocked(pack) && !Contains(categories, pack.Category)) categories.push_back(pack.Category);
  return categories;
}

void PacksDataHandler::SetPackAsLastPlayed(const std::string& packId) {
  if (!_purchasedPacks.HasItem(Language())) return;
  // Moves the pack to the front and keeps the order of the rest: [a, b, c] with c played becomes
  // [c, a, b]. An id that is not on the list changes nothing.
  std::vector<std::string>& list = _purchasedPacks.MutableValue()[Language()];
  auto it = std::find(list.begin(), list.end(), packId);
  // Stored with the list's next save, like any change to it.
  if (it != list.end()) std::rotate(list.begin(), it, it + 1);
}

// ---- Queries -----------------------------------------------------------------------------------

const PacksDataVariable_Configurable* PacksDataHandler::CurrentConfig() const {
  // A language without its own configuration uses the English one; the result is null if that is
  // absent too, which AllPacks treats as an empty list.
  auto it = _packsDataConfigs.find(Language());
  if (it == _packsDataConfigs.end()) it = _packsDataConfigs.find(SystemLanguage::English);
  return it == _packsDataConfigs.end() ? nullptr : it->second;
}

bool PacksDataHandler::Contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::vector<Pack> PacksDataHandler::AllPacks() const {
  const PacksDataVariable_Configurable* config = CurrentConfig();
  std::vector<Pack> all = config ? config->Value().Data : std::vector<Pack>{};
  const std::vector<Pack> configured = all;
  // Owned packs that the configuration does not list are still offered, built from _defaultPack
  // with only the category replaced. Each goes to the very front, so purchased [x, y] comes out as
  // y, x and then the configured packs.
  for (const std::string& id : GetPurchasedPacks()) {
    if (std::any_of(configured.begin(), configured.end(), [&](const Pack& p) { return p.Category == id; })) continue;
    Pack owned = _defaultPack;
    owned.Category = id;
    all.insert(all.begin(), std::move(owned));
  }
  return all;
}

std::vector<std::string> PacksDataHandler::GetPackIds(std::string_view category) const {
  return _remoteLevelsSystem.GetLevelIdsForCategory(RemoteLevelType::ThemedPack, category);
}

bool PacksDataHandler::IsLevelOnDevice(std::string_view category, std::string_view id) const {
  return _remoteLevelsSystem.HasCachedLevel(RemoteLevelType::ThemedPack, category, id);
}

std::vector<std::string> PacksDataHandler::GetPurchasedPacks() const { return _purchasedPacks.Item(Language()); }

bool PacksDataHandler::IsPackPurchased(const Pack& pack) const { return Contains(GetPurchasedPacks(), pack.Category); }

bool PacksDataHandler::IsPackCompleted(const Pack& pack) const {
  // A pack with no level ids has progress 0 of 0 and counts as completed. GetRandomPack and
  // CheckIfNeedToCollectPackRewards avoid that case by starting from available packs, which have
  // at least one id.
  const auto [completed, total] = GetPackProgress(pack);
  return completed == total;
}

bool PacksDataHandler::IsPackRewardCollected(const Pack& pack) const {
  // Means "not on the due list", so it is also true for a pack that was never purchased.
  return !Contains(_collectRewardsPacks.Item(Language()), pack.Category);
}

std::pair<int, int> PacksDataHandler::GetPackProgress(const Pack& pack) const {
  // The total is the number of ids listed at this moment, so a finished pack can become unfinished
  // if its list grows.
  const std::vector<std::string> ids = GetPackIds(pack.Category);
  const auto completed = std::count_if(ids.begin(), ids.end(), [&](const std::string& id) {
    return _levelManager.HasCompletedGameData(id);
  });
  return {static_cast<int>(completed), static_cast<int>(ids.size())};
}

std::vector<Pack> PacksDataHandler::GetAvailablePacks() const {
  std::vector<Pack> available;
  const std::vector<std::string> purchased = GetPurchasedPacks();
  for (Pack& pack : AllPacks()) {
    // An inactive pack stays available to a player who already owns it.
    if (!pack.Active && !Contains(purchased, pack.Category)) continue;
    // A pack whose crosswords are not on the device is not offered.
    if (GetPackIds(pack.Category).empty()) continue;
    available.push_back(std::move(pack));
  }
  return available;
}

std::optional<Pack> PacksDataHandler::GetPackById(std::string_view id) const {
  for (Pack& pack : GetAvailablePacks())
    if (pack.Category == id) return std::move(pack);
  return std::nullopt;
}

std::optional<Pack> PacksDataHandler::GetRandomPack() {
  // The linked generator is looked up on each call, with the clock-seeded one used while none is
  // attached.
  IRandom& random = _links.random ? *_links.random : _ownRandom;
  const std::vector<Pack> available = GetAvailablePacks();
  // Finished packs are left out. Unowned ones are preferred, and owned but unfinished ones are
  // drawn only when no unowned pack is left. The pointers refer into available, which must stay
  // unchanged until the chosen pack is copied out.
  std::vector<const Pack*> fresh, unfinished;
  for (const Pack& pack : available) {
    if (IsPackCompleted(pack)) continue;
    unfinished.push_back(&pack);
    if (!IsPackPurchased(pack)) fresh.push_back(&pack);
  }
  const std::vector<const Pack*>& pool = fresh.empty() ? unfinished : fresh;
  if (pool.empty()) return std::nullopt;
  // The upper bound has to be exclusive, as index pool.size() would lie past the end.
  return *pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

std::optional<Pack> PacksDataHandler::ActivePack() const {
  const Pack& pack = _activePackVariable.Value().pack;
  if (pack.Category.empty()) return std::nullopt;
  return pack;
}

// ---- Operations --------------------------------------------------------------------------------

PacksDataHandler::PurchaseResult PacksDataHandler::TryPurchasePack(const Pack& pack, std::function<void()> onCompleted) {
  // Checked before any coins are spent, so an owned pack is not charged again. onCompleted runs
  // only for a new purchase, not for this result or for NotEnoughCoins.
  if (IsPackPurchased(pack)) return PurchaseResult::AlreadyPurchased;
  // A negative Cost is raised to 0, so a cost of -5 asks for 0 coins.
  if (!_coins.TrySpend(std::max(pack.Cost, 0), kPurchaseReason)) {
    if (_links.shopState)
      _links.shopState->Activate();
    else
      LogPacks("too few coins for " + pack.Category + ", and no shop to send the player to", LogSeverity::Warning);
    return PurchaseResult::NotEnoughCoins;
  }
  MarkPurchased(pack.Category);
  // Deferred by a frame, so the caller has its result before the callback runs.
  if (onCompleted)
    _scheduler.NextFrame([alive = _alive, onCompleted = std::move(onCompleted)] {
      if (*alive) onCompleted();
    });
  return PurchaseResult::Purchased;
}

void PacksDataHandler::MarkPurchased(const std::string& packId) {
  if (Contains(GetPurchasedPacks(), packId)) return;
  // Read once so that both lists are written under the same language.
  const SystemLanguage language = Language();
  std::vector<std::string> purchased = _purchasedPacks.Item(language);
  purchased.push_back(packId);
  // The reward becomes due at purchase, but CheckIfNeedToCollectPackRewards passes over it until
  // every level is completed.
  std::vector<std::string> due = _collectRewardsPacks.Item(language);
  if (!Contains(due, packId)) due.push_back(packId);
  _purchasedPacks.SetItem(language, std::move(purchased));
  _collectRewardsPacks.SetItem(language, std::move(due));
  LogPacks("pack " + packId + " purchased");
  // Raised after both lists are stored, so listeners see the pack as owned and its reward as due.
  onPackPurchased.Invoke();
}

void PacksDataHandler::CollectRewards(const Pack& pack, PointF position, std::function<void()> onComplete) {
  const SystemLanguage language = Language();
  std::vector<std::string> due = _collectRewardsPacks.Item(language);
  due.erase(std::remove(due.begin(), due.end(), pack.Category), due.end());
  // Taken off the due list before the grants run, so a second claim cannot grant twice.
  _collectRewardsPacks.SetItem(language, std::move(due));
  _purchasedPacks.ForceSerialize();

  const std::vector<OB_Reward>& rewards = pack.Rewards.rewards;
  // With no rewards nothing would ever call done, so completion is reported directly.
  if (rewards.empty()) {
    if (onComplete) onComplete();
    return;
  }
  // One completion for the whole pack, once its last reward is credited.
  auto left = std::make_shared<std::size_t>(rewards.size());
  // Every copy of done shares one counter: with three rewards it goes 3, 2, 1, 0 and onComplete
  // runs on the last call. The rewards handler must therefore call done exactly once per reward.
  auto done = [left, onComplete = std::move(onComplete)] {
    if (--*left == 0 && onComplete) onComplete();
  };
  for (const OB_Reward& reward : rewards) {
    if (_links.reward)
      _links.reward(reward, kRewardSource, position, done);
    else {
      LogPacks("no rewards handler: " + reward.id + " of " + pack.Category + " not granted", LogSeverity::Error);
      // Counted even though nothing was granted, otherwise onComplete would never run.
      done();
    }
  }
}

bool PacksDataHandler::CheckIfNeedToCollectPackRewards() {
  // Handles one pack per call, the first due one that is available, owned and finished; others
  // wait for a later call.
  for (const std::string& id : _collectRewardsPacks.Item(Language())) {
    std::optional<Pack> pack = GetPackById(id);
    if (!pack || !IsPackPurchased(*pack) || !IsPackCompleted(*pack)) continue;
    SetActivePack(*pack);
    _scheduler.NextFrame([this, alive = _alive] {
      // Tested before any member is touched, because this may no longer exist by the next frame.
      if (!*alive) return;
      if (_links.packCompletedState)
        _links.packCompletedState->Activate();
      else
        LogPacks("a finished pack's rewards are due, and there is no popup to show them", LogSeverity::Warning);
    });
    // Returned even when there is no popup to show. The pack stays on the due list until
    // CollectRewards, so a repeated call can find it again.
    return true;
  }
  return false;
}

}  // namespace cw
