/*
 * Checks how a UISystem keeps its history, its current state and its shown states in step as
 * screens and popups come and go. Forward moves go through Activate or ChangeState, back moves
 * through the OnBack calls, and the results are compared as lists of state names. The current
 * state is tracked apart from the history: the empty popup can be current without being recorded,
 * and editing the history leaves the current state alone. Tests that need a clean history build a
 * local UISystem, whose screen_change events land in the same fixture-wide capture, so event
 * counts are compared with one taken earlier.
 */
#include "framework/ui/UISystem.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace cw {
namespace {

using Names = std::vector<std::string>;

class UISystemTest : public ::testing::Test {
 protected:
  // Builds a history by activating the states in order.
  void Show(std::initializer_list<UIStateBase*> states) {
    for (UIStateBase* s : states) s->Activate();
  }
  [[nodiscard]] Names History() const {
    Names names;
    for (const UIStateBase* s : ui.History()) names.push_back(s->Name());
    return names;
  }
  // A system that has shown nothing has a null current state, hence the placeholder.
  [[nodiscard]] std::string Current() const { return ui.CurrentState() ? ui.CurrentState()->Name() : "<none>"; }
  // The order is topmost first: P opened over A gives P, A, the reverse of the history.
  [[nodiscard]] Names Shown() const {
    Names names;
    for (const UIStateBase* s : ui.ShownStates()) names.push_back(s->Name());
    return names;
  }

  // The order of these members matters: ui is built from the scheduler and the states from ui, and
  // destruction runs the other way round.
  FrameScheduler scheduler;
  UISystem ui{scheduler};
  UIState a{"A", ui}, b{"B", ui}, c{"C", ui}, d{"D", ui};
  UIStatePopup p{"P", ui}, q{"Q", ui};
  UIStatePassivePopup notice{"Notice", ui};
  test::AnalyticsCapture analytics;
};

TEST_F(UISystemTest, ForwardMovesAppendAndAnnounceInOrder) {
  Names calls;
  ui.onStateChanged.Subscribe(&calls, [&](UIStateBase* s, bool isPopup) {
    calls.push_back("changed " + s->Name() + (isPopup ? " popup" : " screen") + " current=" + Current());
  });
  ui.onStatesWillTransition.Subscribe(&calls, [&](UIStateBase* from, UIStateBase* to) {
    calls.push_back("transition " + (from ? from->Name() : std::string("-")) + ">" + to->Name());
  }, 1);

  Show({&a, &notice});
  EXPECT_EQ(History(), (Names{"A", "Notice"}));
  // The state is already current when onStateChanged runs, and the transition follows it. The very
  // first move has a null origin, which the handler prints as "-", giving "transition ->A";
  // analytics reports the same origin as empty text.
  EXPECT_EQ(calls, (Names{"changed A screen current=A", "transition ->A", "changed Notice popup current=Notice",
                          "transition A>Notice"}));
  auto events = analytics.Named("screen_change");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Text("from"), "");
  EXPECT_EQ(events[0].Text("to"), "A");
  EXPECT_EQ(events[1].Text("from"), "A");
  EXPECT_EQ(events[1].Text("to"), "Notice");
}

TEST_F(UISystemTest, EmptyPopupClosesTheCurrentPopupOnly) {
  // The history is A, P, B, P with the last P current, so only that entry goes and the older P
  // stays.
  Show({&a, &p, &b, &p});
  ui.EmptyPopup().Activate();
  EXPECT_EQ(History(), (Names{"A", "P", "B"}));  // the most recent P goes
  EXPECT_EQ(Current(), "EmptyPopup");
  ui.EmptyPopup().Activate();  // no popup is current now: nothing to remove
  b.Activate();
  ui.EmptyPopup().Activate();
  // B was appended a second time, since repeats are kept, and it is a screen, so the empty popup
  // removed nothing.
  EXPECT_EQ(History(), (Names{"A", "P", "B", "B"}));
  EXPECT_EQ(analytics.Named("screen_change").back().Text("from"), "B");
  EXPECT_EQ(analytics.Named("screen_change").back().Text("to"), "EmptyPopup");
}

TEST_F(UISystemTest, ResetStatesStartANewHistory) {
  ui.config.resetHistoryForStates = {&a};
  Show({&b, &p, &c});
  a.Activate();
  EXPECT_EQ(History(), (Names{"A"}));
  // A back move does not append either, or the history would read A, A.
  ui.ChangeState(a, true);  // a back move never clears
  EXPECT_EQ(History(), (Names{"A"}));
  Show({&b, &a});
  EXPECT_EQ(History(), (Names{"A"}));
}

