/*
 * Talks to the desktop's notification server over a private libdbus connection that one thread
 * opens, uses and closes. Notify, Close and CloseAll only queue closures and wake that thread
 * through a pipe; it runs them, dispatches incoming bus messages, then sleeps in poll until the
 * pipe or the bus has something. The maps between the caller's keys and the server's ids are
 * touched on that thread alone, so they need no lock. The callbacks run there too and have to be
 * set before Start. HandTapToRunningGame stands apart: it opens a short-lived connection on the
 * caller's thread.
 */
#include "platform/notifications/SessionBusNotifier.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace cw {

namespace {

constexpr const char* kServer = "org.freedesktop.Notifications";
constexpr const char* kServerPath = "/org/freedesktop/Notifications";
// The action key sent with a notification and compared again when ActionInvoked comes back. The
// notification specification reserves it for a click on the notification itself.
constexpr const char* kDefaultAction = "default";

// A libdbus error that frees itself.
struct BusError {
  DBusError error;
  BusError() { dbus_error_init(&error); }
  ~BusError() { dbus_error_free(&error); }
  BusError(const BusError&) = delete;
  BusError& operator=(const BusError&) = delete;
  [[nodiscard]] bool Set() const { return dbus_error_is_set(&error); }
  // Gives "name: message". Both pointers are null while no error is set, hence the tests.
  [[nodiscard]] std::string Text() const {
    return std::string(error.name ? error.name : "") + ": " + (error.message ? error.message : "");
  }
};

// Owns one reference to a message and drops it at the end of the scope. Null is allowed, as
// libdbus returns it when a message cannot be made or a call fails.
struct MessageRef {
  DBusMessage* message = nullptr;
  explicit MessageRef(DBusMessage* m) : message(m) {}
  ~MessageRef() {
    if (message) dbus_message_unref(message);
  }
  MessageRef(const MessageRef&) = delete;
  MessageRef& operator=(const MessageRef&) = delete;
};

// A private connection to `address`, registered on the bus; null with `why` set.
DBusConnection* Connect(const std::string& address, std::string* why) {
  // libdbus is used from more than one thread in a process, which needs its locks set up before
  // the first connection. Repeated calls are allowed.
  dbus_threads_init_default();
  BusError error;
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error.error);
  if (!connection) {
    *why = "cannot reach the session bus " + address + " (" + error.Text() + ")";
    return nullptr;
  }
  if (!dbus_bus_register(connection, &error.error)) {
    *why = "the session bus " + address + " refused the game (" + error.Text() + ")";
    // A private connection has to be closed by its owner before the last reference is dropped;
    // unref alone is not enough.
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return nullptr;
  }
  // With this setting on, libdbus would end the whole process when the bus goes away. Run notices
  // the loss itself and goes on without a connection.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  return connection;
}

void Disconnect(DBusConnection* connection) {
  if (!connection) return;
  // Sends what is still in the outgoing queue; closing first would discard it.
  dbus_connection_flush(connection);
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
}

}  // namespace

std::string SessionBusNotifier::SessionBusAddress() {
  // A variable that is set but empty gives an empty address, meaning no bus, and the socket below
  // is not tried.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) return address;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    std::error_code ec;
    // With XDG_RUNTIME_DIR=/run/user/1000 the result is unix:path=/run/user/1000/bus, provided a
    // socket is there. A file-system error counts as no socket.
    if (std::filesystem::is_socket(socket, ec)) return "unix:path=" + socket.string();
  }
  return {};
}

// The thread, its connection and the queue of work for it. A pipe wakes the thread's poll when
// work is queued or the notifier goes.
struct SessionBusNotifier::Worker {
  Worker(SessionBusNotifier& owner, Settings s, Log l) : notifier(owner), settings(std::move(s)), log(std::move(l)) {}

  SessionBusNotifier& notifier;
  Settings settings;
  Log log;
  std::thread thread;
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  bool stopping = false;
  int wake[2] = {-1, -1};
  DBusConnection* connection = nullptr;
  std::string unavailable;  // why nothing is posted, said once
  bool saidUnavailable = false;
  // Our keys and the server's ids, both ways.
  std::map<std::uint64_t, dbus_uint32_t> ids;
  // Kept in step with ids: Notify adds to both, and Close and the NotificationClosed signal remove
  // from both.
  std::map<dbus_uint32_t, std::uint64_t> keys;

