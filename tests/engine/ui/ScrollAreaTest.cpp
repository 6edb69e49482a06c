/*
 * Checks how a scroll area moves its content by wheel, drag, flick, press and call. Build makes
 * the list, the tests send pointer input and step frames, and Top() reads back where the content
 * ended up. The content is 1000 tall in a 300 tall viewport, so Top() runs from 0 at the start to
 * -700 at the end, and normalised y from 0 to 1. Input goes through the scene, so the row's button
 * takes part and its click count shows whether a drag or wheel turn was taken for a tap.
 */
#include <gtest/gtest.h>

#include "engine/SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"

namespace cw {
namespace {

// A 200 x 300 viewport over a 1000 tall list.
class ScrollAreaTest : public test::SceneFixture {
 protected:
  // Call this first in each test, since scroll and content are null until then.
  void Build(ScrollMovement movement, bool inertia = true) {
    Node& view = Place(scene.Root(), "List", {100, 100, 200, 300});
    view.AddComponent<Image>(Color::White());
    ScrollAreaSettings settings;
    settings.movement = movement;
    settings.inertia = inertia;
    scroll = &view.AddComponent<ScrollArea>(settings);
    content = &view.CreateChild("Content");
    // Anchored along the viewport's top edge with the pivot at its own top, the content reads y =
    // 0 when unscrolled and goes negative as it moves up. The zero width delta makes it as wide as
    // the viewport.
    content->SetAnchors({0, 0}, {1, 0});
    content->SetPivot({0.5f, 0.0f});
    content->SetSizeDelta({0, 1000});
    scroll->SetContent(content);
    Node& row = Place(*content, "Row", {0, 40, 200, 60});
    row.AddComponent<Image>(Color::Rgb(0x1E88E5));
    row.AddComponent<Button>().onClick.Subscribe(&clicks, [this] { ++clicks; });
  }
  [[nodiscard]] float Top() const { return content->AnchoredPosition().y; }

  // A finger flicking up by `distance` over `frames` frames, lifted without pausing.
  void Flick(float distance, int frames) {
    // The finger goes down at (200, 300), and each frame moves it an equal part before stepping:
    // 120 over 6 frames is 20 a frame. Up follows the last step at once, as a pause there would be
    // time for the speed to fade.
    scene.Input().Down(0, {200, 300});
    for (int i = 1; i <= frames; ++i) {
      scene.Input().Move(0, {200, 300 - distance * static_cast<float>(i) / static_cast<float>(frames)});
      Step();
    }
    scene.Input().Up(0, {200, 300 - distance});
  }

