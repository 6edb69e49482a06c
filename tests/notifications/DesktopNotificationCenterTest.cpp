// The desktop's notification centre against a stand-in notification server on a private session
// bus, with systemd's commands replaced by scripts that record their arguments (no real timer is
// made): reminders go to timers where a user session answers and are posted by the game where
// none does; coming back stops the timers and withdraws what is shown; a timer's poster posts,
// hands a click to the running game, and withdraws its notification when stopped.
#include "platform/notifications/DesktopNotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <signal.h>
#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

#include "e2e/E2ESupport.h"
#include "platform/notifications/NotificationPoster.h"
#include "support/PrivateSessionBus.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using Calls = std::vector<std::vector<std::string>>;

// The fixture joins three pieces: a recording notification server on its own bus, shell scripts
// standing in for systemd's commands, and a centre whose clock, posted work and log lines all come
// back here. Work that the centre posts waits in `queued` until a test calls PumpUntil, and time
// moves when a test changes `now`, so nothing falls due by itself. A test picks the timer or
// in-game path by the name it gives Settings, then reads the outcome from Commands, the bus's
// recorded calls or Logged.
class DesktopNotificationCenterTest : public ::testing::Test {
 protected:
  DesktopNotificationCenterTest() : bus(CW_RECORDER_EXE, dir.Path() / "server.jsonl") {
    Script("ok", 0);
    Script("fails", 1);
  }

  // A stand-in command that writes its arguments, one a line, and exits with `status`.
  void Script(const std::string& name, int status) {
    // The program's own path is recorded first, then its arguments, then an end marker. The file
    // is opened for appending, so calls made one after another build up a history in the order
    // they ran.
    const auto path = dir.Path() / name;
    std::ofstream(path) << "#!/bin/sh\n{ printf '%s\\n' \"$0\" \"$@\"; echo '--end--'; } >> '"
                        << (dir.Path() / "commands.txt").string() << "'\nexit " << status << "\n";
    // The temporary stream above is closed at the end of its statement, so the script is complete
    // and no longer open for writing when it is made executable.
    chmod(path.c_str(), 0755);
  }
  [[nodiscard]] Calls Commands() const {
    // It starts with one empty call to fill, and an end marker opens the next. The last entry is
    // therefore empty or still being written, and the pop_back below removes it: two finished
    // calls give three entries, then two. With no commands.txt yet, the single empty entry goes
    // and the result is empty.
    Calls calls{{}};
    std::ifstream in(dir.Path() / "commands.txt");
    for (std::string line; std::getline(in, line);) {
      if (line == "--end--")
        calls.emplace_back();
      else
        calls.back().push_back(line);
    }
    calls.pop_back();
    return calls;
  }

  DesktopNotificationSettings Settings(const std::string& systemctl) {
    DesktopNotificationSettings settings;
    settings.busAddress = bus.Address();
    settings.timers.systemdRun = (dir.Path() / "ok").string();
    settings.timers.systemctl = (dir.Path() / systemctl).string();
    settings.timers.gameExecutable = CW_CROSSWISE_EXE;
    settings.timers.dataDirectory = dir.Path() / "data";
    return settings;
  }
  // The callbacks hold `this`, so a centre must be destroyed before the fixture. Queue and log are
  // locked because the centre may call them from its own threads.
  std::unique_ptr<DesktopNotificationCenter> Center(DesktopNotificationSettings settings) {
    return std::make_unique<DesktopNotificationCenter>(
        std::move(settings), [this] { return now; },
        [this](std::function<void()> fn) {
          std::lock_guard lock(mutex);
          queued.push_back(std::move(fn));
        },
        [this](const std::string& message, bool) {
          std::lock_guard lock(mutex);
          logged.push_back(message);
        });
  }
  // Runs what the centre's threads posted, for at most `seconds`, until `done` holds.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      std::deque<std::function<void()>> work;
      {
        std::lock_guard lock(mutex);
        // The queue is taken in one swap and run after the lock is released. A work item that
        // posts again, or a `done` that calls Logged, would otherwise lock the same non-recursive
        // mutex twice.
        work.swap(queued);
      }
      for (auto& w : work) w();
      // The condition is tested after the queued work has run and before the deadline is looked
      // at, so even an expired wait gets one full round.
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  [[nodiscard]] bool Logged(const std::string& part) {
    // Takes the mutex itself, so it must not be called with it held.
    std::lock_guard lock(mutex);
    return std::any_of(logged.begin(), logged.end(), [&](const auto& m) { return m.find(part) != std::string::npos; });
  }

