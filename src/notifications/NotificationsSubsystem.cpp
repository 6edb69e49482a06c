/*
 * Wires the reminders into the running game: it reads their settings, builds the service and the
 * handler, and connects them to the game's events and the notification centre. Start-up completion
 * triggers the registration, pause changes reach the service and then the handler, and an opened
 * notification brings up the window and then its crossword. The destructor undoes each of these
 * connections.
 */
#include "notifications/NotificationsSubsystem.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/BuildConfig.h"
#include "framework/DebugActions.h"
#include "framework/GameEvents.h"

namespace cw {

NotificationsSettings NotificationsSettings::Load(const std::filesystem::path& assetsDir) {
  const std::filesystem::path path = assetsDir / "config" / "notifications.json";
  NotificationsSettings settings;
  std::ifstream in(path);
  // A file that cannot be opened is no error and leaves the defaults.
  if (!in) return settings;
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  // With exceptions turned off, malformed JSON parses to a discarded value, which is not an object
  // either, so it ends in this error too.
  if (!json.is_object()) throw BuildConfigError(path.string() + ": expected a JSON object");
  if (auto it = json.find("statesToSkipNotificationHint"); it != json.end()) {
    if (!it->is_array()) throw BuildConfigError(path.string() + ": \"statesToSkipNotificationHint\" is not a list");
    for (const auto& state : *it) {
      if (!state.is_string()) throw BuildConfigError(path.string() + ": \"statesToSkipNotificationHint\" holds a non-name");
      settings.statesToSkipNotificationHint.push_back(state.get<std::string>());
    }
  }
  return settings;
}

std::unique_ptr<NotificationsSubsystem> NotificationsSubsystem::Install(GameContext& context, Links links) {
  return std::make_unique<NotificationsSubsystem>(context, links);
}

// The handler keeps references to vars and service, so both must be declared ahead of it in the
// class. The settings are read during construction, so a malformed file makes the constructor
// throw.
NotificationsSubsystem::NotificationsSubsystem(GameContext& context, Links links)
    : vars{context.variables},
      service(links.center),
      handler(NotificationsHandler::Links{
          vars.hintNotificationDelay, vars.dailyCrosswordNotificationFrequency, links.categories, links.hints,
          links.levelManager, links.localization, service,
          NotificationsSettings::Load(context.config.AssetsDir()).statesToSkipNotificationHint,
          std::move(links.tutorialFinished)}),
      _context(context),
      _center(links.center) {
  context.events.onMainSystemsInitialized.Subscribe(this, SimpleEvent::Callback([this] { handler.ScheduleNotifications(); }));
  context.events.onApplicationPaused.Subscribe(this, &NotificationsSubsystem::OnApplicationPaused);
  _center.onNotificationOpened = [this] { OnNotificationOpened(); };
  DebugActions::Instance().Register(this, "hint-notification",
                                    "a hint notification 10 s after every later move to the background, logged",
                                    [this](const std::vector<std::string>&, std::string& message) {
                                      handler.RegisterDebugHintNotification();
                                      message = "registered";
                                      return true;
                                    });
}

NotificationsSubsystem::~NotificationsSubsystem() {
  _context.events.onMainSystemsInitialized.Unsubscribe(this);
  _context.events.onApplicationPaused.Unsubscribe(this, &NotificationsSubsystem::OnApplicationPaused);
  // The centre outlives this object, and its callback captures this; left in place, it would call
  // into a destroyed subsystem.
  _center.onNotificationOpened = nullptr;
  DebugActions::Instance().UnregisterAll(this);
}

void NotificationsSubsystem::AttachUI(const UISystem* uiSystem, std::function<void()> bringToFront) {
  handler.AttachUI(uiSystem);
  _bringToFront = std::move(bringToFront);
}

void NotificationsSubsystem::OnApplicationPaused(bool paused) {
  // Repeated reports of the same state stop here; a second pause would otherwise schedule
  // everything again.
  if (paused == _inBackground) return;
  _inBackground = paused;
  service.OnAppPaused(paused);
  handler.OnAppPaused(paused);
}

// Opened while the game runs: the window comes up (which is coming back, when it was away), and
// the hinted crossword opens.
void NotificationsSubsystem::OnNotificationOpened() {
  if (_bringToFront) _bringToFront();
  // If bringing up the window has already run OnApplicationPaused(false), the data is used up and
  // this call does nothing. When the game was in front all along, no such event comes and this
  // call opens the crossword.
  handler.TryLoadCrosswordFromNotification();
}

}  // namespace cw
