// The script checks a run can make of what a player sees (nodes shown, their texts, the stored
// values) and the debug start option that sets a persisted variable, through the built game.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

class ScriptChecksTest : public ::testing::Test {
 protected:
  // Runs `script` on this test's data directory; the exit code, the output in `output`.
  int Run(const std::string& script, const std::string& extra = "", std::string* output = nullptr) {
    const auto path = dir.Path() / ("script" + std::to_string(++_runs) + ".txt");
    std::ofstream(path) << script;
    const auto log = dir.Path() / ("log" + std::to_string(_runs) + ".txt");
    int code = RunGame("--headless --debug --script '" + path.string() + "' --data-dir '" +
                           (dir.Path() / "data").string() + "' --now 2026-12-24T09:00 " + extra,
                       log);
    if (output) *output = ReadAll(log);
    return code;
  }
  test::TempDir dir;

 private:
  int _runs = 0;
};

TEST_F(ScriptChecksTest, ChecksHoldOrExitThreeWithTheReason) {
  struct Case {
    std::string check;
    int code;
    std::string reason;  // part of the one-line message of a failing check
  };
  const Case cases[] = {
      {"expect-node TodayMini", 0, ""},
      {"expect-node TodayCard/TodayMini", 0, ""},
      {"expect-no-node SolvedBanner", 0, ""},
      {"expect-node NoSuchButton", 3, "no active, visible node named \"NoSuchButton\""},
      {"expect-no-node TodayMini", 3, "TodayMini is shown"},
      {"expect-text TodayMini Mini", 0, ""},
      {"expect-text TodayMini Sunday Special", 3, "without \"Sunday Special\""},
      {"expect-stored crosswise.storage.initialised", 3, "takes a key and then a text"},
      {"expect-stored no_such_key 1", 3, "the store holds no key \"no_such_key\""},
      {"expect-stored language English", 0, ""},
      {"expect-stored language Klingon", 3, "without \"Klingon\""},
      {"open-state Shop\nexpect-state Shop", 0, ""},
      {"open-state NoSuchState", 1, "no UI state named \"NoSuchState\""},
  };
  for (const Case& c : cases) {
    std::string output;
    int code = Run("wait 2\nexpect-state Main\n" + c.check + "\nquit\n", "", &output);
    // A bad argument is refused when the script is read (exit 2), before the run.
    int wanted = c.reason.find("takes") != std::string::npos ? 2 : c.code;
    EXPECT_EQ(code, wanted) << c.check << "\n" << output;
    if (!c.reason.empty()) {
      EXPECT_NE(output.find(c.reason), std::string::npos) << c.check << "\n" << output;
    }
  }
}

TEST_F(ScriptChecksTest, ChecksNeedTheDebugFlag) {
  const auto path = dir.Path() / "nodebug.txt";
  std::ofstream(path) << "wait 2\nexpect-node TodayMini\n";
  const auto log = dir.Path() / "nodebug.log";
  EXPECT_EQ(RunGame("--headless --script '" + path.string() + "' --data-dir '" + (dir.Path() / "data").string() +
                        "' --now 2026-12-24T09:00",
                    log),
            1);
  EXPECT_NE(ReadAll(log).find("needs --debug"), std::string::npos);
}

// A run starts in a chosen state: the variable is set before the systems start and stored, so the
// next run, without --set, still has it.
TEST_F(ScriptChecksTest, SetWritesAPersistedVariableBeforeTheRun) {
  std::string output;
  ASSERT_EQ(Run("wait 2\nexpect-stored current_stars 7\nquit\n", "--set current_stars=7", &output), 0) << output;
  EXPECT_EQ(Run("wait 2\nexpect-stored current_stars 7\nquit\n", "", &output), 0) << output;

  struct Bad {
    std::string option;
    std::string reason;
  };
  const Bad bad[] = {
      {"--set nonsense", "--set wants KEY=VALUE"},
      {"--set no_such_variable=1", "no persisted variable has the key \"no_such_variable\""},
      {"--set current_stars=many", "\"many\" does not read"},
  };
  for (const Bad& b : bad) {
    EXPECT_EQ(Run("quit\n", b.option, &output), 2) << b.option << "\n" << output;
    EXPECT_NE(output.find(b.reason), std::string::npos) << b.option << "\n" << output;
  }
}

}  // namespace
}  // namespace cw
