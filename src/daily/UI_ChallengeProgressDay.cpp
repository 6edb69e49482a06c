/*
 * Draws the day slots of the seven-day run and the prize beside them. Each slot asks the handler
 * for its date and completion count, compares the date with today, and switches between two check
 * marks and a single dot. The prize picks its sprite from the counts of the whole run. Both build
 * their views in OnCreate and finish with Reload, which can be called again whenever the run
 * changes.
 */
#include "daily/UI_ChallengeProgressDay.h"

#include <algorithm>

#include "board/ScreenLook.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/variables/ScalarVariables.h"
#include "model/DailyKeys.h"

namespace cw {

namespace {

using namespace look;
// Past and later days read at 4.5:1 on the card, the later ones a step lighter.
const Color kPreviousDay = kMutedInk;
const Color kCurrentDay = kAccent;
const Color kNextDay = Color::Rgb(0x6B7390);
const Color kNextDayDot = Color::Rgb(0xB8C0D0);
constexpr float kMark = 12.0f;

// Drops the last character of a UTF-8 text (its continuation bytes with it).
std::string WithoutLastCharacter(std::string text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // Removes the lead byte left by the loop, or the single byte of an ASCII character. For a text
  // ending in é (C3 A9), the loop drops A9 and this drops C3.
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace

UI_ChallengeProgressDay::UI_ChallengeProgressDay(int dayId, TodayChallengeHandler& handler,
                                                 const LocalizationSystem& localization,
                                                 CompletedFlags challengeCompleted)
    : _dayId(dayId), _handler(handler), _localization(localization), _challengeCompleted(challengeCompleted) {}

std::string UI_ChallengeProgressDay::ShortDayText(const LocalizationSystem& localization, DayOfWeek day) {
  // A localized "Mon" would be shortened to "Mo".
  return WithoutLastCharacter(
      localization.Localize("short_" + std::string(DailyKeys::DayKey(day)), TextCase::Capitalized));
}

void UI_ChallengeProgressDay::OnCreate() {
  Node& root = GetNode();
  const float w = root.Rect().w;
  _backgroundView = &root.AddComponent<Image>(Color::Transparent(), ImageShape::RoundedRectangle, 10.0f);
  Node& date = Place(root, "Weekday", {0.0f, 2.0f, w, 20.0f});
  _dateView = &date.AddComponent<Text>("", Style("Bold", 15, TextAlign::Center), kPreviousDay);
  // Centres two marks with a gap of 4. At a width of 60 they start at 16 and 32, and the second
  // ends at 44.
  const float marksX = (w - 2.0f * kMark - 4.0f) / 2.0f;
  Node& first = Place(root, "Check1", {marksX, 24.0f, kMark, kMark});
  _firstCheckmarkView = &first.AddComponent<Image>(std::string("check_off"));
  Node& second = Place(root, "Check2", {marksX + kMark + 4.0f, 24.0f, kMark, kMark});
  _secondCheckmarkView = &second.AddComponent<Image>(std::string("check_off"));
  Node& inactive = Place(root, "NotActive", {(w - kMark) / 2.0f, 24.0f, kMark, kMark});
  inactive.AddComponent<Image>(kNextDayDot, ImageShape::Ellipse);
  _notActiveCheckmarkView = &inactive;
  Reload();
}

bool UI_ChallengeProgressDay::AnyCompletedFlag() const {
  // Null entries are skipped, so a missing flag counts as not completed.
  return std::any_of(_challengeCompleted.begin(), _challengeCompleted.end(),
                     [](const BoolVariable* flag) { return flag && flag->Value(); });
}

void UI_ChallengeProgressDay::Reload() {
  // While a completed flag is set, the slot keeps what it already shows.
  if (!_dateView || AnyCompletedFlag()) return;
  const DateTime date = _handler.GetChallengeDate(_dayId);
  const DateTime today = TodayChallengeHandler::Today().Date();
  _dateView->SetText(ShortDayText(_localization, date.GetDayOfWeek()));
  const bool later = date.Date() > today;
  const bool isToday = date.Date() == today;
  _dateView->SetColor(isToday ? kCurrentDay : later ? kNextDay : kPreviousDay);
  const int completions = _handler.GetDayCompletion(_dayId);
  _firstCheckmarkView->GetNode().SetActive(!later);
  _secondCheckmarkView->GetNode().SetActive(!later);
  _notActiveCheckmarkView->SetActive(later);
  // A count of 1 ticks the first mark only; 2 or more tick both.
  _firstCheckmarkView->SetSprite(completions >= 1 ? "check" : "check_off");
  _secondCheckmarkView->SetSprite(completions >= 2 ? "check" : "check_off");
  _backgroundView->SetColor(later ? kRowFill : Color::Transparent());
  // A width of 0 removes the outline from a slot that is no longer today.
  _backgroundView->SetOutline(isToday ? 2.0f : 0.0f, kCurrentDay);
}

void UI_ChallengeProgressPrize::OnCreate() {
  _prizeView = &GetNode().AddComponent<Image>(std::string(kPrizeSprites[1]));
  Reload();
}

void UI_ChallengeProgressPrize::Reload() {
  if (!_prizeView) return;
  const std::vector<int> counts = _handler.ChallengeCompletionByDay();
  // Only a count of exactly 1 matters: 2, 1, 2 gives the first sprite, while 2, 2, 0 gives the
  // second.
  const bool single = std::any_of(counts.begin(), counts.end(), [](int count) { return count == 1; });
  _prizeView->SetSprite(kPrizeSprites[single ? 0 : 1]);
}

}  // namespace cw
