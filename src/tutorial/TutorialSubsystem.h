#pragma once
// The onboarding tutorial: its persisted flags, its remotely configured settings, the manager
// that runs the steps and the events its overlay hears. Installed by the game instance after the
// economy; the overlay (UI_TutorialOverlay, one line of the screens' table) attaches the scene.
//
// The flags are named as the game stores them: first_experience_classic_game_completed (the first
// Classic crossword was opened), first_experience_mini_game_completed (the first Mini was
// opened: with both, the tutorial is over), first_experience_boosters_completed (the booster bar
// was introduced, or a booster used), first_experience_boosters_words (the answers selected while
// the booster step waits). Other subsystems may read them (TutorialFinished()); only the manager
// writes them.

#include <memory>

#include "framework/GameContext.h"
#include "framework/OrbynSystem.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "tutorial/FirstTimeUserExperienceManager.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/TutorialSettings.h"

namespace cw {

class ILevelInPlay;

struct TutorialVariables {
  VariableRegistry& made;
  // Made with the pre-level boosters, which read it too.
  BoolVariable& firstExperienceClassicGameCompleted;
  BoolVariable& firstExperienceMiniGameCompleted = made.Make<BoolVariable>("FirstExperienceMiniGameCompleted");
  BoolVariable& firstExperienceBoostersCompleted = made.Make<BoolVariable>("FirstExperienceBoostersCompleted");
  StringArrayVariable& firstExperienceBoostersWords = made.Make<StringArrayVariable>("FirstExperienceBoostersWords");
  TutorialSettingsVariable_Configurable& settings =
      made.Make<TutorialSettingsVariable_Configurable>("TutorialSettingsVariable_Configurable");
};

struct TutorialLinks {
  ILevelInPlay& levelManager;
  BoolVariable& firstExperienceClassicGameCompleted;
  // The level timer's pause flag.
  BoolVariable& gamePaused;
  // --skip-tutorial: every step is marked done once the stored values are read.
  bool skipTutorial = false;
  // Read at start-up to tell a store an older build wrote (see PassOlderPlayers); none in tests
  // that start from nothing.
  const IntVariable* levelsCompleted = nullptr;
  BoolVariable* firstClassicGameWon = nullptr;
};

class TutorialSubsystem {
 public:
  static std::unique_ptr<TutorialSubsystem> Install(GameContext& context, TutorialLinks links);
  TutorialSubsystem(GameContext& context, TutorialLinks links);
  ~TutorialSubsystem();
  TutorialSubsystem(const TutorialSubsystem&) = delete;
  TutorialSubsystem& operator=(const TutorialSubsystem&) = delete;

  // Both the Classic and the Mini part were started: the tutorial is over.
  [[nodiscard]] bool TutorialFinished() const { return !manager.ShouldShowTutorial(); }

  TutorialVariables vars;
  TutorialEvents events;
  FirstTimeUserExperienceManager manager;

 private:
  void RegisterDebugActions();
  // Starts after the stored values are read: applies --skip-tutorial, then the manager listens.
  class StartSystem : public _OrbynSystem {
   public:
    StartSystem(FrameScheduler& scheduler, TutorialSubsystem& owner)
        : _OrbynSystem("FirstTimeUserExperience", scheduler), _owner(owner) {}
    void Initialize() override;

   private:
    TutorialSubsystem& _owner;
  };

  // A player from a build before the tutorial (crosswords won, yet no tutorial step ever stored as
  // done but the Classic one, which that build set on the first Classic won) is past it: every
  // step is marked done, and the first Classic won follows the older flag.
  void PassOlderPlayers();

  StartSystem _start;
  bool _skipTutorial;
  const IntVariable* _levelsCompleted;
  BoolVariable* _firstClassicGameWon;
  GameEvents& _events;
};

}  // namespace cw
