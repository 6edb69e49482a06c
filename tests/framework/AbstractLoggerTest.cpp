#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cw
