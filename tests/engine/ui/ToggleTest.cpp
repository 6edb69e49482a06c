/*
 * Taps toggles through simulated input and checks their state, their checkmark and their
 * notifications, alone and in a group. The group test is one sequence in which each step starts
 * from the state the last one left, so its order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/SceneTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace cw {
namespace {

class ToggleTest : public test::SceneFixture {
 protected:
  Toggle& MakeToggle(const char* name, float x, bool on = false) {
    Node& node = Place(scene.Root(), name, {x, 100, 80, 80});
    node.AddComponent<Image>(Color::White());
    Node& check = Place(node, "Check", {20, 20, 40, 40});
    check.AddComponent<Image>(Color::Rgb(0x43A047));
    Toggle& toggle = node.AddComponent<Toggle>(on);
    // The toggle shows and hides this child node to match its state.
    toggle.SetCheckmark(&check);
    return toggle;
  }
  void Tap(float x) {
    // The point is 5 in and 10 down from the toggle's corner, on its own image and clear of the
    // checkmark, which starts 20 in.
    scene.Input().Down(0, {x + 5, 110});
    scene.Input().Up(0, {x + 5, 110});
  }
};

TEST_F(ToggleTest, TappingFlipsItAndShowsTheCheckmark) {
  Toggle& sound = MakeToggle("Sound", 0, true);
  std::vector<bool> seen;
  sound.onValueChanged.Subscribe(&seen, [&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(sound.Checkmark()->ActiveSelf());
  Tap(0);
  EXPECT_FALSE(sound.IsOn());
  EXPECT_FALSE(sound.Checkmark()->ActiveSelf());
  Tap(0);
  sound.SetIsOnWithoutNotify(false);
  // Only the two taps are reported; the silent change to off leaves no third entry.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  Node& groupNode = scene.Root().CreateChild("Difficulty");
  ToggleGroup& group = groupNode.AddComponent<ToggleGroup>();
  Toggle& easy = MakeToggle("Easy", 0, true);
  Toggle& normal = MakeToggle("Normal", 100, true);
  Toggle& hard = MakeToggle("Hard", 200);
  easy.SetGroup(&group);
  normal.SetGroup(&group);  // joins on: the one that was on goes off
  hard.SetGroup(&group);
  EXPECT_FALSE(easy.IsOn());
  EXPECT_EQ(group.ActiveToggle(), &normal);

  Tap(200);
  EXPECT_EQ(group.ActiveToggle(), &hard);
  EXPECT_FALSE(normal.IsOn());
  Tap(200);
  EXPECT_TRUE(hard.IsOn()) << "the one that is on cannot be tapped off";

  group.SetAllowSwitchOff(true);
  Tap(200);
  EXPECT_FALSE(group.AnyTogglesOn());

  // A toggle that goes away leaves the group; a group that goes away leaves its toggles free.
  hard.GetNode().Parent()->DestroyChild(hard.GetNode());
  // The reference hard must not be used from here on, as its node is destroyed.
  EXPECT_EQ(group.Toggles().size(), 2u);
  scene.Root().DestroyChild(groupNode);
  EXPECT_EQ(easy.Group(), nullptr);
  easy.SetIsOn(true);
  // With the group gone, switching this one on no longer switches the other off.
  normal.SetIsOn(true);
  EXPECT_TRUE(easy.IsOn());
}

}  // namespace
}  // namespace cw
