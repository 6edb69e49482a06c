/*
 * Fills the progress bar to half while the systems start and to full once they report completion,
 * then after a delay activates the main state and destroys the loading overlay. Control passes
 * from OnCreate through StartLoading and OnMainSystemsCompleted to FinishLoading. _pending holds
 * the one scheduled call between these steps, and 0 means none.
 */
#include "shell/LoadingManager.h"

namespace cw {

void LoadingManager::OnCreate() {
  if (_links.setMultiTouch) _links.setMultiTouch(_settings.multitouchEnabled);
  // A zero or negative rate falls back to 60.
  if (_links.setTargetFrameRate) _links.setTargetFrameRate(_settings.targetFrameRate > 0 ? _settings.targetFrameRate : 60);
  _links.progressBar.SetFillMethod(FillMethod::Horizontal);
  _links.progressBar.SetFillAmount(0.0f);
  _pending = _links.scheduler.NextFrame([this] {
    _pending = 0;
    StartLoading();
  });
}

void LoadingManager::OnEnable() {
  _links.onMainSystemsCompleted.Subscribe(this, &LoadingManager::OnMainSystemsCompleted);
}

void LoadingManager::OnDisable() {
  _links.onMainSystemsCompleted.Unsubscribe(this, &LoadingManager::OnMainSystemsCompleted);
}

// The scheduled call and the tween's completion both capture this, so neither may outlive the
// component.
void LoadingManager::OnDestroy() {
  if (_pending != 0) _links.scheduler.Kill(_pending);
  _pending = 0;
  if (_fillTween != 0) _links.tweens.Kill(_fillTween);
  _fillTween = 0;
}

void LoadingManager::StartLoading() {
  if (_started) return;
  _started = true;
  _fillTween = TweenFillAmount(_links.tweens, _links.progressBar, 0.5f, _settings.halfFillSeconds)
                   .SetEase(kDefaultEase)
                   .OnComplete([this] { _fillTween = 0; })
                   .Handle();
  // The systems may come up within this call (nothing slow to load): the bar then completes at once.
  _links.onMainSystemsStart.Invoke();
}

void LoadingManager::OnMainSystemsCompleted() {
  if (_completed) return;
  _completed = true;
  // A fill still running would pull the bar back from 1 towards 0.5.
  if (_fillTween != 0) _links.tweens.Kill(_fillTween);
  _fillTween = 0;
  _links.progressBar.SetFillAmount(1.0f);
  if (_pending != 0) _links.scheduler.Kill(_pending);
  _pending = _links.scheduler.CallAfter(_settings.completedDelay, [this] {
    _pending = 0;
    FinishLoading();
  });
}

void LoadingManager::ReactivateState() {
  _links.uiSystem.OnBackAll();
  _links.emptyState.Activate();
  _links.mainState.Activate();
}

void LoadingManager::FinishLoading() {
  ReactivateState();
  if (Node* overlay = _links.loading; overlay != nullptr && overlay->Parent() != nullptr) {
    // Nulled before the destroy, so the link never points at a dead node.
    _links.loading = nullptr;
    overlay->Parent()->DestroyChild(*overlay);
  }
  _links.mainScreenLoadedEvent.Invoke();
}

}  // namespace cw
