#pragma once
// The splash: stays for its configured time-out, then loads the main scene (the app's callback).
// A component of the splash scene's root; the scheduler outlives it.

#include <functional>

#include "engine/core/FrameScheduler.h"
#include "engine/scene/Component.h"

namespace cw {

class SplashManager : public Component {
 public:
  SplashManager(FrameScheduler& scheduler, double timeout, std::function<void()> loadMainScene)
      : _scheduler(scheduler), _timeout(timeout), _loadMainScene(std::move(loadMainScene)) {}

  [[nodiscard]] bool Done() const { return _done; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  FrameScheduler& _scheduler;
  double _timeout;
  std::function<void()> _loadMainScene;
  RoutineHandle _wait = 0;
  bool _done = false;
};

}  // namespace cw
