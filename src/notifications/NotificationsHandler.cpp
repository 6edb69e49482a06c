/*
 * Composes the daily-crossword and hint reminders, and turns an opened hint back into its
 * crossword. ScheduleNotifications registers closures with the notification service, which runs
 * them when the game is left, so clock, theme, hint and texts are read at that moment and not at
 * registration. On the way back, the opened notification's data is split into level id and clue
 * and handed to the level manager. HintNotification writes the format that
 * TryParseNotificationData reads, so the two must change together.
 */
#include "notifications/NotificationsHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "board/hints/HintsHandler.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/GameTimeSystem.h"
#include "framework/ui/UISystem.h"
#include "levels/LevelManager.h"
#include "levels/packs/CategoriesData.h"
#include "notifications/NotificationsLogger.h"

namespace cw {

namespace {

constexpr int kReminderHour = 9;
constexpr int kDebugHintDelaySeconds = 10;
constexpr std::string_view kSeparator = "||";

bool IsBlank(std::string_view text) {
  // Empty text counts as blank too, since all_of holds for an empty range. Taking unsigned char
  // keeps isspace defined for UTF-8 bytes above 127.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

NotificationsHandler::NotificationsHandler(Links links)
    : Now([] { return GameTimeSystem::Now(); }), Today([] { return GameTimeSystem::Today(); }), _links(std::move(links)) {}

void NotificationsHandler::ScheduleNotifications() {
  // The service has no way to remove a factory, so a second run would schedule every reminder
  // twice.
  if (_registered) return;
  _registered = true;
  LocalNotifSystem& service = _links.localNotificationsSystem;
  service.AddManagedNotification([this] { return HintNotification(); });
  // Today's reminder only for a player who has not been at today's crosswords yet; asked again
  // when the game is left, so one who started them meanwhile is not reminded of them.
  if (Now().Hour() < kReminderHour && !TodayTouched())
    service.AddManagedNotification([this]() -> std::optional<ManagedLocalNotification> {
      if (TodayTouched()) return std::nullopt;
      return DailyCrosswordNotification(0);
    });
  // The offsets are read once, here: a later change of the configured list adds or drops no
  // reminder, while the delay of each is still worked out anew at every evaluation.
  for (int day : _links.dailyCrosswordNotificationFrequencyConfig.Value())
    service.AddManagedNotification([this, day] { return DailyCrosswordNotification(day); });
}

bool NotificationsHandler::TodayTouched() const {
  const DateTime today = Today();
  for (DailyChallengeType type : {DailyChallengeType::Classic, DailyChallengeType::Mini}) {
    const std::string id = LevelManager::GetLevelId(today, type);
    if (_links.levelManager.HasActiveGameData(id) || _links.levelManager.HasCompletedGameData(id)) return true;
  }
  return false;
}

std::optional<std::string> NotificationsHandler::ClassicThemeKey(const DateTime& date) const {
  const DayOfWeek weekday = date.GetDayOfWeek();
  const CategoriesData& categories = _links.categoriesData;
  // Calendar wins when both calendars know the weekday. Its names lack the "category_" prefix, so
  // it is added here: "Monday" becomes "Monday Classic", then "category_monday_classic".
  if (auto it = categories.Calendar.find(weekday); it != categories.Calendar.end())
    return "category_" + CategoryExtensions::ConvertToCategory(it->second + " Classic");
  // The newer calendar names its themes by their keys already ("category_monday").
  if (auto it = categories.NewCalendar.find(weekday); it != categories.NewCalendar.end())
    return CategoryExtensions::ConvertToCategory(it->second + "_Classic");
  return std::nullopt;
}

std::optional<ManagedLocalNotification> NotificationsHandler::DailyCrosswordNotification(int day) const {
  const DateTime date = Today().AddDays(day);
  // Counted from the start of the day. Left at 20:30 with offset 1, the reminder is due 12.5 hours
  // later, a delay of 45000 seconds; with offset 0 the time is already past and nothing is given.
  const DateTime due = date.AddSeconds(kReminderHour * 3600.0);
  // Rounded up: never a moment before nine.
  const double seconds = std::ceil(due.SecondsSince(Now()));
  if (seconds <= 0.0) return std::nullopt;
  const std::optional<std::string> theme = ClassicThemeKey(date);
  if (!theme) {
    NotificationsLogger::Log([&] { return "no Classic theme for " + date.Format("yyyy-MM-dd") + "; no reminder"; },
                             LogSeverity::Warning);
    return std::nullopt;
  }
  const LocalizationSystem& texts = _links.localizationSystem;
  ManagedLocalNotification n;
  n.title = texts.Localize("crossword");
  n.message = texts.Localize("notification_daily_crossword", TextCase::AsIs, {texts.Localize(*theme)});
  // The cap keeps the value within int, as converting a larger double would be undefined.
  n.delay = static_cast<int>(std::min(seconds, 1.0e9));
  return n;
}

std::optional<ManagedLocalNotification> NotificationsHandler::HintNotification() const {
  const std::optional<HintData> hint = _links.hintsHandler.GetRandomHint();
  if (!hint) return std::nullopt;
  const LocalizationSystem& texts = _links.localizationSystem;
  ManagedLocalNotification n;
  n.title = texts.Localize("crossword");
  n.message = texts.Localize("notification_hint", TextCase::AsIs, {hint->Word, hint->Clue, hint->GameCategory});
  n.delay = _links.hintNotificationDelayConfig.Value();
  // The level id goes first because the reader takes the first piece as the id and joins the rest
  // as the clue; an id must therefore not contain the separator itself.
  n.data = hint->GameId + std::string(kSeparator) + hint->Clue;
  return n;
}

void NotificationsHandler::RegisterDebugHintNotification() {
  _links.localNotificationsSystem.AddManagedNotification([this]() -> std::optional<ManagedLocalNotification> {
    auto n = HintNotification();
    if (!n) return std::nullopt;
    // Only this copy is shortened. The regular hint stays registered with its configured delay, so
    // both are scheduled, and every further call adds one more.
    n->delay = kDebugHintDelaySeconds;
    NotificationsLogger::Log([&] { return "debug hint notification: " + n->title + " / " + n->message + " / " + n->data; },
                             LogSeverity::Info);
    return n;
  });
}

void NotificationsHandler::OnAppPaused(bool paused) {
  if (!paused) TryLoadCrosswordFromNotification();
}

bool NotificationsHandler::TryParseNotificationData() {
  const std::optional<std::string> data = _links.localNotificationsSystem.GetLastOpenedNotificationData();
  if (!data || IsBlank(*data)) return false;
  std::vector<std::string> parts;
  // Cuts at each separator and drops empty pieces: "id||a||b" gives three parts and the clue
  // "a||b", while "id||" gives one part and fails below. The last piece ends at the text's end,
  // which moves start past the size and stops the loop.
  for (std::size_t start = 0; start <= data->size();) {
    std::size_t end = data->find(kSeparator, start);
    if (end == std::string::npos) end = data->size();
    if (end > start) parts.push_back(data->substr(start, end - start));
    start = end + kSeparator.size();
  }
  if (parts.size() < 2) return false;
  // A clue may hold "||" itself: everything after the level id is the clue.
  std::string clue = parts[1];
  for (std::size_t i = 2; i < parts.size(); ++i) clue += std::string(kSeparator) + parts[i];
  _openedNotificationData = {parts[0], clue};
  return true;
}

std::string NotificationsHandler::GetOpenedNotificationData() const {
  if (_openedNotificationData.size() < 2) return {};
  return _openedNotificationData[0] + std::string(kSeparator) + _openedNotificationData[1];
}

bool NotificationsHandler::TryLoadCrosswordFromNotification() {
  LocalNotifSystem& service = _links.localNotificationsSystem;
  if (!service.GetLastOpenedNotificationData()) return false;
  // Before the screens are up the tap waits for the home's first opening.
  const UIStateBase* state = _uiSystem ? _uiSystem->CurrentState() : nullptr;
  // The data is left uncleared here, so a later call can still act on it.
  if (!state) return false;
  const bool parsed = TryParseNotificationData();
  // Acted on once, or not at all: a later return to the game does not open it again.
  service.ClearLastOpenedNotificationData();
  if (!parsed) return false;
  const auto& skip = _links.statesToSkipNotificationHint;
  // Checked after the clearing, so a hint opened in such a state is dropped, not postponed.
  if (std::find(skip.begin(), skip.end(), state->Name()) != skip.end()) return false;
  if (_links.tutorialFinished && !_links.tutorialFinished()) {
    NotificationsLogger::Log([] { return "the tutorial is not over: the opened hint is ignored"; });
    return false;
  }
  const std::string& levelId = _openedNotificationData[0];
  const std::string& clue = _openedNotificationData[1];
  NotificationsLogger::Log([&] { return "Try load crossword with\nGameId: " + levelId + "\nWord: " + clue; });
  // Parsing rules out empty parts but not ones made of spaces only.
  if (IsBlank(levelId) || IsBlank(clue)) return false;
  return _links.levelManager.LoadActiveGameAndSelectWord(levelId, clue);
}

}  // namespace cw
