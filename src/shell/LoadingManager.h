#pragma once
// The loading screen's driver in the main scene. Created: applies the multi-touch and frame-rate
// settings. While enabled it listens for the all-systems-ready event. When the scene starts
// running (the frame after creation) it raises the start event the start-up sequencer begins on
// and fills the loading bar to half over three seconds. When the systems are up the bar jumps to
// full and, a third of a second later, every UI state is closed, the empty state and then the
// main state are activated, the loading overlay is destroyed and the main-screen-loaded event is
// raised. Owned by its node (not the overlay's); everything it refers to outlives it.

#include <functional>

#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "framework/Event.h"
#include "framework/ui/UISystem.h"

namespace cw {

struct LoadingManagerSettings {
  bool multitouchEnabled = false;
  int targetFrameRate = 60;
  // How long the full bar stays before the main state opens.
  double completedDelay = 0.33;
  double halfFillSeconds = 3.0;
};

struct LoadingManagerLinks {
  UISystem& uiSystem;
  FrameScheduler& scheduler;
  TweenManager& tweens;
  Image& progressBar;
  Node* loading;  // the overlay, destroyed once the main state shows
  SimpleEvent& onMainSystemsStart;
  SimpleEvent& onMainSystemsCompleted;
  SimpleEvent& mainScreenLoadedEvent;
  UIStateBase& emptyState;
  UIStateBase& mainState;
  std::function<void(bool)> setMultiTouch;
  std::function<void(int)> setTargetFrameRate;
};

class LoadingManager : public Component {
 public:
  LoadingManager(LoadingManagerLinks links, LoadingManagerSettings settings)
      : _links(std::move(links)), _settings(settings) {}

  // Closes every open state, then activates the empty state and the main state.
  void ReactivateState();
  [[nodiscard]] bool Completed() const { return _completed; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartLoading();
  void OnMainSystemsCompleted();
  void FinishLoading();

  LoadingManagerLinks _links;
  LoadingManagerSettings _settings;
  TweenHandle _fillTween = 0;
  RoutineHandle _pending = 0;
  bool _started = false;
  bool _completed = false;
};

}  // namespace cw
