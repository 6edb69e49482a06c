// The game in another language and the feedback road, in the built game: a player who picks
// German in the settings meets German on every screen the run opens after it (settings, the
// feedback form, home, packs, a pack, the shop's products, the game screen with its clue lists, the game-won screen
// and the solved board); and a message written in the form reaches a running
// `crosswise-author serve`, which keeps it as one line of its JSON-lines file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

// The whole journey is one run of the game, so each screen is reached from the one before and a
// failed step leaves the later ones unchecked. The C++ side looks only at the exit status; the
// checks on the German texts are the script's expect lines, and the log is printed if the run
// fails.
TEST(LanguageRunTest, GermanPickedInTheSettingsShowsOnEveryScreen) {
  test::TempDir dir;
  // Nodes are addressed by names that stay the same in every language; only the text after the
  // name is German, and it may hold spaces. The settings texts are checked before the first
  // ESCAPE, while the picker is still open, so a screen already on show has to change its language
  // too. After answer-all the waits follow the won sequence: title at 1.5 s, rewards at 4 s,
  // solved board at 8 s. A change to that timing has to be carried over here. The stored language
  // is the English name, German, not a translated one.
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 3\n"
                              "tap TopSettings\n"
                              "wait 0.6\n"
                              "expect-state Settings\n"
                              "tap SettingsLanguage\n"
                              "wait 0.6\n"
                              "expect-state Languages\n"
                              "tap Button_SelectLanguage_German\n"
                              "wait 1\n"
                              "expect-text SettingsTitle Einstellungen\n"
                              "expect-text SettingsLanguage Sprache\n"
                              "expect-text SettingsFeedback Feedback senden\n"
                              "key ESCAPE\n"  // the picker closes
                              "wait 0.6\n"
                              "expect-state Settings\n"
                              "tap SettingsFeedback\n"
                              "wait 0.6\n"
                              "expect-state Feedback\n"
                              "expect-text FeedbackSend Senden\n"
                              "key ESCAPE\n"
                              "wait 0.6\n"
                              "tap SettingsBack\n"
                              "wait 0.6\n"
                              "expect-state Main\n"
                              "expect-text TodayCard/Heading Tägliche Herausforderung\n"
                              "expect-text TabHome Start\n"
                              "expect-text TabPacks Pakete\n"
                              "tap TabPacks\n"
                              "wait 0.6\n"
                              "expect-state Packs\n"
                              "expect-text PacksTitle Pakete\n"
                              "expect-text Area_packs_premium/Title Premium-Pakete\n"
                              "tap Pack1\n"
                              "wait 0.6\n"
                              "expect-state Pack\n"
                              "expect-text PackRewards Belohnung\n"
                              "key ESCAPE\n"
                              "wait 0.6\n"
                              "tap PacksBack\n"
                              "wait 0.6\n"
                              "tap HomeShop\n"
                              "wait 0.6\n"
                              "expect-state Shop\n"
                              "expect-text ShopPack_coins_small Ein Stapel Münzen\n"  // the products' names too
                              "expect-text ShopPack_no_ads_forever Nie mehr Werbung\n"
                              "tap ShopClose\n"
                              "wait 0.6\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "expect-state Game\n"
                              "expect-text ClueLists/Across/Title Waagerecht\n"
                              "expect-text ClueLists/Down/Title Senkrecht\n"
                              "answer-all\n"
                              "wait 1.5\n"
                              "expect-state GameWon\n"
                              "expect-text GameWonTitle Großartig!\n"
                              "wait 2.5\n"
                              "expect-text GameWonRewardsTitle Deine Belohnungen\n"
                              "wait 4\n"
                              "expect-state Game\n"
                              "expect-text SolvedTitle Gelöst!\n"
                              "expect-text RatingText Wie fandest du es?\n"
                              "expect-text SolvedHome Start\n"
                              "expect-stored language German\n"
                              "quit\n");
  // The last daily reward is dated the same day as --now, so the day's gifts are not due and
  // cannot come between the script and the screens it expects.
  ASSERT_EQ(RunGame("--headless --debug --window-size 1280x800 --data-dir '" + (dir.Path() / "data").string() +
                        "' --now 2026-12-24T09:00 --set last_daily_reward_date=2026-12-24T00:00:00Z --script '" +
                        play.string() + "'",
                    dir.Path() / "log.txt"),
            0)
      << ReadAll(dir.Path() / "log.txt");
}

TEST(LanguageRunTest, AFeedbackMessageReachesTheAuthorToolsCollector) {
  // Declared before the collector and so destroyed after it: the directory outlives the process
  // that works in it.
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "served");
  test::WriteFile(dir.Path() / "served" / "Config.json", "{}");
  const auto received = dir.Path() / "feedback.jsonl";
  // The collector has to run before the game's configuration is written, because its address is
  // known only once it is up.
  test::CollectorProcess collector(dir.Path() / "served", received, dir.Path() / "serve.log", "--feedback-file");
  const std::string url = collector.Url();
  // Without an address the game would have nowhere to send the message, so the test ends here and
  // shows the collector's own log.
  ASSERT_FALSE(url.empty()) << ReadAll(dir.Path() / "serve.log");
  // The collector's address comes with remote configuration, as on a device.
  auto remote = test::WriteFile(dir.Path() / "remote.json", "{\"feedback_collector_url\": \"" + url + "\"}");
  // The message is a single word of 20 characters, above the form's minimum of 16. The return to
  // Settings is the only sign of success the script sees; what really arrived is checked below in
  // the collector's file.
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 3\n"
                              "tap TopSettings\n"
                              "wait 0.6\n"
                              "tap SettingsFeedback\n"
                              "wait 0.6\n"
                              "expect-state Feedback\n"
                              "type TheClueListsAreGreat\n"  // a message of 16 characters at least

                              "tap FeedbackSend\n"
                              "wait 2\n"
                              "expect-state Settings\n"  // sent: the form closes
                              "quit\n");
  // Unlike the German run this one passes --realtime: the collector is a separate process, so the
  // script's 2 s wait after sending must be real time for the request to be answered.
  ASSERT_EQ(RunGame("--headless --realtime --debug --data-dir '" + (dir.Path() / "data").string() +
                        "' --now 2026-12-24T09:00 --set last_daily_reward_date=2026-12-24T00:00:00Z"
                        " --remote-config 'file://" + remote.string() + "' --script '" + play.string() + "'",
                    dir.Path() / "log.txt"),
            0)
      << ReadAll(dir.Path() / "log.txt");
  // Stopped before its file is read, so that the checks work on finished output.
  collector.Stop();
  const std::string lines = ReadAll(received);
  // This check must come before the next one: for an empty string size() - 1 wraps around to npos,
  // which is also what find returns when there is no newline, and the comparison would pass.
  ASSERT_FALSE(lines.empty()) << ReadAll(dir.Path() / "serve.log");
  // The first newline must be the last character. A second message would put a newline earlier,
  // and a line without its end would give npos. It also leaves exactly one JSON value for the
  // parse below.
  ASSERT_EQ(lines.find('\n'), lines.size() - 1) << "one message, one line: " << lines;
  const nlohmann::json payload = nlohmann::json::parse(lines);
  EXPECT_EQ(payload["feedback"], "TheClueListsAreGreat");
  // No language was picked in this fresh data directory, so the message goes out marked with the
  // default one.
  EXPECT_EQ(payload["localization"], "English");
}

}  // namespace
}  // namespace cw
