/*
 * Checks that a text component reports a new string to its subscribers and stays silent when given
 * the one it has.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace cw {
namespace {

TEST(TextTest, NotifiesOnlyRealChanges) {
  Node node("Title");
  Text& text = node.AddComponent<Text>("Classic");
  std::vector<std::string> seen;
  text.onTextChanged.Subscribe(&seen, [&](const std::string& s) { seen.push_back(s); });
  // Equal to the constructor's text, so it must add nothing to the list.
  text.SetText("Classic");
  text.SetText("Mini <sprite name=\"coins\">");
  EXPECT_EQ(text.GetText(), "Mini <sprite name=\"coins\">");
  EXPECT_EQ(seen, (std::vector<std::string>{"Mini <sprite name=\"coins\">"}));
}

}  // namespace
}  // namespace cw
