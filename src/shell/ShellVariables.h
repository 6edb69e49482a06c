#pragma once
// The shell's variables: what the home screen and its decorator keep (the social-proofing tag,
// the connection flag, the date formats). Made by the game shell in the core's registry before the
// game starts, so storage loads and saves them with every other variable.

#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "daily/DailySubsystem.h"
#include "framework/variables/VariableRegistry.h"

namespace cw {

class DateTimeFormatVariable_Configurable
    : public _ConfigurableVariable<_DictionaryVariable_Generic<std::string, std::string>> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

struct HomeVariables {
  VariableRegistry& made;
  IntVariable& socialProofingTagPercent = made.Make<IntVariable>("SocialProofingTagPercent");
  BoolVariable& hasInternetConnection = made.Make<BoolVariable>("HasInternetConnection");
  BoolVariable_Configurable& socialProofingTagEnabled = made.Make<BoolVariable_Configurable>("SocialProofingTagEnabled");
  DateTimeFormatVariable_Configurable& uiDateTimeFormat =
      made.Make<DateTimeFormatVariable_Configurable>("UIDateTimeFormat");
  // The home's featured crosswords: the day they were chosen, and their types (their dates are
  // the clock's featured timestamps).
  DateTimeVariable& featuredPuzzlesUpdateDate = made.Make<DateTimeVariable>("FeaturedPuzzlesUpdateDate");
  DailyChallengeTypeVariable& lastFeaturedPuzzleType = made.Make<DailyChallengeTypeVariable>("LastFeaturedPuzzleType");
  DailyChallengeTypeVariable& beforeLastFeaturedPuzzleType =
      made.Make<DailyChallengeTypeVariable>("BeforeLastFeaturedPuzzleType");
  StringVariable& featuredPackId = made.Make<StringVariable>("FeaturedPackId");
};

}  // namespace cw