  // Must stay declared before `bus`, whose constructor already uses this directory for its record
  // file; members are built in declaration order and destroyed in reverse.
  test::TempDir dir;
  test::LogCapture quiet;
  test::PrivateSessionBus bus;
  // The centre's clock, in the same seconds as the request delays: from 1'000'000, the hint falls
  // due at 1'000'600 and the reminder at 1'003'600.
  std::int64_t now = 1'000'000;
  std::mutex mutex;
  std::deque<std::function<void()>> queued;
  std::vector<std::string> logged;
  const LocalNotificationRequest hint{"Crossword", "Stuck on \"Owl's young\"? Try O____", "2026_12_24_Mini||Owl's young", 600};
  const LocalNotificationRequest reminder{"Crossword", "Your Friday Classic crossword is waiting for you!", "", 3600};
};

TEST_F(DesktopNotificationCenterTest, WithUserTimersEachReminderBecomesATimerAndComingBackStopsThem) {
  auto center = Center(Settings("ok"));
  center->Start();
  // The probe's answer arrives from another thread, so TimersAvailable stays without a value until
  // then.
  ASSERT_TRUE(PumpUntil([&] { return center->TimersAvailable().has_value(); }));
  EXPECT_TRUE(*center->TimersAvailable());
  center->Schedule({hint, reminder, {"t", "m", "", 0}});
  ASSERT_TRUE(PumpUntil([&] { return Commands().size() >= 4; }));
  center.reset();  // the commands' thread runs what is queued before it goes

  const Calls calls = Commands();
  ASSERT_EQ(calls.size(), 4u) << "probe, stop of an earlier run's timers, two timers (the 0 s one is dropped)";
  const std::string prefix = "crosswise-reminder-" + UserTimers::Tag(dir.Path() / "data");
  EXPECT_EQ(calls[0], (std::vector<std::string>{(dir.Path() / "ok").string(), "--user", "--quiet", "show-environment"}));
  EXPECT_EQ(calls[1], (std::vector<std::string>{(dir.Path() / "ok").string(), "--user", "--quiet", "stop",
                                                prefix + "-*.timer", prefix + "-*.service"}));
  // Calls 0 and 1 are the probe and the stop, so 2 and 3 are the timers, expected in the order
  // given to Schedule. What follows "--" is the command the timer will run: the game, its data
  // directory and the encoded notification.
  for (std::size_t i = 2; i < 4; ++i) {
    const auto& argv = calls[i];
    ASSERT_EQ(argv.size(), 13u);
    EXPECT_EQ(argv[1], "--user");
    // rfind from position 0 can match at the start alone, which makes this a prefix test. The
    // prefix has to agree with the wildcard patterns of the stop command, or a later run would not
    // find these timers.
    EXPECT_EQ(argv[4].rfind("--unit=" + prefix + "-", 0), 0u) << argv[4];
    EXPECT_TRUE(std::regex_match(argv[5], std::regex("--on-calendar=\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"))) << argv[5];
    EXPECT_EQ(argv[7], "--");
    EXPECT_EQ(argv[8], CW_CROSSWISE_EXE);
    EXPECT_EQ(argv[10], (dir.Path() / "data").string());
    EXPECT_EQ(argv[11], "--post-notification");
    const auto carried = DecodePostedNotification(argv[12]);
    ASSERT_TRUE(carried);
    const LocalNotificationRequest& sent = i == 2 ? hint : reminder;
    EXPECT_EQ(carried->message, sent.message);
    EXPECT_EQ(carried->data, sent.data);
  }
  // systemd refuses a second transient unit under a name already in use, so a shared name would
  // lose one of the reminders.
  EXPECT_NE(calls[2][4], calls[3][4]) << "one unit each";
  EXPECT_TRUE(bus.Calls("Notify").empty()) << "the timers post them, not the game";

  // Coming back in a later run: the timers of this data directory are stopped.
  auto again = Center(Settings("ok"));
  again->Start();
  ASSERT_TRUE(PumpUntil([&] { return again->TimersAvailable().has_value(); }));
  again->CancelAll();
  // Destroying the centre first lets the queued stop command run before the record is read.
  again.reset();
  EXPECT_EQ(Commands().back(), calls[1]);
}

