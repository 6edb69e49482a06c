// A themed pack in the built game: bought with coins on the packs screen, its crosswords played
// in order from the pack screen, and its rewards collected on the pack-completed popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/E2ESupport.h"
#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

// A content tree holding only the Animals pack of the bundled tree: its five crosswords arrive
// at once, so the run does not wait for the daily window to download.
std::filesystem::path AnimalsTree(const std::filesystem::path& dir) {
  const std::filesystem::path bundled = DataRoot::Path() / "content";
  nlohmann::json catalogue = nlohmann::json::parse(ReadAll(bundled / "Config.json"));
  nlohmann::json animals = catalogue["Container"]["ThemedPack"]["Category"]["category_animals"];
  nlohmann::json tree{{"Container", {{"ThemedPack", {{"Category", {{"category_animals", animals}}}}}}}};
  std::filesystem::create_directories(dir / "ThemedPack");
  std::filesystem::copy(bundled / "ThemedPack" / "category_animals", dir / "ThemedPack" / "category_animals",
                        std::filesystem::copy_options::recursive);
  test::WriteFile(dir / "Config.json", tree.dump());
  return dir;
}

TEST(PacksRunTest, APackIsBoughtPlayedInOrderAndItsRewardsCollected) {
  test::TempDir dir;
  const auto tree = AnimalsTree(dir.Path() / "tree");
  std::string script =
      "wait 3\n"
      "tap TabPacks\n"  // from the home's bottom bar
      "wait 0.5\n"
      "expect-text Pack1 Animals\n"
      "tap Pack1\n"
      "wait 0.5\n"
      "expect-state Pack\n"
      "expect-node PackUnlock\n"
      "tap PackLevel1\n"  // locked: nothing opens
      "wait 0.3\n"
      "expect-state Pack\n"
      "tap PackUnlock\n"  // 100 of the 200 starting coins
      "wait 0.5\n"
      "expect-no-node PackUnlock\n"
      "expect-text PackProgress 0/5\n"
      "expect-stored purchased_packs animals\n"
      "tap PackLevel2\n"  // played in order: the second waits for the first
      "wait 0.3\n"
      "expect-state Pack\n";
  // The first crossword from its cell, each next one from the Next of the solved board; the
  // Next of the last leads to the pack screen, which offers the pack's rewards.
  script += "tap PackLevel1\n";
  for (int level = 1; level <= 5; ++level) {
    script += "wait 0.6\n";
    // Three crosswords won: a fresh one offers boosters before it starts.
    if (level > 3) script += "expect-state PreLevelBoosters\ntap PreLevelClose\nwait 0.5\n";
    script +=
        "expect-state Game\n"
        "expect-no-node GameWonNext\n"
        "answer-all\n"
        "wait 7.5\n"  // the game-won sequence, its coins among it
        "expect-solved\n"
        "expect-state Game\n"
        "tap GameWonNext\n";
  }
  script += "wait 0.6\n";
  script +=
      "expect-state PackCompleted\n"
      "expect-text Card/PackName Animals\n"
      "tap PackCompletedClaim\n"
      "wait 2\n"
      "expect-state Pack\n"
      "expect-text PackProgress 5/5\n"
      "tap PackBack\n"
      "wait 0.5\n"
      "expect-state Packs\n"  // nothing more to collect
      "expect-node Area_packs_completed/Pack1\n"
      "quit\n";
  auto play = test::WriteFile(dir.Path() / "play.txt", script);
  const auto data = dir.Path() / "data";
  const int rc = RunGame("--headless --realtime --debug --data-dir '" + data.string() + "' --content-root 'file://" +
                             tree.string() + "' --now 2026-12-24T09:00 --script '" + play.string() + "'",
                         dir.Path() / "log.txt");
  ASSERT_EQ(rc, 0) << ReadAll(dir.Path() / "log.txt");
  // The pack cost 100 coins and its reward granted 100 and a see-wrong unit, from the pack.
  const std::string analytics = ReadAll(data / "analytics.jsonl");
  EXPECT_NE(analytics.find("purchase_pack"), std::string::npos);
  EXPECT_NE(analytics.find("pack_completed"), std::string::npos);
}

}  // namespace
}  // namespace cw
