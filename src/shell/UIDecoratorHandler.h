#pragma once
// Decorations of the interface that depend on the device: the internet status (read by the
// today's-challenge warning view), the social-proof percentage shown on featured crosswords and
// the date format of the device's country. While enabled it checks connectivity and picks the
// social-proof percentage once the systems are up, and follows every connectivity change the
// reachability watcher reports. One for the run, owned by the game shell; the variables, events
// and services it refers to outlive it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "framework/Event.h"
#include "framework/variables/CustomSerializer_Dictionary.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/device/DeviceServices.h"

namespace cw {

class UIDecoratorHandler {
 public:
  static constexpr const char* CROSSWORD_LOADING_ERROR_LOCALE_KEY = "crossword_loading_error";
  static constexpr const char* CROSSWORD_DOWNLOADING_ERROR_LOCALE_KEY = "crossword_downloading_error";
  static constexpr const char* CROSSWORD_LOADING_LOCALE_KEY = "crossword_loading";
  static constexpr const char* DEFAULT_DATE_TIME_FORMAT = "MM/dd/yyyy";

  struct Links {
    SimpleEvent& onMainSystemsCompletedEvent;
    BoolEvent& internetReachability;      // true/false whenever connectivity changes
    const IConnectivity& connectivity;    // the "is the device online" command
    IRandom& random;
    IntVariable& uiSocialProofingTagPercent;
    BoolVariable& hasInternetConnection;
    BoolVariable& uiSocialProofingTagEnabled;
    // Country code -> date format.
    const _ReactiveVariable_CustomSerialized<std::map<std::string, std::string>,
                                             CustomSerializer_Dictionary<std::string, std::string>>& uiDateTimeFormat;
    std::function<std::string()> countryCode;  // the device's country ("US"), may be empty
  };

  UIDecoratorHandler(Links links, std::vector<int> socialProofingTagValues);
  ~UIDecoratorHandler();
  UIDecoratorHandler(const UIDecoratorHandler&) = delete;
  UIDecoratorHandler& operator=(const UIDecoratorHandler&) = delete;

  void OnEnable();
  void OnDisable();

  void CheckInternetConnection(bool hasInternet);
  void GenerateSocialProofingTagPercent();
  [[nodiscard]] std::string GetLocalizedDate(const DateTime& date) const;

 private:
  void OnMainSystemsCompleted();

  Links _links;
  std::vector<int> _socialProofingTagValues;
  bool _enabled = false;
};

// The device's country code from the locale settings (LC_ALL, LC_MESSAGES, LANG: "en_US.UTF-8"
// gives "US"); empty when none says.
[[nodiscard]] std::string DeviceCountryCode();

}  // namespace cw
