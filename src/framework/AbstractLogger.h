#pragma once
// Per-channel logging with lazily built messages.
//
// A message is a function that builds the text; it runs only when the channel's level lets the
// severity through, so debug logging costs nothing when it is off. Records go to every sink
// (stderr by default); tests add a sink to read them. Logging is thread-safe; LogOnMain and
// ExceptionOnMainThread hand the record to the main thread through the installed poster.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

enum class LogSeverity { Debug = 0, Info = 1, Notice = 2, Warning = 3, Error = 4, Critical = 5, Alert = 6, Emergency = 7 };

[[nodiscard]] const char* LogSeverityName(LogSeverity severity);

struct LogRecord {
  std::string channel;
  LogSeverity severity = LogSeverity::Debug;
  std::string message;
  std::vector<std::string> subChannels;
};

class AbstractLogger {
 public:
  using MessageFunc = std::function<std::string()>;
  using Sink = std::function<void(const LogRecord&)>;
  using MainThreadPoster = std::function<void(std::function<void()>)>;

  static void SetLogLevel(std::string_view channel, LogSeverity severity);
  // The level of channels that have none of their own (Info unless changed).
  static void SetDefaultLogLevel(LogSeverity severity);
  [[nodiscard]] static LogSeverity GetLogLevel(std::string_view channel);
  [[nodiscard]] static bool IsEnabled(std::string_view channel, LogSeverity severity);

  static void Log(std::string_view channel, const MessageFunc& messageFunc, std::vector<std::string> subChannels = {});
  static void Log(std::string_view channel, const MessageFunc& messageFunc, LogSeverity severity,
                  std::vector<std::string> subChannels = {});
  static void LogOnMain(std::string_view channel, MessageFunc messageFunc, std::vector<std::string> subChannels = {});
  static void LogOnMain(std::string_view channel, MessageFunc messageFunc, LogSeverity severity,
                        std::vector<std::string> subChannels = {});
  static void Exception(std::string_view channel, const std::exception& e, LogSeverity severity = LogSeverity::Error,
                        std::string_view optionalMessage = {}, std::vector<std::string> subChannels = {});
  static void ExceptionOnMainThread(std::string_view channel, const std::exception& e,
                                    LogSeverity severity = LogSeverity::Error, std::string_view optionalMessage = {},
                                    std::vector<std::string> subChannels = {});

  // Sinks receive every record that passes its channel's level. Returns a key for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int key);
  // Turns the built-in stderr sink on or off (on by default).
  static void SetStderrEnabled(bool enabled);
  // Installs how records logged "on main" reach the main thread; without one they are written at once.
  static void SetMainThreadPoster(MainThreadPoster poster);
  // Work done off the main thread for a job that reports in order (a bulk import parsing files
  // ahead) keeps its records while a Hold lives on its thread, instead of writing them; the job
  // writes them later with WriteHeld, in its own order, or drops them for work it never reports.
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // The records held so far, oldest first; the hold goes on with an empty list.
    [[nodiscard]] std::vector<LogRecord> Take();

   private:
    std::vector<LogRecord> _records;
    std::vector<LogRecord>* _outer;
  };
  static void WriteHeld(std::vector<LogRecord> records);
  // The line the stderr sink prints for a record: "[channel] Severity: message", without the
  // rich-text tags (<color=...>, <b>, <sprite ...>) a message may carry for on-screen consoles.
  [[nodiscard]] static std::string StderrLine(const LogRecord& record);

 private:
  static void Write(LogRecord record);
};

// The game's channels.
struct LocalLevelsLogger {
  static constexpr std::string_view kChannel = "LocalLevels";
  static void Log(const AbstractLogger::MessageFunc& f, LogSeverity s = LogSeverity::Debug) {
    AbstractLogger::Log(kChannel, f, s);
  }
  static void Exception(const std::exception& e, LogSeverity s = LogSeverity::Error, std::string_view msg = {}) {
    AbstractLogger::Exception(kChannel, e, s, msg);
  }
};

struct RemoteLevelsLogger {
  static constexpr std::string_view kChannel = "RemoteLevels";
  static void Log(const AbstractLogger::MessageFunc& f, LogSeverity s = LogSeverity::Debug) {
    AbstractLogger::Log(kChannel, f, s);
  }
  static void Exception(const std::exception& e, LogSeverity s = LogSeverity::Error, std::string_view msg = {}) {
    AbstractLogger::Exception(kChannel, e, s, msg);
  }
};

// The framework's own channel, used by the shared types (variables, storage, level state).
struct FrameworkLogger {
  static constexpr std::string_view kChannel = "Framework";
  static void Log(const AbstractLogger::MessageFunc& f, LogSeverity s = LogSeverity::Debug) {
    AbstractLogger::Log(kChannel, f, s);
  }
  static void Exception(const std::exception& e, LogSeverity s = LogSeverity::Error, std::string_view msg = {}) {
    AbstractLogger::Exception(kChannel, e, s, msg);
  }
};

// The crash-report service's log: lines attached to the next crash report. The platform installs
// the writer (a file in the data directory); until then lines go to the framework logger.
class CrashReportLog {
 public:
  using Writer = std::function<void(const std::string&)>;
  static void SetWriter(Writer writer);
  static void Log(const std::string& text);
};

}  // namespace cw
