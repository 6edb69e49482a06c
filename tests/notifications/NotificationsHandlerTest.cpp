// The reminders on a real game instance (December 2026 daily crosswords; the 24th is a Thursday):
// what going to the background would schedule at different times of day, the hint from a
// crossword in progress, and which opened hint payloads open a crossword.
#include "notifications/NotificationsSubsystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/GameCore.h"
#include "framework/ui/UIState.h"
#include "framework/ui/UISystem.h"
#include "levels/LevelsTestSupport.h"
#include "levels/packs/PacksSubsystem.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// A notification centre that keeps what it is given: the service's side is what is tested here.
class RecordingCenter : public ILocalNotificationCenter {
 public:
  void Schedule(const std::vector<LocalNotificationRequest>& notifications) override { scheduled = notifications; }
  void CancelAll() override {
    scheduled.clear();
    ++cancels;
  }
  [[nodiscard]] std::optional<std::string> OpenedNotificationData() const override { return opened; }
  void ClearOpenedNotificationData() override { opened.reset(); }

  std::vector<LocalNotificationRequest> scheduled;
  int cancels = 0;
  std::optional<std::string> opened;
};

class NotificationsHandlerTest : public ::testing::Test {
 protected:
  NotificationsHandlerTest() {
    OrbynUtility_Encryption cipher{test::BuildKeys()};
    std::vector<test::CatalogueRow> rows;
    for (int day = 22; day <= 26; ++day)
      for (const char* type : {"Classic", "Mini"}) {
        const std::string id = "2026_12_" + std::to_string(day) + "_" + type;
        rows.push_back({"Daily", "2026_12", id, 1});
        Write(tree / ("Daily/2026_12/" + id + ".json"), test::LevelFileText(cipher, id, "2026_12", "OWLET"));
      }
    Write(tree / "Config.json", test::CatalogueText(rows));
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // A game at `now` on the 24th, with no bus and no timers of this machine.
  std::unique_ptr<GameCore> Start(const std::string& now, std::vector<std::pair<std::string, std::string>> presets = {}) {
    presets.emplace_back("levels_data_onboarding_enabled", "false");
    DesktopNotificationSettings none;
    none.timers.systemdRun.clear();
    none.timers.systemctl.clear();
    auto game = std::make_unique<GameCore>(GameCoreOptions{.dataDir = dir.Path() / "data",
                                                           .fixedNow = "2026-12-24T" + now,
                                                           .contentRoot = "file://" + tree.string(),
                                                           .presetVariables = std::move(presets),
                                                           .notifications = none});
    test::StartUntilReady(*game);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto cached = [&] {
      return game->RemoteLevels().HasCachedLevel(RemoteLevelType::Daily, DateTime::FromCivil(2026, 12, 24),
                                                 DailyChallengeType::Classic);
    };
    while (!cached() && std::chrono::steady_clock::now() < deadline) {
      game->Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(cached());
    return game;
  }

  // What going to the background would schedule now, daily reminders only.
  static std::vector<LocalNotificationRequest> Reminders(GameCore& game) {
    std::vector<LocalNotificationRequest> reminders;
    for (auto& n : game.NotificationsKit().service.Evaluate())
      if (n.data.empty()) reminders.push_back(n);
    return reminders;
  }

  test::TempDir dir;
  test::LogCapture quiet;
  std::filesystem::path tree = dir.Path() / "content";
};

TEST_F(NotificationsHandlerTest, DailyRemindersFallAtNineOnTheirDaysAndNameThatDaysClassicTheme) {
  struct Case {
    const char* started;
    const char* frequency;
    double leftAfterHours;  // the game goes to the background this long after it started
    bool todayStarted;
    std::vector<std::pair<int, std::string>> expected;  // delay, the theme in the message
  };
  const Case cases[] = {
      // Before nine, today untouched: today's reminder, measured from the moment the game is left.
      {"07:30", "[]", 0.5, false, {{3600, "Thursday Classic"}}},
      // Started after nine: none for today.
      {"09:10", "[]", 0.0, false, {}},
      // Before nine, but today's Classic begun after the start: none for today.
      {"07:30", "[]", 0.0, true, {}},
      {"20:00", "[1,3]", 0.0, false, {{13 * 3600, "Friday Classic"}, {13 * 3600 + 2 * 86400, "Sunday Classic"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.started) + " " + c.frequency);
    std::filesystem::remove_all(dir.Path() / "data");
    auto game = Start(c.started, {{"daily_crossword_notification_frequency", c.frequency}});
    if (c.todayStarted) {
      ASSERT_TRUE(game->Levels().StartTodayDailyLevel(DailyChallengeType::Classic));
    }
    game->AdvanceClock(c.leftAfterHours * 3600.0);
    const auto reminders = Reminders(*game);
    ASSERT_EQ(reminders.size(), c.expected.size());
    for (std::size_t i = 0; i < reminders.size(); ++i) {
      EXPECT_EQ(reminders[i].delaySeconds, c.expected[i].first);
      EXPECT_EQ(reminders[i].title, "Crossword");
      EXPECT_EQ(reminders[i].message, "Your " + c.expected[i].second + " crossword is waiting for you!");
    }
  }
}

TEST_F(NotificationsHandlerTest, TheHintComesFromACrosswordInProgressWithItsClueAsData) {
  auto game = Start("12:00", {{"hint_notification_delay", "600"}});
  NotificationsHandler& handler = game->NotificationsKit().handler;
  EXPECT_EQ(handler.HintNotification(), std::nullopt) << "no crossword in progress, no hint";

  ASSERT_TRUE(game->Levels().StartTodayDailyLevel(DailyChallengeType::Classic));
  game->Levels().ActiveLevelData()->BuildTiles();  // as the board does when it opens
  auto hint = handler.HintNotification();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->delay, 600);
  EXPECT_EQ(hint->data, "2026_12_24_Classic||Clue for OWLET");
  // One letter of five given away, the others open.
  EXPECT_NE(hint->message.find("Stuck on \"Clue for OWLET\"? Try "), std::string::npos) << hint->message;
  const std::size_t pattern = hint->message.find("Try ") + 4;
  const std::string shown = hint->message.substr(pattern, 5);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '_'), 4) << hint->message;

