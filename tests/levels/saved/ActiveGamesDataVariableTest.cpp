#include "levels/saved/ActiveGamesDataVariable.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "framework/variables/CustomSerializer_Enum.h"
#include "levels/saved/SavedGamesTestSupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::MakeGame;
using test::SavedGamesLaunch;

// Tile's class events are static, so a subscription left by one test would still be there in the
// next. They are reset on both sides of each test, which also covers state left by code outside
// this fixture.
class SavedGamesTest : public ::testing::Test {
 protected:
  void SetUp() override { Tile::ResetClassEvents(); }
  void TearDown() override { Tile::ResetClassEvents(); }

  // Starts a game as the level manager does: added, made latest, saved at once.
  static std::shared_ptr<GameLevelData> Start(SavedGamesLaunch& run, const std::string& id, int side = 5,
                                              std::int64_t lastPlayed = 0) {
    // One side length serves for both dimensions, so the default gives a 5 by 5 grid.
    auto game = MakeGame(id, side, side, lastPlayed);
    run.active.AddGameData(game);
    run.active.SetLatestGameData(game);
    run.latest.ForceSerialize();
    return game;
  }

  test::TempDir dir;
  test::LogCapture log;
};

TEST_F(SavedGamesTest, SwitchingLanguageHidesAndShowsEachLanguagesGames) {
  SavedGamesLaunch run(dir.Path());
  Start(run, "en_1");
  run.completed.AddCompletedGame(*MakeGame("en_done"));

  run.language.SetValue(SystemLanguage::French);
  EXPECT_FALSE(run.active.ContainsGame("en_1"));
  EXPECT_TRUE(run.latest.LangValue()->Id.empty());
  EXPECT_FALSE(run.completed.ContainsGame("en_done"));
  // Started while French is current, so the game belongs to French and must vanish again after the
  // switch back.
  Start(run, "fr_1");

  run.language.SetValue(SystemLanguage::English);
  EXPECT_TRUE(run.active.ContainsGame("en_1"));
  EXPECT_FALSE(run.active.ContainsGame("fr_1"));
  EXPECT_EQ(run.latest.LangValue()->Id, "en_1");
  EXPECT_TRUE(run.completed.ContainsGame("en_done"));
}

TEST_F(SavedGamesTest, LatestOfAnUnplayedLanguageIsAStoredEmptyGameMatchingNoActiveGame) {
  SavedGamesLaunch run(dir.Path());
  run.active.AddGameData(MakeGame(""));  // even a game stored under an empty id is never found
  auto latest = run.latest.LangValue();
  ASSERT_NE(latest, nullptr);
  EXPECT_TRUE(latest->Id.empty());
  EXPECT_EQ(run.latest.LangValue(), latest);  // stored, not a new one per read
  EXPECT_FALSE(run.active.ContainsGame(latest->Id));
  EXPECT_FALSE(run.completed.ContainsGame(""));
}

TEST_F(SavedGamesTest, SeveralLettersWithinASecondWriteTheLatestGameOnceWithinASecondOfTheFirst) {
  SavedGamesLaunch run(dir.Path());
  auto game = Start(run, "g");
  run.Advance(1.5);  // the start's own saves
  run.store.writes.clear();

  for (int i = 0; i < 3; ++i) {
    game->Tiles[static_cast<std::size_t>(i)]->SetLetterInput("B");
    run.Advance(0.3);
  }
  // 0.9 s after the first letter: nothing written yet.
  EXPECT_EQ(run.Writes("latest_game"), 0);
  game->Tiles[3]->SetLetterInput("B");
  // A second after the first letter, however recent the last: the four letters in one write.
  run.Advance(0.2);
  EXPECT_EQ(run.Writes("latest_game"), 1);
  run.Advance(2.0);
  EXPECT_EQ(run.Writes("latest_game"), 1);
  EXPECT_EQ(run.Writes("active_games"), 0);  // typing does not rewrite the games in play

  // A player who never stops for a second: each letter is stored within a second of it.
  run.store.writes.clear();
  for (int i = 0; i < 12; ++i) {
    game->Tiles[static_cast<std::size_t>(i % 4)]->SetLetterInput(i % 2 ? "C" : "D");
    run.Advance(0.3);
  }
  EXPECT_GE(run.Writes("latest_game"), 3);
}