TEST_F(UISystemTest, OnBackClosesTheMostRecentPopup) {
  struct Case {
    std::vector<UIStateBase*> shown;
    bool removeLoops;
    Names history;
    std::string current;
  };
  // OnBack drops the last popup even when a screen lies above it: A, P, B becomes A, B. It then
  // moves to the last state left, or to the empty popup if none is. With removeStateLoops on, A,
  // B, P, B, Q loses Q and the stretch from B to B, leaving A, B.
  const std::vector<Case> cases = {
      {{&a, &p}, false, {"A"}, "A"},
      {{&a, &b}, false, {"A", "B"}, "B"},  // no popup: nothing removed, back to the last state
      {{&a, &p, &b}, false, {"A", "B"}, "B"},
      {{&p}, false, {}, "EmptyPopup"},
      {{}, false, {}, "EmptyPopup"},
      {{&a, &b, &c, &b, &d}, false, {"A", "B", "C", "B", "D"}, "D"},
      {{&a, &b, &c, &b, &d}, true, {"A", "B", "D"}, "D"},
      {{&a, &b, &p, &b, &q}, true, {"A", "B"}, "B"},
  };
  for (const Case& test : cases) {
    UISystem system(scheduler);
    system.config.removeStateLoops = test.removeLoops;
    // Activate would move the fixture's ui, which the states were built with, so ChangeState is
    // called on the local system instead.
    for (UIStateBase* s : test.shown) system.ChangeState(*s, false);
    const std::size_t before = analytics.Named("screen_change").size();
    system.OnBack();
    Names history;
    for (const UIStateBase* s : system.History()) history.push_back(s->Name());
    EXPECT_EQ(history, test.history) << "case with " << test.shown.size() << " states";
    EXPECT_EQ(system.CurrentState()->Name(), test.current);
    // Exactly one screen change is sent, even when the history was empty or the same state stays
    // current.
    EXPECT_EQ(analytics.Named("screen_change").size(), before + 1);
  }
}

// The player's back asks the current state: a popup closes, a screen stays, and a state's own back
// action runs instead of either. With no popup up, the empty popup has nothing to close.
TEST_F(UISystemTest, BackPressedDoesWhatTheCurrentStateSays) {
  Show({&a, &b, &p});
  ui.OnBackPressed();
  EXPECT_EQ(Current(), "B");
  EXPECT_EQ(History(), (Names{"A", "B"}));
  ui.OnBackPressed();
  EXPECT_EQ(Current(), "B");
  EXPECT_EQ(History(), (Names{"A", "B"}));

  b.SetBackAction([this] { a.Activate(); });
  ui.OnBackPressed();
  EXPECT_EQ(Current(), "A");
  // The back action activates A as a forward move, so the history grows instead of shrinking.
  EXPECT_EQ(History(), (Names{"A", "B", "A"}));
  int asked = 0;
  q.SetBackAction([&] { ++asked; });
  Show({&q});
  ui.OnBackPressed();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Current(), "Q") << "a popup with its own back action stays open unless it closes itself";

  ui.EmptyPopup().Activate();
  const std::size_t sent = analytics.events.size();
  ui.OnBackPressed();
  EXPECT_EQ(Current(), "EmptyPopup");
  EXPECT_EQ(History(), (Names{"A", "B", "A"}));
  // Pressing back on the empty popup sends no event, unlike OnBack, which reports a move even with
  // nothing to close.
  EXPECT_EQ(analytics.events.size(), sent);
  UISystem fresh(scheduler);
  fresh.OnBackPressed();  // nothing shown yet
  EXPECT_EQ(fresh.CurrentState(), nullptr);
}

TEST_F(UISystemTest, OnBackScreenGoesBackOneScreen) {
  Show({&a, &b, &p});
  ui.OnBack_Screen();
  // Only the last screen, B, is taken out. P stays in the history although A is now current, so
  // the current state need not be the last entry.
  EXPECT_EQ(History(), (Names{"A", "P"}));
  EXPECT_EQ(Current(), "A");

  // Only one screen left: nothing to go back to, nothing changes.
  const std::size_t sent = analytics.events.size();
  ui.OnBack_Screen();
  EXPECT_EQ(History(), (Names{"A", "P"}));
  EXPECT_EQ(Current(), "A");

  UISystem popupsOnly(scheduler);
  popupsOnly.ChangeState(p, false);
  popupsOnly.OnBack_Screen();
  EXPECT_EQ(popupsOnly.History().size(), 1u);
  EXPECT_EQ(analytics.events.size(), sent + 1);  // only the popup's forward move was sent
}

