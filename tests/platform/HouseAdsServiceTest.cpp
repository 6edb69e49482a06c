/*
 * Tests the house ads service without a screen or a real timer. ManualClock holds the time and the
 * delayed calls, FakePresenter records what would be on screen and keeps the close callback, and
 * HouseAdsFixture joins both to a service. A typical test shows a card, runs the clock, closes the
 * card through the presenter and checks what the service reported. Time moves only inside
 * ManualClock::Run, so a result seen without a Run in between came from the call itself. The last
 * test leaves the clock out and checks how creatives are read from JSON.
 */
#include "platform/ads/HouseAdsService.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/files/DataRoot.h"

namespace cw {
namespace {

// Game time moved by hand; delayed calls run when their time comes, in order.
class ManualClock final : public IHouseAdsClock {
 public:
  [[nodiscard]] double Now() const override { return _now; }
  // Even a delay of 0 does not run here: the call waits for the loop in Run.
  void CallAfter(double seconds, std::function<void()> fn) override { _due.emplace(_now + seconds, std::move(fn)); }
  // Frames of 1/60 s, as the game loop runs them.
  void Run(double seconds) {
    const double end = _now + seconds;
    // Adding 1/60 many times leaves a rounding error. The slack keeps Run(5.0) at 300 frames where
    // a sum just short of the end would add one more.
    while (_now < end - 1e-9) {
      _now += 1.0 / 60.0;
      // The same slack lets a call due at 1005.0 run in the frame that reaches 1005.0, though the
      // sum may fall a hair below it. The front is looked up again on each pass, so a call added
      // by another runs in this frame if it is already due.
      while (!_due.empty() && _due.begin()->first <= _now + 1e-9) {
        // Taken out of the map before it runs, because the call may use CallAfter and so change
        // the map.
        auto fn = std::move(_due.begin()->second);
        _due.erase(_due.begin());
        fn();
      }
    }
  }

 private:
  double _now = 1000.0;
  // Keyed by due time. A multimap keeps calls with equal times in the order they were added.
  std::multimap<double, std::function<void()>> _due;
};

// Remembers what the view would show, and closes cards as the player would.
struct FakePresenter final : IHouseAdsPresenter {
  void ShowBanner(const HouseAdCreative& creative) override { banner = creative.id; }
  void HideBanner() override { banner.reset(); }
  void ShowInterstitial(const HouseAdCreative& creative, std::function<void()> close) override {
    card = "interstitial:" + creative.id;
    onClose = std::move(close);
  }
  void ShowRewarded(const HouseAdCreative& creative, int seconds, std::function<void()> close) override {
    card = "rewarded:" + creative.id;
    // The opening length is the first entry, so a card of 5 seconds yields 5, 4, 3, 2, 1, 0.
    countdown.push_back(seconds);
    onClose = std::move(close);
  }
  void SetRewardedCountdown(int secondsLeft) override {
    // Repeats are dropped, so the list shows the changes of the number however often the service
    // sends it.
    if (countdown.empty() || countdown.back() != secondsLeft) countdown.push_back(secondsLeft);
  }
  // Needs a card that is up, since calling an empty std::function throws. The callback is moved
  // out and the card cleared first, so whatever the service shows from within close() is not wiped
  // afterwards.
  void Close() {
    auto close = std::move(onClose);
    card.reset();
    close();
  }

  std::optional<std::string> banner;
  std::optional<std::string> card;
  std::function<void()> onClose;
  std::vector<int> countdown;
};

// The order matters: the tests expect "themed_packs" on the first card and "archive" on the next.
std::vector<HouseAdCreative> TwoCreatives() {
  return {{"themed_packs", "Themed packs", "New packs", "#7B4FD8", ""}, {"archive", "The archive", "Past days", "", "clock"}};
}

struct HouseAdsFixture {
  explicit HouseAdsFixture(HouseAdsSettings settings = {}, std::vector<HouseAdCreative> creatives = TwoCreatives())
      : ads(std::move(creatives), presenter, clock, settings) {}

  // Shows a rewarded card, waits `seconds`, closes it; the outcome, or none if none came.
  std::optional<RewardedOutcome> Watch(double seconds) {
    std::optional<RewardedOutcome> outcome;
    ads.ShowRewarded("free_coins", [&](RewardedOutcome o) { outcome = o; });
    clock.Run(seconds);
    // A refused request leaves no card and no close callback, so there is nothing to close.
    if (presenter.card) presenter.Close();
    return outcome;
  }

