/*
 * Checks that numbered placeholders are replaced by the value at their index, while doubled braces
 * become single ones and anything unusable stays as written.
 */
#include "framework/localization/LocalizationFormatter.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(LocalizationFormatterTest, FillsNumberedPlaceholders) {
  const std::vector<std::string> values{"3", "12"};
  struct Case {
    const char* format;
    const char* expected;
  };
  // A format or width after the index is accepted but has no effect: {1,5} gives "12" without
  // padding.
  const Case cases[] = {
      {"Crossword {0} of {1}", "Crossword 3 of 12"},
      {"{1}/{0}/{1}", "12/3/12"},
      {"{0:N0}%", "3%"},
      {"{1,5}", "12"},
      {"{{0}} and {0}", "{0} and 3"},
      {"{2} stays", "{2} stays"},  // no value: kept as written
      {"{x} { } {0", "{x} { } {0"},
      {"}} }", "} }"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalizationFormatter::Format(c.format, values), c.expected) << c.format;
  EXPECT_EQ(LocalizationFormatter::FormatValues("{0}{1} {2}", 7, std::string("d"), "x"), "7d x");
}

}  // namespace
}  // namespace cw
