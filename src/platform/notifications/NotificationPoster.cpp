/*
 * Posts one reminder and turns what becomes of it into a process exit status. The notifier's
 * thread records events in an atomic state, and the calling thread polls that state while also
 * waiting for a stop signal or the deadline. A click is offered to a running game first, and a new
 * game is started only if none takes it.
 */
#include "platform/notifications/NotificationPoster.h"

#include <signal.h>

#include <atomic>
#include <mutex>
#include <ostream>

#include "platform/notifications/DesktopNotificationCenter.h"

namespace cw {

namespace {

enum class PosterState { Waiting, Posted, Refused, Clicked, Closed };

}  // namespace

// Returns 2 for text that does not decode, 1 when there is no bus, the server refuses or the game
// cannot be started, and 0 otherwise, including a dismissal, a stop signal or the deadline.
int RunNotificationPoster(const std::string& encoded, const std::filesystem::path& dataDirectory, std::ostream& errors,
                          std::chrono::seconds wait) {
  auto notification = DecodePostedNotification(encoded);
  if (!notification) {
    errors << "crosswise: --post-notification wants the notification a timer was given, not \"" << encoded.substr(0, 40)
           << "\"\n";
    return 2;
  }
  const std::string address = SessionBusNotifier::SessionBusAddress();
  if (address.empty()) {
    errors << "crosswise: no session bus to post the reminder \"" << notification->title << "\" on\n";
    return 1;
  }
  // The notifier's thread starts with SIGTERM and SIGINT blocked: they are waited for here.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  std::mutex logMutex;
  std::atomic<PosterState> state{PosterState::Waiting};
  // Declared after the mutex and the state its callbacks use, so it is destroyed, and its thread
  // joined, before they are.
  SessionBusNotifier notifier({.address = address}, [&](const std::string& message, bool) {
    std::lock_guard lock(logMutex);
    errors << "crosswise: " << message << "\n";
  });
  notifier.onPosted = [&](std::uint64_t, bool posted) {
    if (state == PosterState::Waiting) state = posted ? PosterState::Posted : PosterState::Refused;
  };
  notifier.onAction = [&](std::uint64_t) { state = PosterState::Clicked; };
  notifier.onClosed = [&](std::uint64_t) {
    // A server may close a notification right after its action was invoked; the click must survive
    // that.
    if (state != PosterState::Clicked) state = PosterState::Closed;
  };
  notifier.Start();
  notifier.Notify(1, notification->title, notification->message, "Open");

  const auto deadline = std::chrono::steady_clock::now() + wait;
  const timespec tick{0, 100'000'000};
  while (state == PosterState::Waiting || state == PosterState::Posted) {
    // Each wait lasts at most 100 ms, so a change of state is noticed within about that time. A
    // positive result is the signal that arrived.
    if (sigtimedwait(&stops, nullptr, &tick) > 0 || std::chrono::steady_clock::now() >= deadline) {
      // Only queued here; the notifier's destructor runs the queue to its end before joining, so
      // the withdrawal is still sent.
      notifier.Close(1);
      return 0;
    }
  }
  if (state == PosterState::Refused) return 1;
  if (state != PosterState::Clicked) return 0;
  if (HandTapToRunningGame(address, DesktopNotificationCenter::GameBusName(dataDirectory), notification->data))
    return 0;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !StartDetached({exe.string(), "--data-dir", dataDirectory.string(), "--open-notification", notification->data})) {
    errors << "crosswise: cannot start the game for the reminder \"" << notification->title << "\"\n";
    return 1;
  }
  return 0;
}

}  // namespace cw
