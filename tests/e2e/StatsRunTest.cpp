// The statistics screen and the analytics road in the built game: a run leaves today's Classic
// once, then solves it, the Mini (with a booster) and the Mastery and reads its figures on the
// statistics screen; the level events are kept with their parameters, and once a collector is set
// (the player has agreed) a later run posts them to a running `crosswise-author serve`, which keeps
// them one a line, and shows the same figures.
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "e2e/E2ESupport.h"
#include "platform/analytics/AnalyticsStore.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;


// What the statistics screen shows after today's three crosswords (the Classic took a minute).
const char* const kFigures =
    "tap HomeStats\n"
    "wait 1\n"
    "expect-state Stats\n"
    "expect-text StatsSolvedClassic 1\n"
    "expect-text StatsSolvedMini 1\n"
    "expect-text StatsSolvedMastery 1\n"
    "expect-text StatsSolvedPacks 0\n"
    "expect-text StatsBestClassic 01:0\n"
    "expect-text StatsAverageMini 00:0\n"
    "expect-text StatsBestPacks -\n"
    "expect-text StatsStreakCurrent 1\n"
    "expect-text StatsStreakLongest 1\n"
    "expect-text StatsWeek8/Count 3\n"
    "expect-text StatsWeek7/Count 0\n"
    "tap TopBack\n"
    "wait 1\n"
    "expect-state Main\n";

std::string Solve(const char* today, const char* before = "") {
  return std::string("tap ") + today + "\nwait 2\nexpect-state Game\n" + before +
         "answer-all\nwait 7.5\nexpect-solved\ntap SolvedHome\nwait 3\nexpect-state Main\n";
}

TEST(StatsRunTest, ThreeSolvedCrosswordsShowOnTheStatisticsScreenAndTheirEventsReachTheCollector) {
  test::TempDir dir;
  const auto data = dir.Path() / "data";
  // Past the Mastery's unlock; the day's gift boxes already opened.
  const std::string common = "--headless --debug --data-dir '" + data.string() +
                             "' --now 2026-12-24T09:00 --set current_stars=5"
                             " --set last_daily_reward_date=2026-12-24T00:00:00Z --set analytics_consent=true";
  // The Classic is left once unsolved and taken up again.
  const std::string leave = "tap TodayClassic\nwait 2\nexpect-state Game\nwait 30\ntap GameHome\nwait 2\nexpect-state Main\n";
  auto play = test::WriteFile(dir.Path() / "play.txt", "wait 3\n" + leave + Solve("TodayClassic", "wait 34\n") +
                                                           Solve("TodayMini", "tap BoosterAddLetters\nwait 4\n") + Solve("TodayMastery") + kFigures +
                                                           "quit\n");
  ASSERT_EQ(RunGame(common + " --script '" + play.string() + "'", dir.Path() / "play.log"), 0)
      << ReadAll(dir.Path() / "play.log");

  std::vector<nlohmann::json> won, quit, burst;
  {
    AnalyticsStore store(data);
    int started = 0;
    for (const StoredEvent& event : store.All()) {
      EXPECT_FALSE(event.uploaded) << "no collector was set";
      if (event.name == "level_start") ++started;
      if (event.name == "level_won") won.push_back(nlohmann::json::parse(event.parameters));
      if (event.name == "level_quit") quit.push_back(nlohmann::json::parse(event.parameters));
      if (event.name == "letter_burst_used") burst.push_back(nlohmann::json::parse(event.parameters));
    }
    EXPECT_EQ(started, 3) << "the Classic taken up again is no new start";
  }
  ASSERT_EQ(quit.size(), 1u);
  EXPECT_EQ(quit[0]["level_id"], "onboarding-1-classic");
  EXPECT_EQ(quit[0]["words_placed"], 0);
  ASSERT_EQ(won.size(), 3u);
  EXPECT_EQ(won[0]["levels_won"], 1);
  EXPECT_EQ(won[0]["format"], "regular");
  EXPECT_GE(won[0]["time"].get<int>(), 64);
  EXPECT_EQ(won[1]["format"], "mini");
  EXPECT_EQ(won[1]["letter_burst_used"], "true");
  EXPECT_EQ(won[0]["letter_burst_used"], "false");
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_EQ(burst[0]["levels_started"], 2);
  EXPECT_EQ(burst[0]["levels_won"], 1);
  EXPECT_EQ(won[2]["levels_won"], 3);
  EXPECT_EQ(won[2]["is_daily_puzzle"], "true");

  // The next start names a collector: what waited is posted, and the figures are still there.
  std::filesystem::create_directories(dir.Path() / "served");
  test::WriteFile(dir.Path() / "served" / "Config.json", "{}");
  const auto received = dir.Path() / "received.jsonl";
  test::CollectorProcess collector(dir.Path() / "served", received, dir.Path() / "serve.log");
  const std::string url = collector.Url();
  ASSERT_FALSE(url.empty()) << ReadAll(dir.Path() / "serve.log");
  auto again = test::WriteFile(dir.Path() / "again.txt", std::string("wait 3\n") + kFigures +
                                                       "tap HomeStats\nwait 1\nkey ESCAPE\nwait 1\nexpect-state Main\nquit\n");
  ASSERT_EQ(RunGame(common + " --realtime --set analytics_collector_url=" + url + " --script '" + again.string() + "'",
                    dir.Path() / "again.log"),
            0)
      << ReadAll(dir.Path() / "again.log");
  collector.Stop();
  int posted = 0;
  std::istringstream lines(ReadAll(received));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["name"] != "level_won") continue;
    if (posted < 3) {
      EXPECT_EQ(event["parameters"], won[static_cast<std::size_t>(posted)]);
    }
    ++posted;
  }
  EXPECT_EQ(posted, 3) << ReadAll(received);
  AnalyticsStore store(data);
  for (const StoredEvent& event : store.All()) {
    if (event.name == "level_won") {
      EXPECT_TRUE(event.uploaded);
    }
  }
}

}  // namespace
}  // namespace cw
