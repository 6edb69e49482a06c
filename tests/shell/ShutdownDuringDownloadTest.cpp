// Quitting the game while a crossword download is finishing: the web worker posts its completion
// into the game loop as the shell takes the loop and the window host down. The teardown must never
// leave the worker inside a wake-up of a loop or host that is gone (the sanitizer build turns any
// such call into a failure; here a crash or a hang would).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "levels/LevelsTestSupport.h"
#include "shell/GameShell.h"
#include "support/TestServers.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

TEST(ShutdownDuringDownloadTest, QuittingAsDownloadsFinishIsSafeEveryTime) {
  test::LogCapture quiet;
  test::TempDir dir;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  std::vector<test::CatalogueRow> rows;
  for (int day = 1; day <= 28; ++day)
    for (const char* kind : {"Mini", "Classic", "Mastery"}) {
      char id[32];
      std::snprintf(id, sizeof id, "2026_12_%02d_%s", day, kind);
      rows.emplace_back("Daily", "2026_12", id, 1);
    }
  const std::string catalogue = test::CatalogueText(rows);
  std::atomic<int> served{0};
  const std::uint32_t seed = std::random_device{}();
  std::mt19937 random(seed);
  std::atomic<int> delayMicros{0};
  test::HttpTestServer server([&](httplib::Server& s, test::HttpTestServer&) {
    s.Get("/Config.json", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(catalogue, "application/json");
    });
    s.Get(R"(/Daily/2026_12/(.*)\.json)", [&](const httplib::Request& req, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::microseconds(delayMicros.load()));
      res.set_content(test::LevelFileText(cipher, req.matches[1], "2026_12", "CAT"), "application/json");
      ++served;
    });
  });

  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    delayMicros = static_cast<int>(random() % 3000);
    GameShellOptions options;
    options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
    options.core.dataDir = dir.Path() / ("data" + std::to_string(round));
    options.core.fixedNow = "2026-12-24T09:00";
    options.core.contentRoot = server.Url("");
    auto shell = std::make_unique<GameShell>(std::move(options));
    // Some crosswords in, more on the wire; then quit at a moment that varies from round to round.
    const int before = served.load();
    const int frames = 1 + static_cast<int>(random() % 40);
    for (int frame = 0; frame < 2000 && served.load() < before + 2; ++frame) shell->Step();
    for (int frame = 0; frame < frames; ++frame) shell->Step();
    shell.reset();
  }
  EXPECT_GT(served.load(), 20);
}

}  // namespace
}  // namespace cw
