#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"

namespace cw {
namespace {

TEST(ButtonTest, ClickFiresOnlyWhenItCouldHaveBeenTapped) {
  Node root("Root");
  Node& node = root.CreateChild("Play");
  Button& button = node.AddComponent<Button>();
  int clicks = 0;
  button.onClick.Subscribe(&clicks, [&] { ++clicks; });

  EXPECT_TRUE(button.Click());
  button.SetInteractable(false);
  EXPECT_FALSE(button.Click());
  button.SetInteractable(true);
  root.SetActive(false);
  EXPECT_FALSE(button.Click());
  root.SetActive(true);
  button.SetEnabled(false);
  EXPECT_FALSE(button.Click());
  button.SetEnabled(true);
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace cw
