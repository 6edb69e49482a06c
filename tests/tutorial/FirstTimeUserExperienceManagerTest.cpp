// The tutorial's steps on a real board: which home button is pointed at, what opening a crossword
// starts, the demonstrations and their continue buttons, and when the booster bar is introduced.
#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIState.h"
#include "tutorial/FirstTimeUserExperienceManager.h"

namespace cw {
namespace {

// A 5 x 5 grid is a Mini; a 7 x 7 one a Classic.
const std::vector<std::string> kMini = {"CARES", "A.R.O", "BRAVE", "I.R.E", "NEEDS"};
// Letters fill the even rows and even columns, and cells with both coordinates odd are dots. That
// gives four words across (rows 0, 2, 4, 6) and four down (columns 0, 2, 4, 6), enough distinct
// words for the tests that need five or more.
const std::vector<std::string> kClassic = {"CARESAT", "A.R.O.O", "BRAVEST", "I.R.E.E", "NEEDSAM", "S.A.I.R",
                                           "TOWNERS"};

class TutorialFixture : public test::BoardFixture {
 protected:
  // The order matters: the button references are filled first, then Attach hands over the board
  // and the game screen, then OnSystemsInitialized runs. The recording handlers come last, so
  // requests raised during that setup are not recorded.
  TutorialFixture()
      : classicFlag(scheduler, {.key = "classic"}),
        miniFlag(scheduler, {.key = "mini"}),
        boostersFlag(scheduler, {.key = "boosters"}),
        words(scheduler, {.key = "words"}),
        settings(scheduler, {.key = "tutorial_settings", .defaultValue = TutorialSettings{}}, {remote, onFetch}),
        gamePaused(scheduler, {.key = "paused"}),
        gameState("Game", uiSystem),
        homeState("Main", uiSystem),
        manager(FirstTimeUserExperienceLinks{scheduler, levels, classicFlag, miniFlag, boostersFlag, words, settings,
                                             gamePaused, events}) {
    // Makes a button with its own white image as target graphic, so a test can read the pressed
    // look from the image's colour. Without `onClick` the fixture adds no reaction, and what a
    // click does is left to the manager.
    auto button = [&](const char* name, ButtonReference& reference, std::function<void()> onClick = {}) {
      Node& node = scene.Root().CreateChild(name);
      node.SetRect({0.0f, 0.0f, 40.0f, 40.0f});
      auto& image = node.AddComponent<Image>(Color::White());
      auto& b = node.AddComponent<Button>();
      b.SetTargetGraphic(&image);
      // Several buttons subscribe with the same `this`, so the address of the name literal goes
      // along as a value that differs from button to button.
      if (onClick) b.onClick.Subscribe(this, SimpleEvent::Callback(std::move(onClick)), reinterpret_cast<std::uintptr_t>(name));
      reference.SetValue(&b);
      return &b;
    };
    classic = button("TodayClassic", manager._classicGameButtonReference);
    mini = button("TodayMini", manager._miniGameButtonReference);
    // The arrows and the clue bar act on the board itself, so a press made by a demonstration
    // shows as a moved cursor or a turned word.
    button("NextWord", manager._rightArrowButtonReference, [this] { board.SelectNeighbourWord(true); });
    button("PreviousWord", manager._leftArrowButtonReference, [this] { board.SelectNeighbourWord(false); });
    button("ClueBar", manager._hintAreaButtonReference, [this] { board.SwitchDirection(); });
    button("BoosterShowLetter", manager._showLetterBoosterButtonReference);
    next = button("TutorialNext", manager._continueTutorialButtonReference, [this] { manager.OnContinueClicked(); });
    manager.Attach({&board, &onBoosterUsed, &uiSystem, &gameState});
    manager.OnSystemsInitialized();
    // Each request replaces the recorded nodes and raises the count. Ending a highlight empties
    // the list but leaves `highlights` alone, so the count tells a renewed highlight from one that
    // merely stayed.
    events.onHighlightObject.Subscribe(this, [this](const HighlightRequest& r) { highlighted = r.objects; ++highlights; });
    events.onDeactivateHighlight.Subscribe(this, [this] { highlighted.clear(); });
    events.showTutorialHandEvent.Subscribe(this, [this](const ShowTutorialHandData& d) { handAt = d.targets; });
    events.showTutorialArrowEvent.Subscribe(this, [this](const ShowTutorialHandData&) { ++arrows; });
    events.showTutorialHelperEvent.Subscribe(this, [this](const ShowTutorialHelperData& d) { text = d.text; });
  }

  // The game state is activated and stepped before the tutorial is asked for, so the manager finds
  // the game screen current. The last Step lets what the tutorial started take effect before the
  // test looks.
  void Open(const std::vector<std::string>& rows) {
    Load(rows);
    gameState.Activate();
    Step();
    manager.ShowGameplayTutorial();
    Step();
  }
  // A tap on a cell while the board reads in `d`: the cell's word in that direction counts.
  void SelectWord(int x, int y, WordDirection d) {
    // The direction is set before the tile, so whatever answers the selection already reads the
    // word in `d`.
    Level().D = d;
    Level().SetSelectedTile(At(x, y));
    Step();
  }

