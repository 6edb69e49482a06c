/*
 * Turns one constant table into UI states and then into node trees. CreateScreenStates has to run
 * before BuildScreens, because a factory that is not an overlay's is handed the state found under
 * its entry's name. BuildScreens walks the entries in order and either builds the nodes at once
 * through BuildScreen or leaves a UI_ScreenPlace, which waits for its state and calls the same
 * BuildScreen later. Both paths so share the column centring and the palette, while the late one
 * also restores the order of siblings and of event calls.
 */
#include "shell/Screens.h"

#include "board/ScreenLook.h"

#include <string>
#include <vector>

#include "board/UIScreen_Game.h"
#include "board/BoardSubsystem.h"
#include "board/UI_ScreenPalette.h"
#include "board/freebooster/UIBehaviour_FreeBooster.h"
#include "board/frenzy/UIBehaviour_FrenzyTutorial.h"
#include "board/frenzy/UIBehaviour_LetterBurstSettings.h"
#include "board/hidden/UIBehaviour_HiddenWordsExplanation.h"
#include "daily/UIBehaviour_ArchivePopup.h"
#include "daily/UIBehaviour_CalendarPopup.h"
#include "daily/UI_PopupChallengeRules.h"
#include "economy/shop/UIBehaviour_CrosswordUnlockPopup.h"
#include "economy/shop/UIBehaviour_Shop.h"
#include "economy/UIBehaviour_GenericPopup.h"
#include "economy/UIBehaviour_PreLevelBoosters.h"
#include "economy/gifts/UIBehaviour_DailyRewardsPopup.h"
#include "shell/UIBehaviour_AlmostCompletedPopup.h"
#include "shell/UIBehaviour_GameWon.h"
#include "shell/UIBehaviour_PackCompleted.h"
#include "shell/UIBehaviour_PackProgress.h"
#include "shell/UIBehaviour_PacksList.h"
#include "economy/UIBehaviour_BonusWordRewards.h"
#include "shell/UIScreen_Home.h"
#include "shell/settings/UIBehaviour_FeedbackPopup.h"
#include "shell/settings/UIBehaviour_LanguagesPopup.h"
#include "shell/settings/UIBehaviour_Settings.h"
#include "stats/UIBehaviour_Stats.h"
#include "tutorial/UI_TutorialOverlay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace cw {

namespace {

// Fields left out take ScreenEntry's defaults: Column width, no palette of its own, built at the
// start. They are positional, so the Game row has to spell out its width and palette flag to reach
// the build mode.
constexpr ScreenEntry kScreens[] = {
    {"Main", UIStateKind::Screen, &UIScreen_Home::Create, ScreenWidth::Canvas},
    {"Game", UIStateKind::Screen, &UIScreen_Game::Create, ScreenWidth::Canvas, true, ScreenBuild::WhenFirstShown},
    {"AlmostCompleted", UIStateKind::Popup, &UIBehaviour_AlmostCompletedPopup::Create},
    {"GameWon", UIStateKind::Popup, &UIBehaviour_GameWon::Create},
    {"Calendar", UIStateKind::Popup, &UIBehaviour_CalendarPopup::Create},
    {"Archive", UIStateKind::Popup, &UIBehaviour_ArchivePopup::Create},
    {"ChallengeRules", UIStateKind::Popup, &UI_PopupChallengeRules::Create},
    {"CrosswordUnlock", UIStateKind::Popup, &UIBehaviour_CrosswordUnlockPopup::Create},
    {"PreLevelBoosters", UIStateKind::Popup, &UIBehaviour_PreLevelBoosters::Create},
    {"Shop", UIStateKind::Popup, &UIBehaviour_Shop::Create},
    {"GenericPopup", UIStateKind::Popup, &UIBehaviour_GenericPopup::Create},
    {"DailyGifts", UIStateKind::Popup, &UIBehaviour_DailyRewardsPopup::Create},
    {"Packs", UIStateKind::Screen, &UIBehaviour_PacksList::Create, ScreenWidth::Canvas},
    {"Pack", UIStateKind::Screen, &UIBehaviour_PackProgress::Create},
    {"PackCompleted", UIStateKind::Popup, &UIBehaviour_PackCompleted::Create},
    {"Settings", UIStateKind::Screen, &UIBehaviour_Settings::Create, ScreenWidth::Column, true},
    {"Languages", UIStateKind::Popup, &UIBehaviour_LanguagesPopup::Create},
    {"Feedback", UIStateKind::Popup, &UIBehaviour_FeedbackPopup::Create},
    {"FreeBooster", UIStateKind::Popup, &UIBehaviour_FreeBooster::Create},
    {"LetterBurstSettings", UIStateKind::Popup, &UIBehaviour_LetterBurstSettings::Create},
    {"FrenzyTutorial", UIStateKind::Popup, &UIBehaviour_FrenzyTutorial::Create},
    {"HiddenWordsExplanation", UIStateKind::Popup, &UIBehaviour_HiddenWordsExplanation::Create},
    {"SpecialWordRewards", UIStateKind::Popup, &UIBehaviour_SpecialWordRewards::Create},
    {"Stats", UIStateKind::Screen, &UIBehaviour_Stats::Create},
    // After the home and the game screen: it points at their nodes.
    {"Tutorial", UIStateKind::Overlay, &UI_TutorialOverlay::Create},
};

}  // namespace

// The span views an array with static storage, so references to its entries, such as the one a
// UI_ScreenPlace keeps, hold for the whole run.
std::span<const ScreenEntry> Screens() { return kScreens; }

