/*
 * Checks how LocalLevelsSystem turns the configured onboarding crosswords and their order by day
 * into lookups by day, type and id. The fixture fills the configuration variables with a small
 * set; a test changes the ones it cares about, builds the system with Make and calls Initialize.
 * Until start-up has finished, no crossword is offered. When start-up has to wait for the install
 * source, an event raised through the Facade or enough scheduler steps end the wait. Results are
 * read from the lookups and the captured log, and a separate table covers the matching of ad
 * conditions.
 */
#include "levels/LocalLevelsSystem.h"

#include <gtest/gtest.h>

#include "LevelManagerTestSupport.h"
#include "framework/Facade.h"
#include "levels/AdCondition.h"

namespace cw::test {
namespace {

// Filled fields must all match and an empty one beside them asks nothing. A match is a part of the
// install's text, ignoring case for network and campaign: "Unity" with "Winter" accepts "unityads"
// and "big winter sale", but not "unityads" and "summer".
TEST(AdConditionTest, FieldRules) {
  struct Case {
    AdCondition condition;
    std::string network, campaign, siteId;
    bool valid;
  };
  // Each row gives the condition as network, campaign and site, then the same three for the
  // install. "*" accepts even an install without a network, while "facebook|google" needs one of
  // its two names to appear.
  const std::vector<Case> cases = {
      {{"*", "", ""}, "", "", "", true},
      {{"*", "", ""}, "Facebook Ads", "winter", "123", true},
      {{"", "", "site7"}, "google", "c", "my-site7-app", true},
      {{"", "", "site7"}, "google", "c", "site8", false},
      {{"", "", "site7"}, "google", "c", "", false},
      {{"facebook|google", "", ""}, "GOOGLE Ads", "", "", true},
      {{"facebook|google", "", ""}, "Meta FACEBOOK", "", "", true},
      {{"facebook|google", "", ""}, "unity", "", "", false},
      {{"facebook|google", "", ""}, "", "", "", false},
      {{"Unity", "Winter", ""}, "unityads", "big winter sale", "", true},
      {{"Unity", "Winter", ""}, "unityads", "summer", "", false},
      // An empty alternative would match every install: it matches none.
      {{"facebook|", "", ""}, "unity", "", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.condition.IsValid(c.network, c.campaign, c.siteId), c.valid)
        << c.condition.network << "/" << c.condition.campaign << "/" << c.condition.site_id << " vs " << c.network << "/"
        << c.campaign << "/" << c.siteId;
}

class LocalLevelsSystemTest : public ::testing::Test {
 protected:
  // The Facade is one instance for the whole process, so whatever an earlier test left in it is
  // cleared before this one starts.
  LocalLevelsSystemTest() {
    Facade::Instance().Reset();
    f.onboardingEnabled.SetValue(true);
    // Each crossword has its own answer, so a test can tell from the word alone which entry it was
    // given.
    f.levelsData.SetValue({{Serialized(MakeLevel(f.cipher, "ob-1-classic", "category_popculture", "CAT")),
                            Serialized(MakeLevel(f.cipher, "ob-1-mini", "category_popculture", "DOG")),
                            Serialized(MakeLevel(f.cipher, "ob-2-classic", "category_wildlife", "OWL"))}});
    // An entry holds the classic, mini and mastery ids in that order. ob-1-classic fills two
    // places of day 1 and ob-1-mini serves both days, so the lookup from id to type has to cope
    // with repeats.
    f.levelsOrder.SetValue({{"1_Day", {"ob-1-classic", "ob-1-mini", "ob-1-classic"}},
                            {"2_Day", {"ob-2-classic", "ob-1-mini", "ob-2-classic"}}});
  }
  ~LocalLevelsSystemTest() override { Facade::Instance().Reset(); }

  // Builds the system but does not start it, so a test can still act before Initialize. A second
  // call destroys the system of the first, and references to that one must not be used afterwards.
  LocalLevelsSystem& Make() {
    system = std::make_unique<LocalLevelsSystem>(
        f.scheduler, f.cipher,
        LocalLevelsSystem::Settings{f.levelsData, f.levelsOrder, f.levelsOverrides, f.onboardingEnabled, f.waitAttribution},
        &f.attribution);
    return *system;
  }

  // Members are destroyed in reverse order: the system goes first, while the scheduler, cipher and
  // variables it was built with still exist.
  LevelManagerFixture f;
  LogCapture logs;
  std::unique_ptr<LocalLevelsSystem> system;
};

TEST_F(LocalLevelsSystemTest, BuildsTheOnboardingCrosswordsAndAnswersByDay) {
  auto& local = Make();
  EXPECT_FALSE(local.IsOnboardingLevel("ob-1-classic"));  // not before start-up
  local.Initialize();
  ASSERT_TRUE(local.Initialized());
  // Counts days, not crosswords: three are configured, but the order has only 1_Day and 2_Day.
  EXPECT_EQ(local.OnboardingLevelsCount(), 2);
  EXPECT_EQ(local.GetOnboardingLevelDataId(2, DailyChallengeType::Classic), "ob-2-classic");
  EXPECT_EQ(local.GetOnboardingLevelDataId(1, DailyChallengeType::Mini), "ob-1-mini");
  EXPECT_EQ(local.GetDailyChallengeTypeFromOnboardingLevelId("ob-1-mini"), DailyChallengeType::Mini);
  // This id stands in both the classic and the mastery place of 1_Day; classic wins.
  EXPECT_EQ(local.GetDailyChallengeTypeFromOnboardingLevelId("ob-1-classic"), DailyChallengeType::Classic);
  EXPECT_EQ(local.GetDailyChallengeTypeFromOnboardingLevelId("nothing"), std::nullopt);

  auto level = local.GetOnboardingLevelData("ob-1-mini");
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->isTutorial);
  EXPECT_EQ(level->C, "category_popculture");
  ASSERT_EQ(level->Words.size(), 1u);
  // MakeLevel encrypted the words before they were serialized, so reading "DOG" here shows that
  // the lookup gives back a decrypted crossword.
  EXPECT_EQ(level->Words[0]->word, "DOG");
}

// Lookups that fail return nullopt and leave a log line naming the key or the reason, and an id of
// blanks only counts as empty.
TEST_F(LocalLevelsSystemTest, LookupsThatFindNothingSayWhy) {
  auto& local = Make();
  local.Initialize();
  EXPECT_EQ(local.GetOnboardingLevelDataId(5, DailyChallengeType::Classic), std::nullopt);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "5_Day key not found in the order config!"));
  EXPECT_EQ(local.GetOnboardingLevelData("  "), std::nullopt);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "levelId is NULL or EMPTY!"));
  EXPECT_EQ(local.GetOnboardingLevelData("ob-9"), std::nullopt);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "ob-9 key not found in _levelsOnboarding!"));

  // The switch is read at each lookup, so turning it off after start-up hides crosswords that are
  // already built.
  f.onboardingEnabled.SetValue(false);
  EXPECT_EQ(local.GetOnboardingLevelData("ob-1-mini"), std::nullopt);
  EXPECT_EQ(local.GetOnboardingLevelDataId(1, DailyChallengeType::Mini), std::nullopt);
  // The whole list is compared: one warning for each of the two lookups, and none from start-up or
  // from the failed lookups above, which log errors.
  EXPECT_EQ(logs.Messages(LogSeverity::Warning),
            (std::vector<std::string>{"Levels onboarding disabled!", "Levels onboarding disabled!"}));
}