TEST_F(UISystemTest, OnBackAllAndClearAllPopups) {
  Show({&a, &p, &b, &q});
  ui.OnBackAll();
  // Popups go wherever they sit in the history, and the last remaining screen becomes current.
  EXPECT_EQ(History(), (Names{"A", "B"}));
  EXPECT_EQ(Current(), "B");

  Show({&p, &q});
  ui.ClearAllPopups();
  EXPECT_EQ(History(), (Names{"A", "B"}));
  // Unlike OnBackAll, this ends on the empty popup and not on the screen below.
  EXPECT_EQ(Current(), "EmptyPopup");

  UISystem popupsOnly(scheduler);
  popupsOnly.ChangeState(p, false);
  popupsOnly.OnBackAll();
  EXPECT_TRUE(popupsOnly.History().empty());
  EXPECT_EQ(popupsOnly.CurrentState(), &popupsOnly.EmptyPopup());
}

TEST_F(UISystemTest, HistoryEditsWithoutAStateChange) {
  Show({&a, &p, &b});
  int changes = 0;
  ui.onStateChanged.Subscribe(&changes, [&](UIStateBase*, bool) { ++changes; });
  ui.RemoveLastPopupState();
  EXPECT_EQ(History(), (Names{"A", "B"}));
  ui.RemoveLastPopupState();  // none left
  ui.RemoveLastState();
  EXPECT_EQ(History(), (Names{"A"}));
  ui.RemoveLastState();
  // By now the history is empty, so this call must do nothing.
  ui.RemoveLastState();
  EXPECT_TRUE(History().empty());
  // B is still current though its entry is gone, because these edits move nowhere and so announce
  // nothing.
  EXPECT_EQ(Current(), "B");
  EXPECT_EQ(changes, 0);
}

TEST_F(UISystemTest, RemovesStateLoops) {
  struct Case {
    std::vector<UIStateBase*> shown;
    Names after;
  };
  // A loop is cut from just after a state's first entry through its repeat: in A, B, C, A, C the
  // part B, C, A goes, leaving A, C. In the case with P, cutting between the two P entries also
  // removes the first B, so the final B is no longer a repeat.
  const std::vector<Case> cases = {
      {{&a, &b, &c, &b, &d}, {"A", "B", "D"}},
      {{&a, &b, &a, &b}, {"A", "B"}},
      {{&a, &a}, {"A"}},
      {{&a, &b, &c, &a, &c}, {"A", "C"}},
      {{&a, &p, &b, &p, &c, &b}, {"A", "P", "C", "B"}},  // the first repeated state decides
      {{&a, &b, &c, &d}, {"A", "B", "C", "D"}},
  };
  for (const Case& test : cases) {
    UISystem system(scheduler);
    for (UIStateBase* s : test.shown) system.ChangeState(*s, false);
    system.RemoveStateLoops();
    Names history;
    for (const UIStateBase* s : system.History()) history.push_back(s->Name());
    EXPECT_EQ(history, test.after);
  }
}

TEST_F(UISystemTest, ScreensStayShownBelowPopups) {
  EXPECT_TRUE(Shown().empty());
  Show({&a});
  EXPECT_EQ(Shown(), (Names{"A"}));
  Show({&p});
  EXPECT_EQ(Shown(), (Names{"P", "A"}));
  Show({&notice});  // a passive popup leaves the popup below open
  EXPECT_EQ(Shown(), (Names{"Notice", "P", "A"}));
  Show({&q});
  // An ordinary popup replaces the popups shown below it, passive ones included, but leaves the
  // screen.
  EXPECT_EQ(Shown(), (Names{"Q", "A"}));
  ui.ClearAllPopups();
  // The empty popup is current here, yet it is not listed as shown.
  EXPECT_EQ(Shown(), (Names{"A"}));
  Show({&b});
  EXPECT_EQ(Shown(), (Names{"B"}));
  EXPECT_TRUE(ui.IsShown(b));
  EXPECT_FALSE(ui.IsShown(a));
}

TEST_F(UISystemTest, IsASystemThatStartsAtOnce) {
  ui.Initialize();
  // No scheduler step is run in between, so initialization must finish within the call itself.
  EXPECT_TRUE(ui.Initialized());
}

}  // namespace
}  // namespace cw