  ScrollArea* scroll = nullptr;
  Node* content = nullptr;
  int clicks = 0;
};

// The mouse wheel over the list (over a row in it too) scrolls it, within its ends; elsewhere
// nothing moves.
TEST_F(ScrollAreaTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
  Build(ScrollMovement::Clamped);
  EXPECT_TRUE(scene.Wheel({200, 150}, 60.0f));  // over the row
  EXPECT_FLOAT_EQ(Top(), -60.0f);
  EXPECT_FALSE(scene.Wheel({20, 20}, 60.0f)) << "not over the list";
  EXPECT_TRUE(scene.Wheel({200, 350}, 5000.0f));
  EXPECT_FLOAT_EQ(Top(), -700.0f) << "stops at the end";
  // The list is already at its end, so the wheel moves nothing and is reported as not used.
  EXPECT_FALSE(scene.Wheel({200, 350}, 60.0f));
  EXPECT_TRUE(scene.Wheel({200, 350}, -5000.0f));
  EXPECT_FLOAT_EQ(Top(), 0.0f);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollAreaTest, DragMovesTheContentAndNeverTaps) {
  Build(ScrollMovement::Clamped);
  scene.Input().Down(0, {200, 180});  // on the row's button
  scene.Input().Move(0, {200, 175});  // still a tap: under the drag threshold
  EXPECT_FLOAT_EQ(Top(), 0.0f);
  scene.Input().Move(0, {200, 100});
  EXPECT_TRUE(scroll->IsDragging());
  // From 180 to 100 is 80, so the 5 moved below the threshold count too.
  EXPECT_FLOAT_EQ(Top(), -80.0f) << "the content follows the finger from where it touched";
  scene.Input().Up(0, {200, 100});
  // The row moved up with the finger and is still under it at release, yet no click may come.
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollAreaTest, AFlickGlidesOnSlowsDownAndStops) {
  Build(ScrollMovement::Clamped);
  Flick(120, 6);
  const float released = Top();
  EXPECT_LT(scroll->Velocity().y, -100.0f) << "moving up at release";
  Step();
  EXPECT_LT(Top(), released) << "it glides on";
  const float speedEarly = std::abs(scroll->Velocity().y);
  StepFor(0.5);
  EXPECT_LT(std::abs(scroll->Velocity().y), speedEarly);
  StepFor(10.0);
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0.0f);
  EXPECT_FALSE(scroll->IsMoving()) << "at rest the routine ends";
  const float rest = Top();
  StepFor(1.0);
  EXPECT_FLOAT_EQ(Top(), rest);
  EXPECT_GE(Top(), -700.0f);
}

TEST_F(ScrollAreaTest, ClampedContentStopsAtItsEnds) {
  Build(ScrollMovement::Clamped);
  // 0.9 of 700 puts the content at -630, so the flick's first 100 already passes the end 70
  // further on.
  scroll->SetNormalizedPosition({0, 0.9f});
  Flick(400, 4);  // hard towards the end
  for (int i = 0; i < 300; ++i) {
    Step();
    ASSERT_GE(Top(), -700.0f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(Top(), -700.0f);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);

  // Dragging down past the top does not move it past the top either.
  scroll->SetNormalizedPosition({0, 0});
  scene.Input().Down(0, {200, 150});
  // The finger moves 200 down from the top, where clamped content has no room to follow.
  scene.Input().Move(0, {200, 350});
  EXPECT_FLOAT_EQ(Top(), 0.0f);
  scene.Input().Up(0, {200, 350});
}

TEST_F(ScrollAreaTest, ElasticContentOvershootsWhileDraggedAndSpringsBack) {
  Build(ScrollMovement::Elastic);
  scene.Input().Down(0, {200, 150});
  scene.Input().Move(0, {200, 250});
  Step();
  const float overshoot = Top();
  EXPECT_GT(overshoot, 0.0f);
  EXPECT_LT(overshoot, 100.0f) << "the rubber band gives less than the finger moved";
  scene.Input().Up(0, {200, 250});
  StepFor(1.0);
  EXPECT_NEAR(Top(), 0.0f, 0.01f);
  EXPECT_FALSE(scroll->IsMoving());
}

TEST_F(ScrollAreaTest, APressCatchesAGlidingListAndScrollToEases) {
  Build(ScrollMovement::Clamped);
  Flick(120, 6);
  Step();
  scene.Input().Down(0, {200, 300});
  // Read after the press, so it is the place where the press stopped the glide.
  const float caught = Top();
  StepFor(0.5);
  EXPECT_FLOAT_EQ(Top(), caught);
  scene.Input().Up(0, {200, 300});

  // The target is normalised, so y = 1 is the end at -700. Halfway through the 0.3 s the content
  // must lie between the two places; 0.45 s after the call it must have arrived.
  scroll->ScrollTo({0, 1}, 0.3);
  StepFor(0.15);
  EXPECT_LT(Top(), caught);
  EXPECT_GT(Top(), -700.0f);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(Top(), -700.0f);

  Node& row = *content->FindChild("Row");
  scroll->ScrollToChild(row);
  // The row covers 40 to 100 of the content and lies above the view, so lining up its top edge
  // with the viewport's gives -40.
  EXPECT_FLOAT_EQ(Top(), -40.0f) << "the least move that shows the whole row";
}

TEST_F(ScrollAreaTest, ContentThatShrinksComesBackIntoView) {
  Build(ScrollMovement::Elastic);
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_FLOAT_EQ(Top(), -700.0f);
  content->SetSizeDelta({0, 500});  // items removed: the end is now far above the viewport's bottom
  scene.UpdateLayout();
  StepFor(1.0);
  // A 500 tall content has 500 - 300 = 200 to scroll, so -700 is out of range and the elastic pull
  // brings it back to -200.
  EXPECT_NEAR(Top(), -200.0f, 0.01f);
  EXPECT_FALSE(scroll->IsMoving());
}

}  // namespace
}  // namespace cw
