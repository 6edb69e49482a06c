#include "framework/time/GameTimeSystem.h"

#include <fmt/format.h>

#include <string>

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "platform/device/DeviceClock.h"

namespace cw {

std::function<DateTime()> GameTimeSystem::GetDateTimeNow;
std::function<DateTime()> GameTimeSystem::GetDateTimeToday;

namespace {
constexpr int kLastRetentionDayLogged = 10;
constexpr std::int64_t kMicrosPerDay = DateTime::kSecondsPerDay * DateTime::kMicrosPerSecond;

// The system whose hooks are installed, so disabling another one leaves them alone.
const GameTimeSystem* g_hooksOwner = nullptr;

DateTime DeviceLocalNow() {
  static const SystemClock clock{};
  return DateTime::FromUnixMicros(clock.LocalMicros(), DateTimeKind::Local);
}
}  // namespace

GameTimeSystem::GameTimeSystem(FrameScheduler& scheduler, const IDeviceClock& deviceClock, ClockFields clock)
    : _OrbynSystem("GameTimeSystem", scheduler),
      _deviceClock(deviceClock),
      _nextPuzzleTimer(clock.nextPuzzleTimer),
      _selectedCalendarDateVariable(clock.selectedCalendarDateVariable),
      _lastFeaturedPuzzleTimestamp(clock.lastFeaturedPuzzleTimestamp),
      _beforeLastFeaturedPuzzleTimestamp(clock.beforeLastFeaturedPuzzleTimestamp),
      _playedTime(clock.playedTime),
      _playedDays(clock.playedDays),
      _retentionDays(clock.retentionDays),
      _retentionTime(clock.retentionTime),
      _onMainSystemsInitializedEvent(clock.onMainSystemsInitializedEvent),
      _allowTimeCheat(clock.allowTimeCheat),
      _debugTimeOffsetVariable(clock.debugTimeOffsetVariable) {
  // The countdown must run on the same (possibly shifted) clock as "now", or midnight would
  // come at the wrong moment under a debug offset.
  if (_allowTimeCheat && _debugTimeOffsetVariable) _nextPuzzleTimer.SetOffsetVariable(_debugTimeOffsetVariable);
}

GameTimeSystem::~GameTimeSystem() {
  OnDisable();
  // A timer started by hand while disabled must not outlive the system either.
  StopGameTimer();
}

DateTime GameTimeSystem::Now() { return GetDateTimeNow ? GetDateTimeNow() : DeviceLocalNow(); }

DateTime GameTimeSystem::Today() { return GetDateTimeToday ? GetDateTimeToday() : Now().Date(); }

GameTimeSystem::ClockReading GameTimeSystem::ReadClock() const {
  std::int64_t utcMicros = _deviceClock.UtcMicros();
  if (_allowTimeCheat && _debugTimeOffsetVariable)
    utcMicros += _debugTimeOffsetVariable->Value().TotalSeconds() * DateTime::kMicrosPerSecond;
  const std::int64_t localMicros = utcMicros + _deviceClock.LocalOffsetSeconds() * DateTime::kMicrosPerSecond;
  return {DateTime::FromUnixMicros(utcMicros, DateTimeKind::Utc),
          DateTime::FromUnixMicros(localMicros, DateTimeKind::Local)};
}

DateTime GameTimeSystem::GetDateTime() const { return ReadClock().local; }

void GameTimeSystem::Initialize() {
  _OrbynSystem::Initialize();
  CheckRetention();
  InitializePlayedTime();
  MarkInitialized();
}

void GameTimeSystem::OnEnable() {
  if (_enabled) return;
  _enabled = true;
  GetDateTimeNow = [this] { return GetDateTime(); };
  GetDateTimeToday = [] { return Now().Date(); };
  g_hooksOwner = this;
  _onMainSystemsInitializedEvent.Subscribe(this, &GameTimeSystem::OnMainSystemsInitialized);
  _nextPuzzleTimer.OnExpired().Subscribe(this, &GameTimeSystem::OnNextPuzzleTimerExpired);
  SubscribeLevelTimer();
}

void GameTimeSystem::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  if (g_hooksOwner == this) {
    GetDateTimeNow = nullptr;
    GetDateTimeToday = nullptr;
    g_hooksOwner = nullptr;
  }
  _onMainSystemsInitializedEvent.Unsubscribe(this, &GameTimeSystem::OnMainSystemsInitialized);
  _nextPuzzleTimer.OnExpired().Unsubscribe(this, &GameTimeSystem::OnNextPuzzleTimerExpired);
  StopGameTimer();
  UnsubscribeLevelTimer();
}

