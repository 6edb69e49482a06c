#pragma once
// What a subsystem's Install(context) is handed: the shared services the game instance made
// before it, the variable registry every persisted variable is made in, the shared events, and
// the list of systems the start-up sequencer brings up. A subsystem creates, owns and wires its
// own objects from these; it never reaches into another subsystem's insides except through what
// that subsystem's Install returned.

#include <filesystem>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/BuildConfig.h"
#include "framework/GameEvents.h"
#include "framework/OrbynSystem.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/ProcessesVariable.h"
#include "framework/time/TimeService.h"
#include "framework/variables/VariableRegistry.h"
#include "platform/device/DeviceClock.h"
#include "platform/web/WebClient.h"

namespace cw {

struct GameContext {
  FrameScheduler& scheduler;
  const BuildConfig& config;
  VariableRegistry& variables;
  GameEvents& events;
  const IDeviceClock& clock;
  TimeService& time;
  IWebClient& web;
  OrbynUtility_Encryption& encryption;
  // The running processes that block input while they run.
  ProcessesVariable& processes;
  std::filesystem::path dataDir;
  // The systems to bring up at start, in order. Each waits for the stored values to be read
  // (the storage system is added to its dependencies) and for the dependencies it names.
  std::vector<_OrbynSystem*>& systems;
};

}  // namespace cw