// The onboarding list can come from remote configuration: a crossword in it the board cannot build
// is refused like a downloaded one, before its words are laid.
TEST_F(LocalLevelsSystemTest, AnOnboardingCrosswordTheGameCannotPlayIsRefused) {
  auto list = f.levelsData.Value();
  LevelData huge = MakeLevel(f.cipher, "ob-huge", "category_wildlife", "EMU");
  // 100000 x 100000 is ten billion cells, more than a 32-bit int can count, so the size has to be
  // refused before a grid is made from it.
  huge.W = huge.H = 100000;
  LevelData offTheBoard = MakeLevel(f.cipher, "ob-off", "category_wildlife", "EMU");
  // The words were encrypted while the grid was still 3 wide, so only the width changes: the three
  // letters of "EMU" no longer fit across 2 cells.
  offTheBoard.W = 2;
  list.Data.push_back(Serialized(huge));
  list.Data.push_back(Serialized(offTheBoard));
  f.levelsData.SetValue(list);
  auto& local = Make();
  local.Initialize();
  EXPECT_EQ(local.GetOnboardingLevelData("ob-huge"), std::nullopt);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "the grid is 100000 x 100000"));
  EXPECT_EQ(local.GetOnboardingLevelData("ob-off"), std::nullopt);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "runs off the 2 x 1 grid"));
  // A refused neighbour does not take the playable crosswords of the same list with it.
  EXPECT_TRUE(local.GetOnboardingLevelData("ob-1-mini"));
}

