/*
 * Two event subscriptions drive the shared variables: the startup event publishes the current
 * connectivity and then settles the percentage, while a reachability change rewrites only the
 * connectivity flag. Date formatting stands apart, as a lookup by country code with a fixed
 * fallback.
 */
#include "shell/UIDecoratorHandler.h"

#include <cctype>
#include <cstdlib>

#include "framework/AbstractLogger.h"

namespace cw {

UIDecoratorHandler::UIDecoratorHandler(Links links, std::vector<int> socialProofingTagValues)
    : _links(std::move(links)), _socialProofingTagValues(std::move(socialProofingTagValues)) {}

UIDecoratorHandler::~UIDecoratorHandler() { OnDisable(); }

void UIDecoratorHandler::OnEnable() {
  // Without this check a second enable would subscribe both handlers twice.
  if (_enabled) return;
  _enabled = true;
  _links.onMainSystemsCompletedEvent.Subscribe(this, &UIDecoratorHandler::OnMainSystemsCompleted);
  _links.internetReachability.Subscribe(this, &UIDecoratorHandler::CheckInternetConnection);
}

void UIDecoratorHandler::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  _links.onMainSystemsCompletedEvent.Unsubscribe(this, &UIDecoratorHandler::OnMainSystemsCompleted);
  _links.internetReachability.Unsubscribe(this, &UIDecoratorHandler::CheckInternetConnection);
}

void UIDecoratorHandler::OnMainSystemsCompleted() {
  CheckInternetConnection(_links.connectivity.HasInternet());
  GenerateSocialProofingTagPercent();
}

void UIDecoratorHandler::CheckInternetConnection(bool hasInternet) {
  _links.hasInternetConnection.SetValue(hasInternet);
  FrameworkLogger::Log(
      [hasInternet] {
        return std::string("[UIDecoratorHandler][CheckInternetConnection] - Internet status changhed to: ") +
               (hasInternet ? "CONNECTED" : "DISCONNECTED") + "!";
      },
      LogSeverity::Info);
}

// Switching the feature off writes 0, which also clears the way for a new draw later; a percentage
// already above 0 is kept, so repeated calls do not change the number on screen.
void UIDecoratorHandler::GenerateSocialProofingTagPercent() {
  if (!_links.uiSocialProofingTagEnabled.Value()) {
    _links.uiSocialProofingTagPercent.SetValue(0);
    return;
  }
  if (_links.uiSocialProofingTagPercent.Value() > 0) return;
  if (_socialProofingTagValues.empty()) return;
  // The last configured value is never drawn (the index stops one short of the end); with a
  // single value the range is empty and that value is taken.
  int count = static_cast<int>(_socialProofingTagValues.size());
  int index = _links.random.Range(0, count - 1);
  _links.uiSocialProofingTagPercent.SetValue(_socialProofingTagValues.at(static_cast<std::size_t>(index)));
}

std::string UIDecoratorHandler::GetLocalizedDate(const DateTime& date) const {
  std::string country = _links.countryCode ? _links.countryCode() : std::string();
  const auto& formats = _links.uiDateTimeFormat.Value();
  // An unknown country and an empty format both fall back to the default, so 5 March 2024 becomes
  // "03/05/2024".
  auto it = formats.find(country);
  return date.Format(it != formats.end() && !it->second.empty() ? it->second
                                                                           : std::string(DEFAULT_DATE_TIME_FORMAT));
}

std::string DeviceCountryCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides alone: with LC_ALL="C" the result is
    // empty and LANG is not consulted.
    if (value == nullptr || *value == '\0') continue;
    std::string text(value);
    auto underscore = text.find('_');
    if (underscore == std::string::npos) return {};
    std::string country;
    // Copying stops at the first non-letter, so "pt_br.UTF-8" gives "BR". The casts matter because
    // isalpha and toupper are undefined for negative char values.
    for (std::size_t i = underscore + 1; i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); ++i)
      country += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    return country;
  }
  return {};
}

}  // namespace cw
