#include <gtest/gtest.h>

#include <thread>

#include "framework/AbstractLogger.h"

namespace cw {
namespace {

// What a person reads in the terminal: the rich-text tags of on-screen consoles are dropped, any
// other angle bracket stays.
TEST(AbstractLoggerTest, StderrLinesDropRichTextTagsOnly) {
  struct Case {
    std::string message, printed;
  };
  const Case cases[] = {
      {"<color=#42a4f5>Log Analytics Event</color> active_days_1", "Log Analytics Event active_days_1"},
      {"<b>bold</b> and <i>it</i>, <size=20>big</size>", "bold and it, big"},
      {"coins <sprite name=\"coins\"> 50", "coins  50"},
      {"answer <none>, 3 < 4 and 5 > 2", "answer <none>, 3 < 4 and 5 > 2"},
      {"unclosed <color=#fff", "unclosed <color=#fff"},
      {"<bold> is not a tag we know", "<bold> is not a tag we know"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AbstractLogger::StderrLine({"Framework", LogSeverity::Info, c.message, {}}),
              "[Framework] Info: " + c.printed)
        << c.message;
}

// Work done on another thread keeps its records while it holds them; they reach the sinks only
// when written, in the order the job chooses, and the thread's later records go out at once.
TEST(AbstractLoggerTest, HeldRecordsWaitUntilWrittenInTheJobsOrder) {
  std::vector<std::string> seen;
  const int key = AbstractLogger::AddSink([&](const LogRecord& r) { seen.push_back(r.message); });
  AbstractLogger::SetStderrEnabled(false);
  std::vector<LogRecord> first, second;
  auto work = [](const std::string& name, std::vector<LogRecord>& out) {
    AbstractLogger::Hold hold;
    AbstractLogger::Log("Test", [&] { return name + " one"; }, LogSeverity::Warning);
    AbstractLogger::LogOnMain("Test", [&] { return name + " two"; }, LogSeverity::Error);
    AbstractLogger::Log("Test", [] { return std::string("below the level"); }, LogSeverity::Debug);
    out = hold.Take();
  };
  std::thread a(work, "a", std::ref(first));
  std::thread b(work, "b", std::ref(second));
  a.join();
  b.join();
  EXPECT_TRUE(seen.empty());
  AbstractLogger::WriteHeld(std::move(second));
  AbstractLogger::WriteHeld(std::move(first));
  AbstractLogger::Log("Test", [] { return std::string("not held"); }, LogSeverity::Warning);
  AbstractLogger::RemoveSink(key);
  AbstractLogger::SetStderrEnabled(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"b one", "b two", "a one", "a two", "not held"}));
}

}  // namespace
}  // namespace cw