// An empty list is logged as an error but still completes start-up, so whoever waits for
// Initialized is not held up.
TEST_F(LocalLevelsSystemTest, AnEmptyListLeavesNoOnboardingCrosswords) {
  f.levelsData.SetValue({});
  auto& local = Make();
  local.Initialize();
  EXPECT_TRUE(local.Initialized());
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "_levelsDataOnboardingConfig is NULL or EMPTY!"));
  EXPECT_FALSE(local.IsOnboardingLevel("ob-1-classic"));
}

TEST_F(LocalLevelsSystemTest, TheFirstOfTwoCrosswordsWithOneIdStays) {
  auto list = f.levelsData.Value();
  // Reuses an id from the fixture with another answer: "DOG" means the first entry was kept, "EMU"
  // would mean it was overwritten.
  list.Data.push_back(Serialized(MakeLevel(f.cipher, "ob-1-mini", "category_wildlife", "EMU")));
  f.levelsData.SetValue(list);
  auto& local = Make();
  local.Initialize();
  auto level = local.GetOnboardingLevelData("ob-1-mini");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Words[0]->word, "DOG");
  EXPECT_TRUE(logs.Has(LogSeverity::Warning, "ob-1-mini key already exists! Skipping..."));
}

TEST_F(LocalLevelsSystemTest, AFinalAttributionBeforeStartIsStillSeen) {
  f.waitAttribution.SetValue(true);
  // Raised before the system exists, so it cannot be listening yet; Initialize must still finish
  // without a second event.
  Facade::Instance().Raise(AttributionEvents::OnAttributionUpdate, {AttributionState::Final, true});
  auto& local = Make();
  local.Initialize();
  EXPECT_TRUE(local.Initialized());
  EXPECT_TRUE(local.IsOnboardingLevel("ob-1-classic"));
  // Done with the attribution: a later update changes nothing.
  f.levelsData.SetValue({});
  // The configured list is empty by now, so building again would lose ob-1-classic. That it is
  // still found shows the event was ignored.
  Facade::Instance().Raise(AttributionEvents::OnAttributionUpdate, {AttributionState::Final, true});
  EXPECT_TRUE(local.IsOnboardingLevel("ob-1-classic"));
}

TEST_F(LocalLevelsSystemTest, WaitsForTheFinalAttribution) {
  f.waitAttribution.SetValue(true);
  auto& local = Make();
  local.Initialize();
  // A preliminary attribution does not end the wait; only the final one below does.
  Facade::Instance().Raise(AttributionEvents::OnAttributionUpdate, {AttributionState::Preliminary, false});
  EXPECT_FALSE(local.Initialized());
  EXPECT_FALSE(local.IsOnboardingLevel("ob-1-classic"));
  Facade::Instance().Raise(AttributionEvents::OnAttributionUpdate, {AttributionState::Final, true});
  EXPECT_TRUE(local.Initialized());
  EXPECT_TRUE(local.IsOnboardingLevel("ob-1-classic"));
}

TEST_F(LocalLevelsSystemTest, AnAttributionThatNeverComesDoesNotHoldStartUp) {
  f.waitAttribution.SetValue(true);
  f.attribution.SetValue({"adnet", "", "", "", ""});
  auto& local = Make();
  local.Initialize();
  // Counts in steps of 0.05 seconds and stops two short of the limit; a wait of 10 seconds, say,
  // would give 198 steps. The four steps after it cross the limit, and the margin on both sides
  // absorbs rounding.
  f.Step(static_cast<int>(LocalLevelsSystem::kDefaultAttributionWaitSeconds / 0.05) - 2);
  EXPECT_FALSE(local.Initialized());
  f.Step(4);
  EXPECT_TRUE(local.Initialized());
  EXPECT_TRUE(local.IsOnboardingLevel("ob-1-classic"));
  EXPECT_TRUE(logs.Has(LogSeverity::Warning, "no final attribution after"));
  // A final attribution afterwards changes nothing.
  f.levelsData.SetValue({});
  Facade::Instance().Raise(AttributionEvents::OnAttributionUpdate, {AttributionState::Final, true});
  EXPECT_TRUE(local.IsOnboardingLevel("ob-1-classic"));
}

