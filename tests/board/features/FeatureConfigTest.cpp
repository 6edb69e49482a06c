// The in-level features' remote settings as the remote configuration delivers them: what reads,
// what does not (the build's default stays, logged), the defined reading of thresholds out of
// order and of odd band tables, and which variables keep their value on an empty text.
#include <gtest/gtest.h>

#include "board/freebooster/FreeBoosterData.h"
#include "board/frenzy/FrenzyData.h"
#include "board/hidden/HiddenWordsData.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

class FeatureConfigTest : public ::testing::Test {
 protected:
  // Reads the default through the variable's own serializer, so it follows the same reading rules
  // as a remote text.
  template <class V>
  typename V::Config Default(const std::string& key, const std::string& json) {
    typename V::Config config;
    config.key = key;
    config.defaultValue = typename V::SerializerType().Deserialize(json);
    return config;
  }
  // Packs the text as a JSON string, so even broken JSON arrives intact as the value of its key. A
  // variable takes it over only when Sync() is called.
  void Fetch(const std::string& key, const std::string& text) {
    ASSERT_TRUE(remote.ApplyFetched(nlohmann::json{{key, text}}.dump()));
  }

  FrameScheduler scheduler;
  RemoteConfigValues remote;
  BoolEvent onFetch;
};

TEST_F(FeatureConfigTest, ARemoteValueThatDoesNotReadLeavesTheBuildsDefault) {
  const std::string defaults = R"({"frenzyClassic":{"percentageFillFrenzy":0.1,"baseFrenzyTriggers":[20,40]}})";
  FrenzyDataVariable_Configurable frenzy(scheduler, Default<FrenzyDataVariable_Configurable>("frenzy_data", defaults),
                                         {remote, onFetch});
  // A copy taken before the first fetch, to compare with after each refusal.
  const FrenzyData builtIn = frenzy.Value();
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"not JSON", "{frenzyClassic"},
      {"a threshold that is no number", R"({"frenzyClassic":{"baseFrenzyTriggers":[20,"forty"]}})"},
      {"a negative threshold", R"({"frenzyClassic":{"baseFrenzyTriggers":[-5]}})"},
      {"a share beyond one", R"({"frenzyMini":{"percentageFillFrenzy":1.5}})"},
      {"a negative skip time", R"({"minTimeOnSkippedWords":-1})"},
      {"not an object", "[1,2,3]"},
  };
  // A text is taken whole or not at all: in [20,"forty"] the readable 20 is dropped together with
  // the rest.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    test::LogCapture log;
    // A good value goes in first. Without it, falling back to the default and keeping the previous
    // value would look the same.
    Fetch("frenzy_data", R"({"frenzyClassic":{"baseFrenzyTriggers":[5]}})");
    frenzy.Sync(true);
    ASSERT_EQ(frenzy.Value().frenzyClassic.baseFrenzyTriggers, std::vector<int>{5});
    Fetch("frenzy_data", c.text);
    frenzy.Sync(true);
    EXPECT_EQ(frenzy.Value(), builtIn) << "not the value fetched before";
    EXPECT_TRUE(log.Has(LogSeverity::Error, "\"frenzy_data\" cannot be read")) << c.text;
  }
}

TEST_F(FeatureConfigTest, ThresholdsOutOfOrderAreReadAscending) {
  // The base triggers are thresholds and are sorted, 60, 20, 40 becoming 20, 40, 60. The skip
  // triggers keep their written order, so a sort over both lists would be wrong.
  const FrenzyData data = CustomSerializer_JSON<FrenzyData>().Deserialize(
      R"({"frenzyClassic":{"baseFrenzyTriggers":[60,20,40]},"frenzyMini":{"bonusFrenzySkipTriggers":[4,2]}})");
  EXPECT_EQ(data.frenzyClassic.baseFrenzyTriggers, (std::vector<int>{20, 40, 60}));
  EXPECT_EQ(data.frenzyMini.bonusFrenzySkipTriggers, (std::vector<int>{4, 2})) << "an order of bursts, kept";
}