  void Queue(std::function<void()> work) {
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(work));
    }
    const char byte = 1;
    // The byte is written after the work is in the queue, so a woken thread finds it. Before Start
    // there is no pipe and nothing is written; the thread's first pass picks the work up. If the
    // pipe is full, the bytes already in it wake the thread.
    if (wake[1] >= 0) (void)!::write(wake[1], &byte, 1);
  }

  void Say(const std::string& message, bool warning = true) {
    if (log) log(message, warning);
  }

  void SayUnavailable(const std::string& what) {
    if (saidUnavailable) return;
    saidUnavailable = true;
    // Having no bus configured is logged as plain information; a configured bus that cannot be
    // used is a warning.
    Say(unavailable + "; " + what, !settings.address.empty());
  }

  // The thread's loop. Each pass takes the whole queue, runs it, serves the bus, and sleeps only
  // if no new work came in meanwhile. It ends once stopping is set and the queue is empty, so work
  // queued before the stop is still done.
  void Run() {
    if (settings.address.empty()) {
      unavailable = "no session bus (DBUS_SESSION_BUS_ADDRESS is empty or not set)";
    } else {
      connection = Connect(settings.address, &unavailable);
      if (connection) Setup();
    }
    if (!connection) SayUnavailable("notifications are not shown");
    for (;;) {
      std::deque<std::function<void()>> work;
      {
        std::lock_guard lock(mutex);
        // Swapped out so the work runs without the mutex: callers can go on queueing while a bus
        // call blocks, and the work itself may queue more.
        work.swap(queue);
        if (work.empty() && stopping) break;
      }
      for (auto& w : work) w();
      if (connection) {
        dbus_connection_read_write(connection, 0);
        // Dispatches until nothing is left. Messages that came in during a blocking call already
        // sit in libdbus's own queue, where poll on the socket cannot see them, so leaving one
        // there could delay it until the next traffic.
        while (dbus_connection_dispatch(connection) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        // Replies sent while dispatching (a hand-over's answer) go out before the thread sleeps.
        dbus_connection_flush(connection);
        if (!dbus_connection_get_is_connected(connection)) {
          Say("the session bus went away; notifications are not shown any more");
          Disconnect(connection);
          connection = nullptr;
        }
      }
      {
        // Looks again before sleeping, because work may have been queued while the last batch ran
        // or a callback was called.
        std::lock_guard lock(mutex);
        if (!queue.empty()) continue;
        if (stopping) break;
      }
      // The second slot is passed to poll only while there is a connection; without one the thread
      // waits on the pipe alone.
      pollfd fds[2] = {{wake[0], POLLIN, 0}, {-1, POLLIN, 0}};
      int count = 1;
      int fd = -1;
      if (connection && dbus_connection_get_unix_fd(connection, &fd)) {
        fds[1].fd = fd;
        count = 2;
      }
      ::poll(fds, static_cast<nfds_t>(count), -1);
      if (fds[0].revents & POLLIN) {
        char buffer[64];
        // Empties the pipe, so several wake-ups cost one pass. The read end is non-blocking, which
        // is what ends this loop.
        while (::read(wake[0], buffer, sizeof buffer) > 0) {
        }
      }
    }
    Disconnect(connection);
    connection = nullptr;
  }

  void Setup() {
    BusError error;
    // The rule covers the interface's signals as a whole, so those about other programs'
    // notifications may arrive too. Handle tells them apart by looking the id up in keys.
    dbus_bus_add_match(connection, "type='signal',interface='org.freedesktop.Notifications'", &error.error);
    if (error.Set()) Say("cannot listen to the notification server's signals (" + error.Text() + ")");
    dbus_connection_add_filter(connection, &Worker::Filter, this, nullptr);
    if (!settings.ownName.empty()) {
      BusError nameError;
      // Without queueing, the bus answers at once when another game on the same data directory
      // holds the name, instead of handing the name over later. This game then runs on without it.
      const int got = dbus_bus_request_name(connection, settings.ownName.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                            &nameError.error);
      if (got != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
        Say("cannot own the bus name " + settings.ownName +
            (nameError.Set() ? " (" + nameError.Text() + ")" : std::string(" (another game has it)")) +
            "; a reminder opened while this game runs starts another one",
            false);
    }
  }

  static DBusHandlerResult Filter(DBusConnection*, DBusMessage* message, void* self) {
    return static_cast<Worker*>(self)->Handle(message);
  }

  // Called while Run dispatches, so the callbacks it makes run on the notifier's thread. Messages
  // it does not know are left to libdbus's default handling.
  DBusHandlerResult Handle(DBusMessage* message) {
    if (dbus_message_is_signal(message, kServer, "ActionInvoked")) {
      dbus_uint32_t id = 0;
      const char* action = nullptr;
      if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action,
                                DBUS_TYPE_INVALID)) {
        auto it = keys.find(id);
        // An id missing from keys belongs to another program or was closed by us. The entry stays
        // after a click and goes when the server reports the notification closed.
        if (it != keys.end() && action && std::string(action) == kDefaultAction && notifier.onAction)
          notifier.onAction(it->second);
      }
      return DBUS_HANDLER_RESULT_HANDLED;
    }
    if (dbus_message_is_signal(message, kServer, "NotificationClosed")) {
      dbus_uint32_t id = 0;
      dbus_uint32_t reason = 0;
      if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &reason,
                                DBUS_TYPE_INVALID)) {
        if (auto it = keys.find(id); it != keys.end()) {
          // Copied out first, because erasing the entry invalidates the iterator and the callback
          // still needs the key.
          const std::uint64_t key = it->second;
          ids.erase(key);
          keys.erase(it);
          if (notifier.onClosed) notifier.onClosed(key);
        }
      }
      return DBUS_HANDLER_RESULT_HANDLED;
    }
    if (dbus_message_is_method_call(message, kGameInterface, "OpenNotification")) {
      const char* data = nullptr;
      dbus_bool_t taken = FALSE;
      if (dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &data, DBUS_TYPE_INVALID) && data &&
          notifier.onOpenRequest)
        taken = notifier.onOpenRequest(data) ? TRUE : FALSE;
      MessageRef reply(dbus_message_new_method_return(message));
      if (reply.message) {
        dbus_message_append_args(reply.message, DBUS_TYPE_BOOLEAN, &taken, DBUS_TYPE_INVALID);
        dbus_connection_send(connection, reply.message, nullptr);
      }
      return DBUS_HANDLER_RESULT_HANDLED;
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  }

  // Builds the call by hand, since the nested arrays and variants need iterators. Arguments must
  // be appended in the order and with the types of the server's method, and each container closed
  // before its parent is appended to again.
  void Notify(std::uint64_t key, const std::string& title, const std::string& body, const std::string& actionLabel) {
    if (!connection) {
      SayUnavailable("notifications are not shown");
      if (notifier.onPosted) notifier.onPosted(key, false);
      return;
    }
    MessageRef call(dbus_message_new_method_call(kServer, kServerPath, kServer, "Notify"));
    if (!call.message) return;
    const char* app = settings.appName.c_str();
    // Zero asks for a new notification rather than replacing one already shown.
    dbus_uint32_t replaces = 0;
    const char* icon = "crosswise";
    const char* summary = title.c_str();
    const char* text = body.c_str();
    // Minus one leaves the display time to the server.
    dbus_int32_t timeout = -1;
    DBusMessageIter args;
    DBusMessageIter array;
    dbus_message_iter_init_append(call.message, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &array);
    // Actions are a flat list of pairs, key then label. With an empty label the array stays empty
    // and the notification offers no action.
    if (!actionLabel.empty()) {
      const char* action = kDefaultAction;
      const char* label = actionLabel.c_str();
      dbus_message_iter_append_basic(&array, DBUS_TYPE_STRING, &action);
      dbus_message_iter_append_basic(&array, DBUS_TYPE_STRING, &label);
    }
    dbus_message_iter_close_container(&args, &array);
    DBusMessageIter hints;
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    {
      DBusMessageIter entry;
      DBusMessageIter variant;
      const char* name = "desktop-entry";
      const char* value = "crosswise";
      dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
      dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
      dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
      dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value);
      dbus_message_iter_close_container(&entry, &variant);
      dbus_message_iter_close_container(&hints, &entry);
    }
    dbus_message_iter_close_container(&args, &hints);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);

    BusError error;
    // Blocks this thread, not the caller of the public Notify. Signals that arrive meanwhile are
    // dispatched only after this returns, so even a very quick click finds its id in keys.
    MessageRef reply(dbus_connection_send_with_reply_and_block(connection, call.message, settings.callTimeoutMs,
                                                               &error.error));
    dbus_uint32_t id = 0;
    // A null reply means an error or a timeout; a reply without an id is treated the same, and
    // error then holds the reason in both cases.
    if (!reply.message || !dbus_message_get_args(reply.message, &error.error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
      Say("the notification server did not take the notification \"" + title + "\" (" + error.Text() + ")");
      if (notifier.onPosted) notifier.onPosted(key, false);
      return;
    }
    ids[key] = id;
    keys[id] = key;
    if (notifier.onPosted) notifier.onPosted(key, true);
  }

  void Close(std::uint64_t key) {
    auto it = ids.find(key);
    // Nothing to do for a key the server refused or has already closed, or when the bus is gone.
    if (it == ids.end() || !connection) return;
    const dbus_uint32_t id = it->second;
    // Forgotten before the call, so the NotificationClosed signal it causes finds no key and
    // onClosed is not called for a close we asked for.
    keys.erase(id);
    ids.erase(it);
    MessageRef call(dbus_message_new_method_call(kServer, kServerPath, kServer, "CloseNotification"));
    if (!call.message) return;
    dbus_message_append_args(call.message, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    BusError error;
    MessageRef reply(dbus_connection_send_with_reply_and_block(connection, call.message, settings.callTimeoutMs,
                                                               &error.error));
    if (!reply.message) Say("the notification server did not close a notification (" + error.Text() + ")");
  }
};

