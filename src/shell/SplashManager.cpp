#include "shell/SplashManager.h"

namespace cw {

void SplashManager::OnCreate() {
  _wait = _scheduler.CallAfter(_timeout, [this] {
    _wait = 0;
    _done = true;
    // May destroy this splash: nothing of it is touched afterwards.
    auto load = std::move(_loadMainScene);
    if (load) load();
  });
}

void SplashManager::OnDestroy() {
  if (_wait != 0) _scheduler.Kill(_wait);
  _wait = 0;
}

}  // namespace cw