  // The clock and presenter must stay above the service: members are built in this order and
  // destroyed in reverse, so both exist for as long as the service does.
  ManualClock clock;
  FakePresenter presenter;
  HouseAdsService ads;
};

// The limit is the full 5 seconds: 4.9 s is 294 frames and still counts as Closed, while 5.0 s is
// 300 frames and earns the reward.
TEST(HouseAdsServiceTest, RewardedOnlyWhenTheCountdownRanToTheEndBeforeTheClose) {
  struct Case {
    double watched;
    RewardedOutcome outcome;
  };
  for (const Case& c : {Case{0.0, RewardedOutcome::Closed}, Case{4.9, RewardedOutcome::Closed},
                        Case{5.0, RewardedOutcome::Rewarded}, Case{30.0, RewardedOutcome::Rewarded}}) {
    // A new fixture for each case, so that no state of the service carries over.
    HouseAdsFixture f;
    EXPECT_EQ(f.Watch(c.watched), c.outcome) << c.watched;
    EXPECT_FALSE(f.ads.CardShown());
  }

  // The card counts whole seconds down to 0 and then waits for the player: it never closes itself.
  HouseAdsFixture f;
  std::vector<RewardedOutcome> outcomes;
  f.ads.ShowRewarded("show_word_booster", [&](RewardedOutcome o) { outcomes.push_back(o); });
  EXPECT_EQ(f.presenter.card, "rewarded:themed_packs");
  EXPECT_EQ(f.ads.LastPlacement(), "show_word_booster");
  f.clock.Run(60.0);
  EXPECT_EQ(f.presenter.countdown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(f.ads.CardShown());
  f.presenter.Close();
  EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::Rewarded});
}

TEST(HouseAdsServiceTest, TheCountdownLengthIsASetting) {
  HouseAdsSettings settings;
  settings.rewardedSeconds = 2;
  HouseAdsFixture f(settings);
  EXPECT_EQ(f.Watch(2.0), RewardedOutcome::Rewarded);
  EXPECT_EQ(f.presenter.countdown, (std::vector<int>{2, 1, 0}));

  settings.rewardedSeconds = 10;
  f.ads.SetSettings(settings);
  // 5 seconds would have satisfied the earlier length of 2, so Closed shows that the card used 10.
  EXPECT_EQ(f.Watch(5.0), RewardedOutcome::Closed) << "the new length holds from the next card";
}

TEST(HouseAdsServiceTest, WithAdsUnavailableOrNothingToShowRewardedIsNotLoadedAtOnce) {
  HouseAdsSettings off;
  off.adsAvailable = false;
  HouseAdsFixture unavailable(off);
  HouseAdsFixture empty({}, {});
  // Two separate reasons to refuse: ads switched off with creatives at hand, and ads on with an
  // empty list. The clock never runs here, so each answer has to arrive within the call.
  for (HouseAdsFixture* f : {&unavailable, &empty}) {
    std::vector<RewardedOutcome> outcomes;
    f->ads.ShowRewarded("free_coins", [&](RewardedOutcome o) { outcomes.push_back(o); });
    EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::NotLoaded});
    EXPECT_FALSE(f->presenter.card);
    bool closed = false;
    // A refusal returns false and still calls the close handler, so a caller can go on from the
    // handler in both cases.
    EXPECT_FALSE(f->ads.ShowInterstitial("level_end", [&] { closed = true; }));
    EXPECT_TRUE(closed);
    f->ads.ShowBanner();
    EXPECT_FALSE(f->ads.BannerShown());
    EXPECT_FALSE(f->presenter.banner);
  }
}

// The cool-down counts from the moment a card is shown, not from its close: 30 s up plus 89 s is
// 119 s and refused, one second more makes 120 and is accepted. The refused try neither restarts
// the wait nor uses up a creative's turn.
TEST(HouseAdsServiceTest, InterstitialsKeepTheirCoolDownAndCloseWhenThePlayerClosesThem) {
  HouseAdsFixture f;
  int closed = 0;
  auto onClosed = [&] { ++closed; };
  ASSERT_TRUE(f.ads.ShowInterstitial("level_end", onClosed));
  EXPECT_EQ(f.presenter.card, "interstitial:themed_packs");
  f.clock.Run(30.0);
  EXPECT_EQ(closed, 0) << "up until the player closes it";
  f.presenter.Close();
  EXPECT_EQ(closed, 1);

  f.clock.Run(89.0);  // 119 s after the first one began
  EXPECT_FALSE(f.ads.ShowInterstitial("level_end", onClosed));
  EXPECT_EQ(closed, 2) << "refused in the cool-down, closed at once";
  EXPECT_FALSE(f.presenter.card);
  f.clock.Run(1.0);
  EXPECT_TRUE(f.ads.ShowInterstitial("special_word", onClosed));
  EXPECT_EQ(f.presenter.card, "interstitial:archive") << "the creatives take turns";

  // While one card is up, no other shows.
  std::vector<RewardedOutcome> outcomes;
  f.ads.ShowRewarded("free_coins", [&](RewardedOutcome o) { outcomes.push_back(o); });
  EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::NotLoaded});
  // The refused rewarded card must not have replaced the interstitial's close callback: closing
  // now still raises the count to 3.
  f.presenter.Close();
  EXPECT_EQ(closed, 3);
}

