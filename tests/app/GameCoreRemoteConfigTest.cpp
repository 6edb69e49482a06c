// The remote configuration at start-up: fetched while the game loads, kept for the launches whose
// fetch fails, and the build's defaults where nothing was ever fetched.
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppTestSupport.h"
#include "app/GameCore.h"
#include "support/TestServers.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

class GameCoreRemoteConfigTest : public ::testing::Test {
 protected:
  void WriteRemote(const std::string& json) { std::ofstream(dir.Path() / "remote.json", std::ios::binary) << json; }
  [[nodiscard]] std::string RemoteUrl() const { return "file://" + (dir.Path() / "remote.json").string(); }
  [[nodiscard]] GameCoreOptions Options(std::string url) const {
    return {.dataDir = dir.Path() / "data", .remoteConfigUrl = std::move(url), .fixedNow = "2026-12-24T09:00"};
  }

  test::TempDir dir;
  test::LogCapture quiet;
};

// The home opens with the fetched values; a later launch whose fetch fails (the document is gone,
// then one that does not read) plays with them still.
TEST_F(GameCoreRemoteConfigTest, FetchedValuesAreInForceWhenTheHomeOpensAndOutliveAFailedFetch) {
  WriteRemote(R"({"single_game_cost": "70", "almost_complete_delay_in_letters": "5"})");
  {
    GameCore game(Options(RemoteUrl()));
    test::StartUntilReady(game);
    EXPECT_EQ(game.LevelsKit().vars.singleGameCost.Value(), 70);
    EXPECT_EQ(game.BoardKit().vars.almostCompleteDelayInLetters.Value(), 5);
    game.Shutdown();
  }
  for (const char* broken : {"", "not json"}) {
    SCOPED_TRACE(broken);
    if (*broken)
      WriteRemote(broken);
    else
      std::filesystem::remove(dir.Path() / "remote.json");
    GameCore game(Options(RemoteUrl()));
    test::StartUntilReady(game);
    EXPECT_EQ(game.LevelsKit().vars.singleGameCost.Value(), 70);
    EXPECT_EQ(game.BoardKit().vars.almostCompleteDelayInLetters.Value(), 5);
    game.Shutdown();
  }
}

// A value stored by an earlier build (or an earlier default) does not mask the build's default
// when no remote configuration was ever fetched.
TEST_F(GameCoreRemoteConfigTest, WhereNothingWasEverFetchedTheBuildDefaultsApply) {
  {
    GameCore game(Options(""));
    test::StartUntilReady(game);
    game.LevelsKit().vars.singleGameCost.SetValue(99);
    game.Shutdown();
  }
  GameCore game(Options(""));
  test::StartUntilReady(game);
  EXPECT_EQ(game.LevelsKit().vars.singleGameCost.Value(), 50);
}

// A server that never answers holds loading only for the bounded wait.
TEST_F(GameCoreRemoteConfigTest, AStalledServerHoldsLoadingOnlyForTheWait) {
  test::HttpTestServer server(
      [](httplib::Server& s, test::HttpTestServer& self) { s.Get("/remote.json", self.Stall(R"({"single_game_cost":"1"})")); });
  GameCoreOptions options = Options(server.Url("/remote.json"));
  options.remoteConfigWaitSeconds = 0.3;
  GameCore game(std::move(options));
  test::StartUntilReady(game);
  EXPECT_EQ(game.LevelsKit().vars.singleGameCost.Value(), 50);
}

}  // namespace
}  // namespace cw
