/*
 * Asks one booster handler the same questions under different variables: a test sets flags, unit
 * counts, coins, unlock instants or settings and reads the answers back. Where an answer differs
 * by place, the bool argument picks the source: false reads the flags used inside a level, true
 * reads the entries of the pre-level settings. The last two tests leave the handler aside and feed
 * remote texts to configurable variables, which read them again when onFetch is invoked.
 */
#include "board/boosters/BoostersHandler.h"

#include <gtest/gtest.h>

#include "board/boosters/BoostersFixture.h"

namespace cw {
namespace {

using test::BoostersFixture;

class BoostersHandlerTest : public BoostersFixture {};

// The tests use this value to reach the fallback answers: not enabled, not unlocked, count and
// cost 0, and payments refused.
constexpr auto kOutOfRange = static_cast<BoosterType>(9);

TEST_F(BoostersHandlerTest, ALevelOffersShowLetterOrShowWordNeverBoth) {
  // One flag drives both boosters: show_letter follows it and show_word takes its inverse, while
  // see_wrong and add_letters stay enabled under either value.
  for (bool showLetter : {false, true}) {
    showLetterEnabled.SetValue(showLetter);
    EXPECT_TRUE(handler.IsEnabled(BoosterType::see_wrong, false));
    EXPECT_TRUE(handler.IsEnabled(BoosterType::add_letters, false));
    EXPECT_EQ(handler.IsEnabled(BoosterType::show_letter, false), showLetter);
    EXPECT_EQ(handler.IsEnabled(BoosterType::show_word, false), !showLetter);
  }
  EXPECT_FALSE(handler.IsEnabled(kOutOfRange, false));
}

TEST_F(BoostersHandlerTest, PreLevelAnswersComeFromTheSettingsAndAMissingEntryIsNotOffered) {
  // The 2 is the number of completed levels from which pre-level boosters show. Each entry holds
  // the name, whether it is enabled and whether an advertisement is forced. The two show_word
  // entries differ in both flags, so the answers tell which one was read.
  preLevel.SetValue(PreLevelBoosterSettings{
      2, {{"see_wrong", true, false}, {"show_word", true, true}, {"show_word", false, false}, {"add_letters", false, true}}});
  EXPECT_TRUE(handler.IsEnabled(BoosterType::see_wrong, true));
  EXPECT_FALSE(handler.ShouldWatchAd(BoosterType::see_wrong, true));
  EXPECT_TRUE(handler.IsEnabled(BoosterType::show_word, true)) << "the first entry of a name counts";
  EXPECT_TRUE(handler.ShouldWatchAd(BoosterType::show_word, true));
  // Two ways to a no: add_letters has an entry that is switched off, show_letter has no entry at
  // all.
  EXPECT_FALSE(handler.IsEnabled(BoosterType::add_letters, true));
  EXPECT_FALSE(handler.IsEnabled(BoosterType::show_letter, true));
  EXPECT_FALSE(handler.ShouldWatchAd(BoosterType::show_letter, true));

  // The settings still force an advertisement for show_word, so a false here can only come from
  // the in-level flag.
  adFlag[1].SetValue(false);
  EXPECT_FALSE(handler.ShouldWatchAd(BoosterType::show_word, false)) << "in a level the booster's own flag";

  // The limit is inclusive: with a minimum of 2, one completed level hides the boosters and two
  // show them.
  levelsCompleted.SetValue(1);
  EXPECT_FALSE(handler.ShowPreLevelBoosters());
  levelsCompleted.SetValue(2);
  EXPECT_TRUE(handler.ShowPreLevelBoosters());
}

TEST_F(BoostersHandlerTest, UnlockedFromItsInstantOnByTheSynchronisedClock) {
  unlocked[3].SetValue(time.UtcNow().AddSeconds(60));
  EXPECT_FALSE(handler.IsUnlocked(BoosterType::add_letters));
  EXPECT_TRUE(handler.IsUnlocked(BoosterType::see_wrong));
  // Advancing by the same 60 seconds lands on the unlock instant itself, which already counts as
  // unlocked.
  clock.Advance(60);
  EXPECT_TRUE(handler.IsUnlocked(BoosterType::add_letters));
  // MinValue lies in the past and would unlock a real booster, so IsUnlocked cannot rest on
  // comparing times alone for an unknown type.
  EXPECT_EQ(handler.UnlockedTime(kOutOfRange), DateTime::MinValue());
  EXPECT_FALSE(handler.IsUnlocked(kOutOfRange));
}

TEST_F(BoostersHandlerTest, CountsPricesAndTexts) {
  showWordUnits.SetValue(2);
  EXPECT_EQ(handler.ResourceValue(BoosterType::show_word), 2);
  EXPECT_TRUE(handler.HasResourceAvailable(BoosterType::show_word));
  EXPECT_FALSE(handler.HasResourceAvailable(BoosterType::see_wrong));
  EXPECT_EQ(handler.GetBoosterCost(BoosterType::show_letter), 30);
  EXPECT_EQ(handler.ResourceValue(kOutOfRange), 0);
  EXPECT_EQ(handler.GetBoosterCost(kOutOfRange), 0);
  EXPECT_EQ(handler.GetAddLettersCount(CrosswordType::Classic), 5);
  EXPECT_EQ(handler.GetAddLettersCount(CrosswordType::Mini), 3);

  // show_word has an entry that forces an advertisement, so its text is the word for watching.
  // add_letters has no entry and falls back to its cost, 40, followed by the coin sprite tag.
  preLevel.SetValue(PreLevelBoosterSettings{0, {{"show_word", true, true}}});
  EXPECT_EQ(handler.GetPreLevelBoosterPriceText(BoosterType::show_word), "Watch");
  EXPECT_EQ(handler.GetPreLevelBoosterPriceText(BoosterType::add_letters), "40 <sprite name=\"coins\">");

  EXPECT_EQ(handler.GetPreLevelBoosterDescriptionText(BoosterType::see_wrong), "Colours the wrong letters");
  EXPECT_EQ(handler.GetPreLevelBoosterDescriptionText(BoosterType::show_letter), "") << "no text for the key";
  // The description takes its number from the loaded level, so the board must be replaced before
  // the text is read; a Mini gives the 3 checked above.
  Load({"AB", "CD"});  // a Mini
  EXPECT_EQ(handler.GetPreLevelBoosterDescriptionText(BoosterType::add_letters), "Reveals 3 letters");
}

TEST_F(BoostersHandlerTest, SpendingAndBuyingCarryTheComposedSourceAndTheUnitsOwnPrice) {
  // Capturing starts before the refused attempt, so a sink event logged for it would break the
  // count of two below.
  test::AnalyticsCapture analytics;
  EXPECT_FALSE(handler.TrySpendBooster(BoosterType::show_word, "booster_clicked")) << "no unit held";
  // Converting only buys: 200 coins become 115 and one unit is held. Using that unit takes the
  // separate TrySpendBooster call.
  EXPECT_TRUE(handler.TryConvertFromHardCurrency(BoosterType::show_word, "booster_clicked"));
  EXPECT_EQ(coins.Value(), 200 - 85) << "the unit's own price, not the shown 20";
  EXPECT_EQ(showWordUnits.Value(), 1);
  EXPECT_TRUE(handler.TrySpendBooster(BoosterType::show_word, "booster_clicked"));
  EXPECT_EQ(showWordUnits.Value(), 0);
  const auto sinks = analytics.Named("resource_sink");
  // One sink is for the coins and one for the unit. The source is the caller's text joined to the
  // booster's name, and the size is asserted because the next lines index the list.
  ASSERT_EQ(sinks.size(), 2u);
  EXPECT_EQ(sinks[0].Text("source"), "booster_clicked_show_word");
  EXPECT_EQ(sinks[1].Text("source"), "booster_clicked_show_word");

  // One coin below the price of 85. A refused purchase must leave both balances as they were.
  coins.SetValue(84);
  EXPECT_FALSE(handler.TryConvertFromHardCurrency(BoosterType::show_word, "booster_clicked"));
  EXPECT_EQ(coins.Value(), 84);
  EXPECT_EQ(showWordUnits.Value(), 0);
  EXPECT_FALSE(handler.TrySpendBooster(kOutOfRange, "x"));
  EXPECT_FALSE(handler.TryConvertFromHardCurrency(kOutOfRange, "x"));
}

TEST_F(BoostersHandlerTest, TheInitialStatesAreWrittenOnTheFirstStartOnly) {
  handler.OnEnable();
  initialStateConfig.SetValue(true);
  onSystemsInitialized.Invoke();
  EXPECT_TRUE(applied.Value());
  for (auto& state : initialState) EXPECT_TRUE(state.Value());

  // The two states now differ on purpose: writing true again would change the first, and writing
  // the config's new false would change the second.
  initialState[0].SetValue(false);
  initialStateConfig.SetValue(false);
  onSystemsInitialized.Invoke();
  EXPECT_FALSE(initialState[0].Value());
  EXPECT_TRUE(initialState[1].Value()) << "a later change of the config reaches nobody who has the flag";
  handler.OnDisable();
}

TEST_F(BoostersHandlerTest, SubscribersHearOfUnitsAndUnlockChanges) {
  int calls = 0;
  // The booster type and the subscriber pointer together identify the subscription, and
  // Unsubscribe passes the same pair.
  handler.Subscribe(BoosterType::add_letters, this, [&] { ++calls; });
  addLettersUnits.Award(1, "test");
  // The calls are counted only after a step of the scheduler, here and after each later change.
  Step();
  EXPECT_EQ(calls, 1);
  unlocked[3].SetValue(DateTime::MinValue());
  Step();
  EXPECT_EQ(calls, 2);
  seeWrongUnits.Award(1, "test");
  Step();
  EXPECT_EQ(calls, 2) << "another booster's units";
  handler.Unsubscribe(BoosterType::add_letters, this);
  addLettersUnits.Award(1, "test");
  Step();
  EXPECT_EQ(calls, 2);
}

// ---- The configured numbers ----------------------------------------------------------------------

TEST_F(BoostersHandlerTest, ARemotePriceOrCountBelowZeroIsRefusedAndTheDefaultStays) {
  test::LogCapture logs;
  CountVariable_Configurable cost(scheduler, {.key = "booster_cost", .defaultValue = 40}, {remote, onFetch});
  cost.Load();
  struct Case {
    const char* remoteText;
    int expected;
  };
  // The cases run in order on one variable, so "-5" after "25" shows a return to the default 40,
  // not to the last good value. "0" is a valid price, "many" ends as 0, and an empty text restores
  // 40.
  const Case cases[] = {{"25", 25}, {"-5", 40}, {"0", 0}, {"many", 0}, {"", 40}};
  for (const Case& c : cases) {
    ASSERT_TRUE(remote.ApplyFetched(std::string(R"({"booster_cost":")") + c.remoteText + "\"}"));
    onFetch.Invoke(true);
    EXPECT_EQ(cost.Value(), c.expected) << c.remoteText;
  }
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "below zero")) << "the refusal is logged";
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "cannot be read"));
  cost.Unload();
}

