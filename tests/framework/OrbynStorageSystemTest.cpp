/*
 * Checks when stored values are loaded, when changes reach the store, and what happens if the
 * store or its text is damaged. A Launch plays one run of the game: values set before Initialize,
 * then loading, then frames that carry changes to the store. Tests of several runs build one
 * Launch after another over the same file or memory store. With save-on-change, SetValue needs two
 * frames to be written, one for the notification and one for the check it schedules; save events
 * and SaveAll write at once. The wrapper stores count writes, so the tests can tell a save that
 * was skipped from one that was repeated.
 */
#include "framework/storage/OrbynStorageSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/OrbynUtility_Encryption.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/kvstore/MemoryKeyValueStore.h"
#include "platform/kvstore/SqliteKeyValueStore.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// The key that tells a later launch from the first. Tests that want their prepared values loaded
// must store it as "true", or the defaults win.
constexpr const char* kMarker = "__orbyn_storage_initialized";

// Passes everything to the real store and records the writes.
class RecordingStore final : public IKeyValueStore {
 public:
  explicit RecordingStore(IKeyValueStore& inner) : _inner(inner) {}
  std::optional<std::string> Get(std::string_view key) override { return _inner.Get(key); }
  bool Has(std::string_view key) override { return _inner.Has(key); }
  // The key is noted before the inner store answers, so writes holds attempts, in order and with
  // repeats.
  Status Set(std::string_view key, std::string_view value) override {
    writes.emplace_back(key);
    return _inner.Set(key, value);
  }
  Status Delete(std::string_view key) override { return _inner.Delete(key); }
  Status Flush() override {
    ++flushes;
    return _inner.Flush();
  }

  std::vector<std::string> writes;
  int flushes = 0;

 private:
  IKeyValueStore& _inner;
};

// A store whose file cannot be read.
class UnreadableStore final : public IKeyValueStore {
 public:
  std::optional<std::string> Get(std::string_view) override { throw KeyValueStoreError("disk I/O error"); }
  bool Has(std::string_view) override { throw KeyValueStoreError("disk I/O error"); }
  // Writing would succeed here, so a count of 0 shows that the system held back, not that the
  // store refused.
  Status Set(std::string_view, std::string_view) override {
    ++writes;
    return Status::Success();
  }
  Status Delete(std::string_view) override { return Status::Success(); }
  Status Flush() override { return Status::Success(); }
  int writes = 0;
};

// One run of the game: its variables, one storage set and the storage system over a store.
VariableConfig<int> CoinsConfig() { return {.key = "coins", .defaultValue = 100}; }

// The store and the cipher are only borrowed and must outlive this object. The member order
// matters: the scheduler comes first because the variables are built with it, and the system comes
// last so that it is destroyed before the set, event and variables it works on.
struct Launch {
  explicit Launch(IKeyValueStore& store, bool saveOnChange = true, OrbynUtility_Encryption* encryption = nullptr,
                  VariableConfig<int> coinsConfig = CoinsConfig())
      : coins(scheduler, std::move(coinsConfig)),
        name(scheduler, {.key = "name", .defaultValue = "player"}),
        scores(scheduler, {.key = "scores"}),
        set("systems", saveOnChange) {
    // This order is also the order in which a forced save writes the variables.
    set.dataVariables = {&coins, &name, &scores};
    set.saveEvents = {&onPause};
    system = std::make_unique<OrbynStorageSystem>(scheduler, store, encryption, OrbynGameConfig_Storage{{&set}});
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) scheduler.Step(1.0 / 60.0);
  }

  FrameScheduler scheduler;
  IntVariable coins;
  StringVariable name;
  _DictionaryVariable_Generic<std::string, int> scores;
  SimpleEvent onPause;
  OrbynGameData set;
  std::unique_ptr<OrbynStorageSystem> system;
};

// The folder lasts for the whole test, so a store opened later on the same path finds what an
// earlier one flushed.
class OrbynStorageSystemTest : public ::testing::Test {
 protected:
  // Writes the given entries straight into the store file, as an earlier run would have.
  void Prepare(std::initializer_list<std::pair<const char*, const char*>> entries) {
    // The store is local, so it is closed again before the test opens its own on the same folder.
    SqliteKeyValueStore store(dir.Path());
    for (auto [key, value] : entries) ASSERT_TRUE(store.Set(key, value));
    ASSERT_TRUE(store.Flush());
  }