SessionBusNotifier::SessionBusNotifier(Settings settings, Log log)
    : _worker(std::make_unique<Worker>(*this, std::move(settings), std::move(log))) {}

SessionBusNotifier::~SessionBusNotifier() {
  if (_worker->thread.joinable()) {
    {
      std::lock_guard lock(_worker->mutex);
      // Set before the empty work item below, whose only purpose is to wake the thread. If Start
      // never launched the thread, there is nothing to join and queued work is dropped.
      _worker->stopping = true;
    }
    _worker->Queue([] {});
    _worker->thread.join();
  }
  // Closed after the join, because until then the thread may still poll and read the pipe.
  for (int fd : _worker->wake)
    if (fd >= 0) ::close(fd);
}

void SessionBusNotifier::Start() {
  // A second call while the thread exists does nothing.
  if (_worker->thread.joinable()) return;
  if (::pipe2(_worker->wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    if (_worker->log) _worker->log("cannot start the notifications thread (no pipe); notifications are not shown", true);
    return;
  }
  _worker->thread = std::thread([w = _worker.get()] { w->Run(); });
}

void SessionBusNotifier::Notify(std::uint64_t key, std::string title, std::string body, std::string actionLabel) {
  // The strings are moved into the closure, so the caller need not keep them until the thread gets
  // to them.
  _worker->Queue([w = _worker.get(), key, title = std::move(title), body = std::move(body),
                  label = std::move(actionLabel)] { w->Notify(key, title, body, label); });
}

void SessionBusNotifier::Close(std::uint64_t key) {
  _worker->Queue([w = _worker.get(), key] { w->Close(key); });
}

void SessionBusNotifier::CloseAll() {
  _worker->Queue([w = _worker.get()] {
    // Copies the keys first, because Close erases from ids while this runs. As the work is queued,
    // notifications asked for earlier have been posted by now and are closed as well.
    std::vector<std::uint64_t> keys;
    for (const auto& [key, id] : w->ids) keys.push_back(key);
    for (std::uint64_t key : keys) w->Close(key);
  });
}

// Returns true only if a game answered that it took the data. No bus, no owner of the name, an
// error or a timeout all give false, and the caller then starts the game itself.
bool HandTapToRunningGame(const std::string& address, const std::string& gameName, const std::string& data,
                          int timeoutMs) {
  if (address.empty()) return false;
  std::string why;
  DBusConnection* connection = Connect(address, &why);
  if (!connection) return false;
  bool taken = false;
  {
    // The inner scope releases the call and its reply before the connection is closed.
    MessageRef call(dbus_message_new_method_call(gameName.c_str(), SessionBusNotifier::kGamePath,
                                                 SessionBusNotifier::kGameInterface, "OpenNotification"));
    if (call.message) {
      // Only a game that runs takes it: the bus must not try to start one.
      dbus_message_set_auto_start(call.message, FALSE);
      const char* text = data.c_str();
      dbus_message_append_args(call.message, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
      BusError error;
      MessageRef reply(dbus_connection_send_with_reply_and_block(connection, call.message, timeoutMs, &error.error));
      dbus_bool_t yes = FALSE;
      if (reply.message && dbus_message_get_args(reply.message, nullptr, DBUS_TYPE_BOOLEAN, &yes, DBUS_TYPE_INVALID))
        taken = yes == TRUE;
    }
  }
  Disconnect(connection);
  return taken;
}

}  // namespace cw