void GameTimeSystem::OnMainSystemsInitialized() {
  InitializeNextPuzzleTimer();
  InitializeDateTimeVariables();
}

void GameTimeSystem::OnNextPuzzleTimerExpired() {
  InitializeNextPuzzleTimer();
  InitializePlayedTime();
}

void GameTimeSystem::InitializeNextPuzzleTimer() {
  _nextPuzzleTimer.Initialize();
  const ClockReading now = ReadClock();
  _nextPuzzleTimer.SetStartTimestamp(Timestamp(now.local));
  // Tomorrow's local midnight on the UTC clock, by the zone's rules: on the nights the clocks
  // change, tomorrow's offset is not tonight's, and that day has 23 or 25 hours.
  const DateTime tomorrow = now.local.Date().AddDays(1);
  const std::int64_t midnightUtc = UtcMicrosOfLocalReading(_deviceClock, tomorrow.UnixMicros());
  const DateTime nextMidnight = tomorrow.AddMicros(midnightUtc - tomorrow.UnixMicros());
  _nextPuzzleTimer.SetEndTimestamp(Timestamp(nextMidnight));
}

void GameTimeSystem::InitializeDateTimeVariables() {
  const DateTime today = GetDateTime().Date();
  _selectedCalendarDateVariable.SetValue(DateTime::FromCivil(today.Year(), today.Month(), 1, 0, 0, 0, today.Kind()));
  if (_lastFeaturedPuzzleTimestamp.Value() == 0) _lastFeaturedPuzzleTimestamp.SetValue(ToTotalSeconds(today.AddDays(-1)));
  if (_beforeLastFeaturedPuzzleTimestamp.Value() == 0)
    _beforeLastFeaturedPuzzleTimestamp.SetValue(ToTotalSeconds(today.AddDays(-2)));
}

void GameTimeSystem::InitializePlayedTime() {
  const DateTime now = GetDateTime();
  if (_playedDays.Value() == 0 && _retentionDays.Value() > 0) {
    // Players from before the played-day counter start with their retention count.
    _playedDays.SetValue(_retentionDays.Value());
    _playedTime.SetValue(now);
    return;
  }
  // Any other day counts, also one before the last count (a clock moved back).
  if (now.Date().DaysSince(_playedTime.Value()) == 0) return;
  _playedDays.SetValue(_playedDays.Value() + 1);
  _playedTime.SetValue(now);
}

void GameTimeSystem::CheckRetention() {
  const DateTime utcNow = ReadClock().utc;
  if (utcNow.UnixMicros() - _retentionTime.Value().UnixMicros() < kMicrosPerDay) return;
  _retentionTime.SetValue(utcNow);
  const int count = _retentionDays.Value() + 1;
  _retentionDays.SetValue(count);
  if (count < 1 || count > kLastRetentionDayLogged) return;
  const std::string name = fmt::format("active_days_{0}", count);
  FrameworkLogger::Log([&] { return "<color=#42a4f5>Log Analytics Event</color> " + name; }, LogSeverity::Info);
  CustomAnalyticsShortcuts::LogEvent(name);
}

void GameTimeSystem::SetLevelTimer(LevelTimerFields fields) {
  StopGameTimer();
  if (_enabled) UnsubscribeLevelTimer();
  _levelTimer.emplace(fields);
  if (_enabled) SubscribeLevelTimer();
}

void GameTimeSystem::ClearLevelTimer() {
  StopGameTimer();
  if (_enabled) UnsubscribeLevelTimer();
  _levelTimer.reset();
}

