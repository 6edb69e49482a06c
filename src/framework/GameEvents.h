#pragma once
// The events more than one subsystem raises or hears, in one place. One instance, owned by the
// game instance (src/app) and handed to every subsystem's Install; an event a single subsystem
// keeps to itself stays with that subsystem.

#include "framework/Event.h"

namespace cw {

struct GameEvents {
  // Start-up: every system is up and the remote configuration is in (or its wait is over).
  SimpleEvent onMainSystemsInitialized;
  // A remote-configuration fetch completed: true when its values are now in use.
  BoolEvent onRemoteConfigFetched;

  // A crossword's life (raised by the level manager).
  SimpleEvent onLevelStarted;
  SimpleEvent onNewGameStarted;
  SimpleEvent onGameLoaded;
  SimpleEvent onGameScreenShowed;
  SimpleEvent onLevelCompleted;
  // The player left the game screen by its leave control (a solved crossword too).
  SimpleEvent onGameScreenLeft;

  // A weekly streak's gift was granted: true for the grand streak's.
  BoolEvent onStreakGiftGranted;

  // The game went to the background (true: its window hidden, minimised or closed) or came back
  // (false). Raised by the shell, or by a script's background and foreground.
  BoolEvent onApplicationPaused;
};

}  // namespace cw
