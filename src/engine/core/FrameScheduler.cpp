#include "engine/core/FrameScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

namespace cw {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws is a programming error; let it surface where it happened.
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

// Needs the promise's scheduler pointer, which Start sets before the body can run. Each awaiter
// overwrites all three wait fields, so nothing is left over from an earlier wait.
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitCondition = nullptr;
  p.waitUntilTime = 0.0;
  p.waitUntilFrame = p.scheduler->_frame + 1;
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitCondition = nullptr;
  // The frame gate makes even Seconds{0} wait for the next step.
  p.waitUntilFrame = p.scheduler->_frame + 1;
  p.waitUntilTime = p.scheduler->_time + seconds;
}

void Until::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.waitCondition = condition;
  p.waitUntilTime = 0.0;
  p.waitUntilFrame = p.scheduler->_frame + 1;
}

FrameScheduler::~FrameScheduler() {
  for (auto& [handle, task] : _tasks) DestroyTask(task);
}

RoutineHandle FrameScheduler::Add(Task task) {
  RoutineHandle handle = _nextHandle++;
  // _frame is already advanced when a step runs its work, so a task added during step 5 is due at
  // frame 6 at the earliest.
  task.dueFrame = std::max(task.dueFrame, _frame + 1);
  _tasks.emplace(handle, std::move(task));
  _order.push_back(handle);
  return handle;
}

RoutineHandle FrameScheduler::NextFrame(std::function<void()> fn) {
  Task t;
  t.kind = Kind::Once;
  t.action = std::move(fn);
  return Add(std::move(t));
}

RoutineHandle FrameScheduler::CallAfter(double seconds, std::function<void()> fn) {
  Task t;
  t.kind = Kind::Delayed;
  t.dueTime = _time + std::max(0.0, seconds);
  t.action = std::move(fn);
  return Add(std::move(t));
}

RoutineHandle FrameScheduler::EveryFrame(std::function<bool()> fn) {
  Task t;
  t.kind = Kind::EveryFrame;
  t.predicate = std::move(fn);
  return Add(std::move(t));
}

RoutineHandle FrameScheduler::WaitUntil(std::function<bool()> condition, std::function<void()> then) {
  Task t;
  t.kind = Kind::WaitUntil;
  t.predicate = std::move(condition);
  t.action = std::move(then);
  return Add(std::move(t));
}

RoutineHandle FrameScheduler::Start(Routine routine) {
  Task t;
  t.kind = Kind::Coroutine;
  t.coroutine = routine.Release();
  if (!t.coroutine) return 0;
  t.coroutine.promise().scheduler = this;
  return Add(std::move(t));
}

void FrameScheduler::DestroyTask(Task& task) {
  if (task.coroutine) {
    task.coroutine.destroy();
    task.coroutine = {};
  }
}

// The handle stays in _order; Step drops it when the lookup fails.
bool FrameScheduler::Kill(RoutineHandle handle) {
  auto it = _tasks.find(handle);
  if (it == _tasks.end()) return false;
  DestroyTask(it->second);
  _tasks.erase(it);
  return true;
}

bool FrameScheduler::IsRunning(RoutineHandle handle) const { return _tasks.count(handle) != 0; }

bool FrameScheduler::HasPendingWork() const {
  std::lock_guard lock(_postedMutex);
  return !_tasks.empty() || !_posted.empty();
}

std::optional<double> FrameScheduler::TimeUntilNextWork() const {
  {
    std::lock_guard lock(_postedMutex);
    if (!_posted.empty()) return 0.0;
  }
  std::optional<double> soonest;
  for (const auto& [handle, task] : _tasks) {
    double wait = 0.0;
    if (task.kind == Kind::Delayed) {
      wait = task.dueTime - _time;
    } else if (task.kind == Kind::Coroutine && task.coroutine) {
      const auto& p = task.coroutine.promise();
      // A coroutine with a condition keeps wait at 0, because the condition has to be polled every
      // step. So does one that is running right now, whose map entry holds a null handle.
      if (!p.waitCondition) wait = p.waitUntilTime - _time;
    }
    wait = std::max(0.0, wait);
    if (!soonest || wait < *soonest) soonest = wait;
    if (*soonest == 0.0) break;
  }
  return soonest;
}

