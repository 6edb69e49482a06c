#pragma once
// The clock half of the game's time: the game time system and the day counters, countdown and
// calendar variables it keeps. Installed by the game instance like every subsystem.

#include <memory>

#include "framework/GameContext.h"
#include "framework/time/GameTimeSystem.h"
#include "framework/time/TimeOffsetVariable.h"
#include "framework/time/TimerWithOffsetVariable.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

struct TimeVariables {
  VariableRegistry& made;
  TimerWithOffsetVariable& nextPuzzleTimer;
  DateTimeVariable& selectedCalendarDate = made.Make<DateTimeVariable>("SelectedCalendarDate");
  IntVariable& lastFeaturedPuzzleTimestamp = made.Make<IntVariable>("LastFeaturedPuzzleTimestamp");
  IntVariable& beforeLastFeaturedPuzzleTimestamp = made.Make<IntVariable>("BeforeLastFeaturedPuzzleTimestamp");
  DateTimeVariable& playedTime = made.Make<DateTimeVariable>("PlayedTime");
  IntVariable& playedDays = made.Make<IntVariable>("PlayedDays");
  IntVariable& retentionDays = made.Make<IntVariable>("RetentionDays");
  DateTimeVariable& retentionTime = made.Make<DateTimeVariable>("RetentionTime");
  TimeOffsetVariable& debugTimeOffset = made.Make<TimeOffsetVariable>("DebugTimeOffset");
};

class TimeSubsystem {
 public:
  static std::unique_ptr<TimeSubsystem> Install(GameContext& context);
  explicit TimeSubsystem(GameContext& context);
  ~TimeSubsystem();

  TimeVariables vars;
  GameTimeSystem gameTime;
};

}  // namespace cw