  BoolVariable classicFlag, miniFlag, boostersFlag;
  StringArrayVariable words;
  TutorialSettingsVariable_Configurable settings;
  BoolVariable gamePaused;
  UIState gameState;
  UIState homeState;
  TutorialEvents events;
  // Declared after the variables, states and events it is linked to: members are built in this
  // order and destroyed in reverse, so those exist for the manager's whole life.
  FirstTimeUserExperienceManager manager;
  Button* classic = nullptr;
  Button* mini = nullptr;
  Button* next = nullptr;
  std::vector<Node*> highlighted;
  std::vector<Node*> handAt;
  std::string text;
  int highlights = 0;
  int arrows = 0;
};

// All cases share one manager, so each must leave it with no step running before the next sets its
// flags. The classic part goes first, and the mini is pointed at only once the classic is done.
TEST_F(TutorialFixture, TheHomePointsAtTheFirstPartNotYetStarted) {
  struct Case {
    bool classicDone, miniDone;
    const char* target;  // none: nothing is shown
    const char* step;
  } cases[] = {{false, false, "TodayClassic", "tutorial_classic_welcome"},
               {false, true, "TodayClassic", "tutorial_classic_welcome"},
               {true, false, "TodayMini", "tutorial_mini_welcome"},
               {true, true, nullptr, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target ? c.target : "nothing"));
    classicFlag.SetValue(c.classicDone);
    miniFlag.SetValue(c.miniDone);
    // The records are emptied by hand, or the last case, which expects nothing, could see what an
    // earlier one left behind.
    highlighted.clear();
    handAt.clear();
    text.clear();
    EXPECT_EQ(manager.ShouldShowTutorial(), c.target != nullptr);
    manager.ShowMainMenuTutorial();
    Step();
    if (!c.target) {
      EXPECT_TRUE(highlighted.empty());
      continue;
    }
    ASSERT_EQ(highlighted.size(), 1u);
    EXPECT_EQ(highlighted[0]->Name(), c.target);
    ASSERT_EQ(handAt.size(), 1u);
    EXPECT_EQ(handAt[0]->Name(), c.target);
    EXPECT_EQ(text, c.step);
    // Tapping the button ends the step.
    (c.miniDone || !c.classicDone ? classic : mini)->Click();
    // The click goes to the case's own target: {true, false} makes the condition false and clicks
    // `mini`, while the two cases with the classic not done click `classic`.
    EXPECT_TRUE(highlighted.empty());
    EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::None);
  }
}

TEST_F(TutorialFixture, AMiniOpenedFirstEndsTheMiniPartAndAClassicStartsTheDemonstration) {
  Open(kMini);
  EXPECT_TRUE(miniFlag.Value());
  EXPECT_FALSE(classicFlag.Value());
  EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::None);
  EXPECT_FALSE(gamePaused.Value());

  // The same manager goes on with the mini flag already set, so this opening completes the pair of
  // flags.
  Open(kClassic);
  EXPECT_TRUE(classicFlag.Value());
  EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::Arrows);
  EXPECT_TRUE(gamePaused.Value()) << "the timer waits while the step shows";
  EXPECT_EQ(text, "tutorial_classic_arrows");
  // The flag is set when the crossword opens, not when its demonstration ends. So nothing is left
  // to start here although the Arrows step is still showing.
  EXPECT_FALSE(manager.ShouldShowTutorial());
}

TEST_F(TutorialFixture, TheDemonstrationsPressTheirButtonsAndContinueLeadsOnToPlay) {
  Open(kClassic);
  SelectWord(0, 0, WordDirection::Across);
  // Taken after the word is selected, so only highlights caused by the demonstration's own press
  // count as new.
  const int before = highlights;
  // 0.8 s, then the press shows 0.2 s: the right arrow moves the selection to the next word.
  StepFor(1.1);
  EXPECT_NE(Cursor(), (std::pair{0, 0}));
  EXPECT_GT(highlights, before) << "highlighted again with the word now selected";
  // One press takes 0.8 + 0.2 = 1.0 s, so each wait of 1.1 s holds one press and not two, and the
  // cursor shows the effect of each arrow by itself.
  StepFor(1.1);
  EXPECT_EQ(Cursor(), (std::pair{0, 0})) << "then the left arrow moves it back";

  // A few letters in: continue selects the first letter tile not yet right.
  At(0, 0).SetLetterInput("C");
  At(1, 0).SetLetterInput("A");
  next->Click();
  Step();
  // Row 0 reads CARESAT. C and A are entered correctly at x = 0 and 1, so the R at x = 2 is the
  // first tile not yet right. That cell also lies in a word down, which the clue bar's turn below
  // needs.
  EXPECT_EQ(Cursor(), (std::pair{2, 0}));
  EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::Clues);
  EXPECT_FALSE(manager._rightArrowButtonReference.Value()->GetNode().ActiveSelf()) << "the arrows step aside";
  StepFor(1.1);
  EXPECT_EQ(Level().D, WordDirection::Down) << "the clue bar turned the word";

  next->Click();
  Step();
  // The demonstration had left the word turned down; continuing puts the direction back, so play
  // resumes reading across.
  EXPECT_EQ(Level().D, WordDirection::Across);
  EXPECT_FALSE(gamePaused.Value());
  EXPECT_TRUE(highlighted.empty());
  EXPECT_TRUE(manager._rightArrowButtonReference.Value()->GetNode().ActiveSelf());
  EXPECT_FALSE(next->GetNode().ActiveSelf());
  EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::None);
}

