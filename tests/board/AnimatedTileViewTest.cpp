/*
 * Drives animated tiles taken from a pool through appearing, fading out, flying and playing
 * particles, on simulated 60 Hz time with no real clock. Each test takes a tile, initialises it,
 * starts an effect and steps the frames. The pool's free count then tells whether the tile has
 * come back, since nothing here hands one back by an explicit call.
 */
#include "board/AnimatedTileView.h"

#include <gtest/gtest.h>

#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace cw {
namespace {

class AnimatedTileViewTest : public ::testing::Test {
 protected:
  AnimatedTileViewTest() : scene(tweens, scheduler), holder(scene.Root().CreateChild("AnimatedTiles")) {}

  // The 1e-9 absorbs the rounding of repeatedly adding 1/60: 0.2 s must give 12 frames, not a 13th
  // because the sum fell just short.
  void StepFor(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
      scheduler.Step(1.0 / 60.0);
      tweens.Step(1.0 / 60.0);
    }
  }

  // Declaration order is construction order: the scene takes the tweens and scheduler, the holder
  // is a node of the scene, and the pool needs them all.
  FrameScheduler scheduler;
  TweenManager tweens;
  Scene scene;
  AnimatedTileLook look;
  Node& holder;
  PoolAnimatedTile pool{holder, tweens, scheduler, 11, look};
};

TEST_F(AnimatedTileViewTest, PoolStartsWithElevenAndGrows) {
  EXPECT_EQ(pool.CreatedCount(), 11u);
  std::vector<AnimatedTileView*> taken;
  for (int i = 0; i < 12; ++i) taken.push_back(pool.GetObject());
  EXPECT_EQ(pool.CreatedCount(), 12u);
  EXPECT_EQ(pool.FreeCount(), 0u);
  EXPECT_TRUE(taken.back()->GetNode().ActiveSelf());
}

TEST_F(AnimatedTileViewTest, FadedOutTileReturnsAndIsReusedFresh) {
  AnimatedTileView* tile = pool.GetObject();
  tile->Initialize("A", 40.0f, AnimatedTileView::Type::Green, true);
  EXPECT_EQ(tile->GetNode().Alpha(), 1.0f);
  EXPECT_TRUE(tile->ParticlesEnabled());
  tile->FadeOut(true);
  StepFor(0.2);
  EXPECT_EQ(pool.FreeCount(), 10u);  // the background is still fading
  StepFor(0.3);
  EXPECT_EQ(pool.FreeCount(), 11u);
  EXPECT_FALSE(tile->GetNode().ActiveSelf());

  AnimatedTileView* again = pool.GetObject();
  // Stops the test on failure, because the checks below mean nothing unless this is the very tile
  // that was used before.
  ASSERT_EQ(again, tile);
  again->Initialize("B", 60.0f, AnimatedTileView::Type::Blue, false);
  EXPECT_EQ(again->Letter(), "B");
  EXPECT_EQ(again->GetNode().Size().width, 60.0f);
  // Alpha is forced to 255 so that only the colour is compared, whatever the fade left in it.
  EXPECT_EQ(again->Background().GetColor().WithAlpha(255), look.blue);
  EXPECT_EQ(again->GetNode().Alpha(), 0.0f);
  EXPECT_EQ(again->GetNode().LocalScale().x, 0.0f);
  EXPECT_FALSE(again->ParticlesEnabled());  // blue tiles have no sparkle
  again->FadeIn();
  StepFor(0.5);
  EXPECT_EQ(again->GetNode().Alpha(), 1.0f);
  EXPECT_EQ(pool.FreeCount(), 10u);
}

TEST_F(AnimatedTileViewTest, FlyLandsThenFadesBackIntoThePool) {
  AnimatedTileView* tile = pool.GetObject();
  tile->Initialize("Q", 50.0f, AnimatedTileView::Type::Orange, false);
  tile->SetPosition({100.0f, 100.0f});
  bool landed = false;
  // Landing is expected between 0.3 and 0.45 s, ahead of the 0.5 passed here.
  tile->Fly(0.5, {300.0f, 500.0f}, [&] { landed = true; });
  StepFor(0.3);
  EXPECT_FALSE(landed);
  StepFor(0.15);
  EXPECT_TRUE(landed);
  EXPECT_NEAR(tile->GetNode().WorldPosition().x, 300.0f, 0.01f);
  EXPECT_NEAR(tile->GetNode().WorldPosition().y, 500.0f, 0.01f);
  EXPECT_EQ(pool.FreeCount(), 10u);
  StepFor(1.1);  // grown at 0.2 s, then 0.5 s on screen and 0.4 s fading out
  EXPECT_EQ(pool.FreeCount(), 11u);
}

TEST_F(AnimatedTileViewTest, ParticlesStartOnTheNextFrame) {
  AnimatedTileView* tile = pool.GetObject();
  tile->Initialize("S", 50.0f, AnimatedTileView::Type::Orange, true);
  tile->PlayParticles();
  EXPECT_FALSE(tile->Particles().IsPlaying());
  StepFor(1.0 / 60.0);
  EXPECT_TRUE(tile->Particles().IsPlaying());
}

}  // namespace
}  // namespace cw
