#pragma once
// The streak's row on the home: the current streak (StreakCount, its text the number of days in a
// row the daily goal was reached) and the run's day slots StreakDay1 ... StreakDay7 (as many as
// the run is long), each showing its day number and its state: today, done, earlier and missed,
// later, or the gift slot; under them the weekday strip (UI_ChallengeProgressDay) and beside them
// the prize icon (StreakPrize). Refreshes when the run changes and at local midnight.

#include <array>

#include "daily/TodayChallengeHandler.h"
#include "daily/UI_ChallengeProgressDay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace cw {

class Image;
class LocalizationSystem;
class Text;
class TimerWithOffsetVariable;

class UI_DailyChallegeProgress : public Component {
 public:
  UI_DailyChallegeProgress(TodayChallengeHandler& handler, LocalizationSystem& localization,
                           TimerWithOffsetVariable& nextPuzzleTimer, IntVariable& currentStreak,
                           UI_ChallengeProgressDay::CompletedFlags challengeCompleted = {});
  ~UI_DailyChallegeProgress() override;

  void RefreshDailyChallenges();
  // Where today's slot and the gift slot are, in world space.
  [[nodiscard]] PointF CurrentSlotPosition() const;
  [[nodiscard]] PointF GiftSlotPosition() const;
  // The first slot with no completion (where a missed day's heart flies).
  [[nodiscard]] PointF FirstEmptySlotPosition() const;

 protected:
  void OnCreate() override;

 private:
  struct Slot {
    Node* node = nullptr;
    Image* background = nullptr;
    Text* number = nullptr;
    Node* check = nullptr;
    Node* gift = nullptr;
    UI_ChallengeProgressDay* weekday = nullptr;
  };
  [[nodiscard]] PointF SlotCentre(int slot) const;

  TodayChallengeHandler& _handler;
  LocalizationSystem& _localization;
  TimerWithOffsetVariable& _nextPuzzleTimer;
  IntVariable& _currentStreak;
  UI_ChallengeProgressDay::CompletedFlags _challengeCompleted;
  UI_ChallengeProgressPrize* _prize = nullptr;
  Text* _streak = nullptr;
  std::array<Slot, TodayChallengeHandler::kSlots> _slots{};
};

}  // namespace cw
