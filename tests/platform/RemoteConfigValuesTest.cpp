/*
 * Checks a two-layer lookup of string settings: a key is looked for in the latest fetched
 * document, then in the defaults, and gives nullopt when neither has it. A fetch replaces the
 * whole fetched layer and leaves the defaults alone. A document that is refused changes neither
 * layer, so the values in use survive a bad download.
 */
#include "platform/remote_config/RemoteConfigValues.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestSupport.h"

namespace cw {
namespace {

TEST(RemoteConfigValuesTest, FetchedValuesOverlayTheDefaultsAndReplaceEarlierFetches) {
  test::TempDir dir;
  { std::ofstream(dir.Path() / "defaults.json") << R"({"coins_start": "100", "onboarding": "1_{\"a\":1}", "empty": ""})"; }
  RemoteConfigValues values;
  ASSERT_TRUE(values.LoadDefaultsFile(dir.Path() / "defaults.json"));
  EXPECT_FALSE(values.HasFetched());
  EXPECT_EQ(values.GetString("coins_start"), "100");
  // A key that holds an empty string is present, unlike the unknown key below.
  EXPECT_EQ(values.GetString("empty"), "");
  EXPECT_EQ(values.GetString("unknown"), std::nullopt);

  ASSERT_TRUE(values.ApplyFetched(R"({"coins_start": "250", "new_key": "x"})"));
  EXPECT_TRUE(values.HasFetched());
  EXPECT_EQ(values.GetString("coins_start"), "250");
  EXPECT_EQ(values.GetString("new_key"), "x");
  EXPECT_EQ(values.GetString("onboarding"), "1_{\"a\":1}");  // not fetched: the default shows

  ASSERT_TRUE(values.ApplyFetched(R"({"coins_start": ""})"));  // a fetch replaces the previous one whole
  // The fetched empty string still hides the default "100"; being empty does not mean falling
  // back.
  EXPECT_EQ(values.GetString("coins_start"), "");
  EXPECT_EQ(values.GetString("new_key"), std::nullopt);
}

TEST(RemoteConfigValuesTest, RejectsDocumentsThatAreNotStringObjectsAndKeepsTheValuesInUse) {
  RemoteConfigValues values;
  ASSERT_TRUE(values.SetDefaults(R"({"a": "1"})", "test defaults"));
  ASSERT_TRUE(values.ApplyFetched(R"({"a": "2"})"));
  struct Case {
    const char* text;
    const char* expected;  // in the message
  };
  // The second case has a valid "a" ahead of the bad "b". That "a" stays "2" below shows that a
  // document is taken whole or not at all.
  for (const Case& c : {Case{"{\"a\": 3}", "\"a\" is number"}, Case{"{\"a\": \"3\", \"b\": null}", "\"b\" is null"},
                        Case{"{\"a\": {\"x\": \"1\"}}", "\"a\" is object"}, Case{"[\"a\"]", "JSON object"},
                        Case{"{\"a\": ", "not JSON"}, Case{"", "not JSON"}}) {
    Status status = values.ApplyFetched(c.text);
    EXPECT_FALSE(status) << c.text;
    EXPECT_NE(status.Message().find(c.expected), std::string::npos) << status.Message();
    EXPECT_NE(status.Message().find("fetched remote configuration"), std::string::npos) << status.Message();
    EXPECT_EQ(values.GetString("a"), "2") << c.text;
    EXPECT_EQ(values.GetString("b"), std::nullopt) << c.text;
  }

  Status missing = values.LoadDefaultsFile("/nonexistent/remote_config.json");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.Message().find("/nonexistent/remote_config.json"), std::string::npos);
  // Uncovers the default "1" again, which also shows that the failed load of a defaults file above
  // did not wipe the defaults.
  values.ClearFetched();
  EXPECT_EQ(values.GetString("a"), "1");
}

}  // namespace
}  // namespace cw
