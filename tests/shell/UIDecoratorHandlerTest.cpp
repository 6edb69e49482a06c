// Connectivity, the social-proof percentage and country date formats.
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
#include "shell/ShellVariables.h"
#include "shell/UI_LevelLoadingAnimation.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Starts offline, so a test that never touches it sees a device without internet.
class FakeConnectivity : public IConnectivity {
 public:
  [[nodiscard]] bool HasInternet() const override { return online; }
  bool online = false;
};

// Makes the handler's random choice predictable and keeps the bounds of each Range call, so tests
// can check both the limits asked for and how often a draw happened.
class RecordingRandom : public IRandom {
 public:
  double Value() override { return 0.0; }
  int Range(int minInclusive, int maxExclusive) override {
    ranges.emplace_back(minInclusive, maxExclusive);
    // Returns the highest value the bounds allow, so Range(0, 3) gives 2. An empty range such as
    // (5, 5) falls back to its minimum instead of going below it.
    return maxExclusive - 1 < minInclusive ? minInclusive : maxExclusive - 1;
  }
  std::vector<std::pair<int, int>> ranges;
};

// Members are built in declaration order and their initialisers refer to earlier ones, so the
// scheduler comes before the variables, formatsConfig, remote and fetched before formats, and the
// handler last. Moving one up would hand out an object that is not built yet.
class UIDecoratorHandlerTest : public ::testing::Test {
 protected:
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
  BoolVariable internet{scheduler, BoolVariable::Config{.key = "i", .defaultValue = true}};
  BoolVariable tagEnabled{scheduler, BoolVariable::Config{.key = "e"}};
  DateTimeFormatVariable_Configurable::Config formatsConfig{
      .key = "f", .defaultValue = {{"DE", "dd.MM.yyyy"}, {"GB", "dd/MM/yyyy"}}};
  RemoteConfigValues remote;
  BoolEvent fetched;
  DateTimeFormatVariable_Configurable formats{scheduler, formatsConfig, RemoteConfigSource{remote, fetched}};
  // The handler reads this through a lambda, so a test can change the country between two calls
  // without building a new handler.
  std::string country = "DE";
  UIDecoratorHandler handler{{completed, reachability, connectivity, random, percent, internet, tagEnabled, formats,
                              [this] { return country; }},
                             {10, 20, 30, 40}};
};

TEST_F(UIDecoratorHandlerTest, OfflineStartStoresFalseAndAReconnectStoresTrueAndLogs) {
  test::LogCapture logs;
  // The stored value starts as true, so finding false afterwards proves that this event made the
  // handler ask the connectivity fake and store its answer.
  completed.Invoke();
  EXPECT_FALSE(internet.Value());
  EXPECT_TRUE(logs.Contains("[UIDecoratorHandler][CheckInternetConnection] - Internet status changhed to: DISCONNECTED!"));
  // The fake still says offline here, so the true that gets stored comes from the event's own
  // argument.
  reachability.Invoke(true);
  EXPECT_TRUE(internet.Value());
  EXPECT_TRUE(logs.Contains("[UIDecoratorHandler][CheckInternetConnection] - Internet status changhed to: CONNECTED!"));
  handler.OnDisable();
  reachability.Invoke(false);
  EXPECT_TRUE(internet.Value()) << "no longer listening";
}

TEST_F(UIDecoratorHandlerTest, SocialProofIsZeroWhenOffAndPickedOnceWhenOn) {
  // A non-zero start value shows that switching the tag off actively writes 0 rather than leaving
  // the old percentage.
  percent.SetValue(55);
  handler.GenerateSocialProofingTagPercent();
  EXPECT_EQ(percent.Value(), 0);

  tagEnabled.SetValue(true);
  // The stored 0 counts as not chosen yet, so this call draws. The fake answers 2 for Range(0, 3),
  // which picks 30 from {10, 20, 30, 40}.
  handler.GenerateSocialProofingTagPercent();
  ASSERT_EQ(random.ranges.size(), 1u);
  EXPECT_EQ(random.ranges[0], std::make_pair(0, 3)) << "the last value is never drawn";
  EXPECT_EQ(percent.Value(), 30);
  handler.GenerateSocialProofingTagPercent();
  EXPECT_EQ(random.ranges.size(), 1u) << "a chosen value stays";
  EXPECT_EQ(percent.Value(), 30);
}

TEST_F(UIDecoratorHandlerTest, DatesUseTheCountryFormatOrTheDefault) {
  // With day 7 and month 3, swapping the two would still give a plausible date, so the expected
  // texts pin down their order.
  DateTime date = DateTime::FromCivil(2026, 3, 7);
  EXPECT_EQ(handler.GetLocalizedDate(date), "07.03.2026");
  country = "BR";
  EXPECT_EQ(handler.GetLocalizedDate(date), "03/07/2026");
  country = "";
  EXPECT_EQ(handler.GetLocalizedDate(date), "03/07/2026");

  // The map is remote-configurable.
  ASSERT_TRUE(remote.ApplyFetched(R"({"f": "BR_\"dd-MM-yyyy\""})"));
  // ApplyFetched only fills the remote values; this event is what makes the formats variable take
  // up the new map.
  fetched.Invoke(true);
  country = "BR";
  EXPECT_EQ(handler.GetLocalizedDate(date), "07-03-2026");
  country = "DE";
  EXPECT_EQ(handler.GetLocalizedDate(date), "03/07/2026") << "the fetched map replaces the default";
}

}  // namespace
}  // namespace cw
