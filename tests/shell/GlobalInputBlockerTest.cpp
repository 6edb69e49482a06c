// The full-screen touch blocker and the running-processes registry.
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

// Puts a button that counts its clicks under a full-screen blocker, so a tap that gets through
// shows up as a click.
class GlobalInputBlockerTest : public test::SceneFixture {
 protected:
  GlobalInputBlockerTest() {
    Node& target = Place(scene.Root(), "Target", {0.0f, 0.0f, 540.0f, 960.0f});
    target.AddComponent<Image>(Color::White());
    target.AddComponent<Button>().onClick.Subscribe(static_cast<const void*>(this),
                                                    SimpleEvent::Callback([this] { ++clicks; }));
    Node& blockerNode = scene.Root().CreateChild("Blocker");
    blockerNode.Stretch();
    // Sorts the blocker above the button; without this the test would not show that taps are
    // stopped on their way down.
    blockerNode.SetSortingOrder(1000);
    blocker = &blockerNode.AddComponent<GlobalInputBlocker>(processes, std::vector<std::string>{"ignored"});
  }
  ~GlobalInputBlockerTest() override { DestroyChildren(scene); }
  // Presses and releases at the middle of the 540 by 960 target, with no frame in between.
  void Tap() {
    scene.Input().Down(0, {270.0f, 480.0f});
    scene.Input().Up(0, {270.0f, 480.0f});
  }
  ProcessesVariable processes;
  GlobalInputBlocker* blocker = nullptr;
  int clicks = 0;
};

// Runs of one name are counted, not merged: after two adds the first remove leaves one run and
// taps stay blocked, and the second lets them through.
TEST_F(GlobalInputBlockerTest, SwallowsTapsExactlyWhileAProcessRuns) {
  Tap();
  EXPECT_EQ(clicks, 1);
  processes.AddProcess("show_word");
  processes.AddProcess("show_word");
  EXPECT_TRUE(blocker->IsBlocking());
  Tap();
  EXPECT_EQ(clicks, 1);
  processes.RemoveProcess("show_word");
  Tap();
  EXPECT_EQ(clicks, 1) << "still one run of the effect left";
  processes.RemoveProcess("show_word");
  EXPECT_FALSE(blocker->IsBlocking());
  Tap();
  EXPECT_EQ(clicks, 2);
}

TEST_F(GlobalInputBlockerTest, IgnoredProcessNeverBlocksAndLeavesAtTheNextChange) {
  processes.AddProcess("ignored");
  EXPECT_FALSE(blocker->IsBlocking());
  // The active blocker takes an ignored name out of the registry as soon as it is added, so
  // nothing else sees it as running.
  EXPECT_FALSE(processes.Contains("ignored"));
  Tap();
  EXPECT_EQ(clicks, 1);

  // Registered while the blocker was off: taken out at the next change once it is on again.
  blocker->GetNode().SetActive(false);
  processes.AddProcess("ignored");
  EXPECT_TRUE(processes.Contains("ignored"));
  blocker->GetNode().SetActive(true);
  // This change makes the blocker look at the registry again: "ignored" goes, and "show_letter"
  // alone keeps it blocking.
  processes.AddProcess("show_letter");
  EXPECT_FALSE(processes.Contains("ignored"));
  EXPECT_TRUE(blocker->IsBlocking());
}

}  // namespace
}  // namespace cw
