#pragma once
// The frame scheduler: everything deferred in the game runs through it, on the main thread.
//
// The game loop (or a test) calls Step(dt) once a frame. A step first drains the work other
// threads posted, then runs the routines that are due: next-frame calls, delayed calls, per-frame
// routines, wait-until routines and coroutines. Work scheduled during a step runs at the earliest
// on the next step, so a routine that reschedules itself can never spin inside one frame.
// The scheduler is owned by the game instance (src/app) and outlives everything that uses it.

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace cw {

// 0 is never a valid handle; it stands for "no routine".
using RoutineHandle = std::uint64_t;

class FrameScheduler;

// A frame routine written as a C++20 coroutine:
//   Routine Blink(FrameScheduler& s) { co_await NextFrame{}; co_await Seconds{0.3}; ... }
// Start it with FrameScheduler::Start; it is suspended until the scheduler runs it.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    // What the routine waits for before it is resumed next.
    double waitUntilTime = 0.0;
    std::uint64_t waitUntilFrame = 0;
    std::function<bool()> waitCondition;
    FrameScheduler* scheduler = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  Handle _handle{};
};

// co_await NextFrame{} — resume on the next step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await Seconds{0.5} — resume on the first step at which that much game time has passed.
struct Seconds {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await Until{[&]{ return done; }} — resume on the first step at which the condition holds.
// GCC 12 destroys a temporary awaiter that owns a std::function twice (a lambda capturing a
// shared_ptr by value is then used after free): name it, `Until wait{...}; co_await wait;`.
struct Until {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

class FrameScheduler {
 public:
  FrameScheduler() = default;
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;
  ~FrameScheduler();

  // Advances game time by dt seconds and runs one frame of scheduled work.
  void Step(double dt);

  [[nodiscard]] double Time() const { return _time; }
  [[nodiscard]] std::uint64_t Frame() const { return _frame; }

  // Runs fn once on the next step.
  RoutineHandle NextFrame(std::function<void()> fn);
  // Runs fn once on the first step at which `seconds` of game time have passed.
  RoutineHandle CallAfter(double seconds, std::function<void()> fn);
  // Runs fn every step, starting with the next one, until it returns false.
  RoutineHandle EveryFrame(std::function<bool()> fn);
  // Checks condition every step, starting with the next one; once it holds, runs then() and stops.
  RoutineHandle WaitUntil(std::function<bool()> condition, std::function<void()> then);
  // Starts a coroutine routine; its body begins on the next step.
  RoutineHandle Start(Routine routine);

  // Stops a routine that has not finished. Returns whether there was one to stop.
  bool Kill(RoutineHandle handle);
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
  [[nodiscard]] std::size_t RunningCount() const { return _tasks.size(); }
  // True when some routine will run at the next step or has a pending delay.
  [[nodiscard]] bool HasPendingWork() const;
  // Game time from now until the earliest routine can run: 0 when something runs at the next
  // step (next-frame calls, per-frame routines, conditions, posted work), the remaining delay when
  // only delayed calls and waiting coroutines are left, none when nothing is scheduled. The game
  // loop sleeps that long when the screen is idle.
  [[nodiscard]] std::optional<double> TimeUntilNextWork() const;
  // True when a next-frame call, a delayed call that is due or posted work waits for the next
  // step: work that runs then for certain, unlike per-frame routines and conditions, which poll.
  [[nodiscard]] bool HasCallsForNextStep() const;

  // Thread-safe: queues fn to run on the main thread at the start of the next step.
  void Post(std::function<void()> fn);
  // Called on the posting thread after every Post, so an idle loop can wake up; an empty function
  // removes it. Calls and changes are serialised: once this returns, the old listener is not
  // running and never runs again, so its owner may go away at once (the loop at shutdown while a
  // download worker is still posting).
  void SetPostedListener(std::function<void()> listener);

 private:
  friend struct cw::NextFrame;
  friend struct cw::Seconds;
  friend struct cw::Until;

  enum class Kind { Once, Delayed, EveryFrame, WaitUntil, Coroutine };
  struct Task {
    Kind kind = Kind::Once;
    double dueTime = 0.0;
    std::uint64_t dueFrame = 0;
    std::function<void()> action;
    std::function<bool()> predicate;
    Routine::Handle coroutine{};
  };

  RoutineHandle Add(Task task);
  // Returns true when the task is finished and must be removed.
  bool RunTask(Task& task);
  void DestroyTask(Task& task);

  double _time = 0.0;
  std::uint64_t _frame = 0;
  RoutineHandle _nextHandle = 1;
  std::unordered_map<RoutineHandle, Task> _tasks;
  std::vector<RoutineHandle> _order;  // start order, so routines run in the order they began

  mutable std::mutex _postedMutex;
  std::vector<std::function<void()>> _posted;
  // Held while the listener runs and while it is replaced; recursive, so a listener may post.
  std::recursive_mutex _listenerMutex;
  std::function<void()> _postedListener;
};

}  // namespace cw
