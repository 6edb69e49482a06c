#include "framework/ProcessesVariable.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace cw {
namespace {

TEST(ProcessesVariableTest, CountsPerNameAndRemovesAtZero) {
  ProcessesVariable processes;
  EXPECT_TRUE(processes.IsEmpty());
  processes.AddProcess("show_letter", 1);
  processes.AddProcess("show_letter", 2);
  processes.AddProcess("show_word", 1);
  EXPECT_EQ(processes.Count("show_letter"), 3);
  processes.RemoveProcess("show_letter", 2);
  EXPECT_EQ(processes.Count("show_letter"), 1);
  processes.RemoveProcess("show_letter", 5);  // below zero: gone
  EXPECT_FALSE(processes.Contains("show_letter"));
  processes.RemoveProcess("show_word", ProcessesVariable::kRemoveAll);
  EXPECT_TRUE(processes.IsEmpty());
}

TEST(ProcessesVariableTest, RemoveAllNeverOverflows) {
  ProcessesVariable processes;
  processes.AddProcess("a", std::numeric_limits<int>::max());
  processes.AddProcess("a", 10);  // clamps instead of wrapping to a negative count
  EXPECT_EQ(processes.Count("a"), std::numeric_limits<int>::max());
  processes.RemoveProcess("a", ProcessesVariable::kRemoveAll);
  EXPECT_TRUE(processes.IsEmpty());

  // A count that went negative through a negative add is gone, not kept as a blocker.
  processes.AddProcess("b", -3);
  EXPECT_TRUE(processes.IsEmpty());
  processes.AddProcess("c", 1);
  processes.AddProcess("c", -1);
  EXPECT_TRUE(processes.IsEmpty());
}

struct Blocker {
  ProcessesVariable* processes = nullptr;
  std::vector<bool> blocked;
  void OnProcessesChanged() {
    // Like the input blocker: an ignored process is dropped from inside the notification.
    if (processes->Contains("ignored")) processes->RemoveProcess("ignored", ProcessesVariable::kRemoveAll);
    blocked.push_back(!processes->IsEmpty());
  }
};

TEST(ProcessesVariableTest, NotifiesAfterEveryAddAndRemove) {
  ProcessesVariable processes;
  Blocker blocker;
  blocker.processes = &processes;
  processes.Subscribe(&blocker, &Blocker::OnProcessesChanged);
  processes.Subscribe(&blocker, &Blocker::OnProcessesChanged);  // once is enough

  processes.AddProcess("show_word", 1);
  processes.RemoveProcess("unknown", 1);  // ignored: nobody is told
  processes.AddProcess("ignored", 1);     // the nested removal notifies too
  processes.RemoveProcess("show_word", 1);
  EXPECT_EQ(blocker.blocked, (std::vector<bool>{true, true, true, false}));

  processes.Unsubscribe(&blocker, &Blocker::OnProcessesChanged);
  processes.AddProcess("show_word", 1);
  EXPECT_EQ(blocker.blocked.size(), 4u);
}

}  // namespace
}  // namespace cw
