// The daily gift boxes in the built game: the popup's first box is free, a later one opens only
// for a rewarded advertisement watched to the end, the coins land in the balance, the last box
// closes the popup, and the next day starts with closed boxes again.
#include <gtest/gtest.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

// One bundle of 40 coins (every box gets it) and a 2 s rewarded countdown.
constexpr const char* kRemoteConfig = R"({
  "daily_rewards_config": "{\"data\":[{\"Rewards\":{\"rewards\":[{\"id\":\"coins\",\"amount\":40}]},\"Weight\":1}]}",
  "rewarded_ad_seconds": "2", "coins_start": "200"
})";

TEST(DailyGiftsRunTest, TheFirstBoxIsFreeLaterOnesCostAnAdvertisementAndTheNextDayStartsAgain) {
  test::TempDir dir;
  auto remote = test::WriteFile(dir.Path() / "remote.json", kRemoteConfig);
  const std::string args = "--headless --debug --data-dir '" + (dir.Path() / "data").string() +
                           "' --remote-config 'file://" + remote.string() +
                           "' --set first_classic_game_won=true --script ";
  auto first = test::WriteFile(dir.Path() / "first.txt",
                               "wait 2\n"
                               
                               "wait 1\n"
                               "expect-state DailyGifts\n"
                               "expect-node DailyGiftClue\n"
                               "expect-no-node GiftContinue\n"
                               "expect-no-node DailyGift2/Ad\n"
                               "expect-text DailyGiftCoins 200\n"
                               "tap DailyGift2\n"  // free
                               "wait 3\n"
                               "expect-text DailyGiftCoins 240\n"
                               "expect-text DailyGift2 40\n"
                               "expect-node GiftContinue\n"
                               "expect-no-node DailyGiftClue\n"
                               "expect-node DailyGift1/Ad\n"
                               "tap DailyGift1\n"  // an advertisement closed early: the box stays closed
                               "wait 0.5\n"
                               "tap AdClose\n"
                               "wait 1\n"
                               "expect-node DailyGift1/Ad\n"
                               "expect-text DailyGiftCoins 240\n"
                               "tap DailyGift1\n"  // watched to the end
                               "wait 2.5\n"
                               "tap AdClose\n"
                               "wait 3.5\n"
                               "expect-text DailyGiftCoins 280\n"
                               "expect-no-node DailyGift1/Ad\n"
                               "tap DailyGift3\n"  // the last box: the popup closes once it landed
                               "wait 2.5\n"
                               "tap AdClose\n"
                               "wait 3.5\n"
                               "expect-state Main\n"
                               "expect-stored coins 320\n"
                               "expect-stored last_daily_reward_date 2026-12-24\n"
                               "quit\n");
  ASSERT_EQ(RunGame(args + "'" + first.string() + "' --now 2026-12-24T21:00", dir.Path() / "log1.txt"), 0)
      << ReadAll(dir.Path() / "log1.txt");

  // The home opens the day's gifts at the end of its opening sequence (after the streak's missed
  // day on a new day, which blocks taps a while).
  auto next = test::WriteFile(dir.Path() / "next.txt",
                              "wait 6\n"
                              
                              "wait 1\n"
                              "expect-node DailyGiftClue\n"
                              "expect-no-node DailyGift1/Ad\n"
                              "expect-text DailyGiftCoins 320\n"
                              "tap DailyGift1\n"
                              "wait 3\n"
                              "expect-text DailyGiftCoins 360\n"
                              "tap GiftContinue\n"
                              "wait 1\n"
                              "expect-state Main\n"
                              "quit\n");
  ASSERT_EQ(RunGame(args + "'" + next.string() + "' --now 2026-12-25T08:00", dir.Path() / "log2.txt"), 0)
      << ReadAll(dir.Path() / "log2.txt");
}

TEST(DailyGiftsRunTest, ABoxOpenedJustBeforeTheGameClosesStaysOpenAfterARestart) {
  test::TempDir dir;
  auto remote = test::WriteFile(dir.Path() / "remote.json", kRemoteConfig);
  const std::string args = "--headless --debug --data-dir '" + (dir.Path() / "data").string() +
                           "' --remote-config 'file://" + remote.string() +
                           "' --set first_classic_game_won=true --now 2026-12-24T21:00 --script ";
  auto first = test::WriteFile(dir.Path() / "first.txt",
                               "wait 3\n"
                               "expect-state DailyGifts\n"
                               "tap DailyGift2\n"
                               "wait 1.2\n"  // its coins are still on their way
                               "quit\n");
  ASSERT_EQ(RunGame(args + "'" + first.string() + "'", dir.Path() / "log1.txt"), 0) << ReadAll(dir.Path() / "log1.txt");

  auto again = test::WriteFile(dir.Path() / "again.txt",
                               "wait 3\n"
                               "expect-stored coins 240\n"
                               "expect-stored last_daily_reward_date 2026-12-24\n"
                               "expect-state Main\n"  // no second free box the same day
                               "quit\n");
  ASSERT_EQ(RunGame(args + "'" + again.string() + "'", dir.Path() / "log2.txt"), 0) << ReadAll(dir.Path() / "log2.txt");
}

}  // namespace
}  // namespace cw
