// The loading screen, the input blocker, the decoration service and the loading animation.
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

// Builds the overlay, the bar and the events that a LoadingManager is linked to, and counts the
// start and loaded events. The manager itself is left to Create, so a test can look at the moment
// it appears.
class LoadingManagerTest : public test::SceneFixture {
 protected:
  LoadingManagerTest() {
    ui.Initialize();
    Node& overlay = scene.Root().CreateChild("Loading");
    loading = &overlay;
    bar = &overlay.CreateChild("Bar").AddComponent<Image>(Color::White());
    onStart.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] { ++starts; }));
    onLoaded.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] { ++loaded; }));
  }

  // The scene belongs to the base fixture and would outlive the members below, so the components
  // that refer to them are destroyed here, while those members still exist.
  ~LoadingManagerTest() override { DestroyChildren(scene); }

  LoadingManager& Create() {
    LoadingManagerSettings settings;
    // Both settings differ from the fixture's starting values, false and 0, so the test can tell
    // that they were applied.
    settings.multitouchEnabled = true;
    settings.targetFrameRate = 30;
    return scene.Root().CreateChild("Manager").AddComponent<LoadingManager>(
        LoadingManagerLinks{ui, scheduler, tweens, *bar, loading, onStart, onCompleted, onLoaded, ui.EmptyPopup(),
                            mainState, [this](bool on) { multiTouch = on; }, [this](int fps) { frameRate = fps; }},
        settings);
  }

  // Declared before mainState, which is built with a reference to it.
  UISystem ui{scheduler};
  UIState mainState{"Main", ui};
  SimpleEvent onStart, onCompleted, onLoaded;
  Node* loading = nullptr;
  Image* bar = nullptr;
  int starts = 0;
  int loaded = 0;
  bool multiTouch = false;
  int frameRate = 0;
};

// Walks through a slow start: settings at once, the start event on the first step, the bar
// creeping up to half, then a jump to full on completion and the main state a third of a second
// later.
TEST_F(LoadingManagerTest, SlowStartHoldsHalfThenFullThenMainAThirdOfASecondLater) {
  Create();
  EXPECT_TRUE(multiTouch);
  EXPECT_EQ(frameRate, 30);
  EXPECT_EQ(starts, 0) << "the start event waits for the scene to run";
  Step();
  EXPECT_EQ(starts, 1);
  StepFor(1.5);
  // After about 1.5 s the bar is under way but short of half, which shows a gradual fill and not a
  // jump.
  EXPECT_GT(bar->FillAmount(), 0.2f);
  EXPECT_LT(bar->FillAmount(), 0.5f);
  StepFor(10.0);  // the systems are slow
  // However long the systems take, the bar rests at half and no state is entered until the
  // completion event comes.
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
  EXPECT_EQ(ui.CurrentState(), nullptr);

  onCompleted.Invoke();
  // Checked without a step in between: the bar is filled inside the event call itself.
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
  // 0.3 s and then 0.35 s lie on either side of one third of a second, so the two sets of checks
  // pin down the delay.
  StepFor(0.3);
  EXPECT_NE(ui.CurrentState(), &mainState);
  EXPECT_NE(scene.Root().FindChild("Loading"), nullptr);
  StepFor(0.05);
  EXPECT_EQ(ui.CurrentState(), &mainState);
  EXPECT_EQ(scene.Root().FindChild("Loading"), nullptr) << "the overlay is destroyed";
  EXPECT_EQ(loaded, 1);
  onCompleted.Invoke();
  StepFor(1.0);
  EXPECT_EQ(loaded, 1) << "a second completion changes nothing";
}

// Completion comes at about 1 s, while the fill is still running. The 3 s that follow give a
// surviving tween time to write its own value over the full bar.
TEST_F(LoadingManagerTest, CompletionDuringTheFillStopsTheTweenAtFull) {
  Create();
  Step();
  StepFor(1.0);
  onCompleted.Invoke();
  StepFor(3.0);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f) << "the fill tween no longer pulls the bar back to half";
  EXPECT_EQ(ui.CurrentState(), &mainState);
}

// Calls ReactivateState directly, with no start or completion event before it, and expects the
// main state even though a popup was open.
TEST_F(LoadingManagerTest, ReactivateStateClosesPopupsAndEndsInMain) {
  LoadingManager& manager = Create();
  UIStatePopup popup("Popup", ui);
  popup.Activate();
  manager.ReactivateState();
  EXPECT_EQ(ui.CurrentState(), &mainState);
  // The popup must be gone from the history too, not just covered by the main state.
  for (UIStateBase* s : ui.History()) EXPECT_NE(s, &popup);
}

class SplashFixture : public test::SceneFixture {};

