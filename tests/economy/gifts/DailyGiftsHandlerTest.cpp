#include "economy/gifts/DailyGiftsHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <ostream>
#include <utility>

#include "framework/ui/UISystem.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "support/TestSupport.h"

namespace cw {

// Readable failures.
void PrintTo(const OB_Reward& reward, std::ostream* os) { *os << reward.id << " x" << reward.amount; }
void PrintTo(const DailyRewardData& bundle, std::ostream* os) {
  *os << "{";
  for (const OB_Reward& reward : bundle.Rewards.rewards) PrintTo(reward, os), *os << " ";
  *os << "weight " << bundle.Weight << "}";
}

namespace {

// Answers the draws a test lines up, and records what was asked.
class ScriptedRandom final : public IRandom {
 public:
  double Value() override { return 0.0; }
  int Range(int minInclusive, int maxExclusive) override {
    asked.emplace_back(minInclusive, maxExclusive);
    if (answers.empty()) return minInclusive;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;
  std::vector<std::pair<int, int>> asked;
};

DailyRewardData Bundle(const char* id, int amount, int weight) { return {{{{id, amount}}}, weight}; }

const DateTime kDay = DateTime::FromCivil(2026, 12, 24, 0, 0, 0, DateTimeKind::Local);

// The bundles the build would ship, in these tests two: 10 coins (weight 1) and 20 coins (weight 3).
struct GiftsFixture {
  explicit GiftsFixture(IRandom* randomSource = nullptr)
      : config(scheduler,
               DailyRewardsVariable_Configurable::Config{
                   .key = "daily_rewards_config",
                   .defaultValue = {{Bundle("coins", 10, 1), Bundle("coins", 20, 3)}}},
               RemoteConfigSource{remote, onFetch}),
        today(scheduler, DailyRewardsVariable::Config{.key = "daily_rewards_today"}),
        opened(scheduler, IntArrayVariable::Config{.key = "daily_rewards_opened_today"}),
        last(scheduler, DateTimeVariable::Config{.key = "last_daily_reward_date"}),
        handler(DailyGiftsHandler::Links{config, today, opened, last, systemsUp,
                                         randomSource ? *randomSource : scripted, [this] { return now; }}) {
    config.Load();
    ui.Initialize();
    handler.AttachState(&popup);
  }

  // A remote configuration arrives.
  void Fetch(const std::string& text) {
    remote.ClearFetched();
    ASSERT_TRUE(remote.ApplyFetched(nlohmann::json{{"daily_rewards_config", text}}.dump()));
    onFetch.Invoke(true);
  }
  void SetConfig(std::vector<DailyRewardData> bundles) { config.SetValue({std::move(bundles)}); }
  [[nodiscard]] std::vector<int> CoinsOfOrder() const {
    std::vector<int> coins;
    for (const DailyRewardData& bundle : handler.TodayRewards()) coins.push_back(bundle.Rewards.rewards.at(0).amount);
    return coins;
  }
  // Opens box `id` as the popup does: takes the next bundle, then records the grant.
  std::vector<OB_Reward> Open(int id) {
    std::vector<OB_Reward> rewards = handler.NextRewards();
    handler.OnRewardCompleted(id);
    return rewards;
  }

