// Pencil mode and the share button in the built game, played as a player does: letters pencilled
// with PencilToggle are kept with the game across a restart and solve nothing until inked; a solved
// crossword's ShareResult puts its spoiler-free result on the clipboard and says so.
#include <gtest/gtest.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::RunGame;

const fs::path kFormats = fs::path(CW_TEST_DATA_DIR) / "formats";

class PencilAndShareRunTest : public ::testing::Test {
 protected:
  int Run(const fs::path& file, const std::string& name, const std::string& script) {
    const fs::path path = test::WriteFile(dir.Path() / (name + ".txt"), script);
    const fs::path log = dir.Path() / (name + ".log");
    const int rc = RunGame("--headless --debug '" + file.string() + "' --script '" + path.string() + "' --data-dir '" +
                               (dir.Path() / "data").string() +
                               "' --now 2026-12-24T09:00 --set last_daily_reward_date=2026-12-24T00:00:00Z",
                           log);
    lastLog = ReadAll(log);
    return rc;
  }
  test::TempDir dir;
  std::string lastLog;
};

TEST_F(PencilAndShareRunTest, PencilledLettersAreKeptAndCountOnlyOnceInked) {
  // The mini's first row, HEART, pencilled in: kept under the tile's own key, not as its letters.
  // (Typing writes the game in play, the latest game; the games in play follow when another opens.)
  ASSERT_EQ(Run(kFormats / "mini.ipuz", "pencil",
                "wait 2\n"
                "expect-state Game\n"
                "expect-no-node PencilToggle/On\n"
                "tap PencilToggle\n"
                "expect-node PencilToggle/On\n"
                "type HEART\n"
                "wait 1.5\n"
                "expect-text Tiles/Tile0 H\n"
                "expect-stored pencil_mode true\n"
                "expect-stored latest_game_data \"pen\":\"H\"\n"
                "quit\n"),
            0)
      << lastLog;
  // After a restart the marks and the mode are back; answering in pencil solves nothing, and with
  // the pencil off the same answers ink the squares and solve the crossword.
  EXPECT_EQ(Run(kFormats / "mini.ipuz", "again",
                "wait 2\n"
                "expect-state Game\n"
                "expect-text Tiles/Tile4 T\n"
                "expect-node PencilToggle/On\n"
                "answer\n"
                "wait 1.5\n"
                "expect-state Game\n"
                "tap PencilToggle\n"
                "expect-no-node PencilToggle/On\n"
                "answer-all\n"
                "wait 1\n"
                "expect-solved\n"
                "expect-stored pencil_mode false\n"
                "quit\n"),
            0)
      << lastLog;
}

TEST_F(PencilAndShareRunTest, ShareCopiesTheResultWithoutTheAnswersAndSaysSo) {
  // classic15's fourth row has blocks at every fourth square.
  const std::string w = "\xE2\xAC\x9C";
  const std::string b = "\xE2\xAC\x9B";
  const std::string row = w + w + w + b + w + w + w + b + w + w + w + b + w + w + w;
  EXPECT_EQ(Run(kFormats / "classic15.puz", "share",
                "wait 2\n"
                "expect-state Game\n"
                "answer-all\n"
                "wait 7.5\n"
                "expect-solved\n"
                "expect-text SolvedTitle Solved\n"
                "tap ShareResult\n"
                "wait 0.2\n"
                "expect-text ShareStatus Result copied to the clipboard\n"
                "expect-no-node SolvedTitle\n"
                "expect-clipboard Crosswise\n"
                "expect-clipboard 00:0\n"
                "expect-clipboard \xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\n"
                "expect-clipboard " + row + "\n"
                "wait 3.5\n"
                "expect-no-node ShareStatus\n"
                "expect-text SolvedTitle Solved\n"
                "quit\n"),
            0)
      << lastLog;
}

}  // namespace
}  // namespace cw
