/*
 * Sends messages to AbstractLogger under one fixed channel, at Debug severity unless the caller
 * passes another.
 */
#pragma once
// The reminders' log channel.

#include "framework/AbstractLogger.h"

namespace cw {

struct NotificationsLogger {
  static constexpr std::string_view kChannel = "Notifications";
  static void Log(const AbstractLogger::MessageFunc& f, LogSeverity s = LogSeverity::Debug) {
    AbstractLogger::Log(kChannel, f, s);
  }
};

}  // namespace cw
