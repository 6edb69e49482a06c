#pragma once
// One day of the weekday strip under the streak's day slots (StreakWeekday1 ... StreakWeekday7):
// the short weekday name of the slot's date, coloured for an earlier day, today or a later day,
// and two check marks for the crosswords solved that day (one, then two); later days show a
// single grey mark instead, and today is framed. Kept still while a completion still has to fly
// to its slot, then refreshed.

#include <array>
#include <string>

#include "daily/TodayChallengeHandler.h"
#include "engine/scene/Component.h"

namespace cw {

class BoolVariable;
class Image;
class LocalizationSystem;
class Text;

class UI_ChallengeProgressDay : public Component {
 public:
  using CompletedFlags = std::array<BoolVariable*, 3>;

  UI_ChallengeProgressDay(int dayId, TodayChallengeHandler& handler, const LocalizationSystem& localization,
                          CompletedFlags challengeCompleted);

  void Reload();
  // The strip's text of a weekday: its short name in capitalised case without its last character
  // ("Mon" gives "Mo", "lun." gives "Lun").
  [[nodiscard]] static std::string ShortDayText(const LocalizationSystem& localization, DayOfWeek day);

 protected:
  void OnCreate() override;

 private:
  [[nodiscard]] bool AnyCompletedFlag() const;

  int _dayId;
  TodayChallengeHandler& _handler;
  const LocalizationSystem& _localization;
  CompletedFlags _challengeCompleted;
  Text* _dateView = nullptr;
  Image* _backgroundView = nullptr;
  Image* _firstCheckmarkView = nullptr;
  Image* _secondCheckmarkView = nullptr;
  Node* _notActiveCheckmarkView = nullptr;
};

// The prize beside the strip: the streak's gift while some day of the run has a single crossword
// solved, the grand gift while every day so far has two or none (the grand prize is still on).
class UI_ChallengeProgressPrize : public Component {
 public:
  static constexpr const char* kPrizeSprites[2] = {"gift", "gift_grand"};

  explicit UI_ChallengeProgressPrize(TodayChallengeHandler& handler) : _handler(handler) {}

  void Reload();

 protected:
  void OnCreate() override;

 private:
  TodayChallengeHandler& _handler;
  Image* _prizeView = nullptr;
};

}  // namespace cw