  test::TempDir dir;
  test::LogCapture log;
};

// The marker is missing at first, so neither the stored 999 nor the 5 set before loading survives
// and coins becomes 100. The second launch finds the marker and loads the 250 saved by the first.
TEST_F(OrbynStorageSystemTest, FirstLaunchGivesDefaultsEvenWithKeysPresentAndLaterLaunchesLoad) {
  Prepare({{"coins", "999"}, {"name", "someone"}});
  {
    SqliteKeyValueStore store(dir.Path());
    OrbynUtility_Encryption cipher(test::BuildKeys());
    Launch game(store, true, &cipher);
    game.coins.SetValue(5);  // before loading: replaced
    game.system->Initialize();
    EXPECT_TRUE(game.system->Initialized());
    EXPECT_TRUE(cipher.IsInitialized());
    EXPECT_TRUE(game.set.IsLoaded());
    EXPECT_EQ(game.coins.Value(), 100);
    EXPECT_EQ(game.name.Value(), "player");
    EXPECT_EQ(store.Get(kMarker), "true");
    game.coins.SetValue(250);
    game.Frames(2);
    EXPECT_EQ(store.Get("coins"), "250");
  }
  {
    SqliteKeyValueStore store(dir.Path());
    ASSERT_TRUE(store.Delete("name"));
    ASSERT_TRUE(store.Flush());
    Launch game(store);
    game.name.SetValue("kept");  // a value set before loading stays when its key is absent
    game.system->Initialize();
    EXPECT_EQ(game.coins.Value(), 250);
    EXPECT_EQ(game.name.Value(), "kept");
  }
}

TEST_F(OrbynStorageSystemTest, ChangesAreWrittenOnceOnTheFrameAfterTheirNotification) {
  SqliteKeyValueStore sqlite(dir.Path());
  RecordingStore store(sqlite);
  Launch game(store);
  game.system->Initialize();
  // Lets the saves caused by the first launch run out, so the list cleared next holds only what
  // the test itself causes.
  game.Frames(3);  // the first launch's defaults are written
  store.writes.clear();

  game.coins.SetValue(1);
  game.coins.SetValue(2);
  game.coins.SetValue(3);
  game.Frames(1);  // the notification arrives
  EXPECT_TRUE(store.writes.empty());
  game.Frames(1);  // the check the notification scheduled saves
  // Three changes in one frame share one notification, so there is one write, with the last value.
  EXPECT_EQ(store.writes, (std::vector<std::string>{"coins"}));
  EXPECT_EQ(sqlite.Get("coins"), "3");
  EXPECT_FALSE(sqlite.HasUnflushedWrites());
  game.Frames(5);
  EXPECT_EQ(store.writes.size(), 1u);
  // Nothing changed, so nothing is due: an idle game loop may sleep.
  EXPECT_FALSE(game.scheduler.TimeUntilNextWork().has_value());

  game.name.SetValue("again");
  game.Frames(2);
  EXPECT_EQ(store.writes.back(), "name");
}

TEST_F(OrbynStorageSystemTest, SavesAskedForBeforeInitialisationRunOnceInitialised) {
  MemoryKeyValueStore store;
  // With the marker present this is not a first launch, and with save-on-change off no change can
  // cause a write. What is stored later therefore comes from the two saves asked for below.
  ASSERT_TRUE(store.Set(kMarker, "true"));
  ASSERT_TRUE(store.Flush());
  Launch game(store, false);
  game.onPause.Invoke();
  game.system->Save(game.set, true);
  EXPECT_TRUE(game.set.ShouldSave());
  EXPECT_EQ(store.SetCount(), 1u);  // only the test's own write
  game.system->Initialize();
  EXPECT_FALSE(game.set.ShouldSave());
  // The remembered save was a forced one: every variable is in the store now.
  EXPECT_EQ(store.Flushed().at("coins"), "100");
  EXPECT_EQ(store.Flushed().at("name"), "player");
  EXPECT_EQ(store.Flushed().at("scores"), "");
}

