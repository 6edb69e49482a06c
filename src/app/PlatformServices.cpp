/*
 * Builds the advertisement, store and notification services of one game and ties them to its frame
 * scheduler, logger and economy settings. Construction only wires them; Start sets them going.
 * Between BindSettings and UnbindSettings, a change in a bound variable pushes a fresh set of
 * advertisement settings to the ad service. Pending notifications are polled by a one-second timer
 * that re-arms itself while any remain.
 */
#include "app/PlatformServices.h"

#include "economy/EconomySubsystem.h"
#include "framework/AbstractLogger.h"

namespace cw {

namespace {

void LogError(const std::string& message) {
  FrameworkLogger::Log([&] { return message; }, LogSeverity::Error);
}

// A failed read is logged, not passed on: the ad service is then built with whatever the list
// holds.
std::vector<HouseAdCreative> Creatives(const std::filesystem::path& assetsDir) {
  std::vector<HouseAdCreative> creatives;
  if (Status s = ReadHouseAdCreatives(assetsDir / "config" / "house_ads.json", creatives); !s) LogError(s.Message());
  return creatives;
}

DesktopNotificationSettings NotificationSettings(std::optional<DesktopNotificationSettings> given,
                                                 std::optional<std::string> opened, const std::filesystem::path& dataDir) {
  DesktopNotificationSettings settings =
      given ? std::move(*given) : DesktopNotificationCenter::SettingsFromEnvironment(dataDir);
  // Set in both cases, so it replaces launch data already in the given settings, even with none.
  settings.launchData = std::move(opened);
  return settings;
}

}  // namespace

// The callbacks keep references to the clock and the scheduler, so both must outlive this object.
PlatformServices::PlatformServices(FrameScheduler& scheduler, const IDeviceClock& clock,
                                   const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                                   std::optional<DesktopNotificationSettings> notifications,
                                   std::optional<std::string> openedNotification)
    : _adsClock(scheduler),
      _ads(std::make_unique<HouseAdsService>(Creatives(assetsDir), _adsPresenter, _adsClock)),
      _store(std::make_unique<LocalStore>(assetsDir / "config" / "store.json", dataDir, _storePresenter, clock,
                                          &LogError)),
      _scheduler(scheduler),
      _notifications(std::make_unique<DesktopNotificationCenter>(
          NotificationSettings(std::move(notifications), std::move(openedNotification), dataDir), [&clock] { return clock.UtcMicros() / 1'000'000; },
          [&scheduler](std::function<void()> fn) { scheduler.Post(std::move(fn)); },
          [](const std::string& message, bool warning) {
            AbstractLogger::Log("Notifications", [&] { return message; },
                                warning ? LogSeverity::Warning : LogSeverity::Notice);
          })) {
  _notifications->onPending = [this] { ArmNotificationsTick(); };
}

PlatformServices::~PlatformServices() {
  // The waiting callback holds this object's address, so it must not fire after destruction.
  if (_notificationsTick) _scheduler.Kill(_notificationsTick);
  UnbindSettings();
}

void PlatformServices::UnbindSettings() {
  // Clearing the pointer at the end makes a second call harmless: GameCore unbinds before it frees
  // the economy, and the destructor calls this again.
  if (!_variables) return;
  _variables->adsAvailable.Unsubscribe(this);
  _variables->rewardedAdSeconds.Unsubscribe(this);
  _variables->minTimeBetweenAds.Unsubscribe(this);
  _variables = nullptr;
}

void PlatformServices::BindSettings(EconomyVariables& variables) {
  _variables = &variables;
  for (_ReactiveVariable* v : std::initializer_list<_ReactiveVariable*>{
           &variables.adsAvailable, &variables.rewardedAdSeconds, &variables.minTimeBetweenAds})
    v->Subscribe(this, [this] { ApplySettings(); });
  // Values already in the variables take effect now, without waiting for a change.
  ApplySettings();
}

// A countdown or cool-down that cannot hold (below zero) keeps the build's value.
void PlatformServices::ApplySettings() {
  HouseAdsSettings settings;
  settings.adsAvailable = _variables->adsAvailable.Value();
  auto readable = [](IntVariable_Configurable& v, const char* what) {
    // Zero is accepted; -1 is logged and replaced by the variable's default.
    if (v.Value() >= 0) return v.Value();
    LogError(std::string("the configured ") + what + " " + std::to_string(v.Value()) + " is below zero; " +
             std::to_string(v.DefaultValue()) + " stays");
    return v.DefaultValue();
  };
  settings.rewardedSeconds = readable(_variables->rewardedAdSeconds, "rewarded countdown");
  settings.minTimeBetweenAds = readable(_variables->minTimeBetweenAds, "time between advertisements");
  _ads->SetSettings(settings);
}

void PlatformServices::Start() {
  // A store that fails to start is logged, and the other two services still start.
  if (Status s = _store->Start(); !s) LogError(s.Message());
  _ads->Start();
  _notifications->Start();
}

// What the game keeps of the reminders (no user timers) is posted when due, checked each second
// while there is any: an idle game with nothing to post is not woken.
void PlatformServices::ArmNotificationsTick() {
  // A non-zero handle means a check is already waiting, so repeated calls share one timer.
  if (_notificationsTick) return;
  _notificationsTick = _scheduler.CallAfter(1.0, [this] {
    // Cleared before Update, since the timer has fired: with the old handle left in place,
    // re-arming would return early and the checks would stop.
    _notificationsTick = 0;
    _notifications->Update();
    if (_notifications->PendingCount() > 0) ArmNotificationsTick();
  });
}

}  // namespace cw
