/*
 * Passes log records from any thread through a per-channel severity check to stderr and the
 * registered sinks. The logging calls compare the severity with the channel's level, build the
 * text only when it passes, and hand the record to Write, which either keeps it in the calling
 * thread's Hold or delivers it. Settings, sinks, poster and crash writer share one state behind
 * one mutex. That mutex is not recursive, so callbacks are copied out under the lock and called
 * after it is released; they may therefore log or change settings themselves.
 */
#include "framework/AbstractLogger.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace cw {

namespace {

struct LoggerState {
  std::mutex mutex;
  // The transparent comparator lets GetLogLevel look up a string_view without building a string.
  std::map<std::string, LogSeverity, std::less<>> levels;
  LogSeverity defaultLevel = LogSeverity::Info;
  // Ordered by key, and keys only grow, so sinks are called in the order they were added.
  std::map<int, AbstractLogger::Sink> sinks;
  int nextSinkKey = 1;
  bool stderrEnabled = true;
  AbstractLogger::MainThreadPoster poster;
  CrashReportLog::Writer crashWriter;
};

// A function-local static is created on first use, under the language's own thread-safe
// initialisation, so logging also works during static initialisation elsewhere.
LoggerState& State() {
  static LoggerState state;
  return state;
}

}  // namespace

const char* LogSeverityName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Debug: return "Debug";
    case LogSeverity::Info: return "Info";
    case LogSeverity::Notice: return "Notice";
    case LogSeverity::Warning: return "Warning";
    case LogSeverity::Error: return "Error";
    case LogSeverity::Critical: return "Critical";
    case LogSeverity::Alert: return "Alert";
    case LogSeverity::Emergency: return "Emergency";
  }
  // Reached only by a value cast from outside the declared range.
  return "Unknown";
}

void AbstractLogger::SetLogLevel(std::string_view channel, LogSeverity severity) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.levels[std::string(channel)] = severity;
}

void AbstractLogger::SetDefaultLogLevel(LogSeverity severity) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.defaultLevel = severity;
}

LogSeverity AbstractLogger::GetLogLevel(std::string_view channel) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.levels.find(channel);
  return it == s.levels.end() ? s.defaultLevel : it->second;
}

// The level is a minimum: on a channel at Info (1), Warning (3) passes and Debug (0) does not.
// GetLogLevel takes the mutex, so the caller must not hold it.
bool AbstractLogger::IsEnabled(std::string_view channel, LogSeverity severity) {
  return static_cast<int>(severity) >= static_cast<int>(GetLogLevel(channel));
}