// The first override whose conditions match replaces the configured order as a whole. "*" would
// match the partner install too, so siteOnly has to come first in the list.
TEST_F(LocalLevelsSystemTest, OverrideOrdersFollowTheInstallSource) {
  LevelsOnboardingOverrides overrides;
  LevelsOnboardingOverride siteOnly;
  siteOnly.conditions = {{"", "", "partner42"}};
  siteOnly.data.order = {{"1_Day", {"ob-2-classic", "ob-1-mini", ""}}};
  LevelsOnboardingOverride everyone;
  everyone.conditions = {{"*", "", ""}};
  everyone.data.order = {{"1_Day", {"ob-1-mini", "ob-1-classic", ""}}, {"2_Day", {}}, {"3_Day", {}}};
  overrides.overrides = {siteOnly, everyone};
  f.levelsOverrides.SetValue(overrides);

  // The site only has to contain "partner42". The matching override has a single day, hence a
  // count of 1 rather than the 2 of the configured order.
  f.attribution.SetValue({"adnet", "c", "app-partner42", "", ""});
  auto& partner = Make();
  partner.Initialize();
  EXPECT_EQ(partner.OnboardingLevelsCount(), 1);
  EXPECT_EQ(partner.GetOnboardingLevelDataId(1, DailyChallengeType::Classic), "ob-2-classic");

  f.attribution.SetValue({"adnet", "c", "other", "", ""});
  // This destroys the system behind partner, so that reference is not used from here on.
  auto& other = Make();
  other.Initialize();
  EXPECT_EQ(other.OnboardingLevelsCount(), 3);
  EXPECT_EQ(other.GetOnboardingLevelDataId(1, DailyChallengeType::Classic), "ob-1-mini");
  // Types still come from the configured order.
  EXPECT_EQ(other.GetDailyChallengeTypeFromOnboardingLevelId("ob-1-mini"), DailyChallengeType::Mini);
  // The override chosen here does not mention ob-2-classic at all; its type can only come from the
  // configured order.
  EXPECT_EQ(other.GetDailyChallengeTypeFromOnboardingLevelId("ob-2-classic"), DailyChallengeType::Classic);

  // The order is chosen once: a later remote value does not change it.
  f.levelsOverrides.SetValue({});
  // Falling back to the configured order would give 2 days instead of 3.
  EXPECT_EQ(other.OnboardingLevelsCount(), 3);
}

TEST_F(LocalLevelsSystemTest, RemoteTextFormsReadBack) {
  const std::string orderText =
      "1\u2194Day_{\"classicId\":\"ob\u21941\",\"miniId\":\"m\",\"masteryId\":\"x\"};2\u2194Day_{\"classicId\":\"c2\"}";
  auto order = f.levelsOrder._Serializer().Deserialize(orderText);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order.at("1_Day"), (LevelsDataOrder{"ob_1", "m", "x"}));
  EXPECT_EQ(order.at("2_Day").classicId, "c2");

  // The overrides are plain JSON, so the key "1_Day" keeps its underscore here.
  const std::string overridesText =
      R"({"overrides":[{"conditions":[{"network":"*","campaign":"","site_id":""}],)"
      R"("data":{"order":{"1_Day":{"classicId":"a","miniId":"b","masteryId":"c"}}}}]})";
  auto overrides = f.levelsOverrides._Serializer().Deserialize(overridesText);
  ASSERT_EQ(overrides.overrides.size(), 1u);
  EXPECT_EQ(overrides.overrides[0].conditions[0].network, "*");
  EXPECT_EQ(overrides.overrides[0].data.order.at("1_Day").miniId, "b");

  // Only the stored fields are read back at this point; G stays the text it was, without being
  // decrypted.
  auto list = f.levelsData._Serializer().Deserialize(R"({"Data":[{"Id":"a","C":"c","W":5,"H":5,"G":"AAAA"}]})");
  ASSERT_EQ(list.Data.size(), 1u);
  EXPECT_EQ(list.Data[0].W, 5);
  EXPECT_EQ(list.Data[0].G, "AAAA");
}

}  // namespace
}  // namespace cw::test
