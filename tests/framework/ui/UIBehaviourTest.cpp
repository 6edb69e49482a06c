/*
 * Checks how screens and popups open and close as UI states change. The fixture builds a small
 * node tree with a menu screen and a settings popup, each tied to a state. Tests activate states,
 * step the scheduler so that transitions and delayed hiding can finish, and compare a shared
 * journal. Parts and screens write to that journal when they are activated, deactivated, opened or
 * closed, which makes the order between them testable.
 */
#include "framework/ui/UIBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/_ButtonElement.h"
#include "framework/ui/_TextElement.h"

namespace cw {
namespace {

using Journal = std::vector<std::string>;

// Logs its activation and deactivation under a given name. It keeps a reference to the journal,
// which must therefore outlive the node the part sits on.
class Part : public UIBehaviour_Component {
 public:
  Part(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void Activated() override {
    UIBehaviour_Component::Activated();
    _journal.push_back(_name + " activated");
  }
  void Deactivated() override {
    UIBehaviour_Component::Deactivated();
    _journal.push_back(_name + " deactivated");
  }

 private:
  Journal& _journal;
  std::string _name;
};

class PlayButton : public _ButtonElement {
 public:
  int clicks = 0;

 protected:
  void OnButtonClick() override { ++clicks; }
};

class Title : public _TextElement {
 public:
  // The brackets prove that a call went through this override; bare text in the label would mean
  // it was bypassed.
  void SetText(const std::string& text) override { _TextElement::SetText("[" + text + "]"); }
};

// A game screen: builds its view when it opens.
class Screen : public UIBehaviour {
 public:
  Screen(UISystem& ui, FrameScheduler& scheduler, Journal& journal) : UIBehaviour(ui, scheduler), _journal(journal) {}
  void OnOpened() override {
    UIBehaviour::OnOpened();
    _journal.push_back(GetNode().Name() + " opened");
  }
  void OnClosed() override {
    UIBehaviour::OnClosed();
    _journal.push_back(GetNode().Name() + " closed");
  }

 private:
  Journal& _journal;
};

class UIBehaviourTest : public ::testing::Test {
 protected:
  // Builds a canvas with MainMenu and Settings below it, each with a Content child that holds the
  // parts. The states are assigned after the behaviours are created, which is enough here because
  // no state is active yet.
  UIBehaviourTest() {
    Node& menuNode = root.CreateChild("MainMenu");
    Node& menuContent = menuNode.CreateChild("Content");
    menuContent.AddComponent<Part>(journal, "menu part");
    Node& playNode = menuContent.CreateChild("Play");
    playNode.AddComponent<Button>();
    play = &playNode.AddComponent<PlayButton>();
    Node& titleNode = menuContent.CreateChild("Title");
    titleText = &titleNode.AddComponent<Text>();
    title = &titleNode.AddComponent<Title>();
    menu = &menuNode.AddComponent<Screen>(ui, scheduler, journal);
    menu->states = {&mainState};

    Node& settingsNode = root.CreateChild("Settings");
    Node& settingsContent = settingsNode.CreateChild("Content");
    settingsContent.AddComponent<Part>(journal, "settings part");
    closeButton = &settingsContent.CreateChild("Close");
    settings = &settingsNode.AddComponent<Screen>(ui, scheduler, journal);
    settings->states = {&settingsPopup};
    settings->transitionDuration = 0.3;
    settings->offDuringTransition = {closeButton};
  }

  // Looks at the whole chain of parents, not just the content's own switch; a behaviour without
  // content counts as hidden.
  [[nodiscard]] bool Shows(const UIBehaviour* b) const { return b->content && b->content->ActiveInHierarchy(); }