bool FrameScheduler::HasCallsForNextStep() const {
  {
    std::lock_guard lock(_postedMutex);
    if (!_posted.empty()) return true;
  }
  return std::any_of(_tasks.begin(), _tasks.end(), [&](const auto& entry) {
    const Task& task = entry.second;
    return task.kind == Kind::Once || (task.kind == Kind::Delayed && task.dueTime <= _time);
  });
}

void FrameScheduler::Post(std::function<void()> fn) {
  {
    std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(fn));
  }
  // Tricky: the listener runs under its own lock, not on a copy taken before it. With a copy, a
  // worker could still be inside the loop's wake-up after the loop removed it and was destroyed.
  std::lock_guard lock(_listenerMutex);
  if (_postedListener) _postedListener();
}

void FrameScheduler::SetPostedListener(std::function<void()> listener) {
  std::lock_guard lock(_listenerMutex);
  _postedListener = std::move(listener);
}

bool FrameScheduler::RunTask(Task& task) {
  switch (task.kind) {
    case Kind::Once:
      task.action();
      return true;
    case Kind::Delayed:
      if (_time < task.dueTime) return false;
      task.action();
      return true;
    case Kind::EveryFrame:
      return !task.predicate();
    case Kind::WaitUntil:
      if (!task.predicate()) return false;
      task.action();
      return true;
    case Kind::Coroutine: {
      auto& p = task.coroutine.promise();
      if (_frame < p.waitUntilFrame || _time < p.waitUntilTime) return false;
      if (p.waitCondition && !p.waitCondition()) return false;
      // Must come before resume: the body may reach another Until, which stores a new condition
      // that clearing afterwards would erase.
      p.waitCondition = nullptr;
      task.coroutine.resume();
      // final_suspend keeps the finished frame alive, so done() can still be asked here and
      // DestroyTask frees the frame later.
      return task.coroutine.done();
    }
  }
  return true;
}

// Tricky: tasks may start, kill or finish other tasks (or themselves) while they run. We walk a
// snapshot of the start order and look every handle up again right before running it, so a task
// killed earlier in this step does not run, and a task started in this step waits for the next.
void FrameScheduler::Step(double dt) {
  ++_frame;
  _time += std::max(0.0, dt);

  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(_postedMutex);
    // Taking the whole queue lets the callbacks run without the lock; anything they post lands in
    // the emptied queue and waits for the next step.
    posted.swap(_posted);
  }
  for (auto& fn : posted) fn();

  std::vector<RoutineHandle> order;
  order.swap(_order);
  std::vector<RoutineHandle> keep;
  keep.reserve(order.size());
  for (RoutineHandle handle : order) {
    auto it = _tasks.find(handle);
    if (it == _tasks.end()) continue;
    // Catches tasks added by the posted callbacks above, which entered _order before it was
    // swapped out.
    if (it->second.dueFrame > _frame) {
      keep.push_back(handle);
      continue;
    }
    // Move the callable out while it runs so a Kill of this very handle from inside is safe.
    Task running = std::move(it->second);
    // Moving a coroutine handle only copies it. Without this reset a Kill from inside the routine
    // would destroy the frame that is executing.
    it->second.coroutine = {};
    bool finished = RunTask(running);
    // Looked up again because the task may have erased its own entry, or added others and made the
    // map rehash, which invalidates iterators.
    it = _tasks.find(handle);
    if (it == _tasks.end()) {
      // Killed from inside its own run.
      DestroyTask(running);
      continue;
    }
    if (finished) {
      DestroyTask(running);
      _tasks.erase(it);
    } else {
      it->second = std::move(running);
      keep.push_back(handle);
    }
  }
  // Tasks started during this step were appended to _order; keep them after the survivors.
  keep.insert(keep.end(), _order.begin(), _order.end());
  _order.swap(keep);
}

}  // namespace cw