  FrameScheduler scheduler;
  RemoteConfigValues remote;
  BoolEvent onFetch;
  SimpleEvent systemsUp;
  ScriptedRandom scripted;
  DailyRewardsVariable_Configurable config;
  DailyRewardsVariable today;
  IntArrayVariable opened;
  DateTimeVariable last;
  DateTime now = kDay;
  UISystem ui{scheduler};
  UIState home{"Main", ui};
  UIStatePopup popup{"DailyGifts", ui};
  DailyGiftsHandler handler;
};

// Weights 1, 3 and 3 (the configured two padded to three boxes with the last): each draw picks
// where the drawn number falls among the remaining weights, and removes that bundle.
TEST(DailyGiftsHandlerTest, TheDayOrderIsAWeightedDrawWithoutReplacementPaddedToTheBoxCount) {
  struct Case {
    std::vector<DailyRewardData> bundles;
    std::deque<int> draws;
    std::vector<int> order;
    std::vector<std::pair<int, int>> asked;
  };
  const std::vector<Case> cases{
      {{Bundle("coins", 10, 1), Bundle("coins", 20, 3)}, {0, 0, 0}, {10, 20, 20}, {{0, 7}, {0, 6}, {0, 3}}},
      {{Bundle("coins", 10, 1), Bundle("coins", 20, 3)}, {1, 0, 0}, {20, 10, 20}, {{0, 7}, {0, 4}, {0, 3}}},
      {{Bundle("coins", 10, 1), Bundle("coins", 20, 3)}, {6, 5, 0}, {20, 20, 10}, {{0, 7}, {0, 4}, {0, 1}}},
      // Weight 0 comes only when nothing else is left, and all-zero weights keep their order
      // without a draw.
      {{Bundle("coins", 1, 0), Bundle("coins", 2, 2), Bundle("coins", 3, 1)}, {2, 0}, {3, 2, 1}, {{0, 3}, {0, 2}}},
      {{Bundle("coins", 1, 0), Bundle("coins", 2, 0), Bundle("coins", 3, 0)}, {}, {1, 2, 3}, {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    GiftsFixture f;
    f.SetConfig(cases[i].bundles);
    f.scripted.answers = cases[i].draws;
    f.handler.ShuffleDailyRewards(3);
    EXPECT_EQ(f.CoinsOfOrder(), cases[i].order);
    EXPECT_EQ(f.scripted.asked, cases[i].asked);
  }
}

// The seed is printed on failure; CW_TEST_SEED replays one.
TEST(DailyGiftsHandlerTest, OverManyDaysTheHeavierBundleComesFirstInProportionToItsWeight) {
  std::uint64_t seed = 20261224;
  if (const char* env = std::getenv("CW_TEST_SEED")) seed = std::stoull(env);
  SCOPED_TRACE("CW_TEST_SEED=" + std::to_string(seed));
  StdRandom random(seed);
  GiftsFixture f(&random);
  constexpr int kDays = 4000;
  int heavierFirst = 0;
  for (int day = 0; day < kDays; ++day) {
    f.handler.ShuffleDailyRewards(2);
    if (f.CoinsOfOrder().at(0) == 20) ++heavierFirst;
  }
  EXPECT_NEAR(static_cast<double>(heavierFirst) / kDays, 0.75, 0.03);
}

// The first box is free and gets entry 0 of the day's order, whichever box it is; later boxes
// cost an advertisement and take the next entries.
TEST(DailyGiftsHandlerTest, BoxesGrantTheDayOrderInOpeningOrderTheFirstFreeTheOthersForAnAdvertisement) {
  GiftsFixture f;
  f.scripted.answers = {0, 0, 0};  // 10, 20, 20
  f.handler.ShuffleDailyRewards(3);
  for (int id : {1, 2, 3}) EXPECT_FALSE(f.handler.NeedsAdToOpen(id)) << id;

  EXPECT_EQ(f.Open(2), (std::vector<OB_Reward>{{"coins", 10}}));
  EXPECT_TRUE(f.handler.GiftOpenedToday(2));
  EXPECT_FALSE(f.handler.NeedsAdToOpen(2));
  EXPECT_TRUE(f.handler.NeedsAdToOpen(1));
  EXPECT_TRUE(f.handler.NeedsAdToOpen(3));
  EXPECT_EQ(f.last.Value(), kDay);

  EXPECT_EQ(f.Open(1), (std::vector<OB_Reward>{{"coins", 20}}));
  f.handler.OnRewardCompleted(1);  // the reward box completes once per reward: a repeat is harmless
  EXPECT_EQ(f.opened.Value(), (std::vector<int>{2, 1}));
  EXPECT_EQ(f.handler.RewardsOfOpenedBox(2), (std::vector<OB_Reward>{{"coins", 10}}));
  EXPECT_EQ(f.handler.RewardsOfOpenedBox(1), (std::vector<OB_Reward>{{"coins", 20}}));
  EXPECT_TRUE(f.handler.RewardsOfOpenedBox(3).empty());
}

// Until a box is open the order may be drawn again (the player left without opening one); from
// the first opened box on it is fixed for the day, also for a popup opened again.
TEST(DailyGiftsHandlerTest, TheOrderIsDrawnOncePerDayFromTheFirstOpenedBox) {
  GiftsFixture f;
  f.scripted.answers = {0, 0, 0, 6, 5, 0};
  f.handler.ShuffleDailyRewards(3);
  f.handler.ShuffleDailyRewards(3);
  EXPECT_EQ(f.CoinsOfOrder(), (std::vector<int>{20, 20, 10}));
  (void)f.Open(3);
  const auto asked = f.scripted.asked.size();
  f.handler.ShuffleDailyRewards(3);
  f.Fetch(R"({"data":[{"Rewards":{"rewards":[{"id":"coins","amount":99}]},"Weight":1}]})");
  f.handler.ShuffleDailyRewards(3);
  EXPECT_EQ(f.CoinsOfOrder(), (std::vector<int>{20, 20, 10}));
  EXPECT_EQ(f.scripted.asked.size(), asked);
  EXPECT_EQ(f.handler.NextRewards(), (std::vector<OB_Reward>{{"coins", 20}}));
}

TEST(DailyGiftsHandlerTest, ThePopupIsDueOnceADayHasPassedSinceTheLastGift) {
  struct Case {
    DateTime last;
    DateTime today;
    bool due;
  };
  const std::vector<Case> cases{
      {DateTime(), kDay, true},          // never
      {kDay, kDay, false},               // a gift today already
      {kDay.AddDays(-1), kDay, true},    // yesterday
      {kDay.AddDays(-30), kDay, true},
      {kDay.AddDays(1), kDay, false},    // the device clock was set back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last.ToIsoString() + " -> " + c.today.ToIsoString());
    GiftsFixture f;
    f.last.SetValue(c.last);
    f.now = c.today;
    EXPECT_EQ(f.handler.ShouldShowToday(), c.due);
  }
}

// A new day clears yesterday's boxes, opens the popup and lets a new order be drawn.
TEST(DailyGiftsHandlerTest, ANewDayClearsTheOpenedBoxesOpensThePopupAndDrawsAgain) {
  GiftsFixture f;
  EXPECT_TRUE(f.handler.TryShowDailyGifts());
  EXPECT_EQ(f.ui.CurrentState(), &f.popup);
  f.scripted.answers = {0, 0, 0};
  f.handler.ShuffleDailyRewards(3);
  (void)f.Open(1);
  f.ui.OnBack();
  EXPECT_FALSE(f.handler.TryShowDailyGifts());  // later the same day
  EXPECT_NE(f.ui.CurrentState(), &f.popup);
  EXPECT_TRUE(f.handler.AnyGiftOpenedToday());

  f.now = kDay.AddDays(1);
  EXPECT_TRUE(f.handler.TryShowDailyGifts());
  EXPECT_EQ(f.ui.CurrentState(), &f.popup);
  EXPECT_FALSE(f.handler.AnyGiftOpenedToday());
  EXPECT_FALSE(f.handler.NeedsAdToOpen(1));
  f.scripted.answers = {6, 5, 0};
  f.handler.ShuffleDailyRewards(3);
  EXPECT_EQ(f.CoinsOfOrder(), (std::vector<int>{20, 20, 10}));
  EXPECT_EQ(f.Open(1), (std::vector<OB_Reward>{{"coins", 20}}));
  EXPECT_EQ(f.last.Value(), kDay.AddDays(1));

  // A popup opened some other way on a later day starts that day too.
  f.now = kDay.AddDays(2);
  f.handler.ShuffleDailyRewards(3);
  EXPECT_FALSE(f.handler.AnyGiftOpenedToday());
  EXPECT_EQ(f.handler.NextRewards(), f.handler.TodayRewards().at(0).Rewards.rewards);
}

TEST(DailyGiftsHandlerTest, WithoutAPopupStateNothingOpensAndTheMissIsLogged) {
  test::LogCapture log;
  GiftsFixture f;
  f.handler.AttachState(nullptr);
  EXPECT_FALSE(f.handler.TryShowDailyGifts());
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "no popup"));
}

// A remote list, or a weight in it, that does not read leaves the build's bundles in use (not an
// earlier remote list) and is logged; an empty text means the build's bundles too, quietly.
TEST(DailyGiftsHandlerTest, ARemoteListThatDoesNotReadKeepsTheBuildDefaultAndIsLogged) {
  const std::string good = R"({"data":[{"Rewards":{"rewards":[{"id":"coins","amount":5}]},"Weight":2}]})";
  const std::vector<std::string> bad{
      "not json",
      "[]",
      R"({"data":{}})",
      R"({"bundles":[]})",
      R"({"data":[{"Rewards":{"rewards":[{"id":"coins","amount":5}]},"Weight":"2"}]})",
      R"({"data":[{"Rewards":{"rewards":[{"id":"coins","amount":5}]},"Weight":-1}]})",
      R"({"data":[{"Rewards":{"rewards":[{"id":"coins","amount":5}]},"Weight":1.5}]})",
      R"({"data":[{"Rewards":{"rewards":[{"id":"coins","amount":5}]}}]})",
      R"({"data":[{"Rewards":{"rewards":[{"id":"coins","amount":"5"}]},"Weight":2}]})",
      R"({"data":[{"Rewards":{"rewards":[{"id":7,"amount":5}]},"Weight":2}]})",
      R"({"data":[{"Rewards":[{"id":"coins","amount":5}],"Weight":2}]})",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    test::LogCapture log;
    GiftsFixture f;
    f.Fetch(good);
    ASSERT_EQ(f.config.Value().data, (std::vector<DailyRewardData>{Bundle("coins", 5, 2)}));
    f.Fetch(text);
    EXPECT_EQ(f.config.Value(), f.config.DefaultValue());
    EXPECT_TRUE(log.Has(LogSeverity::Error, "daily_rewards_config"));
  }
  test::LogCapture log;
  GiftsFixture f;
  f.Fetch(good);
  f.Fetch("");
  EXPECT_EQ(f.config.Value(), f.config.DefaultValue());
  EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
}

// At start-up, rewards of boosters that are not enabled leave the bundles (coins always stay), a
// bundle left empty goes, and an empty configuration is the build's.
TEST(DailyGiftsHandlerTest, StartUpDropsRewardsOfDisabledBoostersAndEmptyBundles) {
  test::LogCapture log;
  GiftsFixture f;
  f.handler.SetBoosterEnabled([](BoosterType type) { return type != BoosterType::show_letter; });
  f.SetConfig({DailyRewardData{{{{"show_letter", 1}}}, 5},
               DailyRewardData{{{{"coins", 30}, {"show_letter", 1}, {"see_wrong", 1}}}, 2},
               DailyRewardData{{{{"gems", 3}}}, 1},
               Bundle("show_word", 1, 4)});
  f.systemsUp.Invoke();
  EXPECT_EQ(f.config.Value().data,
            (std::vector<DailyRewardData>{DailyRewardData{{{{"coins", 30}, {"see_wrong", 1}}}, 2},
                                          Bundle("show_word", 1, 4)}));
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "gems"));