  // The order matters on teardown: members are destroyed in reverse, so root and the screens in it
  // go while the journal, the states, the UI system and the scheduler they refer to still exist.
  FrameScheduler scheduler;
  UISystem ui{scheduler};
  UIState mainState{"MainMenu", ui}, packsState{"Packs", ui};
  UIStatePopup settingsPopup{"Settings", ui};
  Journal journal;
  Node root{"Canvas"};
  Screen* menu = nullptr;
  Screen* settings = nullptr;
  PlayButton* play = nullptr;
  Title* title = nullptr;
  Text* titleText = nullptr;
  Node* closeButton = nullptr;
};

TEST_F(UIBehaviourTest, StartsClosedWithItsContentHidden) {
  // The fixture never assigns content; the behaviour has found the child named Content by itself.
  EXPECT_EQ(menu->content, root.Find("MainMenu/Content"));
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_FALSE(Shows(menu));
  EXPECT_FALSE(Shows(settings));
  EXPECT_TRUE(journal.empty());
}

TEST_F(UIBehaviourTest, OpensForItsStateAndStaysOpenBelowPopups) {
  int opened = 0, closed = 0;
  menu->onOpen.Subscribe(&opened, [&] { ++opened; });
  menu->onClose.Subscribe(&closed, [&] { ++closed; });

  mainState.Activate();
  EXPECT_EQ(journal, (Journal{"menu part activated", "MainMenu opened"}));  // parts first, then the screen
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(Shows(menu));
  // Five components sit on and below the content, but three count as parts of this behaviour.
  EXPECT_EQ(menu->Components().size(), 3u);

  settingsPopup.Activate();
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(settings->IsOpen());
  // Still one: a popup on top neither closes the screen nor opens it a second time.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 0);

  ui.EmptyPopup().Activate();  // the popup goes, the screen stays
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_FALSE(settings->IsOpen());

  journal.clear();
  packsState.Activate();  // another screen: the menu closes, without a transition on the next frame
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(closed, 1);
  // Closing and hiding are separate steps: the menu already reports closed, while its content
  // stays up until the scheduler steps.
  EXPECT_TRUE(Shows(menu));
  scheduler.Step(0.016);
  EXPECT_FALSE(Shows(menu));
  // The reverse of opening: the screen is told first, its part only when the content goes down.
  EXPECT_EQ(journal, (Journal{"MainMenu closed", "menu part deactivated"}));
}

TEST_F(UIBehaviourTest, ClosingWaitsForTheTransition) {
  mainState.Activate();
  settingsPopup.Activate();
  // Longer than the 0.3 second opening transition, after which the close button is on.
  scheduler.Step(0.35);
  EXPECT_TRUE(closeButton->ActiveSelf());

  journal.clear();
  ui.OnBack();
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_TRUE(settings->IsClosing());
  EXPECT_FALSE(closeButton->ActiveSelf());  // switched off at once
  EXPECT_TRUE(Shows(settings));             // the rest waits for the transition
  EXPECT_EQ(journal, (Journal{"Settings closed"}));
  scheduler.Step(0.2);
  EXPECT_TRUE(Shows(settings));
  // 0.2 + 0.11 = 0.31 seconds, just past the 0.3 second transition.
  scheduler.Step(0.11);
  EXPECT_FALSE(Shows(settings));
  EXPECT_FALSE(settings->IsClosing());
  EXPECT_EQ(journal, (Journal{"Settings closed", "settings part deactivated"}));
}

TEST_F(UIBehaviourTest, ReopeningCancelsAPendingClose) {
  settingsPopup.Activate();
  scheduler.Step(0.5);
  ui.OnBack();
  // 0.1 of the 0.3 seconds have gone by, so the close is still pending when the popup is reopened.
  scheduler.Step(0.1);
  journal.clear();

  settingsPopup.Activate();
  EXPECT_FALSE(settings->IsClosing());
  EXPECT_FALSE(closeButton->ActiveSelf());  // off since the close, on again after the transition
  // 0.5 seconds cover both the new transition and the moment at which the old close would have
  // hidden the content.
  for (int i = 0; i < 5; ++i) scheduler.Step(0.1);
  EXPECT_TRUE(Shows(settings));
  EXPECT_TRUE(closeButton->ActiveSelf());
  // The part never went down, so it is not activated a second time.
  EXPECT_EQ(journal, (Journal{"Settings opened"}));
}

TEST_F(UIBehaviourTest, ElementsFollowTheirButtonAndText) {
  mainState.Activate();
  Button& button = *play->ThisButton();
  button.Click();
  EXPECT_EQ(play->clicks, 1);
  play->GetNode().SetActive(false);  // disabled: not listening
  play->GetNode().SetActive(true);
  play->SetEnabled(false);
  button.Click();
  EXPECT_EQ(play->clicks, 1);
  play->SetEnabled(true);
  // One click adds exactly one, so the repeated disabling and enabling above has left no second
  // subscription behind.
  button.Click();
  EXPECT_EQ(play->clicks, 2);

  EXPECT_EQ(title->ThisText(), titleText);
  title->SetText("Classic");
  EXPECT_EQ(titleText->GetText(), "[Classic]");
}

TEST_F(UIBehaviourTest, NestedBehavioursActivateTheirOwnParts) {
  Node& nested = menu->content->CreateChild("Tooltip");
  Node& nestedContent = nested.CreateChild("Content");
  nestedContent.AddComponent<Part>(journal, "tooltip part");
  UIBehaviour& tooltip = nested.AddComponent<UIBehaviour>(ui, scheduler);
  tooltip.states = {&settingsPopup};

  mainState.Activate();
  // The tooltip part is absent although it sits inside the menu's content: it belongs to the
  // nearest behaviour above it, and that one is still closed.
  EXPECT_EQ(journal, (Journal{"menu part activated", "MainMenu opened"}));
  settingsPopup.Activate();
  EXPECT_EQ(journal, (Journal{"menu part activated", "MainMenu opened", "settings part activated", "Settings opened",
                              "tooltip part activated"}));
}

TEST_F(UIBehaviourTest, ScreenBuiltWhileItsStateIsShownOpensAtOnce) {
  packsState.Activate();
  Node& packsNode = root.CreateChild("Packs");
  packsNode.CreateChild("Content").AddComponent<Part>(journal, "packs part");
  // The state goes in through the constructor, so the behaviour can open during its own creation.
  UIBehaviour& packs = packsNode.AddComponent<UIBehaviour>(ui, scheduler, std::vector<const UIStateBase*>{&packsState});
  EXPECT_TRUE(packs.IsOpen());
  // There is no opened line because this is a plain UIBehaviour; writing that line is what Screen
  // adds.
  EXPECT_EQ(journal, (Journal{"packs part activated"}));

  // States given after creation count from the next Refresh() on.
  Node& lateNode = root.CreateChild("Late");
  UIBehaviour& late = lateNode.AddComponent<UIBehaviour>(ui, scheduler);
  late.states = {&packsState};
  EXPECT_FALSE(late.IsOpen());
  late.Refresh();
  EXPECT_TRUE(late.IsOpen());
}

// A part that moves the UI on while its screen opens (a tutorial that pops up at once).
class Redirect : public UIBehaviour_Component {
 public:
  explicit Redirect(UIStateBase& next) : _next(next) {}
  // Activates the next state from inside the opening of the current one, so the UI system has to
  // change state while the previous change is still being handled.
  void Activated() override {
    UIBehaviour_Component::Activated();
    _next.Activate();
  }

