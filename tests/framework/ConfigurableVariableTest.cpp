/*
 * Drives variables that take their value from remote configuration through load, fetch and unload.
 * Remote values sit in two layers, built-in defaults and fetched values, and a variable reads them
 * through a shared source when it loads and again when the fetch event is raised. The tests pin
 * down which value wins when the remote text is present, empty, missing or unreadable.
 */
#include "framework/variables/ConfigurableVariable.h"

#include <gtest/gtest.h>

#include "framework/variables/DictionaryVariables.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

class ConfigurableVariableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(remote.SetDefaults(R"({"hint_price": "30", "free_days": "[1,2]", "daily_rewards":
        "{\"rewards\":[{\"id\":\"coins\",\"amount\":10}]}"})",
                                   "test defaults"));
  }
  // A fetch completes: the new values arrive and the fetch event is raised.
  void Fetch(const char* json) {
    // The values must be in place before the event is raised, because the variables read them
    // while it runs.
    ASSERT_TRUE(remote.ApplyFetched(json));
    onFetch.Invoke(true);
  }

  FrameScheduler scheduler;
  RemoteConfigValues remote;
  BoolEvent onFetch;
  // Built from the two members above, so it has to stay declared after them.
  RemoteConfigSource source{remote, onFetch};
};

TEST_F(ConfigurableVariableTest, LoadSyncsAndEveryFetchResyncsEmptyOrMissingMeaningDefault) {
  IntVariable_Configurable price(scheduler, {.key = "hint_price", .defaultValue = 50}, source);
  IConfigurable& configurable = price;
  EXPECT_EQ(configurable.ConfigName(), "hint_price");
  EXPECT_EQ(&configurable.OnFetch(), &onFetch);
  // The remote default of 30 plays no part until Load.
  EXPECT_EQ(price.Value(), 50);

  price.Load();
  EXPECT_EQ(price.Value(), 30);  // the build's remote default
  EXPECT_EQ(onFetch.Count(), 1u);

  Fetch(R"({"hint_price": "45"})");
  EXPECT_EQ(price.Value(), 45);
  EXPECT_TRUE(price.IsDirty());
  Fetch(R"({"hint_price": ""})");  // empty: back to the variable's default, also after a fetched value
  EXPECT_EQ(price.Value(), 50);
  Fetch(R"({"hint_price": "45"})");
  // Clearing the fetched 45 alone would uncover the remote default of 30; emptying the defaults
  // too leaves the key missing in both layers.
  remote.ClearFetched();
  ASSERT_TRUE(remote.SetDefaults("{}", "no defaults"));
  onFetch.Invoke(false);  // missing everywhere: default as well
  EXPECT_EQ(price.Value(), 50);

  // Unload drops the subscription, so the 99 fetched next never reaches the variable.
  price.Unload();
  EXPECT_EQ(onFetch.Count(), 0u);
  Fetch(R"({"hint_price": "99"})");
  EXPECT_EQ(price.Value(), 50);
}

TEST_F(ConfigurableVariableTest, UnreadableRemoteTextIsLoggedAndTheValueKept) {
  test::LogCapture log;
  IntArrayVariable_Configurable days(scheduler, {.key = "free_days"}, source);
  days.Load();
  EXPECT_EQ(days.Value(), (std::vector<int>{1, 2}));
  // Without brackets this is not a JSON array, so the earlier list stays.
  Fetch(R"({"free_days": "1, 2, 3"})");
  EXPECT_EQ(days.Value(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.Contains("\"free_days\""));
}

TEST_F(ConfigurableVariableTest, KeepValueVariablesSkipTheFirstSyncAndIgnoreEmptyText) {
  BoolVariable_Configurable feature(scheduler, {.key = "feature_on", .defaultValue = false}, source,
                                    ConfigurableOptions::KeepValue());
  // The key is absent from the remote defaults, so an ordinary first sync would turn this back to
  // false.
  feature.SetValue(true);  // as loaded from storage, say
  feature.Load();
  EXPECT_TRUE(feature.Value());
  Fetch(R"({"feature_on": ""})");
  EXPECT_TRUE(feature.Value());
  // Text that is not empty still replaces a kept value.
  Fetch(R"({"feature_on": "false"})");
  EXPECT_FALSE(feature.Value());
}

TEST_F(ConfigurableVariableTest, RecordsListsAndDictionariesReadTheirRemoteForms) {
  MultipleRewardsVariable_Configurable rewards(scheduler, {.key = "daily_rewards"}, source);
  StringArrayVariable_Configurable packs(scheduler, {.key = "packs", .defaultValue = {"starter"}}, source);
  _ConfigurableVariable<_DictionaryVariable_Generic<std::string, std::vector<std::string>>> onboarding(
      scheduler, {.key = "onboarding_order"}, source);
  rewards.Load();
  packs.Load();
  onboarding.Load();
  EXPECT_EQ(rewards.Value().rewards, (std::vector<OB_Reward>{{"coins", 10}}));
  EXPECT_EQ(packs.Value(), (std::vector<std::string>{"starter"}));

  Fetch(R"({"packs": "[\"animals\",\"food_drink\"]",
            "onboarding_order": "day\u21941_[\"2026\u219401\u2194a\"];;day\u21942_[]"})");
  EXPECT_EQ(packs.Value(), (std::vector<std::string>{"animals", "food_drink"}));
  EXPECT_EQ(onboarding.Value(), (std::map<std::string, std::vector<std::string>>{{"day_1", {"2026_01_a"}}, {"day_2", {}}}));
  EXPECT_EQ(rewards.Value().rewards, (std::vector<OB_Reward>{{"coins", 10}}));  // the default text still applies
}

}  // namespace
}  // namespace cw
