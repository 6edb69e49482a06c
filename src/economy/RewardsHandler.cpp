#include "economy/RewardsHandler.h"

#include <algorithm>
#include <cmath>

#include "economy/EconomyLogger.h"

namespace cw {

namespace {

std::string ProcessName(std::string_view source) { return "reward_" + std::string(source); }

// t x amount to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int CountedUp(float t, int amount) {
  const double clamped = std::clamp(static_cast<double>(t), 0.0, 1.0);
  const double exact = clamped * amount;
  double whole = std::floor(exact);
  const double rest = exact - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int>(whole);
}

}  // namespace

RewardsHandler::RewardsHandler(Links links)
    : _resourcesData(std::move(links.resources)),
      _iapSystem(links.purchases),
      _noAdsBoughtVariable(links.noAdsBought),
      _animateCoinsMidScreenVariable(links.animateCoinsMidScreen),
      _onDaysWithNoAdsAwarded(links.onDaysWithNoAdsAwarded),
      _onMainSystemsInitialized(links.onMainSystemsInitialized),
      _saveNow(std::move(links.saveNow)),
      _screenCentre(links.screenCentre) {
  _iapSystem.onPurchaseSucceeded.Subscribe(this, &RewardsHandler::OnPurchaseSucceeded);
  _onMainSystemsInitialized.Subscribe(this, &RewardsHandler::OnSystemsUp);
}

RewardsHandler::~RewardsHandler() {
  Detach();
  _iapSystem.onPurchaseSucceeded.Unsubscribe(this, &RewardsHandler::OnPurchaseSucceeded);
  _onMainSystemsInitialized.Unsubscribe(this, &RewardsHandler::OnSystemsUp);
}

void RewardsHandler::Attach(UISystem& uiSystem, ProcessesVariable& processes,
                            std::vector<const UIStateBase*> midCoinsStates) {
  Detach();
  _uiSystem = &uiSystem;
  _inputBlockerProcesses = &processes;
  _midCoinsStates = std::move(midCoinsStates);
  _uiSystem->onStateChanged.Subscribe(this, &RewardsHandler::OnUiStateChanged);
  _animateCoinsMidScreenVariable.SetValue(IsMidCoinsState(_uiSystem->CurrentState()));
}

void RewardsHandler::Detach() {
  if (_uiSystem) _uiSystem->onStateChanged.Unsubscribe(this, &RewardsHandler::OnUiStateChanged);
  _uiSystem = nullptr;
  _inputBlockerProcesses = nullptr;
}

void RewardsHandler::SetShopPackPositions(std::function<std::optional<PointF>(const std::string&)> finder) {
  _shopPackPositions = std::move(finder);
}

const ResourcesData* RewardsHandler::FindResource(std::string_view id) const {
  for (const ResourcesData& data : _resourcesData)
    if (data.item.variable && data.item.itemName == id) return &data;
  return nullptr;
}

void RewardsHandler::Reward(const OB_Reward& reward, std::string_view source, PointF position,
                            std::function<void()> onComplete) {
  const std::string process = ProcessName(source);
  AddProcess(process);
  const ResourcesData* data = FindResource(reward.id);
  if (!data) {
    EconomyLogger::Log([&] { return "reward \"" + reward.id + "\" names no resource; nothing granted"; },
                       LogSeverity::Error);
    RemoveProcess(process);
    if (onComplete) onComplete();
    return;
  }
  Resource& resource = *data->item.variable;
  const std::string sourceText(source);
  // Without a view listening (no counter on screen) the coins are credited at once: a grant
  // waiting for a flight nobody flies would never land and would keep input blocked.
  if (!data->AnimationEvent || data->AnimationEvent->Empty()) {
    resource.Award(reward.amount, sourceText);
    RemoveProcess(process);
    if (onComplete) onComplete();
    return;
  }

  // The grant in flight: the counter shows a temporary value until the end action, which alone
  // credits the resource. Both actions share this record; the animation may drop them at any time.
  struct Grant {
    int startValue = 0;
    bool ended = false;
  };
  auto grant = std::make_shared<Grant>();
  grant->startValue = resource.Value();
  if (data->RewardsAmountVariable) data->RewardsAmountVariable->SetValue(reward.amount);
  IntVariable* temp = data->TempValueVariable;
  const int amount = reward.amount;
  auto progress = [grant, &resource, temp, amount](float t) {
    if (grant->ended) return;
    const int display = grant->startValue + CountedUp(t, amount);
    if (temp) temp->SetValue(display);
    else resource.SetValue(display);
  };
  auto end = [this, grant, &resource, temp, amount, sourceText, process, onComplete = std::move(onComplete)] {
    if (grant->ended) return;
    grant->ended = true;
    resource.SetValue(grant->startValue);
    if (temp) temp->SetValue(0);
    resource.Award(amount, sourceText);
    if (onComplete) onComplete();
    RemoveProcess(process);
  };
  data->AnimationEvent->Invoke(position, std::move(end), std::move(progress));
}