 private:
  UIStateBase& _next;
};

TEST_F(UIBehaviourTest, StateChangesFromInsideAnOpeningAreFollowed) {
  Node& introNode = root.CreateChild("Intro");
  introNode.CreateChild("Content").AddComponent<Redirect>(mainState);
  UIState introState("Intro", ui);
  Screen& intro = introNode.AddComponent<Screen>(ui, scheduler, journal);
  intro.states = {&introState};
  int opened = 0;
  intro.onOpen.Subscribe(&opened, [&] { ++opened; });

  // One call, two changes: Intro opens, its part activates the main state, and by the time this
  // returns the menu is open and Intro is closed again.
  introState.Activate();
  EXPECT_EQ(ui.CurrentState(), &mainState);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_FALSE(intro.IsOpen());
  EXPECT_EQ(opened, 1);  // opened once, then closed: never twice
  scheduler.Step(0.016);
  EXPECT_FALSE(intro.content->ActiveSelf());
}

TEST_F(UIBehaviourTest, CatchesUpWhenEnabledAgainAndDiesCleanly) {
  mainState.Activate();
  menu->GetNode().SetActive(false);  // not listening while disabled
  packsState.Activate();
  // Out of date on purpose: the change to Packs was missed, and enabling the node below is what
  // makes the menu check the current state again.
  EXPECT_TRUE(menu->IsOpen());
  menu->GetNode().SetActive(true);
  EXPECT_FALSE(menu->IsOpen());
  scheduler.Step(0.016);
  EXPECT_FALSE(Shows(menu));

  settingsPopup.Activate();
  ui.OnBack();  // a close is pending when the popup is destroyed
  // Drops the line written by the close, so whatever the journal holds next comes from the
  // destruction alone.
  journal.clear();
  // Frees the nodes that settings and closeButton point to; neither pointer may be used after this
  // line.
  root.DestroyChild(settings->GetNode());
  // Destroyed while activated: the part lets go of what it listened to.
  EXPECT_EQ(journal, (Journal{"settings part deactivated"}));
  for (int i = 0; i < 5; ++i) scheduler.Step(0.1);
  // The steps add up to 0.5 seconds, more than the pending 0.3 second close, and nothing is left
  // running for the destroyed popup.
  EXPECT_EQ(scheduler.RunningCount(), 0u);
  // There is no result to compare: the activation must simply not reach the destroyed behaviour.
  settingsPopup.Activate();
}

}  // namespace
}  // namespace cw
