/*
 * Checks when a variable's change reaches its subscribers, when its stored text is rebuilt, and
 * how each value type is written and read back. The fixture owns one FrameScheduler that moves
 * only when a test steps it, so every delay here is exact. SetValue stores at once and queues its
 * notification for the next frame, while ForceSerialize and SetItem notify inside the call.
 * Serialized_Save clears the dirty flag, and Serialized_Load takes text back, in some tests into a
 * second variable with the same key.
 */
#include "framework/variables/ReactiveVariable.h"

#include <gtest/gtest.h>

#include "framework/variables/ArrayVariables.h"
#include "framework/variables/AttributionDataVariable.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/RewardVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Counts notifications and reads no value, so a test can tell one merged call from several.
struct Listener {
  int calls = 0;
  void OnChanged() { ++calls; }
};

class ReactiveVariableTest : public ::testing::Test {
 protected:
  // Queued notifications are delivered by the scheduler's step, so a test that skips this sees
  // none of them.
  void Frame() { scheduler.Step(1.0 / 60.0); }
  FrameScheduler scheduler;
};

TEST_F(ReactiveVariableTest, SetStoresAtOnceAndNotifiesOnceAtTheNextFrame) {
  IntVariable coins(scheduler, {.key = "coins", .defaultValue = 100, .fileId = "economy"});
  EXPECT_EQ(coins.Key(), "coins");
  EXPECT_EQ(coins.FileId(), "economy");
  EXPECT_EQ(coins.Value(), 100);
  EXPECT_FALSE(coins.IsDirty());

  Listener listener;
  coins.Subscribe(&listener, &Listener::OnChanged);
  coins.SetValue(120);
  coins.SetValue(130);
  coins.SetValue(140);
  EXPECT_EQ(coins.Value(), 140);
  EXPECT_TRUE(coins.IsDirty());
  EXPECT_EQ(listener.calls, 0);  // never during the setter
  Frame();
  EXPECT_EQ(listener.calls, 1);  // three sets in a frame: one notification
  // A frame without a new set in between shows that the first delivery emptied the queue.
  Frame();
  EXPECT_EQ(listener.calls, 1);

  coins.Unsubscribe(&listener, &Listener::OnChanged);  // a newly formed identity removes it
  coins.SetValue(1);
  Frame();
  EXPECT_EQ(listener.calls, 1);
}

TEST_F(ReactiveVariableTest, ForceSerializeNotifiesNowWithoutChangingTheValue) {
  StringVariable name(scheduler, {.key = "name", .defaultValue = "anna"});
  Listener listener;
  name.Subscribe(&listener, &Listener::OnChanged);
  name.SetValue("bob");
  // The set above has queued a notification for the next frame. This call delivers it now and uses
  // it up, so the count is 1 both before and after Frame().
  name.ForceSerialize();
  EXPECT_EQ(listener.calls, 1);
  EXPECT_TRUE(name.IsDirty());
  EXPECT_EQ(name.Value(), "bob");
  Frame();
  EXPECT_EQ(listener.calls, 1);  // the queued notification is not repeated

  (void)name.Serialized_Save();
  EXPECT_FALSE(name.IsDirty());
  // The save cleared the flag and the value is still "bob", yet this marks the variable dirty
  // again and notifies without waiting for a frame.
  name.ForceSerialize();
  EXPECT_TRUE(name.IsDirty());
  EXPECT_EQ(listener.calls, 2);
}

TEST_F(ReactiveVariableTest, SaveSerialisesOnlyWhenDirtyAndRaisesTheSaveNotification) {
  FloatVariable volume(scheduler, {.key = "volume", .defaultValue = 0.5f});
  int saves = 0;
  volume.OnSave().Subscribe(&saves, [&] { ++saves; });
  EXPECT_EQ(volume.Serialized_Save(), "0.5");  // never saved: the default's text
  volume.SetValue(0.25f);
  EXPECT_EQ(volume.Serialized_Save(), "0.25");
  EXPECT_FALSE(volume.IsDirty());
  // The value is now 0.75, but nothing marks the variable dirty, so the next save returns the text
  // built for 0.25.
  volume.MutableValue() = 0.75f;  // in place, without ForceSerialize: not seen
  EXPECT_EQ(volume.Serialized_Save(), "0.25");
  // Each of the three saves counts, including the first, with nothing changed, and the last, which
  // returned old text.
  EXPECT_EQ(saves, 3);
}