namespace {

// Drops <tag>, <tag=value>, <tag attr=...> and </tag> for the rich-text tags consoles know; any
// other "<" (a comparison, "<none>") stays.
std::string WithoutMarkup(std::string_view text) {
  static constexpr std::string_view kTags[] = {"color", "b", "i", "u", "s", "size", "sprite", "alpha", "mark", "font"};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      std::size_t close = text.find('>', i);
      // Skips the slash of a closing tag. For "</b>" at 0, start is 2 and end becomes 3, the name
      // is "b", and scanning resumes at 4.
      std::size_t start = i + 1 + (i + 1 < text.size() && text[i + 1] == '/' ? 1 : 0);
      std::size_t end = start;
      while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
      std::string_view name = text.substr(start, end - start);
      bool known = std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags);
      // Requiring a closing bracket keeps text[end] in range. The character after the name must
      // end it, so "<b" without a bracket stays, as does "<bold>", whose name is not in the table.
      // Names match in lower case only.
      if (close != std::string_view::npos && known && end <= close &&
          (text[end] == '>' || text[end] == '=' || text[end] == ' ')) {
        i = close + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

std::string AbstractLogger::StderrLine(const LogRecord& record) {
  return "[" + record.channel + "] " + std::string(LogSeverityName(record.severity)) + ": " +
         WithoutMarkup(record.message);
}

namespace {
// The list of the innermost Hold on this thread, or null when records are to be written directly.
thread_local std::vector<LogRecord>* heldRecords = nullptr;
}  // namespace

// Holds nest: the previous list is remembered and put back by the destructor. They must therefore
// end on the thread that created them, in reverse order. Records not taken by then are dropped.
AbstractLogger::Hold::Hold() : _outer(heldRecords) { heldRecords = &_records; }

AbstractLogger::Hold::~Hold() { heldRecords = _outer; }

std::vector<LogRecord> AbstractLogger::Hold::Take() { return std::exchange(_records, {}); }

// Levels are not checked again, since the records passed when they were logged. If another Hold is
// live on the calling thread, they go into that one.
void AbstractLogger::WriteHeld(std::vector<LogRecord> records) {
  for (LogRecord& record : records) Write(std::move(record));
}

void AbstractLogger::Write(LogRecord record) {
  if (heldRecords) {
    heldRecords->push_back(std::move(record));
    return;
  }
  auto& s = State();
  std::vector<Sink> sinks;
  bool toStderr = false;
  {
    std::lock_guard lock(s.mutex);
    // Copying lets a sink add or remove sinks while it runs. In return, a sink removed by another
    // thread after this point can still receive this record.
    for (auto& [key, sink] : s.sinks) sinks.push_back(sink);
    toStderr = s.stderrEnabled;
  }
  if (toStderr) {
    // The newline is joined on first so that a single call writes the whole line.
    std::string line = StderrLine(record) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  for (auto& sink : sinks) sink(record);
}

void AbstractLogger::Log(std::string_view channel, const MessageFunc& messageFunc, std::vector<std::string> subChannels) {
  Log(channel, messageFunc, LogSeverity::Debug, std::move(subChannels));
}

void AbstractLogger::Log(std::string_view channel, const MessageFunc& messageFunc, LogSeverity severity,
                         std::vector<std::string> subChannels) {
  if (!IsEnabled(channel, severity)) return;
  Write(LogRecord{std::string(channel), severity, messageFunc ? messageFunc() : std::string(), std::move(subChannels)});
}

void AbstractLogger::LogOnMain(std::string_view channel, MessageFunc messageFunc, std::vector<std::string> subChannels) {
  LogOnMain(channel, std::move(messageFunc), LogSeverity::Debug, std::move(subChannels));
}

void AbstractLogger::LogOnMain(std::string_view channel, MessageFunc messageFunc, LogSeverity severity,
                               std::vector<std::string> subChannels) {
  // The level that counts is the one at the time of the call, not when the main thread gets to the
  // record.
  if (!IsEnabled(channel, severity)) return;
  // The message is built here, on the calling thread, so it does not outlive what it captures.
  LogRecord record{std::string(channel), severity, messageFunc ? messageFunc() : std::string(), std::move(subChannels)};
  MainThreadPoster poster;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    poster = s.poster;
  }
  // Under a Hold the record is not posted, because it would then bypass the held list and lose its
  // place in the order; Write keeps it instead. A posted record is moved out when the function
  // runs, so the poster must run it once.
  if (poster && !heldRecords)
    poster([record = std::move(record)]() mutable { Write(std::move(record)); });
  else
    Write(std::move(record));
}

void AbstractLogger::Exception(std::string_view channel, const std::exception& e, LogSeverity severity,
                               std::string_view optionalMessage, std::vector<std::string> subChannels) {
  // Capturing by reference is fine here because Log calls the function before it returns. With the
  // message "import" and the error "bad file", the text is "import", a line break, then "bad
  // file".
  Log(
      channel,
      [&] {
        std::string text = optionalMessage.empty() ? std::string() : std::string(optionalMessage) + "\n";
        return text + e.what();
      },
      severity, std::move(subChannels));
}

void AbstractLogger::ExceptionOnMainThread(std::string_view channel, const std::exception& e, LogSeverity severity,
                                           std::string_view optionalMessage, std::vector<std::string> subChannels) {
  // The text is built up front and captured by value, even if the channel's level then rejects it.
  std::string text = optionalMessage.empty() ? std::string() : std::string(optionalMessage) + "\n";
  text += e.what();
  LogOnMain(channel, [text] { return text; }, severity, std::move(subChannels));
}

int AbstractLogger::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Keys start at 1 and are not handed out again, so removing an old key twice cannot hit a newer
  // sink.
  int key = s.nextSinkKey++;
  s.sinks.emplace(key, std::move(sink));
  return key;
}

void AbstractLogger::RemoveSink(int key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(key);
}

void AbstractLogger::SetStderrEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

// An empty poster makes LogOnMain write on the calling thread again.
void AbstractLogger::SetMainThreadPoster(MainThreadPoster poster) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.poster = std::move(poster);
}

void CrashReportLog::SetWriter(Writer writer) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.crashWriter = std::move(writer);
}

// The fallback logs through the same mutex, so the lock has to be released before either branch.
// It uses Error, which passes the initial Info level.
void CrashReportLog::Log(const std::string& text) {
  Writer writer;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    writer = s.crashWriter;
  }
  if (writer)
    writer(text);
  else
    FrameworkLogger::Log([&] { return "crash report: " + text; }, LogSeverity::Error);
}

}  // namespace cw
