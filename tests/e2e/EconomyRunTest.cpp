// The economy in the built game: boosters paid with a unit, with coins and with a rewarded
// advertisement (watched to the end, or closed early), a coin pack bought through the store's
// sheet, and the balances the next run finds.
#include <gtest/gtest.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

// See wrong and add letters through advertisements, show word through coins; one unit of each
// of the last two to start with.
constexpr const char* kRemoteConfig = R"({
  "see_wrong_booster_show_ad_enabled": "true", "add_letters_booster_show_ad_enabled": "true",
  "show_word_booster_show_ad_enabled": "false",
  "see_wrong_units_start": "0", "add_letters_units_start": "1", "show_word_units_start": "1",
  "coins_start": "200", "show_word_unit_cost": "80", "show_word_booster_cost": "80", "rewarded_ad_seconds": "2"
})";

TEST(EconomyRunTest, BoostersArePaidWithUnitsCoinsOrAdvertisementsAndAPackIsBoughtAndKept) {
  test::TempDir dir;
  auto remote = test::WriteFile(dir.Path() / "remote.json", kRemoteConfig);
  const std::string args = "--headless --debug --data-dir '" + (dir.Path() / "data").string() +
                           "' --now 2026-12-24T09:00 --remote-config 'file://" + remote.string() + "' --script ";
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayClassic\n"
                              "wait 1.5\n"
                              "type Q\n"
                              "tap BoosterSeeWrong\n"  // no unit: an advertisement, watched to the end
                              "wait 2.5\n"
                              "expect-node AdRewarded\n"
                              "tap AdClose\n"
                              "wait 0.5\n"
                              "expect-node BoosterSeeWrong/Selected\n"
                              "tap BoosterAddLetters\n"  // the one unit
                              "wait 2\n"
                              "expect-node BoosterAddLetters/Ad\n"
                              "tap BoosterAddLetters\n"  // an advertisement closed early: nothing runs
                              "wait 0.5\n"
                              "tap AdClose\n"
                              "wait 1\n"
                              "expect-node BoosterAddLetters/Ad\n"
                              "expect-text CoinsCounter 200\n"
                              "tap BoosterShowWord\n"  // the one unit
                              "wait 2\n"
                              "tap NextWord\n"
                              "tap BoosterShowWord\n"  // bought with coins at the unit's price
                              "wait 2\n"
                              "expect-text CoinsCounter 120\n"
                              "tap GameHome\n"
                              "wait 1\n"
                              "tap HomeShop\n"
                              "wait 1\n"
                              "tap ShopBuy_coins_small\n"
                              "wait 0.5\n"
                              "tap StoreConfirm\n"
                              "wait 3\n"
                              "expect-text ShopCoins 620\n"
                              "tap ShopBuy_coins_large\n"
                              "wait 0.5\n"
                              "tap StoreCancel\n"  // cancelled: nothing bought
                              "wait 1\n"
                              "expect-text ShopCoins 620\n"
                              "quit\n");
  ASSERT_EQ(RunGame(args + "'" + play.string() + "'", dir.Path() / "log1.txt"), 0) << ReadAll(dir.Path() / "log1.txt");

  auto again = test::WriteFile(dir.Path() / "again.txt",
                               "wait 2\n"
                               "tap HomeShop\n"
                               "wait 1\n"
                               "expect-text ShopCoins 620\n"  // granted once: not again at this start
                               "tap ShopClose\n"
                               "wait 0.5\n"
                               "tap TodayClassic\n"
                               "wait 1.5\n"
                               "expect-text CoinsCounter 620\n"
                               "expect-node BoosterSeeWrong/Selected\n"
                               "quit\n");
  ASSERT_EQ(RunGame(args + "'" + again.string() + "'", dir.Path() / "log2.txt"), 0) << ReadAll(dir.Path() / "log2.txt");
}

