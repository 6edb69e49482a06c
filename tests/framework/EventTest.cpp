#include "framework/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cw {
namespace {

struct Listener {
  std::vector<int> seen;
  void OnValue(int v) { seen.push_back(v); }
  void OnOther(int v) { seen.push_back(-v); }
};

TEST(EventTest, IdentityIsTargetAndMethod) {
  IntEvent e;
  Listener a, b;
  e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&a, &Listener::OnValue);  // twice: still called once
  e.Subscribe(&a, &Listener::OnOther);
  e.Subscribe(&b, &Listener::OnValue);
  EXPECT_EQ(e.Count(), 3u);
  e.Invoke(1);
  EXPECT_EQ(a.seen, (std::vector<int>{1, -1}));
  e.Unsubscribe(&a, &Listener::OnValue);  // a newly formed identity removes the entry
  e.Invoke(2);
  EXPECT_EQ(a.seen, (std::vector<int>{1, -1, -2}));
  EXPECT_EQ(b.seen, (std::vector<int>{1, 2}));
}

// The second Invoke subscribes key 9 again, yet "added" runs once: the same owner and key never
// make two entries. A handler added during a run waits for the next one.
TEST(EventTest, KeyedLambdasAndUnsubscribeDuringInvoke) {
  SimpleEvent e;
  int owner = 0, other = 0;
  std::vector<std::string> calls;
  e.Subscribe(&owner, [&] {
    calls.push_back("first");
    e.Unsubscribe(&other, 7);  // removed while the event runs: not called any more
    e.Subscribe(&owner, [&] { calls.push_back("added"); }, 9);
  });
  e.Subscribe(&other, [&] { calls.push_back("other"); }, 7);
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
  // Removes the owner's subscriptions under both of its keys.
  e.UnsubscribeAll(&owner);
  EXPECT_TRUE(e.Empty());
}

TEST(EventTest, CopyTakesTheSubscribersAtThatMoment) {
  IntEvent shared;
  Listener a, b;
  shared.Subscribe(&a, &Listener::OnValue);
  IntEvent copy = shared;
  shared.Subscribe(&b, &Listener::OnValue);
  copy.Invoke(5);
  EXPECT_EQ(a.seen, (std::vector<int>{5}));
  EXPECT_TRUE(b.seen.empty());
  // The copy has its own list, so `a` still gets the 6.
  shared.Unsubscribe(&a, &Listener::OnValue);
  copy.Invoke(6);
  EXPECT_EQ(a.seen, (std::vector<int>{5, 6}));
}

// A view built late takes the turn kept for it: the subscriptions made since a count move, in
// their order, to just before the keeper's; with no keeper nothing moves.
TEST(EventTest, LateSubscriptionsMoveToTheTurnKeptForThem) {
  SimpleEvent e;
  int first = 0, keeper = 0, last = 0, late = 0;
  std::vector<std::string> calls;
  e.Subscribe(&first, [&] { calls.push_back("first"); });
  e.Subscribe(&keeper, [&] { calls.push_back("keeper"); });
  e.Subscribe(&last, [&] { calls.push_back("last"); });
  const std::size_t before = e.Count();
  e.Subscribe(&late, [&] { calls.push_back("late1"); }, 1);
  e.Subscribe(&late, [&] { calls.push_back("late2"); }, 2);
  e.MoveBefore(before, &late);  // not a keeper among the earlier ones
  e.MoveBefore(before, &keeper);
  e.Unsubscribe(&keeper);
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late1", "late2", "last"}));
}

}  // namespace
}  // namespace cw
