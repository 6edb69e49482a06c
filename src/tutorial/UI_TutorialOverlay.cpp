/*
 * Builds the tutorial's layer once and wires it to the manager in both directions. Nodes of the
 * home and game screens are looked up by name and given setters that fill the manager's
 * references, while the manager's highlight events come back through the component and are passed
 * to the Highlighter. The game screen may not exist yet, in which case its wiring waits for
 * onScreenBuilt. Attach comes at the end of Create, and OnDestroy undoes it with Detach.
 */
#include "tutorial/UI_TutorialOverlay.h"

#include <string_view>

#include "board/BoardPlay.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/UIBehaviour_Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/Highlighter.h"
#include "engine/ui/ScrollArea.h"
#include "framework/localization/UIText_Localized.h"
#include "framework/ui/UIStates.h"
#include "tutorial/TutorialSubsystem.h"
#include "tutorial/UI_TutorialHelper.h"

namespace cw {

namespace {

using namespace look;

// The first node of that name below `root`, active or not.
Node* FindByName(Node& root, std::string_view name) {
  // The root itself counts as a match, so the search also works when the built screen is the node
  // asked for. Children are searched depth first, so of two nodes with one name the earlier branch
  // wins.
  if (root.Name() == name) return &root;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (Node* found = FindByName(root.Child(i), name)) return found;
  return nullptr;
}

// T is deduced from the manager's reference, so that field's type decides which component the node
// must carry. A null screen, an unknown name or a node without that component is passed over
// silently: after renaming a node, the reference simply stays unset.
template <class T>
void Reference(Node* screen, std::string_view name, ObjectReference<T>& reference) {
  if (!screen) return;
  Node* node = FindByName(*screen, name);
  if (node && node->GetComponent<T>()) node->AddComponent<ObjectReferenceSetter<T>>(reference);
}

void ReferenceGameScreen(Node& game, FirstTimeUserExperienceManager& manager) {
  Reference(&game, "PreviousWord", manager._leftArrowButtonReference);
  Reference(&game, "NextWord", manager._rightArrowButtonReference);
  Reference(&game, "ClueBar", manager._hintAreaButtonReference);
  Reference(&game, "BoosterSeeWrong", manager._seeWrongBoosterButtonReference);
  Reference(&game, "BoosterShowWord", manager._showWordBoosterButtonReference);
  Reference(&game, "BoosterShowLetter", manager._showLetterBoosterButtonReference);
  Reference(&game, "BoosterAddLetters", manager._addLettersBoosterButtonReference);
  // The screen gets two callbacks instead of a value, so whether the tutorial is due is decided
  // when the screen asks and not when it is wired. Both hold the manager by reference, so it has
  // to outlive the screen.
  if (auto* screen = game.GetComponent<UIBehaviour_Game>())
    screen->SetGameplayTutorial([&manager] { return manager.ShouldShowTutorial(); },
                                [&manager] { manager.ShowGameplayTutorial(); });
}

}  // namespace

void UI_TutorialOverlay::Create(Node& parent, ScreenContext& context, UIStateBase& /*state*/) {
  // A context without a tutorial gets no overlay at all.
  if (!context.tutorial) return;
  TutorialSubsystem& tutorial = *context.tutorial;
  FirstTimeUserExperienceManager& manager = tutorial.manager;

  Node& overlay = parent.CreateChild("Tutorial");
  overlay.Stretch();
  auto& highlighter = overlay.AddComponent<Highlighter>(context.tweens, kDimSortingOrder);
  Node& helper = overlay.CreateChild("TutorialHelper");
  helper.Stretch();
  // The helper's order of 13 puts the text, hand and arrow above the dimmed layer at 10 and leaves
  // room between them for the raised objects.
  helper.SetSortingOrder(kHelperSortingOrder);
  helper.AddComponent<UI_TutorialHelper>(tutorial.events, context.tweens, context.localization);

  // Half the canvas width minus 100 centres the 200 wide button. It shares the helper node with
  // UI_TutorialHelper, whose OnCreate turns off raycasts for the graphics it finds there, so this
  // button must not be among them or it could not be tapped.
  Node& next = Place(helper, "TutorialNext", {kCanvasWidth / 2.0f - 100.0f, 716.0f, 200.0f, 60.0f});
  auto& nextImage = next.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 30.0f);
  nextImage.SetDropEdge(4.0f, kCardShadow);
  auto& nextButton = next.AddComponent<Button>();
  nextButton.SetTargetGraphic(&nextImage);
  nextButton.onClick.Subscribe(&manager, SimpleEvent::Callback([&manager] { manager.OnContinueClicked(); }));
  Node& label = Place(next, "Label", {0.0f, 0.0f, 200.0f, 60.0f});
  AddLocalizedText(label, context.localization, "tutorial_next", Style("Bold", 24, TextAlign::Center), Color::White());
  // The manager reaches the button through this reference, and it starts out inactive so that it
  // does not show before a step needs it.
  next.AddComponent<ButtonReferenceSetter>(manager._continueTutorialButtonReference);
  next.SetActive(false);

  overlay.AddComponent<UI_TutorialOverlay>(tutorial, highlighter);

  Node* home = FindByName(parent, "Home");
  Reference(home, "TodayClassic", manager._classicGameButtonReference);
  Reference(home, "TodayMini", manager._miniGameButtonReference);
  Reference(home, "Scroll", manager._mainScrollRectReference);
  // The game screen is built when it first shows: its nodes are pointed at once it is there.
  if (Node* game = FindByName(parent, "Game"))
    ReferenceGameScreen(*game, manager);
  else
    context.onScreenBuilt.Subscribe(&manager, [&manager](Node& built) {
      // Each screen built later is announced here, so the name picks out the game screen and the
      // others are ignored.
      if (built.Name() == "Game") ReferenceGameScreen(built, manager);
    });

  // The manager is given addresses and not copies, so what they point at must stay alive until
  // Detach.
  manager.Attach(FirstTimeUserExperienceScene{&context.play.Board(), &context.play.onBoosterUsedEvent, &context.uiSystem,
                                              context.states.Find("Game")});
}

UI_TutorialOverlay::UI_TutorialOverlay(TutorialSubsystem& tutorial, Highlighter& highlighter)
    : _tutorial(tutorial), _highlighter(highlighter) {}

void UI_TutorialOverlay::OnEnable() {
  _tutorial.events.onHighlightObject.Subscribe(this, &UI_TutorialOverlay::OnHighlight);
  _tutorial.events.onDeactivateHighlight.Subscribe(this, &UI_TutorialOverlay::OnDeactivate);
}

void UI_TutorialOverlay::OnDisable() {
  _tutorial.events.onHighlightObject.Unsubscribe(this, &UI_TutorialOverlay::OnHighlight);
  _tutorial.events.onDeactivateHighlight.Unsubscribe(this, &UI_TutorialOverlay::OnDeactivate);
}

// Ends the manager's use of the scene that Create attached, since the overlay's nodes are going
// away.
void UI_TutorialOverlay::OnDestroy() { _tutorial.manager.Detach(); }

void UI_TutorialOverlay::OnHighlight(const HighlightRequest& request) {
  _highlighter.Highlight(request);
}

void UI_TutorialOverlay::OnDeactivate() { _highlighter.Deactivate(); }

}  // namespace cw
