/*
 * Checks when a button reports clicks and how it looks while pressed or disabled. The first test
 * calls Click directly on nodes outside a scene; the others send pointer input through a scene to
 * a button with an image and step time where the look needs to settle. clicks counts the calls to
 * onClick, while IsPressed, the node's scale and the image's tint show the state in between.
 */
#include <gtest/gtest.h>

#include "engine/SceneTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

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
  // Switching off the parent is enough: the button's own node keeps its active flag but is no
  // longer active in the hierarchy.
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

namespace cw {
namespace {

class ButtonPressTest : public test::SceneFixture {
 protected:
  ButtonPressTest() {
    // The button covers 100..300 by 100..180, so (200, 140) is its centre and (400, 400) is well
    // outside.
    Node& node = Place(scene.Root(), "Play", {100, 100, 200, 80});
    image = &node.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 20.0f);
    button = &node.AddComponent<Button>();
    button->onClick.Subscribe(&clicks, [this] { ++clicks; });
  }
  Node& ButtonNode() const { return button->GetNode(); }

  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonPressTest, ReleaseInsideClicksAndShowsThePressedLookMeanwhile) {
  scene.Input().Down(0, {200, 140});
  EXPECT_TRUE(button->IsPressed());
  // The pressed scale is reached over time, and the exact comparison below needs that change to
  // have finished.
  StepFor(0.2);
  EXPECT_FLOAT_EQ(ButtonNode().LocalScale().x, button->Look().pressedScale);
  EXPECT_EQ(image->Tint(), button->Look().pressedTint);
  EXPECT_EQ(clicks, 0) << "a press is not a click yet";

  scene.Input().Up(0, {210, 150});
  EXPECT_EQ(clicks, 1);
  StepFor(0.2);
  EXPECT_FLOAT_EQ(ButtonNode().LocalScale().x, 1.0f);
  EXPECT_EQ(image->Tint(), Color::White());
}

TEST_F(ButtonPressTest, ReleasingOutsideCancelsAndComingBackRearms) {
  scene.Input().Down(0, {200, 140});
  scene.Input().Move(0, {400, 400});
  EXPECT_FALSE(button->IsPressed());
  scene.Input().Up(0, {400, 400});
  EXPECT_EQ(clicks, 0);

  scene.Input().Down(0, {200, 140});
  scene.Input().Move(0, {400, 400});
  scene.Input().Move(0, {150, 120});
  EXPECT_TRUE(button->IsPressed());
  scene.Input().Up(0, {150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPressTest, ANonInteractableButtonIgnoresThePointerAndLooksDisabled) {
  button->SetInteractable(false);
  EXPECT_EQ(image->Tint(), button->Look().disabledTint);
  scene.Input().Down(0, {200, 140});
  StepFor(0.2);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(ButtonNode().LocalScale().x, 1.0f);
  scene.Input().Up(0, {200, 140});
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  EXPECT_EQ(image->Tint(), Color::White());
}

TEST_F(ButtonPressTest, TheRestScaleIsKeptAndRestoredWhenSwitchedOffMidPress) {
  ButtonNode().SetLocalScale(2.0f);
  scene.Input().Down(0, {200, 140});
  StepFor(0.2);
  EXPECT_FLOAT_EQ(ButtonNode().LocalScale().x, 2.0f * button->Look().pressedScale);
  ButtonNode().SetActive(false);
  // No time is stepped before this check: switching the node off puts the rest scale of 2 back at
  // once, so that the button does not return at its pressed size.
  EXPECT_FLOAT_EQ(ButtonNode().LocalScale().x, 2.0f);
  EXPECT_FALSE(button->IsPressed());
  ButtonNode().SetActive(true);
  scene.Input().Up(0, {200, 140});
  EXPECT_EQ(clicks, 0) << "the press ended when the button went away";
}

}  // namespace
}  // namespace cw