TEST_F(TutorialFixture, TheBoosterBarComesWithTheFifthDistinctWordSelectedInTheGameScreen) {
  // With both flags set neither opening part is due, and Load is used in place of Open so that
  // ShowGameplayTutorial is not called. Only the counting of words is left to start a step.
  classicFlag.SetValue(true);
  miniFlag.SetValue(true);
  Load(kClassic);
  gameState.Activate();
  Step();
  SelectWord(0, 0, WordDirection::Across);
  SelectWord(1, 0, WordDirection::Across);  // the same word again
  SelectWord(0, 2, WordDirection::Across);
  SelectWord(0, 0, WordDirection::Down);
  // Four selections make three words: (0, 0) and (1, 0) across both lie in row 0 and count once,
  // row 2 is the second, and column 0 down the third.
  EXPECT_EQ(words.Value().size(), 3u);
  // Somewhere else than the game screen, the fifth word waits.
  homeState.Activate();
  Step();
  SelectWord(0, 4, WordDirection::Across);
  SelectWord(2, 0, WordDirection::Down);
  // Row 4 across and column 2 down bring 3 to 5. Words are still counted away from the game
  // screen; only the introduction is held back.
  EXPECT_EQ(words.Value().size(), 5u);
  EXPECT_FALSE(boostersFlag.Value());
  EXPECT_EQ(arrows, 0);
  gameState.Activate();
  Step();
  // Row 6 is a sixth distinct word. Nothing is checked between the return to the game screen and
  // this selection, so the test fixes only that the step shows by now, not which of the two
  // brought it.
  SelectWord(0, 6, WordDirection::Across);
  Step();
  EXPECT_TRUE(boostersFlag.Value());
  EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::Boosters);
  EXPECT_EQ(arrows, 1);
  EXPECT_TRUE(gamePaused.Value());
  // Using a booster ends it.
  onBoosterUsed.Invoke();
  Step();
  EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::None);
  EXPECT_FALSE(gamePaused.Value());
  EXPECT_TRUE(highlighted.empty());
}

TEST_F(TutorialFixture, ABoosterUsedFirstMeansTheBoosterBarIsNeverIntroduced) {
  classicFlag.SetValue(true);
  miniFlag.SetValue(true);
  Load(kClassic);
  gameState.Activate();
  Step();
  onBoosterUsed.Invoke();
  // Checked without a Step in between: the flag is set while the event is being handled.
  EXPECT_TRUE(boostersFlag.Value());
  for (auto [x, y] : {std::pair{0, 0}, {0, 2}, {0, 4}, {0, 6}})
    SelectWord(x, y, WordDirection::Across);
  // Four words across and these two down make six distinct words on the game screen, past the five
  // that would otherwise bring the step.
  SelectWord(0, 0, WordDirection::Down);
  SelectWord(2, 0, WordDirection::Down);
  Step();
  EXPECT_EQ(arrows, 0);
  EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::None);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// The back key in the middle of a demonstration: the step ends, nothing of it stays on the home,
// and the buttons it pressed look as before.
TEST_F(TutorialFixture, LeavingTheCrosswordEndsTheStepItShowed) {
  Open(kClassic);
  SelectWord(0, 0, WordDirection::Across);
  next->Click();  // on to the clues: the arrows step aside
  Step();
  StepFor(0.9);   // the clue bar shows as pressed
  // At 0.9 s the 0.8 s wait is over and the 0.2 s press is still showing, so the screen changes in
  // mid-press. The button's colour and the hidden arrows both have to be restored by the leaving
  // itself.
  homeState.Activate();
  Step();
  EXPECT_EQ(manager.CurrentStep(), FirstTimeUserExperienceManager::Step::None);
  EXPECT_TRUE(highlighted.empty());
  EXPECT_TRUE(manager._rightArrowButtonReference.Value()->GetNode().ActiveSelf());
  EXPECT_EQ(manager._hintAreaButtonReference.Value()->TargetGraphic()->GetColor(), Color::White());
  EXPECT_FALSE(next->GetNode().ActiveSelf());
  // Read after leaving, then compared once there has been ample time for the interrupted press to
  // land, had it kept running.
  const WordDirection direction = Level().D;
  StepFor(3.0);
  EXPECT_EQ(Level().D, direction) << "the demonstration stopped";
}

}  // namespace
}  // namespace cw
