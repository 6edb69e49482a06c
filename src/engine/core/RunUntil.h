#pragma once
// A frame loop without a window, for the tools' commands and the game's offline content worker
// (each on its own scheduler): steps the scheduler with real elapsed time until a
// condition holds, sleeping while nothing is due (woken early by work other threads post).

#include <functional>

#include "engine/core/FrameScheduler.h"

namespace cw {

// Returns false when `timeoutSeconds` (> 0) passed first.
bool RunUntil(FrameScheduler& scheduler, const std::function<bool()>& done, double timeoutSeconds = 0.0);

}  // namespace cw