TEST_F(SavedGamesTest, ActiveSavesAreOnePerCallOneSecondLater) {
  SavedGamesLaunch run(dir.Path());
  Start(run, "a");
  run.active.AddGameData(MakeGame("b"));
  run.Advance(1.2);
  run.store.writes.clear();
  run.active.RemoveGameDataById("missing");  // nothing to remove: no save
  // Unlike the latest game, active saves are not merged or put off by later calls. This one is due
  // at 1.0 s and the one queued at 0.5 s is due at 1.5 s, so the checks at 0.95, 1.15 and 1.65 s
  // see 0, 1 and 2 writes.
  run.active.RemoveGameDataById("b");
  run.Advance(0.5);
  run.active.SetLatestGameData(run.active.GetGame("a"));
  run.Advance(0.45);
  EXPECT_EQ(run.Writes("active_games"), 0);
  run.Advance(0.2);
  EXPECT_EQ(run.Writes("active_games"), 1);
  run.Advance(0.5);
  EXPECT_EQ(run.Writes("active_games"), 2);
}

// While a crossword is played only the latest game is written; its active entry catches up when
// another crossword becomes the latest. Both must land in the same write: a game killed right
// after the other crossword was stored as the latest would otherwise lose what was typed into
// the first since it was opened.
TEST_F(SavedGamesTest, OpeningAnotherCrosswordStoresTheFirstOnesLettersWithIt) {
  for (bool startsNewGame : {true, false}) {
    SCOPED_TRACE(startsNewGame ? "a new crossword" : "a crossword in play");
    test::TempDir here;
    {
      SavedGamesLaunch run(here.Path());
      auto other = Start(run, "other");
      auto first = Start(run, "first");
      run.Advance(1.5);
      first->Tiles[0]->SetLetterInput("A");
      run.Advance(1.5);                      // stored in the latest game only
      first->Tiles[1]->SetLetterInput("B");  // its save still pending
      run.Advance(0.3);
      if (startsNewGame) {
        Start(run, "second");
      } else {
        run.active.SetLatestGameData(other);
        run.latest.Save();
      }
      run.Advance(0.8);  // the latest game's pending save has run: killed here
    }
    SavedGamesLaunch next(here.Path());
    auto first = next.active.GetGame("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Tiles[0]->LetterInput(), "A");
    EXPECT_EQ(first->Tiles[1]->LetterInput(), "B");
    EXPECT_EQ(next.latest.LangValue()->Id, startsNewGame ? "second" : "other");
  }
}

TEST_F(SavedGamesTest, AfterARestartTheLatestGameAndItsActiveEntryAreOneObject) {
  {
    SavedGamesLaunch first(dir.Path());
    Start(first, "other");
    auto game = Start(first, "g");
    game->Tiles[0]->SetLetterInput("A");
    first.Advance(1.5);
  }
  SavedGamesLaunch second(dir.Path());
  auto latest = second.latest.LangValue();
  ASSERT_EQ(latest->Id, "g");
  // This compares pointers, not contents: two equal copies would fail, because a letter typed into
  // one would be missing from the other.
  EXPECT_EQ(second.active.GetGame("g"), latest);
  EXPECT_EQ(latest->Tiles[0]->LetterInput(), "A");

  test::Attach(*latest);
  latest->Tiles[1]->SetLetterInput("Z");
  EXPECT_EQ(second.active.GetGame("g")->Tiles[1]->LetterInput(), "Z");
  // And the change reaches the stored active entry too, not only the latest game.
  second.active.SetLatestGameData(latest);
  // Typing queues a save of the latest game only. The call above is what queues the active games,
  // and 1.5 s takes both past their delay.
  second.Advance(1.5);
  SavedGamesLaunch third(dir.Path());
  EXPECT_EQ(third.active.GetGame("g")->Tiles[1]->LetterInput(), "Z");
  EXPECT_TRUE(third.active.ContainsGame("other"));
}

TEST_F(SavedGamesTest, ACachedGameIsWrittenFreshOnceItHasStoppedBeingTheLatest) {
  {
    SavedGamesLaunch run(dir.Path());
    auto a = Start(run, "a");
    run.Advance(1.5);  // active games written with a's text cached
    a->Tiles[0]->SetLetterInput("Q");
    // The letter's own save is still waiting when b becomes the latest game, so the active games
    // are the only place where Q can reach the store.
    Start(run, "b");  // a is no longer latest; its cached text is stale
    run.Advance(1.5);
  }
  SavedGamesLaunch again(dir.Path());
  EXPECT_EQ(again.active.GetGame("a")->Tiles[0]->LetterInput(), "Q");
}

TEST_F(SavedGamesTest, AFinishedCrosswordOpenedAgainIsNotPutBackAmongTheActiveGames) {
  {
    SavedGamesLaunch run(dir.Path());
    auto game = Start(run, "done");
    game->S = 3;
    game->T = 95;
    game->CompleteLevel();
    ASSERT_TRUE(game->IsCompleted());
    // Finished: moved to the completed records, then rated.
    run.completed.AddCompletedGame(*game);
    run.active.RemoveGameDataById("done");
    // The rating is set by id on the completed record, so the record has to be added first.
    ASSERT_TRUE(run.completed.SetRating("done", LevelRating::Positive));
    run.Advance(1.5);
  }
  SavedGamesLaunch run(dir.Path());
  const CompletedGameData* record = run.completed.GetGame("done");
  ASSERT_NE(record, nullptr);
  // Opened again: rebuilt from the record and made latest without being added.
  auto shown = MakeGame("done");
  shown->S = record->s;
  shown->T = record->t;
  shown->R = record->R;
  // Setting the variable directly bypasses SetLatestGameData and the active games. The wait below
  // gives any delayed save the chance to put the game back by mistake.
  run.latest.SetLangValue(shown);
  run.latest.ForceSerialize();
  run.Advance(1.5);
  EXPECT_FALSE(run.active.ContainsGame("done"));
  EXPECT_TRUE(run.active.GetCompletedLevels().empty());
  EXPECT_EQ(record->s, 3);
  EXPECT_EQ(record->t, 95);
  EXPECT_EQ(record->R, LevelRating::Positive);
  EXPECT_EQ(record->ct, CrosswordType::Mini);
}

TEST_F(SavedGamesTest, UncompletedGamesByLastPlayedAndByType) {
  SavedGamesLaunch run(dir.Path());
  run.active.AddGameData(MakeGame("old", 5, 5, 100));
  run.active.AddGameData(MakeGame("new", 5, 5, 300));
  run.active.AddGameData(MakeGame("mid_b", 15, 15, 200));
  // Added after mid_b with the same time, yet expected before it: equal times are ordered by id,
  // not by insertion.
  run.active.AddGameData(MakeGame("mid_a", 15, 15, 200));
  // Its time is the newest of all, so it would head the uncompleted list if completed games were
  // not filtered out.
  auto finished = MakeGame("finished", 5, 5, 999);
  finished->CompleteLevel();
  run.active.AddGameData(finished);

  EXPECT_EQ(run.active.GetUncompletedGameIdsByLastPlayed(), (std::vector<std::string>{"new", "mid_a", "mid_b", "old"}));
  EXPECT_EQ(run.active.GetUncompletedGameIds(CrosswordType::Mini), (std::vector<std::string>{"new", "old"}));
  EXPECT_EQ(run.active.GetUncompletedGameIds(CrosswordType::Classic), (std::vector<std::string>{"mid_a", "mid_b"}));
  ASSERT_EQ(run.active.GetCompletedLevels().size(), 1u);
  EXPECT_EQ(run.active.GetCompletedLevels()[0]->Id, "finished");
}

TEST_F(SavedGamesTest, AddingAnIdAlreadyInPlayKeepsTheGameInPlay) {
  SavedGamesLaunch run(dir.Path());
  auto game = Start(run, "g");
  run.active.AddGameData(MakeGame("g"));
  // The pointer comparison shows that the first object stays, along with whatever progress it
  // holds.
  EXPECT_EQ(run.active.GetGame("g"), game);
  EXPECT_TRUE(log.Has(LogSeverity::Error, "already in play"));
}

TEST_F(SavedGamesTest, ADamagedStoredGameIsSkippedWhileTheOthersLoadAndSurviveASave) {
  {
    SavedGamesLaunch run(dir.Path());
    Start(run, "good_1");
    Start(run, "bad");
    Start(run, "good_2");
    run.Advance(1.5);
  }
  {
    // Damage one game's JSON in place, keeping its length so the framing holds.
    SqliteKeyValueStore store(dir.Path());
    std::string text = *store.Get("active_games");
    std::size_t at = text.find("\nbad\n");
    ASSERT_NE(at, std::string::npos);
    // The match starts at the newline before the id and is five characters long, so at + 5 is the
    // first character of the game's JSON.
    text[at + 5] = '[';
    ASSERT_TRUE(store.Set("active_games", text));
    ASSERT_TRUE(store.Flush());
  }
  std::string damaged;
  {
    SavedGamesLaunch run(dir.Path());
    EXPECT_TRUE(log.Has(LogSeverity::Error, "\"bad\""));
    EXPECT_FALSE(run.active.ContainsGame("bad"));
    EXPECT_TRUE(run.active.ContainsGame("good_1"));
    EXPECT_TRUE(run.active.ContainsGame("good_2"));
    damaged = *run.sqlite.Get("active_games");
    // The number after the language is the id's length: 3 fits "bad", while the good ids have six
    // characters. The cut then runs up to the next record's header, keeping the closing newline.
    damaged = damaged.substr(damaged.find("English 3"));
    damaged = damaged.substr(0, damaged.find("\nEnglish") + 1);
    Start(run, "new");  // a real change: the active games are written again
    run.Advance(1.5);
    // Exactly one write, so loading with a skipped game did not queue a save of its own.
    EXPECT_EQ(run.Writes("active_games"), 1);
  }
  SavedGamesLaunch run(dir.Path());
  EXPECT_TRUE(run.active.ContainsGame("good_1"));
  EXPECT_TRUE(run.active.ContainsGame("good_2"));
  EXPECT_TRUE(run.active.ContainsGame("new"));
  // The damaged game's text is still stored as it was, so nothing was lost by reading it.
  EXPECT_NE(run.sqlite.Get("active_games")->find(damaged), std::string::npos);
  // Removing that id drops the unreadable text for good.
  run.active.RemoveGameDataById("bad");
  // The removal counts as a change even though ContainsGame never reported this id, so a save is
  // queued and needs its second to pass.
  run.Advance(1.5);
  EXPECT_EQ(run.sqlite.Get("active_games")->find("\nbad\n"), std::string::npos);
}

// The active games' stored text does not read (the game in play's own record, or all of it), but
// the latest game still holds the game in play: it is taken back from there, letters and all, and
// stored again. Other games of the damaged text stay as stored; a finished game shown last is not
// put back.
TEST_F(SavedGamesTest, TheGameInPlayIsTakenBackFromTheLatestGameWhenTheActiveGamesDoNotRead) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> damage;
  };
  const std::vector<Case> cases = {
      {"its record", [](std::string text) {
         std::size_t at = text.find("\nplaying\n");
         text[at + 9] = '[';
         return text;
       }},
      {"the whole text", [](std::string) { return std::string("\x01\x02 not what was written"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    {
      SavedGamesLaunch run(dir.Path());
      Start(run, "other");
      auto game = Start(run, "playing");
      game->Tiles[2]->SetLetterInput("K");
      run.Advance(1.5);
    }
    {
      SqliteKeyValueStore store(dir.Path());
      ASSERT_TRUE(store.Set("active_games", c.damage(*store.Get("active_games"))));
      ASSERT_TRUE(store.Flush());
    }
    {
      SavedGamesLaunch run(dir.Path());
      auto recovered = run.active.GetGame("playing");
      ASSERT_NE(recovered, nullptr);
      EXPECT_EQ(recovered, run.latest.LangValue());
      EXPECT_EQ(recovered->Tiles[2]->LetterInput(), "K");
      EXPECT_TRUE(log.Has(LogSeverity::Warning, "\"playing\" did not read back; taken again from the latest game"));
      run.Advance(1.5);
      EXPECT_EQ(run.Writes("active_games"), 1);
    }
    SavedGamesLaunch again(dir.Path());
    ASSERT_TRUE(again.active.ContainsGame("playing"));
    EXPECT_EQ(again.active.GetGame("playing")->Tiles[2]->LetterInput(), "K");
  }
}

// A stored language that names none would show an empty game under a language nobody plays: it
// is logged and replaced by the default, which is stored, and the games are all still there.
TEST_F(SavedGamesTest, AStoredLanguageThatNamesNoneIsReplacedAndTheGamesStay) {
  for (const char* stored : {"Klingon", "77"}) {
    SCOPED_TRACE(stored);
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    {
      SavedGamesLaunch run(dir.Path());
      Start(run, "g")->Tiles[0]->SetLetterInput("K");
      run.Advance(1.5);
    }
    {
      SqliteKeyValueStore store(dir.Path());
      ASSERT_TRUE(store.Set("language", stored));
      ASSERT_TRUE(store.Flush());
    }
    log.records.clear();
    SavedGamesLaunch run(dir.Path());
    EXPECT_EQ(run.language.Value(), SystemLanguage::English);
    EXPECT_TRUE(log.Has(LogSeverity::Error, "variable \"language\": the stored text cannot be read"));
    ASSERT_TRUE(run.active.ContainsGame("g"));
    EXPECT_EQ(run.latest.LangValue()->Tiles[0]->LetterInput(), "K");
    run.Advance(0.2);
    EXPECT_EQ(run.sqlite.Get("language"), "English");
  }
}

TEST_F(SavedGamesTest, StoredTextThatBreaksOffIsKeptWhole) {
  {
    SqliteKeyValueStore store(dir.Path());
    ASSERT_TRUE(store.Set("__orbyn_storage_initialized", "true"));
    // The header promises 99999 characters of JSON but only one follows, so the record runs past
    // the end of the text.
    ASSERT_TRUE(store.Set("active_games", "crosswise-games 1\nEnglish 3 99999\nxyz\n{"));
    ASSERT_TRUE(store.Flush());
  }
  SavedGamesLaunch run(dir.Path());
  Start(run, "g");
  run.Advance(1.5);
  std::string stored = *run.sqlite.Get("active_games");
  EXPECT_NE(stored.find("English 3 99999\nxyz\n{"), std::string::npos);
  SavedGamesLaunch again(dir.Path());
  // A record placed behind the broken header would be swallowed by its claimed length, so finding
  // g shows that the kept fragment does not hide newer games.
  EXPECT_TRUE(again.active.ContainsGame("g"));
}

TEST_F(SavedGamesTest, CompletedCalendarAndDateRecordsReadBack) {
  DateTime day = DateTime::FromCivil(2026, 12, 24);
  {
    SavedGamesLaunch run(dir.Path());
    auto game = MakeGame("2026_12_24_Mini");
    game->CalT = day.UnixSeconds();
    game->StT = 1'700'000'000;
    game->P = true;
    run.completed.AddCompletedGame(*game);
    EXPECT_EQ(run.Writes("completed_games"), 0);  // written on the next frame, after the notification
    run.Advance(0.05);
    EXPECT_EQ(run.Writes("completed_games"), 1);
    // The month entry is created by the lookup and edited in place through the reference, so the
    // save is asked for explicitly afterwards.
    run.calendar.LangValue()["2026_12"].Levels.push_back({"2026_12_24_Mini", day.UnixSeconds()});
    run.calendar.ForceSerialize();
    EXPECT_EQ(run.dates.Item(SystemLanguage::English), DateTime::MinValue());
    run.dates.SetItem(SystemLanguage::English, day);
    run.Advance(0.1);
  }
  SavedGamesLaunch run(dir.Path());
  const CompletedGameData* record = run.completed.GetGame("2026_12_24_Mini");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->CalendarDate(), day);
  EXPECT_EQ(record->st, 1'700'000'000);
  EXPECT_TRUE(record->p);
  EXPECT_EQ(record->c, "2026_12");
  ASSERT_EQ(run.calendar.LangValue()["2026_12"].Levels.size(), 1u);
  EXPECT_EQ(run.calendar.LangValue()["2026_12"].Levels[0].Date(), day);
  EXPECT_EQ(run.dates.Item(SystemLanguage::English), day);
  EXPECT_EQ(run.dates.Item(SystemLanguage::French), DateTime::MinValue());
}

TEST(CustomSerializer_EnumTest, ReadsMiniInAnyCaseWithOrWithoutQuotes) {
  CustomSerializer_Enum<CrosswordType> serializer;
  EXPECT_EQ(serializer.Serialize(CrosswordType::Mini), "Mini");
  for (const char* text : {"Mini", "mini", "MINI", "mInI", "\"Mini\"", "\"mini\""})
    EXPECT_EQ(serializer.Deserialize(text), CrosswordType::Mini) << text;
  // Unknown text falls back to Classic instead of failing, and "Minis" shows that the whole word
  // must match, not just its beginning.
  for (const char* text : {"", "Minis", "Large"}) EXPECT_EQ(serializer.Deserialize(text), CrosswordType::Classic) << text;
}

// The child plays, lets one save happen, plays on and is killed before the next save: the
// parent finds the first save intact.
TEST_F(SavedGamesTest, AKilledGameLeavesTheLastSaveIntact) {
  // No launch exists yet at the fork, so no open SQLite connection is carried into the child,
  // which SQLite does not allow. Both processes share only the directory's path.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    {
      SavedGamesLaunch run(dir.Path());
      auto game = Start(run, "g", 15);
      game->Tiles[0]->SetLetterInput("A");
      game->Tiles[1]->SetLetterInput("B");
      run.Advance(1.5);
      game->Tiles[2]->SetLetterInput("C");
      run.active.SetLatestGameData(game);
      // Half a second is short of the one-second delay, so neither the letter C nor the active
      // games queued above have been written when the process dies.
      run.Advance(0.5);
      // SIGKILL cannot be caught, so no destructor runs and nothing pending is flushed.
      raise(SIGKILL);
    }
    // Reached only if the kill did not end the process. It leaves without running the fixture's
    // destructors or the rest of the test run in the child, and the parent then fails on
    // WIFSIGNALED.
    _exit(1);
  }
  int status = 0;
  // The child must be gone before the parent opens the store, or both could be using the database
  // at once.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  SavedGamesLaunch run(dir.Path());
  auto latest = run.latest.LangValue();
  ASSERT_EQ(latest->Id, "g");
  ASSERT_EQ(latest->Tiles.size(), 225u);
  EXPECT_EQ(latest->Tiles[0]->LetterInput(), "A");
  EXPECT_EQ(latest->Tiles[1]->LetterInput(), "B");
  EXPECT_EQ(latest->Tiles[2]->LetterInput(), "");
  EXPECT_EQ(run.active.GetGame("g"), latest);
  // The child logged into its own copy of the capture, so this count covers the parent's reading
  // alone: the store loads without a single error.
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace cw
