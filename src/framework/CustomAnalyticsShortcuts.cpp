/*
 * Writes each event's name to the debug log, then passes the event to the installed receiver, if
 * there is one, on the calling thread.
 */
#include "framework/CustomAnalyticsShortcuts.h"

#include <mutex>

#include "framework/AbstractLogger.h"

namespace cw {

namespace {
std::mutex g_mutex;
CustomAnalyticsShortcuts::Receiver g_receiver;
}  // namespace

void CustomAnalyticsShortcuts::LogEvent(std::string_view name) { LogEvent(name, std::vector<Parameter>{}); }

void CustomAnalyticsShortcuts::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  Receiver receiver;
  {
    std::lock_guard lock(g_mutex);
    // Copied so the receiver runs unlocked and may itself send events or call SetReceiver.
    receiver = g_receiver;
  }
  FrameworkLogger::Log([&] { return "analytics event " + std::string(name); }, LogSeverity::Debug);
  if (receiver) receiver(std::string(name), parameters);
}

CustomAnalyticsShortcuts::Receiver CustomAnalyticsShortcuts::SetReceiver(Receiver receiver) {
  std::lock_guard lock(g_mutex);
  // After the swap the parameter holds the previous receiver.
  std::swap(receiver, g_receiver);
  return receiver;
}

}  // namespace cw
