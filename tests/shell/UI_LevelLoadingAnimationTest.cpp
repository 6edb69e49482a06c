// The three-circle loading animation.
#include <gtest/gtest.h>

#include <map>

#include "engine/SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "app/GameCore.h"
#include "shell/GlobalInputBlocker.h"
#include "shell/LoadingManager.h"
#include "shell/SplashManager.h"
#include "shell/UIDecoratorHandler.h"
#include "shell/UI_LevelLoadingAnimation.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

class UI_LevelLoadingAnimationTest : public test::SceneFixture {};

// The animation runs while it is both activated and on an active node. Each condition is taken
// away in turn to see it stop.
TEST_F(UI_LevelLoadingAnimationTest, PlaysOnlyWhileActivatedAndShown) {
  Node& node = scene.Root().CreateChild("Dots");
  auto& animation = node.AddComponent<UI_LevelLoadingAnimation>(tweens);
  EXPECT_FALSE(animation.IsPlaying());
  animation.Activated();
  EXPECT_TRUE(animation.IsPlaying());
  StepFor(0.2);
  // After 0.2 s the first and last circles must differ in scale; circles moving in step would be
  // equal.
  EXPECT_NE(animation.Circle(0)->LocalScale().x, animation.Circle(2)->LocalScale().x) << "the circles are staggered";
  node.SetActive(false);
  EXPECT_FALSE(animation.IsPlaying());
  // No tween may survive hiding, so showing the node again has to start new ones.
  EXPECT_EQ(tweens.RunningCount(), 0u);
  node.SetActive(true);
  EXPECT_TRUE(animation.IsPlaying());
  animation.Deactivated();
  EXPECT_FALSE(animation.IsPlaying());
  node.SetActive(false);
  // The node is visible again, but Deactivated has cleared the earlier request, so showing it must
  // not restart the circles.
  node.SetActive(true);
  EXPECT_FALSE(animation.IsPlaying()) << "shown again, but not activated";
}

}  // namespace
}  // namespace cw
