// The level manager's navigator over the UI state machine.
#include <gtest/gtest.h>

#include <functional>

#include "framework/ui/UISystem.h"
#include "shell/UIStateNavigator.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// A fresh UI system with the main screen already current. The scheduler and the UI system are
// declared first because the states are constructed with a reference to the system.
struct Screens {
  FrameScheduler scheduler;
  UISystem ui{scheduler};
  UIState mainState{"Main", ui};
  UIState gameState{"Game", ui};
  UIState shopState{"Shop", ui};
  UIStatePopup unlockState{"Unlock", ui};
  Screens() {
    // The system is initialised before the first state is activated, and every test starts from
    // Main.
    ui.Initialize();
    mainState.Activate();
  }
};

TEST(UIStateNavigatorTest, TheGameScreenIsActivatedOnlyWhenItIsNotCurrent) {
  Screens s;
  UIStateNavigator navigator(s.ui, {s.mainState, s.gameState});
  int changes = 0;
  // Subscribed after Screens has activated Main, so that first activation is not counted. The
  // address of the counter serves as the key for unsubscribing.
  s.ui.onStateChanged.Subscribe(&changes, [&](UIStateBase*, bool) { ++changes; });
  navigator.ShowGame();
  // Game is already current, so this repeat must neither raise the event again nor add a second
  // history entry.
  navigator.ShowGame();
  EXPECT_EQ(s.ui.CurrentState(), &s.gameState);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(s.ui.History(), (std::vector<UIStateBase*>{&s.mainState, &s.gameState}));
  navigator.ShowMain();
  EXPECT_EQ(s.ui.CurrentState(), &s.mainState);
  // The counter is destroyed before the UI system, and the callback holds a reference to it, so
  // the subscription has to end here.
  s.ui.onStateChanged.Unsubscribe(&changes);
}

// The shop and the unlock popup open when the shell has them; otherwise the request is logged and
// the player stays where they are.
TEST(UIStateNavigatorTest, TheShopAndTheUnlockPopupOpenOnlyWhenTheyExist) {
  struct Row {
    const char* name;
    std::function<void(UIStateNavigator&)> show;
    // Takes the Screens as an argument because each row runs on its own new instance, which does
    // not exist yet when the table is built.
    std::function<UIStateBase&(Screens&)> state;
    const char* loggedWithout;
  };
  const std::vector<Row> rows = {
      {"shop", [](UIStateNavigator& n) { n.ShowShop(); }, [](Screens& s) -> UIStateBase& { return s.shopState; },
       "no shop attached"},
      {"unlock popup", [](UIStateNavigator& n) { n.ShowUnlockCrossword(); },
       [](Screens& s) -> UIStateBase& { return s.unlockState; }, "no unlock popup attached"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Screens s;
    UIStateNavigator full(s.ui, {s.mainState, s.gameState, &s.shopState, &s.unlockState});
    row.show(full);
    EXPECT_EQ(s.ui.CurrentState(), &row.state(s));

    // Back to Main first; otherwise the screen opened by the full navigator would still be current
    // and the check below could not tell that nothing opened.
    s.mainState.Activate();
    test::LogCapture logs;
    // Shares the same UI system but is given only the two required screens, so the optional ones
    // are absent for this navigator even though the states exist.
    UIStateNavigator withoutThem(s.ui, {s.mainState, s.gameState});
    row.show(withoutThem);
    EXPECT_EQ(s.ui.CurrentState(), &s.mainState);
    EXPECT_TRUE(logs.Has(LogSeverity::Warning, row.loggedWithout));
  }
}

}  // namespace
}  // namespace cw
