#pragma once
// Work on a list of items spread over a few threads, handed back strictly in list order: the
// caller takes item 0, then 1, ..., each as soon as it is done, while the threads work ahead on
// the next ones. For batch jobs whose per-item work is independent (parse, check, serialise) but
// whose effects must happen one after another in order (writes, messages, stopping at the first
// bad item). The work function runs on the threads, with the item's index and the number of the
// thread (0 .. threads - 1, for state each thread keeps to itself); it must not touch what the
// caller's thread owns, and catches its own errors (an exception that escapes it ends the program).
//
// Owned by the job that runs it; destroying it stops the threads after the items they are on
// (nothing more is started), so dropping it early, at a stop, wastes at most one item per thread.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cw {

template <class T>
class OrderedWorkers {
 public:
  using Work = std::function<T(std::size_t index, std::size_t thread)>;

  // `threads` threads (at least 1; no more than there are items) work on items 0 .. count - 1, at
  // most `ahead` items past the one to be taken next.
  OrderedWorkers(std::size_t count, std::size_t threads, std::size_t ahead, Work work)
      : _work(std::move(work)), _done(count), _ahead(std::max<std::size_t>(ahead, 1)) {
    threads = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    for (std::size_t i = 0; i < threads; ++i) _threads.emplace_back([this, i] { Run(i); });
  }
  ~OrderedWorkers() {
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _workAvailable.notify_all();
    for (std::thread& thread : _threads) thread.join();
  }
  OrderedWorkers(const OrderedWorkers&) = delete;
  OrderedWorkers& operator=(const OrderedWorkers&) = delete;

  // The result of the next item in order (`index` must be it), waiting until it is done.
  T Take(std::size_t index) {
    std::unique_lock lock(_mutex);
    _nextToTake = index;
    if (!_done[index]) {
      _taking = true;
      _resultReady.wait(lock, [&] { return _done[index].has_value(); });
      _taking = false;
    }
    T result = std::move(*_done[index]);
    _done[index].reset();
    _nextToTake = index + 1;
    // Threads that ran out of room sleep until half the room is free again, so they are woken
    // once per few items rather than once per item.
    const bool wake = _idle > 0 && _nextToClaim < _done.size() && _nextToClaim + _ahead / 2 <= _nextToTake + _ahead;
    lock.unlock();
    if (wake) _workAvailable.notify_all();
    return result;
  }

  // A thread count for batch work on this machine: the cores but one (the caller's), at most
  // `most`, at least 1.
  [[nodiscard]] static std::size_t ThreadsFor(std::size_t most) {
    const std::size_t cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, std::max<std::size_t>(most, 1));
  }

 private:
  void Run(std::size_t thread) {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(_mutex);
        while (!_stopping && _nextToClaim < _done.size() && _nextToClaim >= _nextToTake + _ahead) {
          ++_idle;
          _workAvailable.wait(lock);
          --_idle;
        }
        if (_stopping || _nextToClaim >= _done.size()) return;
        index = _nextToClaim++;
      }
      T result = _work(index, thread);
      bool wake = false;
      {
        std::lock_guard lock(_mutex);
        _done[index] = std::move(result);
        wake = _taking && index == _nextToTake;
      }
      if (wake) _resultReady.notify_one();
    }
  }

  Work _work;
  std::vector<std::optional<T>> _done;
  std::size_t _ahead;
  std::size_t _nextToClaim = 0;
  std::size_t _nextToTake = 0;
  std::size_t _idle = 0;  // threads waiting for room
  bool _taking = false;   // the caller waits in Take
  bool _stopping = false;
  std::mutex _mutex;
  std::condition_variable _workAvailable;
  std::condition_variable _resultReady;
  std::vector<std::thread> _threads;
};

}  // namespace cw
