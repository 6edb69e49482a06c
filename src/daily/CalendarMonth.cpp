/*
 * Works out what a month's page shows and what opening one of its days does. The free functions do
 * the date arithmetic on the first of the month, and Build combines them with what LevelManager
 * knows of each day's crossword and game. Build and Open both find the crossword through
 * Crossword, so the cell drawn and the level opened agree. Build changes nothing; Open sets the
 * entry point, then loads the level or passes the same start step to the purchase offer.
 */
#include "daily/CalendarMonth.h"

#include <algorithm>
#include <array>

#include "framework/AbstractLogger.h"
#include "framework/localization/LocalizationSystem.h"
#include "levels/LevelEntryPointHelper.h"
#include "levels/LevelManager.h"

namespace cw {

namespace {

constexpr std::array<const char*, 12> kMonths{"january", "february", "march",     "april",   "may",      "june",
                                              "july",    "august",   "september", "october", "november", "december"};

// Brings a date to the 1st of its month, so callers may pass any day and two months can be
// compared with ==.
DateTime FirstOf(const DateTime& date) { return DateTime::FromCivil(date.Year(), date.Month(), 1); }

// Share of activated tiles that hold a letter, whichever letter it is: 30 of 40 gives 0.75. Tiles
// not activated count on neither side, and a level with no activated tile gives 0 instead of
// dividing by zero.
float FilledShare(const GameLevelData& game) {
  int filled = 0;
  int cells = 0;
  for (const auto& tile : game.Tiles) {
    if (!tile->IsActivated()) continue;
    ++cells;
    if (!tile->LetterInput().empty()) ++filled;
  }
  return cells == 0 ? 0.0f : static_cast<float>(filled) / static_cast<float>(cells);
}

}  // namespace

DateTime CalendarStartMonth() { return DateTime::FromCivil(2023, 4, 1); }

// Taken from the distance between two firsts, so leap years need no case of their own: 1 February
// to 1 March 2024 is 29 days.
int DaysInMonth(const DateTime& firstDay) {
  const DateTime first = FirstOf(firstDay);
  return first.AddMonths(1).DaysSince(first);
}

DayOfWeek FirstDayOfWeek(SystemLanguage language) {
  return language == SystemLanguage::English ? DayOfWeek::Sunday : DayOfWeek::Monday;
}

int LeadingBlanks(const DateTime& firstDay, DayOfWeek weekStart) {
  // Adding 7 keeps the remainder from going negative. With Sunday as 0 and Monday as 1, a month
  // that begins on a Sunday in a Monday week gives (0 - 1 + 7) % 7 = 6 blanks.
  return (static_cast<int>(FirstOf(firstDay).GetDayOfWeek()) - static_cast<int>(weekStart) + 7) % 7;
}

int CountOfWeeksInMonth(const DateTime& firstDay, DayOfWeek weekStart) {
  // Adding 6 rounds up to whole rows: 6 blanks and 31 days give 43 / 7 = 6 rows, no blanks and 28
  // days give 34 / 7 = 4.
  return (LeadingBlanks(firstDay, weekStart) + DaysInMonth(firstDay) + 6) / 7;
}

std::string CalendarMonth::MonthTitle(const DateTime& month) const {
  const std::string name = _localization.Localize(std::string("full_") + kMonths[static_cast<std::size_t>(month.Month() - 1)]);
  return name + " " + std::to_string(month.Year());
}

std::shared_ptr<LevelData> CalendarMonth::Crossword(const DateTime& date, DailyChallengeType type) const {
  // During onboarding today's cell is the onboarding crossword, as the today button opens.
  if (date == LevelManager::Today() && _levels.IsInOnboarding())
    if (auto onboarding = _levels.GetOnboardingGameDataForType(type)) return onboarding;
  return _levels.GetGameDataForDate(date, type);
}

CalendarView CalendarMonth::Build(const DateTime& month, DailyChallengeType type) const {
  CalendarView view;
  const DateTime first = FirstOf(month);
  const DateTime today = LevelManager::Today();
  const bool currentMonth = first == FirstOf(today);
  view.title = MonthTitle(first);
  const DateTime next = first.AddMonths(1);
  const DateTime previous = first.AddMonths(-1);
  // The current month is the last one reachable by paging forward.
  view.nextEnabled = !currentMonth && _levels.HasDailyGameDataAvailable(next, type);
  // The start month itself has no way back, while May 2023 can still page to April.
  view.previousEnabled = first > CalendarStartMonth() && _levels.HasDailyGameDataAvailable(previous, type);
  view.weekStart = FirstDayOfWeek(_localization.CurrentLanguage());
  view.leadingBlanks = LeadingBlanks(first, view.weekStart);
  view.weeks = CountOfWeeksInMonth(first, view.weekStart);
  const int days = DaysInMonth(first);
  for (int d = 1; d <= days; ++d) {
    CalendarDay day;
    day.day = d;
    day.date = first.AddDays(d - 1);
    day.isToday = day.date == today;
    day.interactable = !currentMonth || day.date <= today;
    // A day after today has no crossword yet but shows its lock.
    auto level = day.interactable ? Crossword(day.date, type) : nullptr;
    day.hasCrossword = level != nullptr || !day.interactable;
    // Days without a level are still added, so days[d - 1] stays day d. Only a day that should be
    // playable is logged; a locked one comes here as a matter of course.
    if (!level) {
      if (day.interactable)
        FrameworkLogger::Log(
            [&] {
              return "[UI_CalendarDate][SetAsCurrentMonthDate] - There is no game data available for this date " +
                     day.date.Format("dd-MM-yy") + "!";
            },
            LogSeverity::Error);
      view.days.push_back(day);
      continue;
    }
    day.levelId = level->Id;
    // The completed record is asked for first, so a level that has both records shows as
    // completed, with started false and progress 0.
    if (auto completed = _levels.GetCompletedGameData(level->Id)) {
      day.completed = true;
      day.seconds = completed->Time();
    } else if (auto game = _levels.GetActiveGameData(level->Id)) {
      day.started = true;
      day.progress = FilledShare(*game);
      day.seconds = game->T;
    }
    view.days.push_back(day);
  }
  return view;
}

bool CalendarMonth::Open(const DateTime& date, DailyChallengeType type) {
  auto level = Crossword(date, type);
  if (!level) return false;
  LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::Calendar);
  // Holds the level by shared pointer because a purchase may run this after Open has returned; it
  // also holds `this`, so the CalendarMonth has to outlive the offer. The game screen opens only
  // if the level data loaded.
  auto start = [this, level, type, date] {
    if (_levels.LoadLevelData(*level, type, date, level->isTutorial)) _levels.LoadGameScreen();
  };
  // Today's crossword starts without asking CanPlayGame; other days need its consent or go to the
  // offer. Open returns true in both cases, so true does not mean that a game has started.
  if (date == LevelManager::Today() || _levels.CanPlayGame(level->Id)) {
    start();
    return true;
  }
  PurchasableCrosswordData offer;
  offer.Id = level->Id;
  offer.Category = level->C;
  offer.Date = date;
  offer.CrosswordType = level->GetCrosswordType();
  offer.OnComplete = start;
  _levels.TryPurchaseGame(std::move(offer));
  return true;
}

}  // namespace cw
