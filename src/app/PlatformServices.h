#pragma once
// The desktop build's advertisement, purchase and notification services: house advertisements
// from the build's creatives and the local store with its receipts, each talking to its on-screen
// view through a relay the shell attaches its view to, and the desktop's notification centre. The advertisement settings follow their remotely
// configured variables. An Android port replaces this file's services, not the handlers.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "economy/PresenterRelays.h"
#include "economy/ads/SchedulerAdsClock.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "platform/purchases/LocalStore.h"

namespace cw {

struct EconomyVariables;
class IDeviceClock;

class PlatformServices {
 public:
  PlatformServices(FrameScheduler& scheduler, const IDeviceClock& clock, const std::filesystem::path& assetsDir,
                   const std::filesystem::path& dataDir, std::optional<DesktopNotificationSettings> notifications,
                   std::optional<std::string> openedNotification);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  // `notifications`: none for this machine's bus and timers; `openedNotification`: the data of the
  // notification the game was started from.

  // The settings follow these variables from now on.
  void BindSettings(EconomyVariables& variables);
  // Stops following them, before they go (the economy is destroyed before the platform).
  void UnbindSettings();
  // Once the economy listens: the store reports the purchases not yet granted, the ads service
  // says it is ready.
  void Start();

  HouseAdsService& Ads() { return *_ads; }
  LocalStore& Store() { return *_store; }
  ILocalNotificationCenter& Notifications() { return *_notifications; }
  HouseAdsPresenterRelay& AdsPresenter() { return _adsPresenter; }
  StorePresenterRelay& StorePresenter() { return _storePresenter; }

 private:
  void ApplySettings();
  void ArmNotificationsTick();

  HouseAdsPresenterRelay _adsPresenter;
  StorePresenterRelay _storePresenter;
  SchedulerAdsClock _adsClock;
  std::unique_ptr<HouseAdsService> _ads;
  std::unique_ptr<LocalStore> _store;
  FrameScheduler& _scheduler;
  std::unique_ptr<DesktopNotificationCenter> _notifications;
  RoutineHandle _notificationsTick = 0;
  EconomyVariables* _variables = nullptr;
};

}  // namespace cw
