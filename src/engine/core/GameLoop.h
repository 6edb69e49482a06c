#pragma once
// The frame loop: the order of one frame, and pacing frames against a real clock.
//
// One frame runs, in this order: the frame scheduler (work posted by other threads first, then
// the routines that are due), the tweens, and then the redraw callback, but only when something
// asked for a redraw (RequestRedraw) or a tween wrote a value. Input comes in before a frame,
// through an event pump the host installs (the SDL host waits on its event queue with a timeout).
//
// Run() paces frames to the target rate with the real clock. When nothing is dirty and nothing is
// due soon it does not spin: it waits in the pump until the next routine or tween is due, or until
// an event or posted work arrives, so an idle screen costs almost no CPU. Tests call Step(dt) with
// fake time instead, or give Run a fake clock and a pump that advances it.
//
// The loop is owned by the game instance and holds references to the scheduler and the tween
// manager, which must outlive it. Everything but RequestQuit and Wake is main-thread only.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>

#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"

namespace cw {

// What the loop measured, for the debug overlay and benchmarks.
struct FrameStats {
  std::uint64_t frames = 0;
  std::uint64_t redraws = 0;
  std::uint64_t idleFrames = 0;     // frames that had nothing to draw
  double lastFrameSeconds = 0.0;    // work time of the last frame (update and draw, no waiting)
  double maxFrameSeconds = 0.0;
  double totalFrameSeconds = 0.0;
  double waitedSeconds = 0.0;       // time Run spent waiting between frames

  [[nodiscard]] double AverageFrameSeconds() const {
    return frames == 0 ? 0.0 : totalFrameSeconds / static_cast<double>(frames);
  }
};

class GameLoop {
 public:
  static constexpr int kDefaultFrameRate = 60;
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  // Seconds on a monotonic clock.
  using Clock = std::function<double()>;
  // Waits at most `timeoutSeconds` (0: only look; kForever: until something arrives) for input,
  // dispatches everything that arrived and returns whether anything did. Main thread.
  using EventPump = std::function<bool(double timeoutSeconds)>;

  GameLoop(FrameScheduler& scheduler, TweenManager& tweens);
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;
  ~GameLoop();

  void SetEventPump(EventPump pump);
  // Called from any thread when the loop must stop waiting (posted work, a quit request); the SDL
  // host pushes an event onto its queue here so its pump returns. Without a pump of its own the
  // loop waits on a condition variable and needs no handler. Once this returns the old handler is
  // not running and never runs again, so the host may go away.
  void SetWakeHandler(std::function<void()> wake);
  void SetRedraw(std::function<void()> redraw);
  void SetClock(Clock clock);
  // Frames per second Run() aims at; values below 1 mean the default.
  void SetTargetFrameRate(int fps);
  [[nodiscard]] int TargetFrameRate() const { return _targetFps; }
  // Run() ends after this many frames (the --frames option); 0 means no limit. With a limit every
  // frame runs at the frame rate, so a scripted run takes a known time even when idle.
  void SetFrameLimit(std::uint64_t frames) { _frameLimit = frames; }

  // Something on screen changed: the next frame redraws.
  void RequestRedraw() { _dirty = true; }
  [[nodiscard]] bool RedrawRequested() const { return _dirty; }
  // Ends Run() after the current frame. Thread-safe.
  void RequestQuit();
  [[nodiscard]] bool QuitRequested() const { return _quit.load(); }
  // Interrupts a wait between frames. Thread-safe; posted scheduler work calls it.
  void Wake();

  // Runs frames until a quit request or the frame limit.
  void Run();
  // Runs one frame with dt seconds of game time; no waiting.
  void Step(double dt);

  // Game time until the loop has something to do: 0 when the next frame should run at the frame
  // rate, the delay until the next routine or tween when only those are pending, kForever when
  // only an event can bring new work.
  [[nodiscard]] double TimeUntilWork() const;
  [[nodiscard]] const FrameStats& Stats() const { return _stats; }

 private:
  // Waits until `deadline` on the loop clock, pumping events; returns early once work arrived.
  void WaitUntil(double deadline);
  bool Pump(double timeoutSeconds);
  [[nodiscard]] double FrameDeadline() const;

  FrameScheduler& _scheduler;
  TweenManager& _tweens;
  EventPump _pump;
  std::recursive_mutex _wakeHandlerMutex;  // held while the handler runs and while it is replaced
  std::function<void()> _wakeHandler;
  std::function<void()> _redraw;
  Clock _clock;
  int _targetFps = kDefaultFrameRate;
  std::uint64_t _frameLimit = 0;
  bool _dirty = true;  // the first frame always draws
  std::uint64_t _seenChanges = 0;
  double _lastFrameStart = 0.0;
  FrameStats _stats;

  std::atomic<bool> _quit{false};
  std::atomic<bool> _woken{false};
  std::mutex _wakeMutex;
  std::condition_variable _wakeSignal;
};

}  // namespace cw