// The callback must stay silent at 0.95 s, run by 1.05 s and not run again in the 2 s after that,
// which the count of 1 at the end shows.
TEST_F(SplashFixture, WaitsItsTimeoutThenLoads) {
  int loads = 0;
  auto& splash = scene.Root().CreateChild("Splash").AddComponent<SplashManager>(scheduler, 1.0, [&] { ++loads; });
  StepFor(0.95);
  EXPECT_EQ(loads, 0);
  StepFor(0.1);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(splash.Done());
  StepFor(2.0);
  EXPECT_EQ(loads, 1);
}

// Puts a full-size button under a stretched blocker, so a click that is counted is a tap the
// blocker let through.
class GlobalInputBlockerTest : public test::SceneFixture {
 protected:
  GlobalInputBlockerTest() {
    Node& target = Place(scene.Root(), "Target", {0.0f, 0.0f, 540.0f, 960.0f});
    target.AddComponent<Image>(Color::White());
    target.AddComponent<Button>().onClick.Subscribe(static_cast<const void*>(this),
                                                    SimpleEvent::Callback([this] { ++clicks; }));
    Node& blockerNode = scene.Root().CreateChild("Blocker");
    blockerNode.Stretch();
    // A high order places the blocker in front of the button, where it can take the pointer first.
    blockerNode.SetSortingOrder(1000);
    blocker = &blockerNode.AddComponent<GlobalInputBlocker>(processes, std::vector<std::string>{"ignored"});
  }
  ~GlobalInputBlockerTest() override { DestroyChildren(scene); }
  // A press and release at the same point, the centre of the 540 by 960 target.
  void Tap() {
    scene.Input().Down(0, {270.0f, 480.0f});
    scene.Input().Up(0, {270.0f, 480.0f});
  }
  ProcessesVariable processes;
  GlobalInputBlocker* blocker = nullptr;
  int clicks = 0;
};

// Processes are counted, not just listed: "show_word" is added twice, so the first removal still
// leaves taps blocked and the second one frees them.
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

// Covers both ways an ignored process is dropped: at once when the blocker is active, and late
// when it was added while the blocker was inactive.
TEST_F(GlobalInputBlockerTest, IgnoredProcessNeverBlocksAndLeavesAtTheNextChange) {
  processes.AddProcess("ignored");
  EXPECT_FALSE(blocker->IsBlocking());
  // The blocker does more than overlook the name: it takes it out of the shared variable as part
  // of the add.
  EXPECT_FALSE(processes.Contains("ignored"));
  Tap();
  EXPECT_EQ(clicks, 1);

  // Registered while the blocker was off: taken out at the next change once it is on again.
  blocker->GetNode().SetActive(false);
  processes.AddProcess("ignored");
  EXPECT_TRUE(processes.Contains("ignored"));
  blocker->GetNode().SetActive(true);
  // Adding another process is the change that triggers the clean-up, so "ignored" goes and
  // "show_letter" alone keeps the blocker on.
  processes.AddProcess("show_letter");
  EXPECT_FALSE(processes.Contains("ignored"));
  EXPECT_TRUE(blocker->IsBlocking());
}

class FakeConnectivity : public IConnectivity {
 public:
  [[nodiscard]] bool HasInternet() const override { return online; }
  bool online = false;
};

// Makes draws predictable and keeps the bounds of each one, so a test can check both how often and
// from which range a value was picked.
class RecordingRandom : public IRandom {
 public:
  double Value() override { return 0.0; }
  int Range(int minInclusive, int maxExclusive) override {
    ranges.emplace_back(minInclusive, maxExclusive);
    // Returns the highest value allowed, so (0, 3) gives 2. An empty range such as (0, 0) gives
    // the lower bound instead of -1.
    return maxExclusive - 1 < minInclusive ? minInclusive : maxExclusive - 1;
  }
  std::vector<std::pair<int, int>> ranges;
};

class UIDecoratorHandlerTest : public ::testing::Test {
 protected:
  // The formats are loaded and the handler enabled before the test body, so it is already
  // listening when a test raises an event.
  UIDecoratorHandlerTest() {
    formats.Load();
    handler.OnEnable();
  }

  FrameScheduler scheduler;
  SimpleEvent completed;
  BoolEvent reachability;
  FakeConnectivity connectivity;
  RecordingRandom random;
  IntVariable percent{scheduler, IntVariable::Config{.key = "p"}};
  // Starts as true, so the offline check has a real change to store.
  BoolVariable internet{scheduler, BoolVariable::Config{.key = "i", .defaultValue = true}};
  BoolVariable tagEnabled{scheduler, BoolVariable::Config{.key = "e"}};
  DateTimeFormatVariable_Configurable::Config formatsConfig{
      .key = "f", .defaultValue = {{"DE", "dd.MM.yyyy"}, {"GB", "dd/MM/yyyy"}}};
  // The remote values and the fetched event come before the formats variable, which is built from
  // them.
  RemoteConfigValues remote;
  BoolEvent fetched;
  DateTimeFormatVariable_Configurable formats{scheduler, formatsConfig, RemoteConfigSource{remote, fetched}};
  // Read through the lambda below, so a test can change the country between two calls.
  std::string country = "DE";
  UIDecoratorHandler handler{{completed, reachability, connectivity, random, percent, internet, tagEnabled, formats,
                              [this] { return country; }},
                             {10, 20, 30, 40}};
};