TEST_F(DesktopNotificationCenterTest, WithoutUserTimersTheGamePostsWhatFallsDueAndAClickOpensIt) {
  auto center = Center(Settings("fails"));
  int opened = 0;
  center->onNotificationOpened = [&] { ++opened; };
  center->Start();
  ASSERT_TRUE(PumpUntil([&] { return center->TimersAvailable().has_value(); }));
  EXPECT_FALSE(*center->TimersAvailable());
  EXPECT_TRUE(Logged("reminders are posted only while the game runs"));
  center->Schedule({hint, reminder});
  ASSERT_TRUE(PumpUntil([&] { return center->PendingCount() == 2; }));
  EXPECT_TRUE(bus.Calls("Notify").empty()) << "nothing is due yet";

  // The clock is now 1'000'600: exactly the hint's due time, so the comparison must include
  // equality, while the reminder has 3000 seconds left.
  now += 600;
  center->Update();
  ASSERT_TRUE(bus.WaitForCalls("Notify", 1, std::chrono::seconds(10)));
  const auto posted = bus.Calls("Notify");
  ASSERT_EQ(posted.size(), 1u) << "the hint is due, the reminder not yet";
  EXPECT_EQ(posted[0]["summary"], hint.title);
  EXPECT_EQ(posted[0]["body"], hint.message);
  // The notification protocol lists actions as pairs of key and label; "default" is the key for a
  // click on the notification itself.
  EXPECT_EQ(posted[0]["actions"], (nlohmann::json{"default", "Open"}));

  bus.Click(posted[0]["id"]);
  ASSERT_TRUE(PumpUntil([&] { return opened == 1; }));
  EXPECT_EQ(center->OpenedNotificationData(), hint.data);

  // Coming back withdraws what is shown and drops what was still to come.
  center->CancelAll();
  ASSERT_TRUE(bus.WaitForCalls("CloseNotification", 1, std::chrono::seconds(10)));
  // This brings the clock to 1'004'200, past the reminder's due time of 1'003'600. Had CancelAll
  // kept it, the Update below would post it and the count would be 2.
  now += 3600;
  center->Update();
  center.reset();
  EXPECT_EQ(bus.Calls("Notify").size(), 1u);
}

