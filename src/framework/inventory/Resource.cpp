/*
 * Keeps integer balances that change through awards and spends, each reported to analytics before
 * the new value is set. Until a balance is read from the store, awarded or spent, it follows a
 * configurable starting value, and one flag shared by these paths records which state it is in.
 * Buying units is a spend on the hard currency followed by an award on the soft one, so both sides
 * go through the same checks and reports.
 */
#include "framework/inventory/Resource.h"

#include <limits>

#include "framework/AbstractLogger.h"

namespace cw {

namespace {

bool Refused(const Resource& resource, std::string_view operation, int amount) {
  // Zero passes: an award or spend of 0 is carried out and reported like any other.
  if (amount >= 0) return false;
  FrameworkLogger::Log(
      [&] {
        return std::string(operation) + " of " + std::to_string(amount) + " " + resource.LocalizationKey() +
               " refused: amounts are never negative";
      },
      LogSeverity::Error);
  return true;
}

}  // namespace

Resource::Resource(FrameScheduler& scheduler, Config config, std::string localizationKey,
                   std::vector<Parameter> analyticsExtras)
    : IntVariable(scheduler, std::move(config)),
      _localizationKey(std::move(localizationKey)),
      _analyticsExtras(std::move(analyticsExtras)) {}

// The subscription is keyed by this and the base class does not remove it, so a derived class that
// calls FollowStart() must unsubscribe in its destructor, as both currencies do.
void Resource::FollowStart(IntVariable_Configurable& start) {
  _start = &start;
  start.Subscribe(this, [this] {
    if (!_untouched) return;
    // A negative configured start counts as 0, so a new balance does not begin below zero.
    ReplaceDefaultValue(std::max(0, _start->Value()));
    MutableValue() = DefaultValue();
    ForceSerialize();  // notified at once; stored, so the balance no longer follows
  });
}

void Resource::DeserializeValue(std::string_view text) {
  IntVariable::DeserializeValue(text);
  // A balance from the store belongs to the player, so later changes of the configured start must
  // no longer replace it.
  _untouched = false;
}

void Resource::Award(int amount, std::string_view source) {
  if (Refused(*this, "an award", amount)) return;
  _untouched = false;
  const int before = Value();
  // A balance saturates rather than wrapping round.
  const int after = before > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max() : before + amount;
  Report("resource_source", before, after, amount, source);
  SetValue(after);
}

bool Resource::TrySpend(int amount, std::string_view source) {
  if (Refused(*this, "a spend", amount)) return false;
  const int before = Value();
  // Past this line amount lies between 0 and before, so the subtraction can neither overflow nor
  // go below zero.
  if (amount > before) return false;
  _untouched = false;
  Report("resource_sink", before, before - amount, amount, source);
  SetValue(before - amount);
  return true;
}

void Resource::Report(std::string_view event, int before, int after, int amount, std::string_view source) const {
  std::vector<Parameter> parameters{Parameter("currency", _localizationKey), Parameter("balance", after),
                                    Parameter("amount", amount), Parameter("pre_sink_balance", before),
                                    Parameter("source", std::string(source))};
  parameters.insert(parameters.end(), _analyticsExtras.begin(), _analyticsExtras.end());
  CustomAnalyticsShortcuts::LogEvent(event, parameters);
}

Resource_HardCurrency::Resource_HardCurrency(FrameScheduler& scheduler, Config config, std::string localizationKey,
                                             IntVariable_Configurable& start)
    : Resource(scheduler, std::move(config), std::move(localizationKey)), _start(start) {
  FollowStart(start);
}

Resource_HardCurrency::~Resource_HardCurrency() { _start.Unsubscribe(this); }

// The start is read again here because it may have changed since construction. The default must be
// in place before Resource::Load(), so that it remains when nothing is stored and is overwritten
// when something is.
void Resource_HardCurrency::Load() {
  // The starting balance, as the remote configuration has it now; a stored balance replaces it.
  ReplaceDefaultValue(std::max(0, _start.Value()));
  MutableValue() = DefaultValue();  // before the store is read: nothing to notify or save yet
  Resource::Load();
}

Resource_SoftCurrency::Resource_SoftCurrency(FrameScheduler& scheduler, Config config, std::string localizationKey,
                                             IntVariable_Configurable& start, IntVariable_Configurable& cost,
                                             Resource& hardCurrency)
    : Resource(scheduler, std::move(config), std::move(localizationKey)),
      _start(start),
      _cost(cost),
      _hardCurrency(hardCurrency) {
  FollowStart(start);
}

Resource_SoftCurrency::~Resource_SoftCurrency() { _start.Unsubscribe(this); }

void Resource_SoftCurrency::Load() {
  ReplaceDefaultValue(std::max(0, _start.Value()));
  MutableValue() = DefaultValue();  // before the store is read: nothing to notify or save yet
  Resource::Load();
}

bool Resource_SoftCurrency::TryConvertFromHardCurrency(int amount, std::string_view source) {
  // A negative cost is refused, while a cost of 0 is allowed and gives the units for a spend of 0
  // coins.
  if (amount <= 0 || Cost() < 0) return false;
  // Multiplied in 64 bits: 50,000 units at 50,000 coins make 2,500,000,000, which does not fit an
  // int and is refused below before any coin is taken.
  const long long price = static_cast<long long>(Cost()) * amount;
  if (price > std::numeric_limits<int>::max()) return false;
  if (!_hardCurrency.TrySpend(static_cast<int>(price), source)) return false;
  // The award cannot be refused after the coins are gone, as amount was checked to be positive
  // above.
  Award(amount, source);
  return true;
}

}  // namespace cw