// Before a fresh crossword (once the first Classic is done and enough levels are): the selected
// boosters are paid with units, else coins, and run on the board; too few coins opens the shop
// and nothing is spent. A resumed crossword offers nothing.
TEST(EconomyRunTest, PreLevelBoostersArePaidAndRunBeforeAFreshCrossword) {
  test::TempDir dir;
  const std::string args = "--headless --debug --data-dir '" + (dir.Path() / "data").string() +
                           "' --now 2026-12-24T09:00 --set levels_completed=5 "
                           "--set first_experience_classic_game_completed=true --set coins=70 "
                           "--set last_daily_reward_date=2026-12-24T00:00:00Z --script ";
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "tap PreLevelToggle_add_letters\n"
                              "tap PreLevelToggle_show_word\n"
                              "tap PreLevelPlay\n"  // held units of both: nothing to pay
                              "wait 3\n"
                              "expect-state Game\n"
                              "expect-node BoosterAddLetters/Cost\n"
                              "expect-filled 3\n"
                              "tap GameHome\n"
                              "wait 1\n"
                              "tap TodayClassic\n"  // no units left: 60 + 80 coins, 70 held
                              "wait 1.5\n"
                              "tap PreLevelPlay\n"
                              "wait 1\n"
                              "expect-state Shop\n"
                              "expect-text ShopCoins 70\n"
                              "quit\n");
  ASSERT_EQ(RunGame(args + "'" + play.string() + "'", dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
}

// The end-of-level advertisement comes at the end of a won crossword's sequence, after its coins
// (here with no cool-down): the player closes it and is back on the solved board. A no-ads
// period leaves it out, bought for ever or for some days.
TEST(EconomyRunTest, AWonCrosswordEndsWithAnInterstitialUnlessAdsAreOff) {
  struct Case {
    const char* name;
    const char* set;
    bool advertisement;
  };
  const Case cases[] = {
      {"ads", "", true},
      {"no ads for ever", " --set no_ads_bought=true", false},
      {"no ads for some days", " --set 'no_ads_timer={\"noAdsEndDateTime\":1798761600}'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::string script = "wait 2\ntap TodayMini\nwait 1.5\nanswer-all\nwait 7.5\nexpect-text CoinsCounter 220\n";
    script += c.advertisement ? "expect-node AdInterstitial\ntap AdClose\nwait 1\n" : "expect-no-node AdInterstitial\n";
    script += "expect-state Game\ntap SolvedHome\nwait 1\nexpect-state Main\nquit\n";
    auto play = test::WriteFile(dir.Path() / "play.txt", script);
    ASSERT_EQ(RunGame("--headless --debug --data-dir '" + (dir.Path() / "data").string() +
                          "' --now 2026-12-24T09:00 --set min_time_between_ads=0" + c.set + " --script '" +
                          play.string() + "'",
                      dir.Path() / "log.txt"),
              0)
        << ReadAll(dir.Path() / "log.txt");
  }
}

// Quitting while the game-won sequence still runs loses nothing: the win's coins are granted on
// the way out and are there on the next start.
TEST(EconomyRunTest, QuittingDuringTheGameWonSequenceKeepsTheCoins) {
  test::TempDir dir;
  const std::string args = "--headless --debug --data-dir '" + (dir.Path() / "data").string() +
                           "' --now 2026-12-24T09:00 --set last_daily_reward_date=2026-12-24T00:00:00Z --script '";
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\ntap TodayMini\nwait 1.5\nanswer-all\nwait 2\nexpect-state GameWon\n"
                              "expect-text CoinsCounter 200\nquit\n");
  ASSERT_EQ(RunGame(args + play.string() + "'", dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
  auto again = test::WriteFile(dir.Path() / "again.txt", "wait 2\nexpect-stored coins 220\nexpect-text HomeCoins 220\nquit\n");
  ASSERT_EQ(RunGame(args + again.string() + "'", dir.Path() / "again.log"), 0) << ReadAll(dir.Path() / "again.log");
}

}  // namespace
}  // namespace cw
