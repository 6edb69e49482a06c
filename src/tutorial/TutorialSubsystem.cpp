/*
 * Puts the tutorial together and ties it to the game's life cycle. The constructor hands the
 * manager references to the persisted flags, the scheduler and the event set, forwards completed
 * levels to it and registers the debug actions. Start-up then runs through the system that Install
 * appends to the context: skip if asked, pass players from older builds, and only then let the
 * manager start listening.
 */
#include "tutorial/TutorialSubsystem.h"

#include "framework/AbstractLogger.h"
#include "framework/DebugActions.h"

namespace cw {

// The context gets a plain pointer into the returned object, so the caller must keep that object
// alive for as long as the context's systems are used.
std::unique_ptr<TutorialSubsystem> TutorialSubsystem::Install(GameContext& context, TutorialLinks links) {
  auto tutorial = std::make_unique<TutorialSubsystem>(context, links);
  context.systems.push_back(&tutorial->_start);
  return tutorial;
}

TutorialSubsystem::TutorialSubsystem(GameContext& context, TutorialLinks links)
    : vars{context.variables, links.firstExperienceClassicGameCompleted},
      manager(FirstTimeUserExperienceLinks{context.scheduler, links.levelManager,
                                           vars.firstExperienceClassicGameCompleted,
                                           vars.firstExperienceMiniGameCompleted,
                                           vars.firstExperienceBoostersCompleted, vars.firstExperienceBoostersWords,
                                           vars.settings, links.gamePaused, events}),
      _start(context.scheduler, *this),
      _skipTutorial(links.skipTutorial),
      _levelsCompleted(links.levelsCompleted),
      _firstClassicGameWon(links.firstClassicGameWon),
      _events(context.events) {
  RegisterDebugActions();
  _events.onLevelCompleted.Subscribe(this, [this] { manager.OnLevelCompleted(); });
}

TutorialSubsystem::~TutorialSubsystem() {
  // The subscription and the debug actions hold lambdas that capture this; left registered, they
  // would call into a destroyed object.
  _events.onLevelCompleted.Unsubscribe(this);
  DebugActions::Instance().UnregisterAll(this);
}

void TutorialSubsystem::RegisterDebugActions() {
  using Args = std::vector<std::string>;
  DebugActions& actions = DebugActions::Instance();
  actions.Register(this, "tutorial-reset", "back to a new player's tutorial (it shows at the next home)",
                   [this](const Args&, std::string& message) {
                     manager.ResetAll();
                     message = "the tutorial starts again";
                     return true;
                   });
  actions.Register(this, "tutorial-complete", "marks every step of the tutorial done",
                   [this](const Args&, std::string& message) {
                     manager.CompleteAll();
                     message = "the tutorial is over";
                     return true;
                   });
  actions.Register(this, "tutorial-step", "home|arrows|clues|boosters: shows that step now",
                   [this](const Args& args, std::string& message) {
                     // Without an argument the name is empty, matches no step and ends in the
                     // error message.
                     const std::string step = args.empty() ? std::string() : args[0];
                     if (step == "home")
                       manager.ShowMainMenuTutorial();
                     else if (step == "arrows")
                       manager.StepArrows();
                     else if (step == "clues")
                       manager.StepClues();
                     else if (step == "boosters")
                       manager.StepBoosters();
                     else {
                       message = "wants home, arrows, clues or boosters, not \"" + step + "\"";
                       return false;
                     }
                     message = "showing " + step;
                     return true;
                   });
  actions.Register(this, "tutorial-state", "the tutorial's flags and the words counted for the booster step",
                   [this](const Args&, std::string& message) {
                     auto yes = [](const BoolVariable& flag) { return flag.Value() ? "yes" : "no"; };
                     message = std::string("classic ") + yes(vars.firstExperienceClassicGameCompleted) + ", mini " +
                               yes(vars.firstExperienceMiniGameCompleted) + ", boosters " +
                               yes(vars.firstExperienceBoostersCompleted) + ", words " +
                               std::to_string(vars.firstExperienceBoostersWords.Value().size());
                     return true;
                   });
}

void TutorialSubsystem::PassOlderPlayers() {
  // With either pointer null, or no level completed, there is nothing to judge by and the flags
  // stay as they are.
  if (!_levelsCompleted || !_firstClassicGameWon || _levelsCompleted->Value() < 1) return;
  // In this build the tutorial leads the first wins: the Classic (which sets the first Classic
  // won) and then the Mini (which ends it), so a win with neither is an older build's store.
  if (_firstClassicGameWon->Value() || vars.firstExperienceMiniGameCompleted.Value()) return;
  // Read before CompleteAll marks every step done, since afterwards the flag would no longer show
  // what the player had reached. With 3 levels completed, no first Classic won and the Mini flag
  // unset, the player is passed; the first Classic win is recorded only if the Classic flag was
  // already set.
  const bool wonAClassic = vars.firstExperienceClassicGameCompleted.Value();
  manager.CompleteAll();
  if (wonAClassic) _firstClassicGameWon->SetValue(true);
  FrameworkLogger::Log([&] { return std::string("tutorial: a player from an older build, marked past the tutorial"); },
                       LogSeverity::Info);
}

void TutorialSubsystem::StartSystem::Initialize() {
  _OrbynSystem::Initialize();
  // The flags must be settled before OnSystemsInitialized, which decides from them whether to hear
  // tile selections. After a skip, PassOlderPlayers finds the Mini flag set and returns early.
  if (_owner._skipTutorial) _owner.manager.CompleteAll();
  _owner.PassOlderPlayers();
  _owner.manager.OnSystemsInitialized();
  MarkInitialized();
}

}  // namespace cw