  f.SetConfig({});
  f.systemsUp.Invoke();
  EXPECT_EQ(f.config.Value(), f.config.DefaultValue());
}

// A configuration fetched after start-up is filtered when the day is drawn; with nothing left
// to offer the build's bundles are drawn from.
TEST(DailyGiftsHandlerTest, TheDrawOffersOnlyWhatTheEnabledBoostersAllow) {
  GiftsFixture f;
  f.handler.SetBoosterEnabled([](BoosterType type) { return type == BoosterType::see_wrong; });
  f.Fetch(R"({"data":[{"Rewards":{"rewards":[{"id":"add_letters","amount":1}]},"Weight":1},)"
          R"({"Rewards":{"rewards":[{"id":"see_wrong","amount":2}]},"Weight":1}]})");
  f.handler.ShuffleDailyRewards(2);
  ASSERT_EQ(f.handler.TodayRewards().size(), 2u);
  for (const DailyRewardData& bundle : f.handler.TodayRewards())
    EXPECT_EQ(bundle.Rewards.rewards, (std::vector<OB_Reward>{{"see_wrong", 2}}));

  f.Fetch(R"({"data":[{"Rewards":{"rewards":[{"id":"add_letters","amount":1}]},"Weight":1}]})");
  f.scripted.answers = {0, 0};
  f.handler.ShuffleDailyRewards(2);
  EXPECT_EQ(f.CoinsOfOrder(), (std::vector<int>{10, 20}));
}

}  // namespace
}  // namespace cw