TEST_F(ReactiveVariableTest, LoadTakesTheStoredTextAndKeepsAnUnreadableOneUntilTheValueChanges) {
  test::LogCapture log;
  DateTimeVariable since(scheduler, {.key = "first_play", .defaultValue = DateTime::MinValue()});
  Listener listener;
  since.Subscribe(&listener, &Listener::OnChanged);

  EXPECT_TRUE(since.Serialized_Load("2026-05-01T10:00:00"));
  EXPECT_EQ(since.Value(), DateTime::FromCivil(2026, 5, 1, 10));
  // A load is no unsaved change, because value and stored text agree. Subscribers are still told,
  // at the next frame.
  EXPECT_FALSE(since.IsDirty());
  Frame();
  EXPECT_EQ(listener.calls, 1);

  IntVariable stars(scheduler, {.key = "stars", .defaultValue = 3});
  // The leading 3 equals the default, so Value() alone could not reveal a partial read. The false
  // result shows that the text as a whole was refused.
  EXPECT_FALSE(stars.Serialized_Load("3 stars, written by something else"));
  EXPECT_EQ(stars.Value(), 3);
  EXPECT_TRUE(log.Contains("\"stars\""));
  EXPECT_EQ(stars.Serialized_Save(), "3 stars, written by something else");  // nothing stored is lost
  stars.SetValue(4);
  EXPECT_EQ(stars.Serialized_Save(), "4");
}

TEST_F(ReactiveVariableTest, ForceSerializeWithinRunsOnceForABurstAndNeverLaterThanItsBound) {
  BoolVariable flag(scheduler, {.key = "flag"});
  Listener listener;
  flag.Subscribe(&listener, &Listener::OnChanged);
  for (int i = 0; i < 3; ++i) {
    // The calls come at 0, 0.25 and 0.5 s and the loop ends at 0.75 s. The first call fixes the
    // deadline at 1.0 s, and the later ones do not move it.
    flag.ForceSerializeWithin(1.0);
    scheduler.Step(0.25);
  }
  // 0.75 s after the first call: nothing yet; the three calls share one save.
  EXPECT_EQ(listener.calls, 0);
  scheduler.Step(0.25);  // a second after the first call, however recent the last one
  EXPECT_EQ(listener.calls, 1);
  // Five idle seconds show that the second and third calls left no saves of their own behind.
  scheduler.Step(5.0);
  EXPECT_EQ(listener.calls, 1);

  // Calls that never stop for a second are still written every second.
  for (int i = 0; i < 16; ++i) {
    flag.ForceSerializeWithin(1.0);
    scheduler.Step(0.25);
  }
  // Sixteen steps of 0.25 s make 4 s, with one notification per second: the earlier 1 plus 4 gives
  // 5.
  EXPECT_EQ(listener.calls, 5);
  scheduler.Step(5.0);
  EXPECT_EQ(listener.calls, 5);

  // Each ScheduleForceSerialize call schedules its own.
  flag.ScheduleForceSerialize(1.0);
  // Both fall due in the same step and are still not merged, so the count goes from 5 to 7.
  flag.ScheduleForceSerialize(1.0);
  scheduler.Step(1.0);
  EXPECT_EQ(listener.calls, 7);
}

