// The built game killed with SIGKILL at random moments: during start-up and its first sync, while
// a player types a letter every 0.3 s, and while the crossword is solved. After every kill the
// store passes SQLite's integrity check, the game starts again, and every letter typed more than a
// second before the kill is still there.
//
// A few kills run in the suite; CROSSWISE_KILLS=20 runs the full set, CROSSWISE_KILL_SEED=N
// repeats one (the seed is printed).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <iostream>
#include <random>

#include "e2e/E2ESupport.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLetters = 20;
constexpr double kLetterSeconds = 0.3;
// Frames are 1/60 s, the marker is looked for every 10 ms, a write takes a frame to commit, and a
// loaded machine runs the script's frames a little late.
constexpr double kSlackSeconds = 0.3;

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::string error = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return error;
  }
  std::string result;
  sqlite3_exec(
      db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  return result;
}

std::string Stored(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // The store's own table: one row a key.
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

// Filled cells of the stored game in play.
int StoredLetters(const fs::path& store) {
  const std::string text = Stored(store, "latest_game_data");
  if (text.empty()) return 0;
  int filled = 0;
  for (const auto& [language, game] : CustomSerializer_LatestGames().Deserialize(text))
    if (game)
      for (const auto& tile : game->Tiles) filled += tile->IsActivated() && !tile->LetterInput().empty();
  return filled;
}

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

TEST(KillRunTest, KilledAtRandomMomentsTheStoreStaysSoundAndKeepsTheLettersOfTheLastSecond) {
  test::LogCapture quiet;
  test::TempDir dir;
  const int kills = EnvironmentNumber("CROSSWISE_KILLS", 3);
  const auto seed = static_cast<std::uint32_t>(EnvironmentNumber("CROSSWISE_KILL_SEED", std::random_device{}()));
  std::cout << "[ kill ] " << kills << " kill(s), seed " << seed << "\n";
  std::mt19937 random(seed);

  const fs::path marker = dir.Path() / "typing.png";
  std::string play = "wait 2\ntap TodayClassic\nwait 1\nscreenshot " + marker.string() + "\n";
  for (int i = 0; i < kLetters; ++i) play += "type Q\nwait " + std::to_string(kLetterSeconds) + "\n";
  play += "answer-all\nexpect-solved\nwait 600\n";
  const fs::path script = test::WriteFile(dir.Path() / "play.txt", play);
  const fs::path resume = test::WriteFile(dir.Path() / "resume.txt", "wait 2\nexpect-state Main\nquit\n");

  int corrupt = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(kill));
    const fs::path data = dir.Path() / ("data" + std::to_string(kill));
    fs::remove(marker);
    // Start-up and the first sync take the first seconds, typing the next six, then the solve.
    const double killAfter = std::uniform_real_distribution<double>(0.1, 12.0)(random);
    std::optional<Clock::time_point> typingFrom;
    Clock::time_point killed;
    {
      test::GameProcess game({"--headless", "--debug", "--realtime", "--script", script.string(), "--data-dir",
                              data.string(), "--now", "2026-12-24T09:00"},
                             dir.Path() / "killed.txt");
      const auto started = Clock::now();
      const auto killAt = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(killAfter));
      while (Clock::now() < killAt) {
        if (!typingFrom && fs::exists(marker)) typingFrom = Clock::now();
        ASSERT_FALSE(game.Wait(std::chrono::seconds(0)).has_value()) << test::ReadAll(dir.Path() / "killed.txt");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      killed = Clock::now();
      game.Signal(SIGKILL);
      auto status = game.Wait(std::chrono::seconds(10));
      ASSERT_TRUE(status.has_value() && WIFSIGNALED(*status));
    }
    const double typing = typingFrom ? std::chrono::duration<double>(killed - *typingFrom).count() : -1.0;
    const fs::path store = data / "store.sqlite3";
    std::string phase = !typingFrom ? "start-up" : typing < kLetters * kLetterSeconds ? "typing" : "solving";

    if (fs::exists(store)) {
      const std::string check = IntegrityCheck(store);
      corrupt += check != "ok";
      EXPECT_EQ(check, "ok");
    }
    int required = 0;
    for (int i = 0; i < kLetters; ++i) required += i * kLetterSeconds <= typing - 1.0 - kSlackSeconds;
    const int kept = StoredLetters(store);
    EXPECT_GE(kept, required) << "killed " << typing << " s after typing began";
    std::cout << "[ kill ] " << kill << ": " << phase << ", " << killAfter << " s after the start; " << kept
              << " letter(s) stored, at least " << required << " due\n";

    // The day's gifts may be due once a Classic was solved; the next start is checked without them.
    EXPECT_EQ(test::RunGame("--headless --debug --set last_daily_reward_date=2026-12-24T00:00:00Z --script '" +
                                resume.string() + "' --data-dir '" + data.string() + "' --now 2026-12-24T09:00",
                            dir.Path() / "resumed.txt"),
              0)
        << test::ReadAll(dir.Path() / "resumed.txt");
  }
  std::cout << "[ kill ] " << corrupt << " corrupt store(s) in " << kills << " kill(s)\n";
}

}  // namespace
}  // namespace cw
