/*
 * Checks the tweens that move, fade, scale, rotate, resize and flip nodes by starting them on the
 * fixture's manager and advancing time with Step and StepFor. Values are read during and after a
 * run, and the running count shows whether tweens end with the node or graphic they write to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/SceneTestSupport.h"
#include "engine/scene/NodeTweens.h"
#include "engine/ui/Image.h"

namespace cw {
namespace {

class NodeTweensTest : public test::SceneFixture {
 protected:
  // The scene belongs to the base class and is built first; it owns the node, and this is only a
  // reference.
  NodeTweensTest() : tile(Place(scene.Root(), "Tile", {100, 100, 60, 60})) {}
  Node& tile;
};

TEST_F(NodeTweensTest, FlipTurnsEdgeOnRunsTheMidpointAndTurnsBack) {
  int midpoints = 0;
  // Starts at a value the flip should not produce, so a midpoint that never ran is not taken for
  // an edge-on scale of 0.
  float scaleAtMidpoint = -1.0f;
  Flip(tweens, tile, 0.1, [&] {
    ++midpoints;
    scaleAtMidpoint = tile.LocalScale().x;
  });
  StepFor(0.1);
  EXPECT_FLOAT_EQ(tile.LocalScale().x, 1.0f) << "waits out its delay";
  StepFor(0.1);
  EXPECT_GT(tile.LocalScale().x, 0.0f);
  EXPECT_LT(tile.LocalScale().x, 1.0f);
  EXPECT_EQ(midpoints, 0);
  // Now 0.31 s in all, 0.21 s after the delay: past the midpoint but not yet finished.
  StepFor(0.11);
  EXPECT_EQ(midpoints, 1);
  EXPECT_NEAR(scaleAtMidpoint, 0.0f, 1e-5f);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(tile.LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(tile.LocalScale().y, 1.0f);
  EXPECT_EQ(midpoints, 1);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(NodeTweensTest, KillingByOwnerOrHandleStopsTweens) {
  MoveTo(tweens, tile, {300, 300}, 1.0);
  FadeTo(tweens, tile, 0.0f, 1.0);
  const TweenHandle spin = RotateTo(tweens, tile, 90.0f, 1.0);
  StepFor(0.5);
  EXPECT_TRUE(tweens.Kill(spin));
  const float angle = tile.LocalRotation();
  // Two are left, the move and the fade, because the spin was already killed by its handle.
  EXPECT_EQ(KillTweens(tweens, tile), 2u);
  const Vec2 at = tile.AnchoredPosition();
  StepFor(1.0);
  EXPECT_EQ(tile.AnchoredPosition(), at);
  EXPECT_FLOAT_EQ(tile.LocalRotation(), angle);
  EXPECT_GT(tile.Alpha(), 0.0f);

  int midpoints = 0;
  Flip(tweens, tile, 0.0, [&] { ++midpoints; });
  Step();
  // Passing true finishes the tween instead of leaving it halfway; the whole flip counts as one.
  EXPECT_EQ(KillTweens(tweens, tile, true), 1u);
  EXPECT_EQ(midpoints, 1) << "completing a flip runs its midpoint";
  EXPECT_FLOAT_EQ(tile.LocalScale().x, 1.0f);
}

TEST_F(NodeTweensTest, DestroyingTheNodeStopsItsTweens) {
  Node& doomed = Place(scene.Root(), "Doomed", {0, 0, 10, 10});
  Image& bar = doomed.AddComponent<Image>(Color::White());
  ScaleTo(tweens, doomed, 2.0f, 1.0);
  SizeTo(tweens, doomed, {50, 50}, 1.0);
  TweenFillAmount(tweens, bar, 0.0f, 1.0);
  Step();
  EXPECT_EQ(tweens.RunningCount(), 3u);
  // The fill tween writes to the image and the others to the node; destroying the node must end
  // all three.
  scene.Root().DestroyChild(doomed);
  EXPECT_EQ(tweens.RunningCount(), 0u);
  StepFor(1.0);  // nothing writes to the freed node
}

TEST_F(NodeTweensTest, AGraphicFadesItsOwnColourAndTakesItsTweensWithItWhenRemoved) {
  Image& shadow = tile.AddComponent<Image>(Color::Rgb(0x8090A0));
  Image& face = tile.AddComponent<Image>(Color::White());
  FadeGraphicTo(tweens, shadow, 0.0f, 0.2);
  FadeGraphicTo(tweens, face, 0.5f, 0.4);
  // The shadow's 0.2 s fade is over and the face's 0.4 s fade is not, so the count of 0 below
  // proves that removal stopped it.
  StepFor(0.25);
  EXPECT_EQ(shadow.GetColor(), Color::Rgb(0x8090A0).WithAlpha(0));
  EXPECT_FLOAT_EQ(tile.Alpha(), 1.0f) << "the node's group alpha is not touched";
  EXPECT_TRUE(tile.RemoveComponent(face));  // mid-fade, the node staying
  EXPECT_EQ(tweens.RunningCount(), 0u);
  StepFor(0.3);  // nothing writes to the removed image
}

TEST_F(NodeTweensTest, FillSizeAndWorldMovesReachTheirTargets) {
  Image& bar = tile.AddComponent<Image>(Color::White());
  bar.SetFillMethod(FillMethod::Horizontal);
  bar.SetFillAmount(0.0f);
  TweenFillAmount(tweens, bar, 0.5f, 3.0);
  SizeTo(tweens, tile, {80, 20}, 0.5);
  MoveToWorld(tweens, tile, {10, 20}, 0.5);
  // Halfway through the 3 s fill, while the resize and the move ended at 0.5 s.
  StepFor(1.5);
  EXPECT_GT(bar.FillAmount(), 0.0f);
  EXPECT_LT(bar.FillAmount(), 0.5f);
  StepFor(2.0);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
  EXPECT_EQ(tile.Size(), (SizeF{80, 20}));
  EXPECT_NEAR(tile.WorldPosition().x, 10.0f, 1e-4f);
  EXPECT_NEAR(tile.WorldPosition().y, 20.0f, 1e-4f);
}

}  // namespace
}  // namespace cw
