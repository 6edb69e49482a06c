/*
 * Follows a shared slot that setter components fill with a node or one of its components when they
 * are created, and clear when they are destroyed. Code elsewhere can then reach the object through
 * the slot or listen for changes.
 */
#include "framework/ObjectReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

TEST(ObjectReferenceTest, SetterFillsTheSlotOnCreateAndClearsItOnDestroy) {
  ButtonReference reference;
  std::vector<std::pair<Button*, Button*>> changes;
  int clicksSeenWhileClearing = 0;
  // Subscribed before the node exists, so that the filling of the slot is recorded as well.
  reference.onReferenceChanged.Subscribe(&changes, [&](Button* old, Button* now) {
    changes.emplace_back(old, now);
    if (old && !now && old->Click()) ++clicksSeenWhileClearing;  // `old` is still alive here
  });

  Node menu("MainMenu");
  Node& classic = menu.CreateChild("ClassicButton");
  Button& button = classic.AddComponent<Button>();
  // Added after the Button, which the setter looks for on its own node.
  classic.AddComponent<ButtonReferenceSetter>(reference);
  EXPECT_EQ(reference.Value(), &button);

  menu.DestroyChild(classic);
  EXPECT_EQ(reference.Value(), nullptr);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], std::make_pair(static_cast<Button*>(nullptr), &button));
  // Compares addresses without using the button, which is gone by now.
  EXPECT_EQ(changes[1].first, &button);
  EXPECT_EQ(changes[1].second, nullptr);
  EXPECT_EQ(clicksSeenWhileClearing, 0);  // the node is already disabled: the tap is refused
}

// A setter clears the slot on destruction just when the slot still holds its own object. Otherwise
// tearing down the first node would wipe the reference to the second.
TEST(ObjectReferenceTest, AnOlderObjectGoingAwayKeepsTheNewerOne) {
  NodeReference reference;
  auto first = std::make_unique<Node>("ScrollContent");
  first->AddComponent<NodeReferenceSetter>(reference);
  auto second = std::make_unique<Node>("ScrollContent");
  second->AddComponent<NodeReferenceSetter>(reference);
  EXPECT_EQ(reference.Value(), second.get());

  first.reset();  // the old screen is torn down after the new one was built
  EXPECT_EQ(reference.Value(), second.get());
  second.reset();
  EXPECT_FALSE(reference.HasValue());
}

TEST(ObjectReferenceTest, SetterWithoutItsComponentWarnsAndLeavesTheSlot) {
  test::LogCapture log;
  ButtonReference reference;
  Node node("NotAButton");
  node.AddComponent<ButtonReferenceSetter>(reference);
  EXPECT_EQ(reference.Value(), nullptr);
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "NotAButton"));
}

}  // namespace
}  // namespace cw
