// The loading screen: bar timing, the main state and the overlay.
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

// The components under test refer to objects of the derived fixtures: take the tree down first.
void DestroyChildren(Scene& scene) {
  while (scene.Root().ChildCount() > 0) scene.Root().DestroyChild(scene.Root().Child(0));
}

// Holds everything the manager is linked to, so a test can fire the completion event itself and
// watch the bar, the UI state and the counters.
class LoadingManagerTest : public test::SceneFixture {
 protected:
  LoadingManagerTest() {
    ui.Initialize();
    Node& overlay = scene.Root().CreateChild("Loading");
    loading = &overlay;
    bar = &overlay.CreateChild("Bar").AddComponent<Image>(Color::White());
    // Subscribed before any manager exists, so a start event sent too early, during Create, would
    // be counted.
    onStart.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] { ++starts; }));
    onLoaded.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] { ++loaded; }));
  }

  ~LoadingManagerTest() override { DestroyChildren(scene); }

  // Called by each test rather than by the constructor, because creating the manager already
  // applies the settings. The two lambdas catch the multitouch and frame rate values instead of
  // passing them to a device.
  LoadingManager& Create() {
    LoadingManagerSettings settings;
    settings.multitouchEnabled = true;
    settings.targetFrameRate = 30;
    return scene.Root().CreateChild("Manager").AddComponent<LoadingManager>(
        LoadingManagerLinks{ui, scheduler, tweens, *bar, loading, onStart, onCompleted, onLoaded, ui.EmptyPopup(),
                            mainState, [this](bool on) { multiTouch = on; }, [this](int fps) { frameRate = fps; }},
        settings);
  }

  // Must come before mainState, which is built with a reference to it.
  UISystem ui{scheduler};
  UIState mainState{"Main", ui};
  SimpleEvent onStart, onCompleted, onLoaded;
  Node* loading = nullptr;
  Image* bar = nullptr;
  int starts = 0;
  int loaded = 0;
  // These starting values differ from the settings in Create, so finding true and 30 later proves
  // that the manager applied them.
  bool multiTouch = false;
  int frameRate = 0;
};

TEST_F(LoadingManagerTest, SlowStartHoldsHalfThenFullThenMainAThirdOfASecondLater) {
  Create();
  EXPECT_TRUE(multiTouch);
  EXPECT_EQ(frameRate, 30);
  EXPECT_EQ(starts, 0) << "the start event waits for the scene to run";
  Step();
  EXPECT_EQ(starts, 1);
  StepFor(1.5);
  EXPECT_GT(bar->FillAmount(), 0.2f);
  EXPECT_LT(bar->FillAmount(), 0.5f);
  // However long the systems take, the bar stops at half and the main state is not entered until
  // the completion event.
  StepFor(10.0);  // the systems are slow
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
  EXPECT_EQ(ui.CurrentState(), nullptr);

  onCompleted.Invoke();
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
  // The switch comes about 0.33 s after completion: at 0.3 s the overlay is still there, and at
  // 0.35 s it is gone.
  StepFor(0.3);
  EXPECT_NE(ui.CurrentState(), &mainState);
  EXPECT_NE(scene.Root().FindChild("Loading"), nullptr);
  StepFor(0.05);
  EXPECT_EQ(ui.CurrentState(), &mainState);
  EXPECT_EQ(scene.Root().FindChild("Loading"), nullptr) << "the overlay is destroyed";
  EXPECT_EQ(loaded, 1);
  // The bar was destroyed with the overlay, so this second event must not touch it, nor count
  // another load.
  onCompleted.Invoke();
  StepFor(1.0);
  EXPECT_EQ(loaded, 1) << "a second completion changes nothing";
}

TEST_F(LoadingManagerTest, CompletionDuringTheFillStopsTheTweenAtFull) {
  Create();
  Step();
  // One second in, the fill towards half is still running, which is the case this test needs.
  StepFor(1.0);
  onCompleted.Invoke();
  StepFor(0.3);  // the overlay (and the bar) go at 0.33 s
  // Read before the overlay goes, since the bar is its child and the pointer is dead afterwards.
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f) << "the fill tween no longer pulls the bar back to half";
  StepFor(0.1);
  EXPECT_EQ(ui.CurrentState(), &mainState);
}

TEST_F(LoadingManagerTest, ReactivateStateClosesPopupsAndEndsInMain) {
  LoadingManager& manager = Create();
  // Declared in the test, so it is destroyed before the fixture's UI system that it refers to.
  UIStatePopup popup("Popup", ui);
  popup.Activate();
  manager.ReactivateState();
  EXPECT_EQ(ui.CurrentState(), &mainState);
  // Being in the main state is not enough: a popup left in the history could still be returned to.
  for (UIStateBase* s : ui.History()) EXPECT_NE(s, &popup);
}

}  // namespace
}  // namespace cw