TEST_F(ReactiveVariableTest, PendingWorkOfADestroyedVariableNeverRuns) {
  // Held by pointer so that the variable can be destroyed while the scheduler lives on.
  auto variable = std::make_unique<IntVariable>(scheduler, VariableConfig<int>{.key = "gone"});
  variable->SetValue(3);
  variable->ScheduleForceSerialize(1.0);
  // Three kinds of work are now pending: the queued notification, a scheduled save and a bounded
  // save.
  variable->ForceSerializeWithin(1.0);
  variable.reset();
  // Two seconds pass both one-second delays, so leftover work would run here on a destroyed
  // object.
  scheduler.Step(2.0);
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(ReactiveVariableTest, ListOperationsChangeTheValueLikeASet) {
  StringArrayVariable packs(scheduler, {.key = "packs", .defaultValue = {"a"}});
  Listener listener;
  packs.Subscribe(&listener, &Listener::OnChanged);
  packs.Add("b_1");
  packs.Add("a");
  EXPECT_TRUE(packs.Contains("b_1"));
  // The list is a, b_1, a at this point. Taking out the first match leaves b_1, a, so the order
  // shows which one went.
  EXPECT_TRUE(packs.Remove("a"));  // the first occurrence
  EXPECT_EQ(packs.Value(), (std::vector<std::string>{"b_1", "a"}));
  EXPECT_EQ(packs.Serialized_Save(), R"(["b_1","a"])");
  Frame();
  // Two adds and a removal share one notification, and the save in between does not cancel it.
  EXPECT_EQ(listener.calls, 1);
  EXPECT_FALSE(packs.Remove("zzz"));
  packs.Clear();
  // The failed removal and both clears together bring just one more notification.
  packs.Clear();
  EXPECT_TRUE(packs.Value().empty());
  Frame();
  EXPECT_EQ(listener.calls, 2);
  EXPECT_FALSE(packs.Serialized_Load("not a list"));
  EXPECT_TRUE(packs.Value().empty());

  IntArrayVariable days(scheduler, {.key = "days"});
  days.Add(4);
  EXPECT_TRUE(days.Contains(4));
  EXPECT_FALSE(days.Contains(5));
  EXPECT_EQ(days.Serialized_Save(), "[4]");
}

TEST_F(ReactiveVariableTest, RecordVariablesUseTheirJsonFieldNames) {
  AttributionDataVariable attribution(scheduler, {.key = "attribution"});
  // The fields are filled by position, while the expected text is ordered by field name, so a
  // swapped field name would show.
  attribution.SetValue({"net", "camp", "site", "group", "creative"});
  EXPECT_EQ(attribution.Serialized_Save(),
            R"({"adgroup":"group","campaign":"camp","creative":"creative","network":"net","siteid":"site"})");

  MultipleRewardsVariable rewards(scheduler, {.key = "rewards"});
  ASSERT_TRUE(rewards.Serialized_Load(R"({"rewards":[{"id":"coins","amount":25}]})"));
  EXPECT_EQ(rewards.Value().rewards, (std::vector<OB_Reward>{{"coins", 25}}));
  RewardVariable reward(scheduler, {.key = "reward", .defaultValue = {"show_word", 1}});
  EXPECT_EQ(reward.Serialized_Save(), R"({"amount":1,"id":"show_word"})");
}

TEST_F(ReactiveVariableTest, DictionaryEntriesChangedInPlaceAreNotNoticedWithoutForceSerialize) {
  _DictionaryVariable_Generic<std::string, int> scores(scheduler, {.key = "scores"});
  Listener listener;
  scores.Subscribe(&listener, &Listener::OnChanged);
  EXPECT_EQ(scores.Serialized_Save(), "");
  // Writes through a reference, which the variable cannot notice: two frames bring neither a
  // notification nor a dirty flag.
  scores.MutableValue()["pack_1"] = 3;
  Frame();
  Frame();
  EXPECT_EQ(listener.calls, 0);
  EXPECT_FALSE(scores.IsDirty());
  EXPECT_EQ(scores.Serialized_Save(), "");  // still the text of the value it last knew about

  scores.ForceSerialize();
  EXPECT_EQ(listener.calls, 1);
  // An underscore separates key from value, so the one inside the key is written as other bytes.
  // The literal is split because a hex escape would otherwise take in the following 1 as a further
  // digit.
  EXPECT_EQ(scores.Serialized_Save(), "pack\xE2\x86\x94" "1_3");
}

TEST_F(ReactiveVariableTest, LanguageItemsReadEmptyWithoutStoringAndWriteLikeForceSerialize) {
  DictionaryVariable_LangStringArray purchased(scheduler, {.key = "purchased_packs"});
  DictionaryVariable_LangInt counts(scheduler, {.key = "counts"});
  EXPECT_TRUE(purchased.LangSpecific());
  EXPECT_NE(dynamic_cast<iLanguageVariable*>(&purchased), nullptr);
  Listener listener;
  purchased.Subscribe(&listener, &Listener::OnChanged);

  std::vector<std::string> list = purchased.Item(SystemLanguage::English);
  EXPECT_TRUE(list.empty());
  list.push_back("lost");  // a copy: not stored
  // Reading a missing language must not create an entry, as operator[] on a std::map would.
  EXPECT_FALSE(purchased.HasItem(SystemLanguage::English));
  EXPECT_EQ(counts.Item(SystemLanguage::Greek), 0);

  purchased.SetItem(SystemLanguage::English, {"pack_a"});
  EXPECT_EQ(listener.calls, 1);  // at once
  EXPECT_TRUE(purchased.IsDirty());
  EXPECT_EQ(purchased.Item(SystemLanguage::English), (std::vector<std::string>{"pack_a"}));
  EXPECT_TRUE(purchased.Item(SystemLanguage::French).empty());
  EXPECT_EQ(purchased.Serialized_Save(), "English_[\"pack\xE2\x86\x94" "a\"]");

  DictionaryVariable_LangStringArray reloaded(scheduler, {.key = "purchased_packs"});
  // Reading back has to turn the replacement bytes into an underscore again, giving pack_a.
  ASSERT_TRUE(reloaded.Serialized_Load(purchased.LastSerialized()));
  EXPECT_EQ(reloaded.Item(SystemLanguage::English), (std::vector<std::string>{"pack_a"}));
}

// The game's per-language date reads the minimum date for a language without one.
class LangDate : public _LanguageDictionaryVariable<DictionaryVariable_GenericCollection<SystemLanguage, DateTime>> {
 public:
  using _LanguageDictionaryVariable::_LanguageDictionaryVariable;

 protected:
  // Item returns this for a language until SetItem stores a date for it.
  [[nodiscard]] DateTime EmptyItem() const override { return DateTime::MinValue(); }
};

TEST_F(ReactiveVariableTest, LanguageVariantsChooseTheirEmptyValue) {
  LangDate start(scheduler, {.key = "start_date"});
  EXPECT_EQ(start.Item(SystemLanguage::Dutch), DateTime::MinValue());
  start.SetItem(SystemLanguage::Dutch, DateTime::FromCivil(2026, 3, 1));
  // The date follows the key as quoted text, with its time part even at midnight.
  EXPECT_EQ(start.Serialized_Save(), "Dutch_\"2026-03-01T00:00:00\"");
  LangDate reloaded(scheduler, {.key = "start_date"});
  ASSERT_TRUE(reloaded.Serialized_Load(start.LastSerialized()));
  EXPECT_EQ(reloaded.Item(SystemLanguage::Dutch), DateTime::FromCivil(2026, 3, 1));
}

}  // namespace
}  // namespace cw