TEST_F(BoostersHandlerTest, PreLevelSettingsReadFromRemoteJson) {
  test::LogCapture logs;
  // The default minimum of 3 differs from the fetched 1, so the two can be told apart.
  PreLevelBoosterVariable_Configurable settings(
      scheduler, PreLevelBoosterVariable_Configurable::Config{.key = "pre_level", .defaultValue = {3, {}}},
      {remote, onFetch});
  settings.Load();
  // The setting is a JSON text stored as a string inside the fetched JSON, hence the escaped
  // quotes.
  ASSERT_TRUE(remote.ApplyFetched(
      R"({"pre_level":"{\"minLevel\":1,\"preLevelBoosterConfigs\":[{\"boosterName\":\"add_letters\",\"enabled\":true}]}"})"));
  onFetch.Invoke(true);
  EXPECT_EQ(settings.Value().minLevel, 1);
  const auto entry = settings.GetPreLevelBoosterConfig(BoosterType::add_letters);
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->enabled);
  EXPECT_FALSE(entry->forceRewarded) << "a missing field takes its default";
  EXPECT_FALSE(settings.GetPreLevelBoosterConfig(BoosterType::see_wrong));

  // The minimum is a word instead of a number. The value stays at the fetched 1 and does not go
  // back to the default 3, unlike the refused price in the test before.
  ASSERT_TRUE(remote.ApplyFetched(R"({"pre_level":"{\"minLevel\":\"two\"}"})"));
  onFetch.Invoke(true);
  EXPECT_EQ(settings.Value().minLevel, 1) << "unreadable: the value stays";
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "pre_level"));
  settings.Unload();
}

}  // namespace
}  // namespace cw