TEST(HouseAdsServiceTest, SuppressionKeepsBannersAndInterstitialsAwayButNotRewarded) {
  HouseAdsFixture f;
  int initialized = 0;
  int bannerLoaded = 0;
  // Subscribed before Start, because both events are raised during that call.
  f.ads.onInitialized.Subscribe(&f, SimpleEvent::Callback([&] { ++initialized; }));
  f.ads.onBannerLoaded.Subscribe(&f, SimpleEvent::Callback([&] { ++bannerLoaded; }));
  f.ads.Start();
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(bannerLoaded, 1);

  f.ads.ShowBanner();
  EXPECT_TRUE(f.ads.BannerShown());
  EXPECT_EQ(f.presenter.banner, "themed_packs");
  f.ads.SetAdsSuppressed(true);
  EXPECT_FALSE(f.ads.BannerShown());
  EXPECT_FALSE(f.presenter.banner);
  f.ads.ShowBanner();
  EXPECT_FALSE(f.presenter.banner);
  bool closed = false;
  EXPECT_FALSE(f.ads.ShowInterstitial("level_end", [&] { closed = true; }));
  EXPECT_TRUE(closed);
  EXPECT_EQ(f.Watch(5.0), RewardedOutcome::Rewarded) << "the player asked for this one";

  // No ShowBanner follows this line: the service itself remembers that a banner is wanted and
  // brings it back.
  f.ads.SetAdsSuppressed(false);
  EXPECT_TRUE(f.ads.BannerShown()) << "the screen still wants its banner";
  f.ads.HideBanner();
  EXPECT_FALSE(f.presenter.banner);

  // Switching advertisements off remotely takes the banner down at once.
  f.ads.ShowBanner();
  HouseAdsSettings off;
  off.adsAvailable = false;
  f.ads.SetSettings(off);
  EXPECT_FALSE(f.presenter.banner);
}

// The clock and presenter outlive the service and still hold its callbacks. Running 10 s passes
// the whole countdown, and Close then calls the card's callback, both after the service is
// destroyed.
TEST(HouseAdsServiceTest, CallbacksOfAGoneServiceDoNothing) {
  ManualClock clock;
  FakePresenter presenter;
  bool called = false;
  {
    HouseAdsService ads(TwoCreatives(), presenter, clock);
    ads.ShowRewarded("free_coins", [&](RewardedOutcome) { called = true; });
  }
  clock.Run(10.0);
  presenter.Close();
  EXPECT_FALSE(called);
}

TEST(HouseAdsServiceTest, ReadsTheBuildsCreativesAndNamesWhatIsWrongInABadFile) {
  std::vector<HouseAdCreative> creatives;
  ASSERT_TRUE(ReadHouseAdCreatives(DataRoot::Assets() / "config" / "house_ads.json", creatives));
  ASSERT_GE(creatives.size(), 3u);
  EXPECT_EQ(creatives[0].title, "Themed packs");

  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {Case{"{", "not JSON"}, Case{R"({"ads": []})", "array \"creatives\""},
                        Case{R"({"creatives": [{"id": "a", "line": "x"}]})", "creative 0 has no \"title\""},
                        Case{R"({"creatives": [{"id": "a", "title": "A", "line": "x", "colour": "blue"}]})",
                             "\"colour\" \"blue\" is not a colour"}}) {
    // Filled beforehand, so the empty list at the end shows that a failed parse clears the old
    // contents.
    creatives = TwoCreatives();
    Status s = ParseHouseAdCreatives(c.json, "house_ads.json", creatives);
    EXPECT_FALSE(s) << c.json;
    EXPECT_NE(s.Message().find("house_ads.json"), std::string::npos) << s.Message();
    EXPECT_NE(s.Message().find(c.message), std::string::npos) << s.Message();
    EXPECT_TRUE(creatives.empty());
  }
  EXPECT_FALSE(ReadHouseAdCreatives("/nonexistent/house_ads.json", creatives));
}

}  // namespace
}  // namespace cw
