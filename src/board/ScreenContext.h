#pragma once
// What the game's screens and popups reach while they build themselves and while they run: the
// engine, the UI states, the shared objects of the game and the board play. One for the run,
// filled and owned by the shell; everything it refers to outlives the screens.
//
// It lives with the board, the lowest subsystem with screens, so that each subsystem's screens
// (the game screen here, the home screen in the shell) take the same context.

#include <functional>
#include <string>
#include <vector>

#include "framework/Event.h"

namespace cw {

class BoardSubsystem;
class NotificationsSubsystem;

class AudioPlayer;
class BoardPlay;
class DailySubsystem;
class EconomySubsystem;
struct GameEvents;
struct HomeVariables;
class TimeSubsystem;
struct BoosterButtonServices;
class DateTime;
class FrameScheduler;
class IDeviceClock;
class LanguageVariable;
class LevelManager;
class LocalizationSystem;
class PacksSubsystem;
class StatsSubsystem;
class TutorialSubsystem;
class BoolVariable;
class IntVariable;
class ProcessesVariable;
class Node;
class Scene;
class TimerWithOffsetVariable;
struct SettingsServices;
class TweenManager;
class UIStates;
class UISystem;
// KeyEvent.h stays out: its enum Key clashes (-Wshadow) with the variables headers.
struct KeyEvent;

struct ScreenContext {
  // The engine and the UI.
  Scene& scene;
  FrameScheduler& scheduler;
  TweenManager& tweens;
  UISystem& uiSystem;
  UIStates& states;
  // The click sound's player; null plays nothing.
  AudioPlayer* audio;
  // The desktop keys for the screen in front, once the input blocker and the back key had theirs.
  Event<const KeyEvent&>& keys;

  // The game.
  LevelManager& levels;
  LocalizationSystem& localization;
  LanguageVariable& language;
  const IDeviceClock& clock;
  TimerWithOffsetVariable& nextPuzzleTimer;
  // Raised when more crosswords arrived on the device.
  SimpleEvent& contentChanged;
  BoolVariable& seeWrongActivated;
  BoolVariable& debugModeEnabled;
  SimpleEvent& onLevelCompleted;
  SimpleEvent& onGameScreenShowed;
  BoardPlay& play;
  // A date as the player's country writes it.
  std::function<std::string(const DateTime&)> localizedDate;
  // The subsystems above the board, for their own screens.
  DailySubsystem* daily = nullptr;
  // The booster buttons and the coin balance of the game screen (the board subsystem's); without
  // them the game screen shows no booster row.
  BoosterButtonServices* boosters = nullptr;
  EconomySubsystem* economy = nullptr;
  GameEvents* events = nullptr;
  // A break for an interstitial advertisement at `placement`; `then` runs once it is over (at once
  // when none is shown). None: no advertisement breaks.
  std::function<void(const std::string& placement, std::function<void()> then)> advertisementBreak;
  HomeVariables* home = nullptr;
  TimeSubsystem* time = nullptr;
  // The player's collected stars (the Mastery crossword unlocks at a count).
  IntVariable* stars = nullptr;
  // The running processes that block input.
  ProcessesVariable* processes = nullptr;
  // Has the device build the daily crosswords of earlier days it lacks (the calendar's month);
  // they arrive as contentChanged. None: nothing is built on the device.
  std::function<void(const std::vector<DateTime>& days)> requestDays;
  // The coins a won crossword earns, flying from `from` (world space) into the balance. None: none.
  std::function<void(float fromX, float fromY)> winReward;
  // The themed packs (the levels subsystem's); without them the packs screens stay empty.
  PacksSubsystem* packs = nullptr;
  // The settings area's switches, feedback and quitting (the shell's); without them the settings
  // screen shows only its title.
  SettingsServices* settings = nullptr;
  // The board's variables (the rating switch among them); without them no rating is offered.
  BoardSubsystem* board = nullptr;
  // The player's statistics; without them the statistics screen shows nothing solved.
  StatsSubsystem* stats = nullptr;
  // The onboarding tutorial (its overlay, the home's opening sequence); without it none shows.
  TutorialSubsystem* tutorial = nullptr;
  // Puts a text on the clipboard (the solved banner's share); true once it is there. None: no
  // clipboard, the banner says the result could not be copied. Set after the rest is filled.
  std::function<bool(const std::string&)> copyToClipboard;
  // The reminders (the home opens the crossword of the hint the game was started from); without
  // them it opens none. Set after the rest is filled.
  NotificationsSubsystem* notifications = nullptr;
  // Raised with each node of a screen that is built when first shown, once it is built and before
  // it opens: what points into such a screen (the tutorial's highlights) finds its nodes here.
  Event<Node&> onScreenBuilt;
};

}  // namespace cw
