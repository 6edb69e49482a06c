// The splash time-out.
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

class SplashManagerTest : public test::SceneFixture {};

// The callback counts the loads: none at 0.95 s, one at 1.05 s, just past the 1.0 s time-out, and
// still one at 3.05 s, so the time-out fires once and does not repeat.
TEST_F(SplashManagerTest, WaitsItsTimeoutThenLoads) {
  int loads = 0;
  auto& splash = scene.Root().CreateChild("Splash").AddComponent<SplashManager>(scheduler, 1.0, [&] { ++loads; });
  StepFor(0.95);
  EXPECT_EQ(loads, 0);
  StepFor(0.1);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(splash.Done());
  // Two more time-outs' worth of frames would expose a timer that starts over.
  StepFor(2.0);
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace cw
