#include "engine/core/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace cw {
namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

GameLoop::GameLoop(FrameScheduler& scheduler, TweenManager& tweens)
    : _scheduler(scheduler), _tweens(tweens), _clock(SteadySeconds) {
  _seenChanges = _tweens.ChangeCount();
  _scheduler.SetPostedListener([this] { Wake(); });
}

GameLoop::~GameLoop() { _scheduler.SetPostedListener({}); }

void GameLoop::SetEventPump(EventPump pump) { _pump = std::move(pump); }
void GameLoop::SetWakeHandler(std::function<void()> wake) {
  std::lock_guard lock(_wakeHandlerMutex);
  _wakeHandler = std::move(wake);
}
void GameLoop::SetRedraw(std::function<void()> redraw) { _redraw = std::move(redraw); }
void GameLoop::SetClock(Clock clock) { _clock = clock ? std::move(clock) : Clock(SteadySeconds); }
void GameLoop::SetTargetFrameRate(int fps) { _targetFps = fps < 1 ? kDefaultFrameRate : fps; }

void GameLoop::RequestQuit() {
  _quit = true;
  Wake();
}

void GameLoop::Wake() {
  {
    std::lock_guard lock(_wakeMutex);
    _woken = true;
  }
  _wakeSignal.notify_all();
  std::lock_guard lock(_wakeHandlerMutex);
  if (_wakeHandler) _wakeHandler();
}

void GameLoop::Step(double dt) {
  double start = _clock();
  _scheduler.Step(dt);
  _tweens.Step(dt);
  std::uint64_t changes = _tweens.ChangeCount();
  bool animated = changes != _seenChanges;
  _seenChanges = changes;
  if (_dirty || animated) {
    // Cleared first: whatever the draw itself marks dirty is drawn next frame.
    _dirty = false;
    if (_redraw) _redraw();
    ++_stats.redraws;
  } else {
    ++_stats.idleFrames;
  }
  ++_stats.frames;
  if (_frameLimit != 0 && _stats.frames >= _frameLimit) _quit = true;
  double work = std::max(0.0, _clock() - start);
  _stats.lastFrameSeconds = work;
  _stats.maxFrameSeconds = std::max(_stats.maxFrameSeconds, work);
  _stats.totalFrameSeconds += work;
}

double GameLoop::TimeUntilWork() const {
  if (_dirty) return 0.0;
  double soonest = kForever;
  if (auto t = _tweens.TimeUntilNextChange()) soonest = std::min(soonest, *t);
  if (auto t = _scheduler.TimeUntilNextWork()) soonest = std::min(soonest, *t);
  return soonest;
}

// The earliest moment the next frame may start: one frame period after the last one, later when
// the loop is idle. Game time runs with the clock here, so a delay of d seconds in the scheduler
// is due d seconds after the last frame started.
double GameLoop::FrameDeadline() const {
  double period = 1.0 / _targetFps;
  double paced = _lastFrameStart + period;
  if (_frameLimit != 0) return paced;
  return std::max(paced, _lastFrameStart + TimeUntilWork());
}

bool GameLoop::Pump(double timeoutSeconds) {
  if (_pump) return _pump(timeoutSeconds);
  std::unique_lock lock(_wakeMutex);
  auto woken = [this] { return _woken.load(); };
  if (std::isinf(timeoutSeconds)) {
    _wakeSignal.wait(lock, woken);
  } else {
    _wakeSignal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), woken);
  }
  return _woken.load();
}

// Tricky: events and posted work can arrive at any moment of a long idle wait and may create work
// (a tap marks the screen dirty, a download completion starts a routine). After anything arrives
// the deadline is planned again, so the next frame runs at once, at the frame rate, not when the
// idle wait would have ended. The pump is called at least once per frame, so input is read even
// when frames run late.
void GameLoop::WaitUntil(double deadline) {
  bool first = true;
  while (!_quit) {
    double now = _clock();
    if (!first && now >= deadline) break;
    first = false;
    bool arrived = _woken.exchange(false);
    if (!arrived) arrived = Pump(std::max(0.0, deadline - now));
    if (_woken.exchange(false)) arrived = true;
    _stats.waitedSeconds += std::max(0.0, _clock() - now);
    if (arrived) deadline = std::min(deadline, FrameDeadline());
  }
}

void GameLoop::Run() {
  bool first = true;
  while (!_quit) {
    if (first) {
      _lastFrameStart = _clock();
      Pump(0.0);
      if (_quit) break;
      Step(0.0);
      first = false;
      continue;
    }
    WaitUntil(FrameDeadline());
    if (_quit) break;
    double now = _clock();
    double dt = std::max(0.0, now - _lastFrameStart);
    _lastFrameStart = now;
    Step(dt);
  }
}

}  // namespace cw
