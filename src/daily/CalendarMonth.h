#pragma once
// What the calendar shows for one month of one crossword type: the title, which arrows page, and
// for each day whether it has a crossword and how its cell looks (number, progress and play time,
// completed, locked). Opening a day starts its crossword, or offers to unlock it when it is an
// earlier day the player cannot play yet. No view state: the calendar popup draws what this says.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "framework/SystemLanguage.h"
#include "model/Enums.h"

namespace cw {

class LevelManager;
class LocalizationSystem;
class LevelData;

// The first month the calendar reaches.
[[nodiscard]] DateTime CalendarStartMonth();
[[nodiscard]] int DaysInMonth(const DateTime& firstDay);
// The day a week starts on in the calendar of a language: Sunday in English, Monday in the
// European languages the game ships (German, French, Spanish) and any other.
[[nodiscard]] DayOfWeek FirstDayOfWeek(SystemLanguage language);
// Empty cells before the 1st in a week starting on `weekStart`.
[[nodiscard]] int LeadingBlanks(const DateTime& firstDay, DayOfWeek weekStart);
// Rows of weeks a month spans with weeks starting on `weekStart`.
[[nodiscard]] int CountOfWeeksInMonth(const DateTime& firstDay, DayOfWeek weekStart = DayOfWeek::Sunday);

struct CalendarDay {
  int day = 0;            // 1 ... 31
  DateTime date;
  bool hasCrossword = false;  // false: the cell is hidden (nothing on the device for that day)
  bool interactable = false;  // false: a day after today in the current month (the lock shows)
  bool isToday = false;
  bool started = false;
  bool completed = false;
  float progress = 0.0f;  // filled share of a started game
  int seconds = 0;        // play time: the completed game's, else the started one's
  std::string levelId;
};

struct CalendarView {
  std::string title;  // "December 2026"
  bool previousEnabled = false;
  bool nextEnabled = false;
  DayOfWeek weekStart = DayOfWeek::Sunday;  // the first column, as the language counts weeks
  int leadingBlanks = 0;  // empty cells before the 1st
  int weeks = 0;
  std::vector<CalendarDay> days;
};

class CalendarMonth {
 public:
  CalendarMonth(LevelManager& levels, LocalizationSystem& localization) : _levels(levels), _localization(localization) {}

  [[nodiscard]] CalendarView Build(const DateTime& month, DailyChallengeType type) const;
  // Starts the day's crossword, or hands it to the unlock offer; false when it has no crossword.
  bool Open(const DateTime& date, DailyChallengeType type);
  // "full_" + the English month name, localised, and the year.
  [[nodiscard]] std::string MonthTitle(const DateTime& month) const;

 private:
  [[nodiscard]] std::shared_ptr<LevelData> Crossword(const DateTime& date, DailyChallengeType type) const;

  LevelManager& _levels;
  LocalizationSystem& _localization;
};

}  // namespace cw