  // A delay below one second schedules nothing.
  game->NotificationsKit().vars.hintNotificationDelay.SetValue(0);
  const auto scheduled = game->NotificationsKit().service.Evaluate();
  EXPECT_TRUE(std::none_of(scheduled.begin(), scheduled.end(), [](const auto& n) { return !n.data.empty(); }));
}

// The payload rules and the gates before a hinted crossword opens, on a service over a centre
// that only keeps the data; the crossword of today is in progress.
TEST_F(NotificationsHandlerTest, OnlyAWellFormedHintOfACrosswordInPlayOpensAndOnlyOnce) {
  auto game = Start("12:00");
  ASSERT_TRUE(game->Levels().StartTodayDailyLevel(DailyChallengeType::Classic));
  RecordingCenter center;
  LocalNotifSystem service(center);
  UISystem ui(game->Scheduler());
  ui.Initialize();
  UIState main("Main", ui);
  UIState feedback("Feedback", ui);
  NotificationsVariables& vars = game->NotificationsKit().vars;
  bool tutorialOver = true;
  NotificationsHandler handler({vars.hintNotificationDelay, vars.dailyCrosswordNotificationFrequency,
                                game->LevelsKit().packs->categoriesData, game->BoardKit().Hints(), game->Levels(),
                                game->Localization(), service, {"Feedback"}, [&] { return tutorialOver; }});

  center.opened = "2026_12_24_Classic||Clue for OWLET";
  EXPECT_FALSE(handler.TryLoadCrosswordFromNotification()) << "no UI state yet: it waits";
  EXPECT_TRUE(center.opened) << "kept for the home's first opening";

  handler.AttachUI(&ui);
  struct Case {
    std::optional<std::string> data;
    UIState* state;
    bool tutorialOver;
    bool opens;
  };
  const Case cases[] = {
      {std::nullopt, &main, true, false},
      {"   ", &main, true, false},
      {"2026_12_24_Classic||", &main, true, false},  // one part only
      {"||Clue for OWLET", &main, true, false},
      {"2026_12_24_Classic||Clue for OWLET", &feedback, true, false},  // a state to skip
      {"2026_12_23_Classic||Clue for OWLET", &main, true, false},      // not in progress
      {"2026_12_24_Classic||Clue for OWLET", &main, false, false},     // the tutorial goes first
      {"2026_12_24_Classic||Clue for OWLET", &main, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.value_or("(none)") + " in " + c.state->Name());
    tutorialOver = c.tutorialOver;
    c.state->Activate();
    game->Step(1.0 / 60.0);
    center.opened = c.data;
    EXPECT_EQ(handler.TryLoadCrosswordFromNotification(), c.opens);
    EXPECT_FALSE(center.opened) << "acted on once, whatever came of it";
  }
  EXPECT_EQ(handler.GetOpenedNotificationData(), "2026_12_24_Classic||Clue for OWLET");
  EXPECT_FALSE(handler.TryLoadCrosswordFromNotification()) << "coming back again opens nothing";

  // A clue that holds the separator itself is kept whole.
  center.opened = "2026_12_24_Classic||A || B";
  ASSERT_TRUE(handler.TryParseNotificationData());
  EXPECT_EQ(handler.GetOpenedNotificationData(), "2026_12_24_Classic||A || B");
}

TEST(LocalNotifSystemTest, EveryMoveToTheBackgroundAsksTheFactoriesAndComingBackCancels) {
  RecordingCenter center;
  LocalNotifSystem service(center);
  int asked = 0;
  service.AddManagedNotification([&]() -> std::optional<ManagedLocalNotification> {
    ++asked;
    return ManagedLocalNotification{"t", "m", 5, "d"};
  });
  service.AddManagedNotification([] { return std::nullopt; });
  service.OnAppPaused(true);
  ASSERT_EQ(center.scheduled.size(), 1u);
  EXPECT_EQ(center.scheduled[0].delaySeconds, 5);
  service.OnAppPaused(false);
  EXPECT_TRUE(center.scheduled.empty());
  EXPECT_EQ(center.cancels, 1);
  service.OnAppPaused(true);
  EXPECT_EQ(asked, 2) << "the factories are asked at every move to the background";
}

}  // namespace
}  // namespace cw
