/*
 * Splits reminders between systemd timers, which outlive the game, and a list the game posts
 * itself. Start queues a probe on the worker thread and Schedule queues behind it, so the choice
 * is made once the answer is known; Start has to come first for that. Reminders no timer took
 * return to the main thread through _post and wait in _pending until Update finds them due. The
 * main thread owns _pending, _posted and _opened, while _timersUsable belongs to the worker.
 * Functions handed to _post carry _alive and do nothing once the centre is gone.
 */
#include "platform/notifications/DesktopNotificationCenter.h"

#include <unistd.h>

#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

namespace cw {

namespace {

std::filesystem::path ThisExecutable() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

// A variable that is set but empty gives an empty string, not the fallback; Start takes an empty
// command to mean no user timers.
std::string EnvironmentOr(const char* name, std::string fallback) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : fallback;
}

}  // namespace

// One thread that runs the systemd commands in order.
class DesktopNotificationCenter::Worker {
 public:
  Worker() : _thread([this] { Run(); }) {}
  // Runs what is queued still (reminders handed over as the game closes), then stops.
  ~Worker() {
    {
      // Set under the mutex, so the change cannot fall between Run's test of the condition and its
      // going to sleep, which would lose the wake-up and hang the join.
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
  }
  void Queue(std::function<void()> work) {
    {
      std::lock_guard lock(_mutex);
      _queue.push_back(std::move(work));
    }
    _wake.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> work;
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // Woken with an empty queue means stopping. Testing the queue rather than the flag is what
        // lets leftover work finish first.
        if (_queue.empty()) return;
        work = std::move(_queue.front());
        _queue.pop_front();
      }
      // Runs with the mutex released, so the main thread can queue more while a slow command is
      // running.
      work();
    }
  }
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _queue;
  bool _stopping = false;
  // Declared last: the thread starts in Run at once and needs the mutex, queue and flag above
  // already constructed.
  std::thread _thread;
};

DesktopNotificationSettings DesktopNotificationCenter::SettingsFromEnvironment(const std::filesystem::path& dataDirectory) {
  DesktopNotificationSettings settings;
  settings.busAddress = SessionBusNotifier::SessionBusAddress();
  settings.timers.systemdRun = EnvironmentOr("CROSSWISE_SYSTEMD_RUN", settings.timers.systemdRun);
  settings.timers.systemctl = EnvironmentOr("CROSSWISE_SYSTEMCTL", settings.timers.systemctl);
  // systemctl --user reaches the user's manager through $XDG_RUNTIME_DIR or the session bus;
  // with neither it can only fail ("No medium found"), and starting it costs a start-up a few
  // milliseconds: the answer is known without it.
  const auto unset = [](const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
  };
  // Either variable is enough to go on to the probe, and so is a replaced systemctl, whatever the
  // session variables say.
  if (std::getenv("CROSSWISE_SYSTEMCTL") == nullptr && unset("XDG_RUNTIME_DIR") && unset("DBUS_SESSION_BUS_ADDRESS"))
    settings.timers.unreachable = "no systemd user session: neither XDG_RUNTIME_DIR nor DBUS_SESSION_BUS_ADDRESS is set";
  settings.timers.gameExecutable = ThisExecutable();
  settings.timers.dataDirectory = dataDirectory;
  return settings;
}

std::string DesktopNotificationCenter::GameBusName(const std::filesystem::path& dataDirectory) {
  // The poster derives the same name from its own data directory, which is how a click finds the
  // right game. An element of a bus name may not begin with a digit; the "d" rules that out
  // whatever the tag starts with.
  return std::string(SessionBusNotifier::kGameInterface) + ".d" + UserTimers::Tag(dataDirectory);
}

DesktopNotificationCenter::DesktopNotificationCenter(DesktopNotificationSettings settings, Clock clock, Post post, Log log)
    : _settings(std::move(settings)),
      _clock(std::move(clock)),
      _post(std::move(post)),
      _log(std::move(log)),
      _timers(_settings.timers),
      _worker(std::make_unique<Worker>()),
      _notifier(std::make_unique<SessionBusNotifier>(
          SessionBusNotifier::Settings{.address = _settings.busAddress,
                                       .ownName = GameBusName(_settings.timers.dataDirectory)},
          _log)) {
  _opened = _settings.launchData;
  // From the notifier's thread to the main thread.
  _notifier->onAction = [this, alive = _alive](std::uint64_t key) {
    // The key is looked up on the main thread, where _posted lives. If CancelAll cleared it in the
    // meantime, the click finds nothing and is dropped.
    _post([this, alive, key] {
      if (!*alive) return;
      auto it = _posted.find(key);
      if (it != _posted.end()) Opened(it->second);
    });
  };
  _notifier->onClosed = [this, alive = _alive](std::uint64_t key) {
    _post([this, alive, key] {
      if (*alive) _posted.erase(key);
    });
  };
  _notifier->onOpenRequest = [this, alive = _alive](const std::string& data) {
    _post([this, alive, data] {
      if (*alive) Opened(data);
    });
    // Answers the caller at once, before the main thread has handled the data, so the poster does
    // not start a second game.
    return true;
  };
}

