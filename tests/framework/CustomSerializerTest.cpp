/*
 * Checks the text forms that variables are stored in, mostly by writing a value, reading it back
 * and comparing. Scalars and JSON reject text they can't read with a SerializationError, while the
 * enum serializer falls back to value 0 instead. The JSON tests cover plain structs as well as
 * nested maps with keys that are not strings.
 */
#include "framework/variables/CustomSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/Rewards.h"
#include "framework/variables/CustomSerializer_Enum.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "model/Enums.h"

namespace cw {
namespace {

TEST(CustomSerializerTest, ScalarsReadWhatTheyWriteAndRejectTheRest) {
  CustomSerializer_Bool b;
  EXPECT_EQ(b.Serialize(true), "true");
  EXPECT_EQ(b.Serialize(false), "false");
  // Letter case and surrounding whitespace don't matter, and the digits 1 and 0 are accepted as
  // well.
  for (const char* t : {"true", "True", "TRUE", " true\n", "1"}) EXPECT_TRUE(b.Deserialize(t)) << t;
  for (const char* t : {"false", "False", "0"}) EXPECT_FALSE(b.Deserialize(t)) << t;
  for (const char* t : {"", "yes", "2", "truex"}) EXPECT_THROW((void)b.Deserialize(t), SerializationError) << t;

  CustomSerializer_Int i;
  for (int v : {0, -17, 2147483647, std::numeric_limits<int>::min()}) EXPECT_EQ(i.Deserialize(i.Serialize(v)), v);
  EXPECT_EQ(i.Deserialize(" +42 "), 42);
  // The whole text has to be one decimal integer in range: "12abc" fails on its tail, and
  // 2147483648 is one more than the largest int.
  for (const char* t : {"", "4.5", "12abc", "abc", "2147483648", "+-1", "0x10"})
    EXPECT_THROW((void)i.Deserialize(t), SerializationError) << t;

  CustomSerializer_Float f;
  // Compared for exact equality on purpose: the text must carry enough digits to give back the
  // same float, even close to the largest one.
  for (float v : {0.0f, 0.1f, -3.25f, 1e-30f, 3.4e38f}) EXPECT_EQ(f.Deserialize(f.Serialize(v)), v);
  EXPECT_EQ(f.Serialize(0.5f), "0.5");
  for (const char* t : {"", "1,5", "one"}) EXPECT_THROW((void)f.Deserialize(t), SerializationError) << t;

  CustomSerializer_DateTime d;
  DateTime when = DateTime::FromCivil(2026, 12, 24, 9, 30, 5);
  EXPECT_EQ(d.Deserialize(d.Serialize(when)), when);
  // A date without a time is accepted too.
  EXPECT_EQ(d.Deserialize("2026-12-24"), DateTime::FromCivil(2026, 12, 24));
  EXPECT_THROW((void)d.Deserialize("24/12/2026"), SerializationError);

  CustomSerializer_SystemLanguage l;
  EXPECT_EQ(l.Serialize(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(l.Deserialize("french"), SystemLanguage::French);
  // A number cast to the enum must survive the round trip as well.
  EXPECT_EQ(l.Deserialize(l.Serialize(static_cast<SystemLanguage>(77))), static_cast<SystemLanguage>(77));
  // An unknown language name throws, unlike an unknown name in CustomSerializer_Enum.
  EXPECT_THROW((void)l.Deserialize("Klingon"), SerializationError);

  CustomSerializer_String s;
  EXPECT_EQ(s.Deserialize(s.Serialize("a_b;c\xE2\x86\x94")), "a_b;c\xE2\x86\x94");
}

TEST(CustomSerializerTest, EnumByDeclaredNameReadIgnoringCaseAndQuotesElseValueZero) {
  CustomSerializer_Enum<DailyChallengeType> daily;
  EXPECT_EQ(daily.Serialize(DailyChallengeType::Mastery), "Mastery");
  EXPECT_EQ(CustomSerializer_Enum<BoosterType>().Serialize(BoosterType::show_letter), "show_letter");
  // Quotes are ignored wherever they stand, so even M"ini reads as Mini.
  for (const char* t : {"Mini", "mini", "MINI", "\"Mini\"", "\"mINi\"", "M\"ini"})
    EXPECT_EQ(daily.Deserialize(t), DailyChallengeType::Mini) << t;
  // Spaces are not trimmed and numbers are not taken as values, so " Mini" and "2" both end up as
  // value 0, Classic.
  for (const char* t : {"", "Minis", " Mini", "2", "\"\""}) EXPECT_EQ(daily.Deserialize(t), DailyChallengeType::Classic) << t;
  // Value 0, which need not be the first declared value.
  EXPECT_EQ(CustomSerializer_Enum<WordDirection>().Deserialize("sideways"), WordDirection::Across);
  // This is a match on a declared name, not the fallback, which would give Across.
  EXPECT_EQ(CustomSerializer_Enum<WordDirection>().Deserialize("unknown"), WordDirection::Unknown);
}

// Mixes a string, a list and a map to show that a struct needs no more than the two functions
// below, which nlohmann finds through the struct's namespace.
struct Record {
  std::string name;
  std::vector<int> counts;
  std::map<std::string, int> byName;
};
void to_json(nlohmann::json& j, const Record& r) { j = {{"name", r.name}, {"counts", r.counts}, {"byName", r.byName}}; }
// `at` throws when a field is missing, so an incomplete object is refused rather than half filled.
void from_json(const nlohmann::json& j, Record& r) {
  j.at("name").get_to(r.name);
  j.at("counts").get_to(r.counts);
  j.at("byName").get_to(r.byName);
}

TEST(CustomSerializerTest, JsonWritesDeclaredFieldNamesAndQuorvexWritesEveryMapAsAnObject) {
  CustomSerializer_JSON<OB_Rewards> rewards;
  OB_Rewards value{{{"coins", 50}, {"show_word", 2}}};
  // nlohmann sorts object keys, which puts "amount" before "id" whatever the order of declaration.
  EXPECT_EQ(rewards.Serialize(value), R"({"rewards":[{"amount":50,"id":"coins"},{"amount":2,"id":"show_word"}]})");
  EXPECT_EQ(rewards.Deserialize(R"({"rewards":[{"id":"see_wrong","amount":3}]})").rewards,
            (std::vector<OB_Reward>{{"see_wrong", 3}}));
  // The first two are not valid JSON; the other two parse but have the wrong shape. Callers see
  // the same exception type for both.
  for (const char* t : {"", "{", "[1,2]", R"({"rewards":5})"}) EXPECT_THROW((void)rewards.Deserialize(t), SerializationError) << t;

  CustomSerializer_JSON<Record> record;
  Record r{"x_y", {1, 2}, {{"a", 1}}};
  auto back = record.Deserialize(record.Serialize(r));
  EXPECT_EQ(back.name, "x_y");
  EXPECT_EQ(back.counts, r.counts);
  EXPECT_EQ(back.byName, r.byName);

  using Nested = std::map<RewardType, std::vector<std::map<int, std::string>>>;
  CustomSerializer_JSON_Quorvex<Nested> quorvex;
  // One reward type holds a list with a single map of two entries, the other an empty list, which
  // must still be written as [].
  Nested nested{{RewardType::coins, {{{1, "one"}, {20, "twenty"}}}}, {RewardType::show_word, {}}};
  EXPECT_EQ(quorvex.Serialize(nested), R"({"coins":[{"1":"one","20":"twenty"}],"show_word":[]})");
  EXPECT_EQ(quorvex.Deserialize(quorvex.Serialize(nested)), nested);
  // As a map key, an unknown enum name is an error and does not become value 0.
  EXPECT_THROW((void)quorvex.Deserialize(R"({"gems":[]})"), SerializationError);
  EXPECT_THROW((void)quorvex.Deserialize(R"({"coins":[{"x":"one"}]})"), SerializationError);
  // The plain serializer keeps nlohmann's form for non-string keys; both read back what they wrote.
  CustomSerializer_JSON<std::map<int, int>> plain;
  EXPECT_EQ(plain.Serialize({{1, 2}}), "[[1,2]]");
  EXPECT_EQ(plain.Deserialize("[[1,2]]"), (std::map<int, int>{{1, 2}}));
}

}  // namespace
}  // namespace cw
