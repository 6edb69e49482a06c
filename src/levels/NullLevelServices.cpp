/*
 * Answers for level services that are not attached. Each call ends at once: it reports what is
 * missing through one log helper and gives back the answer that leaves coins and locks as they
 * are.
 */
#include "levels/NullLevelServices.h"

#include "framework/AbstractLogger.h"

namespace cw {

namespace {

void LogMissing(const std::string& message, LogSeverity severity) {
  LocalLevelsLogger::Log([&] { return "[LevelManager] " + message; }, severity);
}

}  // namespace

void NullPuzzleBoard::GeneratePuzzle(bool) {
  LogMissing("no board attached; the puzzle is not built", LogSeverity::Warning);
}

SpendResult NullCoinsSpender::TrySpend(int, std::string_view) {
  LogMissing("no coin resource attached; nothing unlocked", LogSeverity::Error);
  return SpendResult::Unavailable;
}

void NullRewardedAdShower::ShowRewardedAd(std::string_view placement, std::function<void(bool)> onDone) {
  LogMissing("no rewarded advertisements attached; nothing shown at " + std::string(placement) +
                 " and the crossword stays locked",
             LogSeverity::Error);
  // Runs before this call returns, so the caller must have its own state in place before asking.
  // An empty function is skipped.
  if (onDone) onDone(false);
}

void NullLevelNavigator::ShowMain() { LogMissing("no main screen attached", LogSeverity::Warning); }

void NullLevelNavigator::ShowShop() { LogMissing("not enough coins and no shop attached", LogSeverity::Warning); }

void NullLevelNavigator::ShowUnlockCrossword() { LogMissing("no unlock popup attached", LogSeverity::Warning); }

}  // namespace cw