// With no $XDG_RUNTIME_DIR and no session bus, systemctl --user has no way to its manager: the
// answer is known without starting it, and the game keeps its reminders as when it answers no.
TEST_F(DesktopNotificationCenterTest, WhereNoUserManagerCanBeReachedNoCommandRunsAndTheGameKeepsItsReminders) {
  struct Case {
    const char* runtimeDir;
    const char* sessionBus;
    const char* systemctl;
    // Whether the settings should already carry a reason in `unreachable`. A runtime directory, a
    // bus address or a replacement systemctl each leaves the question open, to be settled by
    // running the probe.
    bool known;
  };
  const Case cases[] = {{nullptr, nullptr, nullptr, true},
                        {"", "", nullptr, true},
                        {"/run/user/1000", nullptr, nullptr, false},
                        {nullptr, "unix:path=/run/user/1000/bus", nullptr, false},
                        {nullptr, nullptr, "/opt/test/systemctl", false}};
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  // Copies the value, because the pointer from getenv may no longer be valid once setenv or
  // unsetenv changes the variable.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto runtimeDir = saved("XDG_RUNTIME_DIR"), sessionBus = saved("DBUS_SESSION_BUS_ADDRESS"),
             systemctl = saved("CROSSWISE_SYSTEMCTL");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.runtimeDir ? c.runtimeDir : "-") << " " << (c.sessionBus ? c.sessionBus : "-"));
    restore("XDG_RUNTIME_DIR", c.runtimeDir ? std::optional<std::string>(c.runtimeDir) : std::nullopt);
    restore("DBUS_SESSION_BUS_ADDRESS", c.sessionBus ? std::optional<std::string>(c.sessionBus) : std::nullopt);
    restore("CROSSWISE_SYSTEMCTL", c.systemctl ? std::optional<std::string>(c.systemctl) : std::nullopt);
    // An EXPECT, not an ASSERT: a failing case must not leave the test before the three variables
    // are put back, since the environment is shared by the whole process.
    EXPECT_EQ(!DesktopNotificationCenter::SettingsFromEnvironment(dir.Path()).timers.unreachable.empty(), c.known);
  }
  restore("XDG_RUNTIME_DIR", runtimeDir);
  restore("DBUS_SESSION_BUS_ADDRESS", sessionBus);
  restore("CROSSWISE_SYSTEMCTL", systemctl);

  // The working script is chosen on purpose: if the probe did run, it would succeed and leave a
  // record, and both the answer and the empty command list below would fail.
  auto settings = Settings("ok");
  settings.timers.unreachable = "no systemd user session";
  auto center = Center(settings);
  center->Start();
  ASSERT_TRUE(center->TimersAvailable().has_value()) << "known at once";
  EXPECT_FALSE(*center->TimersAvailable());
  EXPECT_TRUE(Logged("no systemd user timers (no systemd user session): reminders are posted only while the game runs"));
  center->Schedule({hint, reminder});
  // No pumping is needed here: with the answer known from the start, the requests are kept by the
  // time Schedule returns.
  EXPECT_EQ(center->PendingCount(), 2u);
  center.reset();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DesktopNotificationCenterTest, AServerThatRefusesOrNoBusAtAllIsLoggedAndNothingWaits) {
  test::PrivateSessionBus refusing(CW_RECORDER_EXE, dir.Path() / "refusing.jsonl", true);
  for (const std::string& address : {refusing.Address(), std::string()}) {
    SCOPED_TRACE(address.empty() ? "no bus" : "refusing");
    // The failing probe puts the centre on the path where the game posts for itself, which is
    // where the bus matters.
    auto settings = Settings("fails");
    settings.busAddress = address;
    auto center = Center(settings);
    center->Start();
    center->Schedule({{"Crossword", "soon", "", 1}});
    ASSERT_TRUE(PumpUntil([&] { return center->PendingCount() == 1; }));
    now += 1;
    center->Update();
    EXPECT_TRUE(PumpUntil([&] {
      // The log keeps growing over both rounds, so the two cases look for different texts; a
      // shared one could be satisfied by the first round.
      return Logged(address.empty() ? "no session bus" : "did not take the notification \"Crossword\"");
    }));
  }
}