TEST_F(OrbynStorageSystemTest, DictionaryEntryChangedInPlaceIsNeitherNotifiedNorSavedUntilForceSerialize) {
  SqliteKeyValueStore sqlite(dir.Path());
  RecordingStore store(sqlite);
  Launch game(store);
  game.system->Initialize();
  game.Frames(3);
  store.writes.clear();

  // Changing the map through the reference passes by the variable's own change tracking, so even
  // the save event below finds nothing to write.
  game.scores.MutableValue()["pack_1"] = 3;
  game.Frames(3);
  game.onPause.Invoke();
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(sqlite.Get("scores"), "");

  game.scores.ForceSerialize();
  // One frame is enough here, as ForceSerialize does not wait for a notification first as SetValue
  // does.
  game.Frames(1);
  EXPECT_EQ(store.writes, (std::vector<std::string>{"scores"}));
  // An underscore parts key from value, so the one inside "pack_1" is stored as another character.
  // The literal is split because a hex escape takes in all hex digits after it and would swallow
  // the 1.
  EXPECT_EQ(sqlite.Get("scores"), "pack\xE2\x86\x94" "1_3");
}

TEST_F(OrbynStorageSystemTest, SeveralDelayedSavesWithAKeptHandleWriteOnceWithinASecondOfTheFirst) {
  SqliteKeyValueStore sqlite(dir.Path());
  RecordingStore store(sqlite);
  Launch game(store);
  game.system->Initialize();
  game.Frames(3);
  store.writes.clear();

  const double firstCall = game.scheduler.Time();
  // The calls come at 0, 0.25, 0.5 and 0.75 s. The first one's deadline stands, so the write is
  // due at 1.0 s; if each call restarted the wait, it would come at 1.75 s.
  for (int i = 0; i < 4; ++i) {
    game.scores.MutableValue()["tile"] = i;
    game.scores.ForceSerializeWithin(1.0);
    game.scheduler.Step(0.25);
  }
  double writtenAt = -1.0;
  // Runs on well past the deadline, so a second write caused by the later calls would show up in
  // the list.
  while (game.scheduler.Time() < firstCall + 3.0) {
    game.scheduler.Step(0.05);
    if (writtenAt < 0 && !store.writes.empty()) writtenAt = game.scheduler.Time();
  }
  EXPECT_EQ(store.writes, (std::vector<std::string>{"scores"}));
  EXPECT_GE(writtenAt, firstCall + 1.0);
  EXPECT_LE(writtenAt, firstCall + 1.0 + 0.1);  // the delay's frame, then the per-frame check's
  EXPECT_EQ(sqlite.Get("scores"), "tile_3");

  // Steady typing, a letter every 0.3 s, never pauses for a second; half a second after the last
  // letter (when a kill would come) every letter is stored, in five writes.
  store.writes.clear();
  for (int i = 0; i < 20; ++i) {
    game.scores.MutableValue()["tile"] = 100 + i;
    game.scores.ForceSerializeWithin(1.0);
    for (int frame = 0; frame < 6; ++frame) game.scheduler.Step(0.05);
  }
  for (int frame = 0; frame < 10; ++frame) game.scheduler.Step(0.05);
  EXPECT_EQ(sqlite.Get("scores"), "tile_119");
  // A wait starts with the first letter after the last write: letters at 0, 1.2, 2.4, 3.6 and 4.8
  // s start one, and the writes fall due at 1.0, 2.2, 3.4, 4.6 and 5.8 s. The last letter, at 5.7
  // s, still makes the fifth.
  EXPECT_EQ(store.writes.size(), 5u);
}

TEST_F(OrbynStorageSystemTest, SaveEventsWriteTheDirtyVariablesAndAForcedSaveWritesAll) {
  Prepare({{kMarker, "true"}, {"coins", "10"}, {"name", "ann"}, {"scores", ""}});
  SqliteKeyValueStore sqlite(dir.Path());
  RecordingStore store(sqlite);
  Launch game(store, false);
  game.system->Initialize();
  store.writes.clear();

  game.coins.SetValue(11);
  game.Frames(3);
  EXPECT_TRUE(store.writes.empty());  // no save-on-change for this set
  game.onPause.Invoke();
  EXPECT_EQ(store.writes, (std::vector<std::string>{"coins"}));
  game.system->SaveAll(true);
  // The first "coins" is the save event's write. The other three are the forced save, which writes
  // name and scores though they never changed.
  EXPECT_EQ(store.writes, (std::vector<std::string>{"coins", "coins", "name", "scores"}));
  EXPECT_EQ(sqlite.Get("name"), "ann");
}

