#pragma once
// The economy's log channel ("Economy"): rewards, purchases, advertisements and no-ads.

#include <string_view>

#include "framework/AbstractLogger.h"

namespace cw {

class EconomyLogger {
 public:
  static constexpr std::string_view kChannel = "Economy";
  static void Log(const AbstractLogger::MessageFunc& f, LogSeverity s = LogSeverity::Debug) {
    AbstractLogger::Log(kChannel, f, s);
  }
};

}  // namespace cw
