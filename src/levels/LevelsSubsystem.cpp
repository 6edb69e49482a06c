/*
 * Wires the crossword sources to the level manager and settles which content server this run uses.
 * Install builds the object, makes the remote source depend on game time and registers both
 * sources with the context, which from then on holds pointers into the object. The level manager
 * and the override handler refer to each other, so that link is closed after construction and cut
 * again before destruction.
 */
#include "levels/LevelsSubsystem.h"

#include "framework/time/TimeSubsystem.h"
#include "levels/packs/PacksSubsystem.h"

namespace cw {

namespace {

// A server named by `contentRoot` beats the configured default, and DefaultContentRoot is asked
// only when both are empty.
StringVariable::Config RootPathConfig(GameContext& context, const std::string& contentRoot) {
  auto config = context.config.ConfigFor<StringVariable>("RemoteLevelsRootPath");
  if (!contentRoot.empty())
    config.defaultValue = contentRoot;
  else if (config.defaultValue.empty())
    config.defaultValue = RemoteLevelsSystem::DefaultContentRoot();
  return config;
}

// A cap read at each request, so a new remote configuration applies to the next download; one
// below 1 is no cap of ours and leaves the web client's own.
std::function<std::size_t()> Cap(const IntVariable& bytes) {
  // The variable is captured by reference, so it must outlive the returned function; a value of 0
  // or -5 gives 0.
  return [&bytes] { return bytes.Value() > 0 ? static_cast<std::size_t>(bytes.Value()) : std::size_t{0}; };
}

RemoteLevelsSettings Settings(const GameContext& context, const LevelsVariables& vars) {
  RemoteLevelsSettings settings;
  settings.persistentDataPath = context.dataDir;
  settings.resourcesPath = context.config.AssetsDir();
  settings.maxCatalogueBytes = Cap(vars.remoteLevelsMaxCatalogueBytes);
  settings.maxCrosswordBytes = Cap(vars.remoteLevelsMaxCrosswordBytes);
  return settings;
}

}  // namespace

std::unique_ptr<LevelsSubsystem> LevelsSubsystem::Install(GameContext& context, LanguageVariable& language,
                                                          TimeSubsystem& time, const std::string& contentRoot) {
  auto levels = std::make_unique<LevelsSubsystem>(context, language, time, contentRoot);
  levels->remoteLevels.dependencies = {&time.gameTime};
  context.systems.push_back(&levels->remoteLevels);
  context.systems.push_back(&levels->localLevels);
  return levels;
}

// Members are built in the order the header declares them: vars comes first because the others
// bind references to it, and levelManager follows the three sources it is given.
LevelsSubsystem::LevelsSubsystem(GameContext& context, LanguageVariable& language, TimeSubsystem& time,
                                 const std::string& contentRoot)
    : vars{context.variables, language, context.events},
      remoteLevelsRootPath(context.scheduler, RootPathConfig(context, contentRoot)),
      remoteLevels(context.scheduler, context.web, context.encryption, &remoteLevelsRootPath,
                   vars.remoteLevelsUrlHash, vars.cachedRemoteLevels, Settings(context, vars)),
      localLevels(context.scheduler, context.encryption,
                  LocalLevelsSystem::Settings{vars.levelsDataOnboarding, vars.levelsDataOnboardingOrder,
                                              vars.levelsOnboardingOverrides, vars.levelsDataOnboardingEnabled,
                                              vars.levelsOnboardingWaitAttribution},
                  &vars.attribution),
      overridenLevels(vars.overriddenLevels, language),
      levelManager(LevelManager::Fields{
          context.scheduler, context.time, remoteLevels, localLevels, overridenLevels, vars.activeGames,
          vars.completedGames, vars.latestGame, vars.playedCalendarGames, language, vars.purchasedCrosswords,
          vars.purchasableCrossword, time.vars.playedDays, vars.singleGameCost, context.encryption,
          LevelEvents{context.events.onLevelStarted, context.events.onNewGameStarted, context.events.onGameLoaded,
                      context.events.onGameScreenShowed, context.events.onLevelCompleted}}) {
  overridenLevels.SetLevelManager(&levelManager);
}

LevelsSubsystem::~LevelsSubsystem() {
  levelManager.OnDisable();
  packs.reset();
  // Members die in reverse order, levelManager before overridenLevels, so the handler would
  // otherwise be left holding a pointer to a destroyed manager.
  overridenLevels.SetLevelManager(nullptr);
}

}  // namespace cw