// "12 coins" is not a whole number and "pack_1_x_y" does not split into keys and numbers, so both
// variables keep their defaults. A forced save must then put back the stored text, not the
// default, or the player's data would be lost for good.
TEST_F(OrbynStorageSystemTest, DamagedStoredTextKeepsTheDefaultAndIsWrittenBackUnchanged) {
  Prepare({{kMarker, "true"}, {"coins", "12 coins"}, {"scores", "pack_1_x_y"}, {"name", "ann"}});
  SqliteKeyValueStore store(dir.Path());
  Launch game(store);
  game.system->Initialize();
  EXPECT_EQ(game.coins.Value(), 100);
  EXPECT_TRUE(log.Contains("\"coins\""));
  EXPECT_TRUE(game.scores.Value().empty());

  game.system->SaveAll(true);
  game.Frames(3);
  EXPECT_EQ(store.Get("coins"), "12 coins");
  EXPECT_EQ(store.Get("scores"), "pack_1_x_y");

  game.coins.SetValue(5);  // a real change replaces it
  game.Frames(2);
  EXPECT_EQ(store.Get("coins"), "5");
}

TEST_F(OrbynStorageSystemTest, FailedWritesAreLoggedAndWrittenByTheNextSave) {
  MemoryKeyValueStore store;
  Launch game(store);
  game.system->Initialize();
  game.Frames(3);
  ASSERT_EQ(store.Flushed().at("coins"), "100");

  store.SetFailWrites(true);
  game.coins.SetValue(7);
  game.Frames(2);
  // The dirty flag is already cleared, so it cannot be what brings the value back; the failed
  // write has to be remembered apart from it.
  EXPECT_FALSE(game.coins.IsDirty());  // serialised, but the write did not reach the store
  EXPECT_EQ(store.Flushed().at("coins"), "100");
  EXPECT_TRUE(log.Contains("cannot write \"coins\""));

  store.SetFailWrites(false);
  // No new change is made here: the save event alone must write the 7.
  game.onPause.Invoke();
  EXPECT_EQ(store.Flushed().at("coins"), "7");
}

TEST_F(OrbynStorageSystemTest, AMarkerThatCouldNotBeWrittenGoesWithTheNextSave) {
  MemoryKeyValueStore store;
  {
    Launch game(store);
    store.SetFailWrites(true);
    // The marker's write fails here, while the defaults are set as usual.
    game.system->Initialize();
    store.SetFailWrites(false);
    EXPECT_FALSE(store.Has(kMarker));
    game.coins.SetValue(300);
    game.Frames(2);
    // Saving coins brought the marker along. Without it the relaunch below would count as a first
    // launch and reset the 300 to 100.
    EXPECT_EQ(store.Flushed().at(kMarker), "true");
  }
  Launch relaunch(store);
  relaunch.system->Initialize();
  EXPECT_EQ(relaunch.coins.Value(), 300);  // not taken for a first launch
}

TEST_F(OrbynStorageSystemTest, AStoreThatCannotBeReadIsNeverWritten) {
  UnreadableStore store;
  Launch game(store);
  game.system->Initialize();
  EXPECT_TRUE(game.system->Initialized());
  EXPECT_TRUE(game.system->IsReadOnly());
  EXPECT_EQ(game.coins.Value(), 100);
  EXPECT_TRUE(log.Contains("cannot be read"));
  // Tries three ways to save: a change, a save event and a forced save. None may reach the store,
  // since defaults written now could replace good data that merely failed to read.
  game.coins.SetValue(3);
  game.Frames(3);
  game.onPause.Invoke();
  game.system->SaveAll(true);
  EXPECT_EQ(store.writes, 0);
}

TEST_F(OrbynStorageSystemTest, AVariableStoredUnderAnOlderKeyMovesToItsKey) {
  Prepare({{kMarker, "true"}, {"old_coins", "55"}});
  {
    SqliteKeyValueStore store(dir.Path());
    Launch game(store, true, nullptr, {.key = "coins", .defaultValue = 100, .migrationKey = "old_coins"});
    game.system->Initialize();
    EXPECT_EQ(game.coins.Value(), 55);
    EXPECT_TRUE(game.set.IsMigrated());
  }
  // Opened afresh after the launch has ended, so it shows what is in the file. No frame was
  // stepped, so the move does not wait for the per-frame save.
  SqliteKeyValueStore store(dir.Path());
  EXPECT_EQ(store.Get("coins"), "55");
  EXPECT_FALSE(store.Has("old_coins"));
}

}  // namespace
}  // namespace cw