void CreateScreenStates(std::span<const ScreenEntry> screens, UISystem& uiSystem, UIStates& states) {
  for (const ScreenEntry& screen : screens) {
    // No state is made for an overlay; BuildScreen passes the empty popup in its stead and never
    // looks its name up.
    if (screen.kind == UIStateKind::Overlay) continue;
    if (screen.kind == UIStateKind::Popup)
      states.Add(std::make_unique<UIStatePopup>(screen.state, uiSystem));
    else
      states.Add(std::make_unique<UIState>(screen.state, uiSystem));
  }
}

namespace {

// Builds `screen` as the last children of `parent`; returns how many nodes it added.
std::size_t BuildScreen(const ScreenEntry& screen, Node& parent, ScreenContext& context) {
  // The factory returns nothing, so its nodes are told by position: with 4 children before and 6
  // after, indices 4 and 5 are the screen's and 2 is returned. A factory must therefore append to
  // `parent`, not insert.
  const std::size_t before = parent.ChildCount();
  screen.create(parent, context,
                screen.kind == UIStateKind::Overlay ? context.uiSystem.EmptyPopup() : context.states.Get(screen.state));
  for (std::size_t i = before; i < parent.ChildCount(); ++i) {
    Node& built = parent.Child(i);
    if (screen.width == ScreenWidth::Column) look::CentreColumn(built);
    // Needs a board, whose palette variable the component is given; without one the screen keeps
    // the look it was built with.
    if (!screen.ownPalette && screen.kind != UIStateKind::Overlay && context.board) {
      // The palette goes on the child named Content, or on the built node itself when it has no
      // such child.
      Node* content = built.FindChild("Content");
      (content ? *content : built).AddComponent<UI_ScreenPalette>(context.board->vars.palette);
    }
  }
  return parent.ChildCount() - before;
}

// Holds the place of a screen built when first shown: its node stands where the screen's nodes
// go, and its turn in the UI system's calls is kept by a call that does nothing. Just before the
// screen's state first shows, it builds the screen there and hands the screen its turn.
//
// Its node and the screen's parent are the same; the table entry and the context outlive it.
class UI_ScreenPlace : public Component {
 public:
  UI_ScreenPlace(const ScreenEntry& screen, ScreenContext& context) : _screen(screen), _context(context) {}

 protected:
  void OnCreate() override {
    // Looked up once and later compared by address, so the state must already be in the context
    // and stay the same object.
    _state = &_context.states.Get(_screen.state);
    _context.uiSystem.onStateWillChange.Subscribe(this, [this](UIStateBase* state) {
      if (state == _state) Build();
    });
    _context.uiSystem.onStateChanged.Subscribe(this, [](UIStateBase*, bool) {});
  }
  void OnDestroy() override { Release(); }

 private:
  // Both calls are registered under `this`, and the first one captures it, so neither may outlive
  // the component. This matters most for a screen that was never shown, where Build has removed
  // nothing.
  void Release() {
    _context.uiSystem.onStateWillChange.Unsubscribe(this);
    _context.uiSystem.onStateChanged.Unsubscribe(this);
  }

  void Build() {
    Node& place = GetNode();
    Node* parent = place.Parent();
    if (!parent) return;
    // Dropped before anything is built, so a state change raised during the build cannot start a
    // second one.
    _context.uiSystem.onStateWillChange.Unsubscribe(this);
    // The subscriptions the screen makes as it builds come last: they take the turn the
    // placeholder's call marks, and the mark goes.
    Event<UIStateBase*, bool>& changes = _context.uiSystem.onStateChanged;
    // The marker is already counted here. With 7 subscriptions before the build, those the screen
    // adds start at index 7, and that is the range moved in front of the marker. The marker can go
    // only after the move, which needs it as the target.
    const std::size_t before = changes.Count();
    const std::size_t first = parent->ChildCount();
    const std::size_t count = BuildScreen(_screen, *parent, _context);
    changes.MoveBefore(before, this);
    changes.Unsubscribe(this);
    // Then its nodes take the placeholder's place among the siblings.
    std::vector<Node*> built;
    // Pointers are gathered before any node moves, since each move shifts the indices. With the
    // place at 1 among 5 siblings and two nodes built at 5 and 6, they end up at 1 and 2 and the
    // place is pushed to 3.
    for (std::size_t i = 0; i < count; ++i) built.push_back(&parent->Child(first + i));
    const std::size_t at = place.SiblingIndex();
    for (std::size_t i = 0; i < built.size(); ++i) built[i]->SetSiblingIndex(at + i);
    place.SetActive(false);
    // Announced last, when the nodes stand in their final order and the subscriptions have their
    // turn.
    for (Node* node : built) _context.onScreenBuilt.Invoke(*node);
  }

  const ScreenEntry& _screen;
  ScreenContext& _context;
  UIStateBase* _state = nullptr;
};

}  // namespace

void BuildScreens(std::span<const ScreenEntry> screens, Node& parent, ScreenContext& context) {
  for (const ScreenEntry& screen : screens) {
    // An overlay is built now whatever its build mode, as it has no state whose first showing
    // could trigger the build.
    if (screen.build == ScreenBuild::WhenFirstShown && screen.kind != UIStateKind::Overlay) {
      parent.CreateChild(std::string(screen.state) + "Place").AddComponent<UI_ScreenPlace>(screen, context);
      continue;
    }
    BuildScreen(screen, parent, context);
  }
}

}  // namespace cw
