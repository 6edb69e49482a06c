#include "tutorial/TutorialSubsystem.h"

namespace cw {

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
      _skipTutorial(links.skipTutorial) {}

TutorialSubsystem::~TutorialSubsystem() = default;

void TutorialSubsystem::StartSystem::Initialize() {
  _OrbynSystem::Initialize();
  if (_owner._skipTutorial) _owner.manager.CompleteAll();
  _owner.manager.OnSystemsInitialized();
  MarkInitialized();
}

}  // namespace cw
