// `crosswise FILE`: a .puz or .ipuz crossword opens on the game screen once the home screen is
// up and plays to the end; a file that cannot be played ends the run before it starts, with its
// reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::RunGame;

const fs::path kFormats = fs::path(CW_TEST_DATA_DIR) / "formats";

class CrosswordFileRunTest : public ::testing::Test {
 protected:
  std::string Args(const fs::path& file, const fs::path& script) const {
    return "--headless --debug '" + file.string() + "' --script '" + script.string() + "' --data-dir '" +
           (dir.Path() / "data").string() + "' --now 2026-12-24T09:00 --set last_daily_reward_date=2026-12-24T00:00:00Z";
  }
  test::TempDir dir;
};

TEST_F(CrosswordFileRunTest, EveryFixtureOpensOnTheGameScreenAndPlaysToTheEnd) {
  const fs::path script = test::WriteFile(dir.Path() / "play.txt",
                                          "wait 2\n"
                                          "expect-state Game\n"
                                          "answer-all\n"
                                          "wait 7.5\n"  // the game-won sequence
                                          "expect-solved\n"
                                          "tap SolvedHome\n"
                                          "wait 1\n"
                                          "expect-state Main\n"
                                          "quit\n");
  for (const char* name : {"mini.puz", "classic15.puz", "giant21.puz", "mini.ipuz", "classic15.ipuz", "giant21.ipuz"}) {
    SCOPED_TRACE(name);
    fs::remove_all(dir.Path() / "data");
    const fs::path log = dir.Path() / (std::string(name) + ".log");
    EXPECT_EQ(RunGame(Args(kFormats / name, script), log), 0) << ReadAll(log);
    // Every square of the largest grid has its view.
    EXPECT_EQ(ReadAll(log).find("cells are not shown"), std::string::npos) << ReadAll(log);
  }
}

TEST_F(CrosswordFileRunTest, AGameFromAFileIsKeptAndFoundAgainOnTheNextOpening) {
  // The game screen names the crossword by the file's own title, and so does the game kept for later.
  const fs::path first = test::WriteFile(dir.Path() / "first.txt",
                                         "wait 2\nexpect-state Game\nexpect-text GameTitle Heart square\nanswer\nwait 2\nquit\n");
  ASSERT_EQ(RunGame(Args(kFormats / "mini.ipuz", first), dir.Path() / "1.log"), 0) << ReadAll(dir.Path() / "1.log");
  // The same crossword in the other format is the same game: the first answer is still there.
  const fs::path again = test::WriteFile(dir.Path() / "again.txt",
                                         "wait 2\nexpect-state Game\nexpect-filled 5\nexpect-text GameTitle Heart square\n"
                                         "answer-all\nwait 7.5\ntap ShareResult\nexpect-clipboard Heart square\nquit\n");
  EXPECT_EQ(RunGame(Args(kFormats / "mini.puz", again), dir.Path() / "2.log"), 0) << ReadAll(dir.Path() / "2.log");
}

TEST_F(CrosswordFileRunTest, AFileThatCannotBePlayedEndsTheRunWithItsReason) {
  const fs::path script = test::WriteFile(dir.Path() / "s.txt", "wait 2\nquit\n");
  struct Case {
    fs::path file;
    const char* reason;
  };
  const std::vector<Case> cases{
      {kFormats / "rebus.puz", "rebus squares"},
      {kFormats / "scrambled.puz", "scrambled"},
      {test::WriteFile(dir.Path() / "cut.puz", ReadAll(kFormats / "mini.puz").substr(0, 100)), "ends inside"},
      {dir.Path() / "missing.ipuz", "cannot open the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const fs::path log = dir.Path() / "bad.log";
    EXPECT_EQ(RunGame(Args(c.file, script), log), 2) << ReadAll(log);
    EXPECT_NE(ReadAll(log).find("crosswise: " + c.file.string() + ": "), std::string::npos) << ReadAll(log);
    EXPECT_NE(ReadAll(log).find(c.reason), std::string::npos) << ReadAll(log);
  }
  // Circles are left out with a warning; the crossword plays.
  const fs::path log = dir.Path() / "circles.log";
  EXPECT_EQ(RunGame(Args(kFormats / "circles.puz", test::WriteFile(dir.Path() / "c.txt", "wait 2\nexpect-state Game\nquit\n")), log), 0)
      << ReadAll(log);
  EXPECT_NE(ReadAll(log).find("warning: " + (kFormats / "circles.puz").string() + ": its circled squares"),
            std::string::npos);
}

// The six files made into a themed pack by crosswise-author import-puz: the pack is on the packs
// screen with its six crosswords, and they play from the pack screen.
TEST_F(CrosswordFileRunTest, APackImportedFromTheFilesIsOnThePacksScreenAndPlays) {
  const fs::path tree = dir.Path() / "tree";
  std::string import = std::string("'") + CW_AUTHOR_EXE + "' import-puz";
  for (const char* name : {"mini.puz", "classic15.puz", "giant21.puz", "mini.ipuz", "classic15.ipuz", "giant21.ipuz"})
    import += " '" + (kFormats / name).string() + "'";
  import += " --category category_solvers --out '" + tree.string() + "' --new-catalogue >'" +
            (dir.Path() / "import.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(import.c_str()), 0) << ReadAll(dir.Path() / "import.log");
  // The packs on offer name the new category, as the remote configuration would.
  const nlohmann::json packs{{"Data", nlohmann::json::array({{{"Active", true},
                                                               {"Category", "category_solvers"},
                                                               {"LogoKey", "solvers"},
                                                               {"Cost", 0},
                                                               {"Rewards", {{"rewards", nlohmann::json::array()}}}}})}};
  const fs::path remote = test::WriteFile(dir.Path() / "remote.json", nlohmann::json{{"packs_data_english", packs.dump()}}.dump());
  const fs::path script = test::WriteFile(dir.Path() / "packs.txt",
                                          "wait 3\n"
                                          "open-state Packs\n"
                                          "wait 0.5\n"
                                          "expect-text Pack1 6 puzzles\n"
                                          "expect-text Pack1 solvers\n"
                                          "tap Pack1\n"
                                          "wait 0.5\n"
                                          "expect-state Pack\n"
                                          "expect-text PackProgress 0/6\n"
                                          "expect-node PackLevel6\n"
                                          "tap PackLevel1\n"
                                          "wait 1\n"
                                          "expect-state Game\n"
                                          "answer-all\n"
                                          "wait 7.5\n"
                                          "expect-solved\n"
                                          "quit\n");
  const fs::path log = dir.Path() / "packs.log";
  EXPECT_EQ(RunGame("--headless --realtime --debug --script '" + script.string() + "' --data-dir '" +
                        (dir.Path() / "data").string() + "' --content-root 'file://" + tree.string() +
                        "' --remote-config 'file://" + remote.string() +
                        "' --now 2026-12-24T09:00 --set last_daily_reward_date=2026-12-24T00:00:00Z",
                    log),
            0)
      << ReadAll(log);
}

}  // namespace
}  // namespace cw