TEST_F(FeatureConfigTest, AnOddBandTableIsReadAndLoggedAndABrokenOneIsRefused) {
  HiddenWordsVariable_Configurable hidden(
      scheduler, Default<HiddenWordsVariable_Configurable>("hidden_words", R"({"hiddenWordsClassic":[]})"),
      {remote, onFetch});
  test::LogCapture log;
  // The first band is written from 10 down to 1 and the second overlaps it from 5 to 10. Both
  // oddities are only warned about, and the table stays in use.
  Fetch("hidden_words", R"({"hiddenWordsMini":[{"levels":[10,1],"words":[{"word":2,"letters":1}]},
                                               {"levels":[5,20],"words":[{"word":3,"letters":2}]}]})");
  hidden.Sync(true);
  ASSERT_EQ(hidden.Value().hiddenWordsMini.size(), 2u);
  // Level 3 lies in the backwards band once it is read as 1 to 10, and its entry for word 2 gives
  // 1 letter.
  EXPECT_EQ(HiddenWordLetters(hidden.Value().hiddenWordsMini, 3, 2), 1);
  // Level 7 lies in both bands. The first has no entry for word 3, and the search does not go on
  // to the second, which would give 2.
  EXPECT_EQ(HiddenWordLetters(hidden.Value().hiddenWordsMini, 7, 3), 0) << "the earlier band wins";
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "hidden words (Mini): band 1 is written backwards"));
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "band 2 [5..20] overlaps an earlier band [1..10]"));

  // One negative letter count refuses the whole value. The default names only the Classic table,
  // so the Mini table ends up empty.
  Fetch("hidden_words", R"({"hiddenWordsMini":[{"levels":[1,10],"words":[{"word":2,"letters":-3}]}]})");
  hidden.Sync(true);
  EXPECT_TRUE(hidden.Value().hiddenWordsMini.empty()) << "the build's default";
  EXPECT_TRUE(log.Has(LogSeverity::Error, "\"hidden_words\" cannot be read"));
  Fetch("hidden_words", R"({"hiddenWordsMini":[{"levels":"1-10"}]})");
  hidden.Sync(true);
  EXPECT_TRUE(hidden.Value().hiddenWordsMini.empty());
}

TEST_F(FeatureConfigTest, AnEmptyTextRestoresTheFrenzyDefaultButKeepsTheSpecialWordsAndTheFreeBooster) {
  FrenzyDataVariable_Configurable frenzy(
      scheduler, Default<FrenzyDataVariable_Configurable>("frenzy_data", R"({"minTimeOnSkippedWords":15})"),
      {remote, onFetch});
  // KeepValue() is what sets this variable and the free booster apart from the frenzy data, which
  // is built without it.
  SpecialWordsVariable_Configurable special(
      scheduler, Default<SpecialWordsVariable_Configurable>("special_words", R"({"active":false})"), {remote, onFetch},
      ConfigurableOptions::KeepValue());
  FreeBoosterWhenStuckVariable_Configurable free(
      scheduler, Default<FreeBoosterWhenStuckVariable_Configurable>("free_booster", R"({"enabled":false})"),
      {remote, onFetch}, ConfigurableOptions::KeepValue());
  // Moves all three away from their defaults, so that restoring and keeping give different results
  // below.
  ASSERT_TRUE(remote.ApplyFetched(R"({"frenzy_data":"{\"minTimeOnSkippedWords\":3}",
      "special_words":"{\"active\":true,\"reward_coins\":25}",
      "free_booster":"{\"enabled\":true,\"delay\":[30]}"})"));
  for (IConfigurable* v : std::initializer_list<IConfigurable*>{&frenzy, &special, &free}) v->Sync(true);
  EXPECT_EQ(frenzy.Value().minTimeOnSkippedWords, 3);
  EXPECT_EQ(special.Value().reward_coins, 25);
  EXPECT_EQ(free.Value().delay, std::vector<int>{30});

  // The keys are now gone altogether. The frenzy time goes from 3 back to 15, while the other two
  // keep the values just fetched.
  ASSERT_TRUE(remote.ApplyFetched("{}"));
  for (IConfigurable* v : std::initializer_list<IConfigurable*>{&frenzy, &special, &free}) v->Sync(true);
  EXPECT_EQ(frenzy.Value().minTimeOnSkippedWords, 15);
  EXPECT_TRUE(special.Value().active);
  EXPECT_TRUE(free.Value().enabled);

  test::LogCapture log;
  // KeepValue() covers a missing text only. A text that is there but does not read still brings
  // back the default, so enabled turns false.
  Fetch("free_booster", R"({"enabled":true,"delay":[0]})");
  free.Sync(true);
  EXPECT_FALSE(free.Value().enabled) << "a delay of nothing does not read: the build's default";
  EXPECT_TRUE(log.Has(LogSeverity::Error, "below one second"));
}

TEST_F(FeatureConfigTest, TheChoiceOfBurstsIsStoredAsItsNumber) {
  const CustomSerializer_FrenzySettings serializer;
  EXPECT_EQ(serializer.Serialize(FrenzySettings::Disabled), "2");
  EXPECT_EQ(serializer.Deserialize("1"), FrenzySettings::Reduced);
  // A number outside the known choices reads as Regular, whereas a text that is no number throws.
  // Naming an unknown choice falls back to "regular" in the same way.
  EXPECT_EQ(serializer.Deserialize("7"), FrenzySettings::Regular);
  EXPECT_THROW((void)serializer.Deserialize("reduced"), SerializationError);
  EXPECT_EQ(FrenzySettingsUtility::FrenzySettingsToString(static_cast<FrenzySettings>(9)), "regular");
  EXPECT_EQ(FrenzySettingsUtility::FrenzySettingsToString(FrenzySettings::Reduced), "reduced");
}

}  // namespace
}  // namespace cw