TEST(UserTimersTest, OnlyPlainAbsolutePathsGoIntoATimersCommand) {
  struct Case {
    const char* path;
    bool plain;
  };
  // systemd expands "%" and "$" in a unit's command line and gives quotes, backslashes and spaces
  // a meaning of their own, so a path holding one could reach the game changed or split. The last
  // case holds a backslash followed by the letter n, not a line break.
  const Case cases[] = {{"/opt/crosswise/bin/crosswise", true}, {"/home/ann/.local/share/crosswise", true},
                        {"relative/crosswise", false},          {"/home/ann/my games/crosswise", false},
                        {"/tmp/100%/crosswise", false},         {"/tmp/$HOME/crosswise", false},
                        {"/tmp/a'b", false},                    {"/tmp/a\\nb", false}};
  for (const Case& c : cases) EXPECT_EQ(UserTimers::IsPlainPath(c.path), c.plain) << c.path;

  // One bad path is enough: the data directory is plain here, yet the executable's space makes
  // both HandArguments and Hand refuse, and the reason names the offending path.
  UserTimers timers({.gameExecutable = "/tmp/my games/crosswise", .dataDirectory = "/tmp/data"});
  std::string why;
  EXPECT_FALSE(timers.HandArguments({"t", "m", "d", 60}, 2'000'000'000, 0, &why));
  EXPECT_NE(why.find("/tmp/my games/crosswise"), std::string::npos) << why;
  EXPECT_FALSE(timers.Hand({"t", "m", "d", 60}, 2'000'000'000, 0));
}

TEST(UserTimersTest, ThePostedNotificationTravelsWholeAndBadTextIsRefused) {
  // The text mixes accents, quotes, a variable, a "%" specifier and backticks. Encoded as hex
  // digits it holds nothing that a shell or systemd would interpret, so no quoting is needed.
  const LocalNotificationRequest n{"Mots croisés", "Bloqué sur \"l'été\" ? $HOME %h `x`", "2026_12_24_Classic||l'été", 5};
  const std::string encoded = EncodePostedNotification(n);
  EXPECT_TRUE(std::all_of(encoded.begin(), encoded.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }));
  const auto back = DecodePostedNotification(encoded);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, n.title);
  EXPECT_EQ(back->message, n.message);
  EXPECT_EQ(back->data, n.data);
  // Among the refused inputs are an odd number of digits, characters outside hex, and a genuine
  // encoding that has lost its first two characters.
  for (const std::string& bad : std::vector<std::string>{"", "abc", "zz", "7b7d", encoded.substr(2)})
    EXPECT_FALSE(DecodePostedNotification(bad)) << bad;
}

// The poster a timer runs: it posts, hands the click to the game running on the same data
// directory (a stand-in owning the game's bus name here), and withdraws its notification when its
// service is stopped.
TEST_F(DesktopNotificationCenterTest, ATimersPosterPostsHandsTheClickToTheRunningGameAndWithdrawsWhenStopped) {
  const auto data = dir.Path() / "data";
  std::mutex handed;
  std::vector<std::string> taken;
  SessionBusNotifier game({.address = bus.Address(), .ownName = DesktopNotificationCenter::GameBusName(data)}, {});
  game.onOpenRequest = [&](const std::string& d) {
    std::lock_guard lock(handed);
    taken.push_back(d);
    return true;
  };
  game.Start();
  // The poster is a separate process and its command line carries no bus address, so the private
  // bus must be in the environment before it starts.
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);

  {
    test::GameProcess poster({"--data-dir", data.string(), "--post-notification", EncodePostedNotification(hint)},
                             dir.Path() / "poster.log");
    ASSERT_TRUE(bus.WaitForCalls("Notify", 1, std::chrono::seconds(10))) << test::ReadAll(dir.Path() / "poster.log");
    const auto posted = bus.Calls("Notify");
    EXPECT_EQ(posted[0]["body"], hint.message);
    bus.Click(posted[0]["id"]);
    // The poster stays alive for the click and ends by itself after handing it over; a status of 0
    // means it finished normally and was not killed.
    const auto status = poster.Wait(std::chrono::seconds(10));
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << test::ReadAll(dir.Path() / "poster.log");
  }
  {
    std::lock_guard lock(handed);
    EXPECT_EQ(taken, (std::vector<std::string>{hint.data}));
  }

  test::GameProcess stopped({"--data-dir", data.string(), "--post-notification", EncodePostedNotification(reminder)},
                            dir.Path() / "stopped.log");
  // The count includes the first poster's notification, so the second call is this poster's.
  // Sending SIGTERM before it is recorded could stop the process with nothing yet to withdraw.
  ASSERT_TRUE(bus.WaitForCalls("Notify", 2, std::chrono::seconds(10)));
  stopped.Signal(SIGTERM);
  ASSERT_TRUE(stopped.Wait(std::chrono::seconds(10)));
  ASSERT_TRUE(bus.WaitForCalls("CloseNotification", 1, std::chrono::seconds(10)));
  // Index 1 is the second poster's notification. Matching it with the first recorded close also
  // shows that the clicked notification was not closed through this call earlier.
  EXPECT_EQ(bus.Calls("CloseNotification")[0]["id"], bus.Calls("Notify")[1]["id"]);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// The poster waits for SIGTERM with it blocked: what it starts (the game) must still stop on one.
TEST(UserTimersTest, ACommandStartsWithTheStopSignalsUnblocked) {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigset_t before;
  // Blocks SIGTERM in this thread alone. A child process inherits the mask, so without RunCommand
  // clearing it the shell would start with the signal blocked too.
  pthread_sigmask(SIG_BLOCK, &stops, &before);
  // The shell signals itself: unblocked, it dies there and no exit status is returned; still
  // blocked, the signal stays pending and the shell goes on to exit with 7.
  const auto status = RunCommand({"/bin/sh", "-c", "kill -TERM $$; exit 7"}, std::chrono::seconds(10));
  // The old mask returns before the check, so later tests in this process run with the signals as
  // they were.
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  EXPECT_EQ(status, std::nullopt) << "it ended by the signal, not by its exit";
}

}  // namespace
}  // namespace cw