void RewardsHandler::OnPurchaseSucceeded(const PurchaseReceipt& receipt) {
  const bool known =
      std::find(_granting.begin(), _granting.end(), receipt.id) != _granting.end() ||
      std::any_of(_waiting.begin(), _waiting.end(), [&](const PurchaseReceipt& r) { return r.id == receipt.id; });
  if (known) return;
  // A balance credited before the stored balances are read would be overwritten by them.
  if (!_systemsUp) {
    _waiting.push_back(receipt);
    return;
  }
  GrantPurchase(receipt);
}

void RewardsHandler::OnSystemsUp() {
  if (_systemsUp) return;
  _systemsUp = true;
  std::vector<PurchaseReceipt> waiting;
  waiting.swap(_waiting);
  for (const PurchaseReceipt& receipt : waiting) GrantPurchase(receipt);
}

void RewardsHandler::GrantPurchase(const PurchaseReceipt& receipt) {
  const Product* product = _iapSystem.FindProduct(receipt.code);
  if (!product) {
    // Not confirmed: the purchase is reported again at the next start, when a build that knows
    // the product can grant it.
    EconomyLogger::Log([&] { return "purchase \"" + receipt.id + "\" of unknown product \"" + receipt.code + "\""; },
                       LogSeverity::Error);
    return;
  }
  _granting.push_back(receipt.id);
  std::optional<PointF> packPosition;
  if (_shopPackPositions) packPosition = _shopPackPositions(receipt.code);
  const PointF position = packPosition.value_or(_screenCentre);

  // One count per item plus one for the no-ads step, so the confirmation waits for every credit
  // (an animated one lands only when its animation ends).
  auto remaining = std::make_shared<std::size_t>(product->rewards.size() + 1);
  const std::string id = receipt.id;
  auto oneDone = [this, remaining, id] {
    if (--*remaining == 0) ConfirmWhenSaved(id);
  };
  for (const ProductReward& item : product->rewards)
    Reward(OB_Reward{item.resource, item.amount}, kShopPurchaseSource, position, oneDone);
  if (product->noAdsDays >= kPermanentNoAdsDays) _noAdsBoughtVariable.SetValue(true);
  else if (product->noAdsDays > 0) _onDaysWithNoAdsAwarded.Invoke(product->noAdsDays);
  oneDone();
}

void RewardsHandler::ConfirmWhenSaved(const std::string& receiptId) {
  // The storage flush: the purchase service forgets a receipt once it is confirmed, so the
  // balances it granted must be in the store first. Killed before this point, the game is told
  // of the purchase again at the next start and grants it then (nothing of it was stored); killed
  // after it, the balances are stored and the receipt is gone.
  if (!_saveNow || !_saveNow()) {
    EconomyLogger::Log([&] { return "purchase \"" + receiptId + "\" granted but not stored; not confirmed"; },
                       LogSeverity::Error);
    return;
  }
  std::erase(_granting, receiptId);
  _iapSystem.ConfirmGranted(receiptId);
}

void RewardsHandler::OnUiStateChanged(UIStateBase* state, bool isPopup) {
  (void)isPopup;
  _animateCoinsMidScreenVariable.SetValue(IsMidCoinsState(state));
}

bool RewardsHandler::IsMidCoinsState(const UIStateBase* state) const {
  return state && std::find(_midCoinsStates.begin(), _midCoinsStates.end(), state) != _midCoinsStates.end();
}

void RewardsHandler::AddProcess(const std::string& name) {
  if (_inputBlockerProcesses) _inputBlockerProcesses->AddProcess(name, 1);
}

void RewardsHandler::RemoveProcess(const std::string& name) {
  if (_inputBlockerProcesses) _inputBlockerProcesses->RemoveProcess(name, ProcessesVariable::kRemoveAll);
}

}  // namespace cw