void GameTimeSystem::SubscribeLevelTimer() {
  if (!_levelTimer) return;
  _levelTimer->onNewGameStartedEvent.Subscribe(this, &GameTimeSystem::RestartGameTimer);
  _levelTimer->onGameLoadedEvent.Subscribe(this, &GameTimeSystem::ContinueGameTimer);
  _levelTimer->onGameCompletedEvent.Subscribe(this, &GameTimeSystem::StopGameTimer);
  _levelTimer->onGameScreenShowedEvent.Subscribe(this, &GameTimeSystem::StopGameTimer);
  _levelTimer->uiSystem.onStateChanged.Subscribe(this, &GameTimeSystem::OnUiStateChanged);
  _levelTimer->onApplicationPaused.Subscribe(this, &GameTimeSystem::OnApplicationPaused);
}

void GameTimeSystem::UnsubscribeLevelTimer() {
  if (!_levelTimer) return;
  _levelTimer->onNewGameStartedEvent.Unsubscribe(this, &GameTimeSystem::RestartGameTimer);
  _levelTimer->onGameLoadedEvent.Unsubscribe(this, &GameTimeSystem::ContinueGameTimer);
  _levelTimer->onGameCompletedEvent.Unsubscribe(this, &GameTimeSystem::StopGameTimer);
  _levelTimer->onGameScreenShowedEvent.Unsubscribe(this, &GameTimeSystem::StopGameTimer);
  _levelTimer->uiSystem.onStateChanged.Unsubscribe(this, &GameTimeSystem::OnUiStateChanged);
  _levelTimer->onApplicationPaused.Unsubscribe(this, &GameTimeSystem::OnApplicationPaused);
}

void GameTimeSystem::StartGameTimer() {
  if (!_levelTimer) return;
  StopGameTimer();
  _gameTimerHandle = _scheduler.Start(GameTimerRoutine());
  // A popup already over the game (the boosters offered before a fresh crossword) opened while
  // no timer ran, so nothing paused it: it holds the count from the start, until it closes.
  // (Only ever pauses here: a pause the onboarding set stays.)
  const LevelTimerFields& timer = *_levelTimer;
  if (!GameUncovered(timer.uiSystem.CurrentState()) && !timer.gamePausedVariable.Value())
    timer.gamePausedVariable.SetValue(true);
}

bool GameTimeSystem::GameUncovered(const UIStateBase* state) const {
  const LevelTimerFields& timer = *_levelTimer;
  // Closing a popup lands on the empty popup whatever screen lies below it: that uncovers the
  // game only when the game screen is the one shown, not the main menu the player went back to.
  return state == &timer.gameState ||
         (state == &timer.uiSystem.EmptyPopup() && timer.uiSystem.IsShown(timer.gameState));
}

void GameTimeSystem::StopGameTimer() {
  if (_gameTimerHandle == 0) return;
  _scheduler.Kill(_gameTimerHandle);
  _gameTimerHandle = 0;
}

void GameTimeSystem::RestartGameTimer() {
  StopGameTimer();
  SetTime(0);
  StartGameTimer();
}

void GameTimeSystem::ContinueGameTimer() {
  StopGameTimer();
  StartGameTimer();
}

void GameTimeSystem::SetTime(int seconds) {
  if (!_levelTimer) return;
  _levelTimer->levelTimeSource.SetPlayTime(seconds);
  _levelTimer->onGameTimeChangedEvent.Invoke();
}

bool GameTimeSystem::IsGameTimerRunning() const {
  return _gameTimerHandle != 0 && _scheduler.IsRunning(_gameTimerHandle);
}

// The time is read back from the crossword every second rather than kept here, so whatever
// else sets it (a restart, a loaded game) is what the count goes on from. A second under way
// when a pause begins finishes during the pause and is added as soon as the pause ends.
Routine GameTimeSystem::GameTimerRoutine() {
  SetTime(_levelTimer->levelTimeSource.PlayTime());
  co_await Seconds{1.0};
  for (;;) {
    Until unpaused{[this] { return !_levelTimer->gamePausedVariable.Value() && !_inBackground; }};
    co_await unpaused;
    SetTime(_levelTimer->levelTimeSource.PlayTime() + 1);
    co_await Seconds{1.0};
  }
}

void GameTimeSystem::OnUiStateChanged(UIStateBase* state, bool isPopup) {
  (void)isPopup;
  if (!_levelTimer) return;
  const LevelTimerFields& timer = *_levelTimer;
  const bool paused = !GameUncovered(state) && IsGameTimerRunning();
  if (timer.gamePausedVariable.Value() != paused) timer.gamePausedVariable.SetValue(paused);
}

}  // namespace cw
