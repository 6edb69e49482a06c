// Today's challenge on a real game instance: today's crosswords count towards the day and the
// streak, other days' do not, a missed day restarts the run clearing its marks, and the gift slot
// grants the gift and moves to the next run.
#include "daily/TodayChallengeHandler.h"

#include "daily/DailyTestSupport.h"

namespace cw {
namespace {

using TodayChallengeHandlerTest = test::DailyFixture;

TEST_F(TodayChallengeHandlerTest, TodaysCrosswordsCountTowardsTheDayAndTheStreakOthersDoNot) {
  auto game = Start({{"min_streak_count", "2"}});
  TodayChallengeHandler& today = game->DailyKit().todayChallenge;
  EXPECT_EQ(today.StartChallengeDate(), TodayChallengeHandler::Today()) << "a first start begins the run today";
  EXPECT_EQ(today.DayId(), 0);

  Complete(*game, DailyChallengeType::Classic, 1);  // yesterday's, from the archive
  EXPECT_EQ(today.GetDayCompletion(0), 0);
  Complete(*game, DailyChallengeType::Classic);
  EXPECT_EQ(today.GetDayCompletion(0), 1);
  EXPECT_EQ(game->DailyKit().vars.currentDailyStreak.Value(), 0) << "one of a goal of two";
  EXPECT_TRUE(game->DailyKit().vars.classicChallengeCompleted.Value());
  Complete(*game, DailyChallengeType::Mini);
  EXPECT_EQ(today.GetDayCompletion(0), 2);
  EXPECT_EQ(game->DailyKit().vars.currentDailyStreak.Value(), 1);
  EXPECT_EQ(game->DailyKit().vars.currentDailyTopStreak.Value(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"streak_daily_completed", "streak_grand_daily_completed"}));
  EXPECT_EQ(today.SlotState(0), DailyChallengeState::STATE_DONE);
  EXPECT_EQ(today.SlotState(1), DailyChallengeState::STATE_NEXT);
  EXPECT_EQ(today.SlotState(2), DailyChallengeState::STATE_GIFT) << "the first run is three days long";
}

TEST_F(TodayChallengeHandlerTest, AMissedDayClearsTheMarksOneByOneAndRestartsTheRun) {
  auto game = Start();
  TodayChallengeHandler& today = game->DailyKit().todayChallenge;
  Complete(*game, DailyChallengeType::Classic);
  Complete(*game, DailyChallengeType::Mini);
  game->AdvanceClock(2 * 86400.0);  // the next day passes without a crossword
  ASSERT_EQ(today.DayId(), 2);
  today.CheckChallengeProgress();
  EXPECT_TRUE(game->Processes().Contains("today_challenge_day_missed_animation"));
  Run(*game, 0.55);
  EXPECT_EQ(today.GetDayCompletion(0), 0) << "the one mark is cleared first";
  EXPECT_NE(today.StartChallengeDate(), TodayChallengeHandler::Today()) << "the restart waits for the clearing";
  Run(*game, 0.25);
  EXPECT_EQ(today.StartChallengeDate(), TodayChallengeHandler::Today());
  EXPECT_EQ(game->DailyKit().vars.currentDailyStreak.Value(), 0);
  EXPECT_FALSE(game->Processes().Contains("today_challenge_day_missed_animation"));
}

TEST_F(TodayChallengeHandlerTest, TheGiftSlotGrantsTheGiftOnceAndTheRunGoesOnWithTheNextLength) {
  auto game = Start();
  TodayChallengeHandler& today = game->DailyKit().todayChallenge;
  std::vector<std::string> granted;
  today.SetRewardGrant([&](const OB_Reward& r, const std::string& source) {
    granted.push_back(r.id + " " + std::to_string(r.amount) + " " + source);
  });
  for (int day = 0; day < 3; ++day) {
    if (day > 0) game->AdvanceClock(86400.0);
    Complete(*game, DailyChallengeType::Classic);
    today.CheckChallengeProgress();
    Run(*game, 0.6);
  }
  // Coins come from the run's configured amount (50 for the first), show-word / show-letter as the
  // board offers; the streak gift, not the grand one (one crossword a day).
  EXPECT_EQ(granted, (std::vector<std::string>{"coins 50 challenge_rewards", "add_letters 1 challenge_rewards"}));
  EXPECT_EQ(game->DailyKit().vars.totalStreaksCompleted.Value(), 1);
  EXPECT_EQ(today.DailyChallengesIndex(), 1);
  EXPECT_EQ(today.GetDailyChallengesCount(), 5);
  EXPECT_FALSE(game->DailyKit().vars.rewardsCollected.Value()) << "slot 6 is still to come";
  EXPECT_EQ(today.GetDayCompletion(2), 1) << "the run goes on from the same start";
  today.CheckChallengeProgress();
  Run(*game, 0.6);
  EXPECT_EQ(granted.size(), 2u) << "granted once";
}

// Each content language has its own run; one played for the first time starts today rather than
// as a run of missed days.
TEST_F(TodayChallengeHandlerTest, ALanguagePlayedForTheFirstTimeStartsItsOwnRunToday) {
  auto game = Start();
  TodayChallengeHandler& today = game->DailyKit().todayChallenge;
  Complete(*game, DailyChallengeType::Classic);
  game->Language().SetValue(SystemLanguage::German);
  today.CheckChallengeProgress();
  EXPECT_FALSE(game->Processes().Contains("today_challenge_day_missed_animation"));
  EXPECT_EQ(today.StartChallengeDate(), TodayChallengeHandler::Today());
  EXPECT_EQ(today.GetDayCompletion(0), 0) << "the German run has no completion";
  game->Language().SetValue(SystemLanguage::English);
  EXPECT_EQ(today.GetDayCompletion(0), 1);
}

}  // namespace
}  // namespace cw