// The start check asks the connectivity object, which is offline, while the later one follows the
// value carried by the event.
TEST_F(UIDecoratorHandlerTest, OfflineStartStoresFalseAndAReconnectStoresTrueAndLogs) {
  test::LogCapture logs;
  completed.Invoke();
  EXPECT_FALSE(internet.Value());
  EXPECT_TRUE(logs.Contains("[UIDecoratorHandler][CheckInternetConnection] - Internet status changhed to: DISCONNECTED!"));
  reachability.Invoke(true);
  // The fake connectivity still says offline here, so true can only have come from the event's
  // argument.
  EXPECT_TRUE(internet.Value());
  EXPECT_TRUE(logs.Contains("[UIDecoratorHandler][CheckInternetConnection] - Internet status changhed to: CONNECTED!"));
  handler.OnDisable();
  reachability.Invoke(false);
  EXPECT_TRUE(internet.Value()) << "no longer listening";
}

// With the tag off, an old value of 55 is reset to 0 and nothing is drawn. With it on, 0 counts as
// not chosen yet: the draw gives index 2, and entry 2 of {10, 20, 30, 40} is 30.
TEST_F(UIDecoratorHandlerTest, SocialProofIsZeroWhenOffAndPickedOnceWhenOn) {
  percent.SetValue(55);
  handler.GenerateSocialProofingTagPercent();
  EXPECT_EQ(percent.Value(), 0);

  tagEnabled.SetValue(true);
  handler.GenerateSocialProofingTagPercent();
  ASSERT_EQ(random.ranges.size(), 1u);
  EXPECT_EQ(random.ranges[0], std::make_pair(0, 3)) << "the last value is never drawn";
  EXPECT_EQ(percent.Value(), 30);
  handler.GenerateSocialProofingTagPercent();
  EXPECT_EQ(random.ranges.size(), 1u) << "a chosen value stays";
  EXPECT_EQ(percent.Value(), 30);
}

// 7 March 2026 shows the order of day and month: DE has its own pattern, while BR, absent from the
// map, and an empty country get the month first.
TEST_F(UIDecoratorHandlerTest, DatesUseTheCountryFormatOrTheDefault) {
  DateTime date = DateTime::FromCivil(2026, 3, 7);
  EXPECT_EQ(handler.GetLocalizedDate(date), "07.03.2026");
  country = "BR";
  EXPECT_EQ(handler.GetLocalizedDate(date), "03/07/2026");
  country = "";
  EXPECT_EQ(handler.GetLocalizedDate(date), "03/07/2026");

  // The map is remote-configurable.
  ASSERT_TRUE(remote.ApplyFetched(R"({"f": "BR_\"dd-MM-yyyy\""})"));
  // Raises the event the formats variable was built with; the lookups after it use the fetched
  // map.
  fetched.Invoke(true);
  country = "BR";
  EXPECT_EQ(handler.GetLocalizedDate(date), "07-03-2026");
  country = "DE";
  EXPECT_EQ(handler.GetLocalizedDate(date), "03/07/2026") << "the fetched map replaces the default";
}

class LoadingAnimationTest : public test::SceneFixture {};

// Playing takes two conditions, an Activated call and an active node, and the test switches each
// one off in turn.
TEST_F(LoadingAnimationTest, PlaysOnlyWhileActivatedAndShown) {
  Node& node = scene.Root().CreateChild("Dots");
  auto& animation = node.AddComponent<UI_LevelLoadingAnimation>(tweens);
  EXPECT_FALSE(animation.IsPlaying());
  animation.Activated();
  EXPECT_TRUE(animation.IsPlaying());
  StepFor(0.2);
  EXPECT_NE(animation.Circle(0)->LocalScale().x, animation.Circle(2)->LocalScale().x) << "the circles are staggered";
  node.SetActive(false);
  EXPECT_FALSE(animation.IsPlaying());
  // Hiding the node ends its tweens outright; none is left running out of sight.
  EXPECT_EQ(tweens.RunningCount(), 0u);
  node.SetActive(true);
  EXPECT_TRUE(animation.IsPlaying());
  animation.Deactivated();
  EXPECT_FALSE(animation.IsPlaying());
  node.SetActive(false);
  // Hiding and showing restarted the animation earlier; after Deactivated the same steps must not.
  node.SetActive(true);
  EXPECT_FALSE(animation.IsPlaying()) << "shown again, but not activated";
}

}  // namespace
}  // namespace cw
