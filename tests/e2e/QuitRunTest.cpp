// Quitting the built game: whatever ends it (the script's quit, SIGTERM, SIGINT) the letters and
// the crossword of the last second are saved first, and a download in flight does not hold it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

#include "e2e/E2ESupport.h"
#include "levels/LevelsTestSupport.h"
#include "support/TestServers.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

class QuitRunTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string Data() const { return (dir.Path() / "data").string(); }
  test::TempDir dir;
};

// Today's Mini opened and typed into within the same second, then the game ends at once: the
// next run lists it among the games in progress with both letters.
TEST_F(QuitRunTest, EveryWayOfQuittingSavesTheLastSecondsChanges) {
  struct Case {
    const char* name;
    int signal;  // 0: the script's quit
  };
  for (const Case& c : {Case{"quit", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Data());
    const auto marker = dir.Path() / (std::string(c.name) + ".png");
    std::string play = "wait 2\ntap TodayMini\ntype BA\n";
    if (c.signal == 0) {
      play += "quit\n";
      auto script = test::WriteFile(dir.Path() / "play.txt", play);
      ASSERT_EQ(RunGame("--headless --script '" + script.string() + "' --data-dir '" + Data() + "' --now 2026-12-24T09:00",
                        dir.Path() / "log.txt"),
                0)
          << ReadAll(dir.Path() / "log.txt");
    } else {
      // Paced to the clock, so the signal arrives well inside the second the saves wait.
      play += "screenshot " + marker.string() + "\nwait 600\n";
      auto script = test::WriteFile(dir.Path() / "play.txt", play);
      test::GameProcess game({"--headless", "--realtime", "--script", script.string(), "--data-dir", Data(), "--now",
                              "2026-12-24T09:00"},
                             dir.Path() / "log.txt");
      ASSERT_TRUE(game.WaitForFile(marker, std::chrono::seconds(60))) << ReadAll(dir.Path() / "log.txt");
      game.Signal(c.signal);
      auto status = game.Wait(std::chrono::seconds(30));
      ASSERT_TRUE(status.has_value()) << "still running after the signal";
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ReadAll(dir.Path() / "log.txt");
    }
    auto resume = test::WriteFile(dir.Path() / "resume.txt",
                                  "wait 2\ntap TodayMini\nwait 1\nexpect-state Game\nexpect-filled 2\nquit\n");
    EXPECT_EQ(RunGame("--headless --debug --script '" + resume.string() + "' --data-dir '" + Data() +
                          "' --now 2026-12-24T09:00",
                      dir.Path() / "resume-log.txt"),
              0)
        << ReadAll(dir.Path() / "resume-log.txt");
  }
}

// A content server that serves today's crosswords and then stalls: the game quits with the next
// download on the wire. The bound only tells an aborted transfer from a joined one (the server
// stalls a minute, the game's own stall time-out is two).
TEST_F(QuitRunTest, QuittingDoesNotWaitForAStalledDownload) {
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  const std::vector<test::CatalogueRow> rows = {{"Daily", "2026_12", "2026_12_24_Mini", 1},
                                                {"Daily", "2026_12", "2026_12_24_Classic", 1},
                                                {"Daily", "2026_12", "2026_12_24_Mastery", 1},
                                                {"Daily", "2026_12", "2026_12_25_Mini", 1}};
  test::HttpTestServer server([&](httplib::Server& s, test::HttpTestServer& self) {
    s.Get("/Config.json", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(test::CatalogueText(rows), "application/json");
    });
    s.Get(R"(/Daily/2026_12/(2026_12_24_\w+)\.json)", [&](const httplib::Request& req, httplib::Response& res) {
      res.set_content(test::LevelFileText(cipher, req.matches[1], "2026_12"), "application/json");
    });
    s.Get(R"(/Daily/2026_12/2026_12_25_\w+\.json)", self.Stall("{}", 60));
  });
  auto script = test::WriteFile(dir.Path() / "quit.txt", "wait 2\nexpect-state Main\nquit\n");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(RunGame("--headless --script '" + script.string() + "' --data-dir '" + Data() +
                        "' --now 2026-12-24T09:00 --content-root " + server.Url(""),
                    dir.Path() / "log.txt"),
            0)
      << ReadAll(dir.Path() / "log.txt");
  const auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_LT(elapsed, std::chrono::seconds(10)) << ReadAll(dir.Path() / "log.txt");
  EXPECT_NE(ReadAll(dir.Path() / "log.txt").find("2026_12_24_Mastery cached"), std::string::npos)
      << "today's crosswords came first";
}

}  // namespace
}  // namespace cw