DesktopNotificationCenter::~DesktopNotificationCenter() {
  *_alive = false;
  // The notifier's thread is joined first, then the worker, which still runs what is queued. Both
  // use members of this object, so they must end before the members go.
  _notifier.reset();
  _worker.reset();
}

void DesktopNotificationCenter::Start() {
  _notifier->Start();
  if (_settings.timers.systemdRun.empty() || _settings.timers.systemctl.empty()) {
    // Known at once: what is scheduled is the game's from the first moment.
    _timersAvailable = false;
    _log("no systemd user timers (none configured): reminders are posted only while the game runs", false);
    return;
  }
  if (!_settings.timers.unreachable.empty()) {
    _timersAvailable = false;
    _log("no systemd user timers (" + _settings.timers.unreachable + "): reminders are posted only while the game runs",
         false);
    return;
  }
  _worker->Queue([this, alive = _alive] {
    std::string why;
    const bool available = _timers.Probe(&why);
    // Written and read on the worker thread alone, so it needs no lock; the main thread gets its
    // own copy through _post below.
    _timersUsable = available;
    if (available) {
      // The game is in front: what an earlier run left for the closed game is due no more.
      if (Status s = _timers.CancelAll(); !s) _log(s.Message(), true);
    } else {
      _log("no systemd user timers (" + why + "): reminders are posted only while the game runs", false);
    }
    _post([this, alive, available] {
      if (*alive) _timersAvailable = available;
    });
  });
}

void DesktopNotificationCenter::Schedule(const std::vector<LocalNotificationRequest>& notifications) {
  std::vector<LocalNotificationRequest> due;
  for (const auto& n : notifications)
    if (n.delaySeconds >= 1) due.push_back(n);
  if (due.empty()) return;
  const std::int64_t scheduledAt = _clock();
  // False only once timers are known to be missing. With no answer yet the optional is empty, and
  // the request goes to the queue behind the probe.
  if (_timersAvailable == false) {
    KeepInGame(std::move(due), scheduledAt);
    return;
  }
  // Timers are set by the system's wall clock, while reminders kept in the game are measured by
  // _clock, so both times are taken now.
  const std::int64_t wallNow = static_cast<std::int64_t>(std::time(nullptr));
  // Decided on the commands' thread, after the probe: a timer each, or kept by the game. Coming
  // back before the answer is in drops what the game would have kept.
  _worker->Queue([this, alive = _alive, due = std::move(due), scheduledAt, wallNow, generation = _generation] {
    std::vector<LocalNotificationRequest> kept;
    const bool available = _timersUsable;
    int index = 0;
    for (const auto& n : due) {
      if (available) {
        // The due time counts from the call to Schedule, not from when the worker gets here:
        // wallNow 1000 with a delay of 60 gives 1060. The index starts at 0 for each batch and
        // also advances when a hand-over fails.
        Status s = _timers.Hand(n, wallNow + n.delaySeconds, index++);
        if (s) continue;
        _log(s.Message() + "; the game posts it if it still runs then", true);
      }
      kept.push_back(n);
    }
    if (kept.empty()) return;
    _post([this, alive, kept = std::move(kept), scheduledAt, generation]() mutable {
      // CancelAll raises _generation: a batch scheduled at 3 that arrives when it is 4 was
      // cancelled on the way and is dropped.
      if (*alive && generation == _generation) KeepInGame(std::move(kept), scheduledAt);
    });
  });
}

void DesktopNotificationCenter::KeepInGame(std::vector<LocalNotificationRequest> notifications, std::int64_t scheduledAt) {
  for (auto& n : notifications) {
    // Time spent waiting for the probe counts: scheduled at 100 with a delay of 30 it is due at
    // 130, even if it arrives here at 105. The Update below posts at once what is already due.
    const std::int64_t due = scheduledAt + n.delaySeconds;
    _pending.push_back({_nextKey++, due, std::move(n)});
  }
  Update();
  if (!_pending.empty() && onPending) onPending();
}

void DesktopNotificationCenter::Update() {
  if (_pending.empty()) return;
  const std::int64_t now = _clock();
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    // The data is saved before the entry is erased, since a later click brings back only the key.
    _posted[it->key] = it->notification.data;
    _notifier->Notify(it->key, it->notification.title, it->notification.message, _settings.actionLabel);
    it = _pending.erase(it);
  }
}

void DesktopNotificationCenter::CancelAll() {
  ++_generation;
  _pending.clear();
  _posted.clear();
  _notifier->CloseAll();
  // Queued behind any earlier Schedule, so timers that batch is still to create are stopped as
  // well.
  _worker->Queue([this] {
    if (!_timersUsable) return;
    if (Status s = _timers.CancelAll(); !s) _log(s.Message(), true);
  });
}

void DesktopNotificationCenter::Opened(std::string data) {
  // Stored before the callback, which can then read it through OpenedNotificationData.
  _opened = std::move(data);
  if (onNotificationOpened) onNotificationOpened();
}

}  // namespace cw
