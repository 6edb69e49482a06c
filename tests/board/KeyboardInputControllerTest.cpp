#include "board/KeyboardInputController.h"

#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "board/UIButton_KeyboardArrow.h"
#include "engine/host/KeyEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace cw {
namespace {

using Cell = std::pair<int, int>;

// 1 Across STAR, 2 Down RAM, 3 Across BEAMS, 4 Down SON.
const std::vector<std::string> kStar = {
    "STAR.",
    "...A.",
    "BEAMS",
    "....O",
    "....N",
};

class KeyboardInputControllerTest : public test::BoardFixture {
 protected:
  KeyEvent Down(Key key, bool shift = false) {
    KeyEvent event;
    event.key = key;
    event.shift = shift;
    return event;
  }
  KeyEvent Text(const char* text) {
    KeyEvent event;
    event.type = KeyEvent::Type::Text;
    event.text = text;
    return event;
  }
};

TEST_F(KeyboardInputControllerTest, BackClearsAFilledTileOrStepsBackOverEmptyAndLockedOnes) {
  Load(kStar);
  std::vector<Cell> changed;
  board.OnTileInputChanged.Subscribe(this, [&](Tile& t, WordDirection) { changed.push_back({t.Column(), t.Row()}); });

  Type("ST");
  changed.clear();
  Select(1, 0, WordDirection::Across);
  Back();  // filled: cleared, the selection stays
  EXPECT_EQ(At(1, 0).LetterInput(), "");
  EXPECT_EQ(Cursor(), Cell(1, 0));
  EXPECT_EQ(changed, (std::vector<Cell>{{1, 0}}));

  Select(2, 0, WordDirection::Across);
  Back();  // empty in the middle of the word: back to the previous editable tile, nothing deleted
  EXPECT_EQ(Cursor(), Cell(1, 0));
  Back();
  EXPECT_EQ(Cursor(), Cell(0, 0));
  EXPECT_EQ(At(0, 0).LetterInput(), "S");

  // The first tile of a word steps into the previous word, over a locked tile.
  At(3, 0).SetLetterInput("R");
  At(3, 0).SetIsEditable(false);
  Select(0, 2, WordDirection::Across);
  Back();
  EXPECT_EQ(Cursor(), Cell(2, 0));
  // Back on the locked tile moves on and leaves its letter.
  Select(3, 0, WordDirection::Across);
  Back();
  EXPECT_EQ(Cursor(), Cell(2, 0));
  EXPECT_EQ(At(3, 0).LetterInput(), "R");
}

TEST_F(KeyboardInputControllerTest, TypingOnALockedTileOnlyMovesOn) {
  Load(kStar);
  At(1, 0).SetLetterInput("T");
  At(1, 0).SetIsEditable(false);
  int entered = 0;
  board.OnTileInputChanged.Subscribe(this, [&](Tile&, WordDirection) { ++entered; });
  Select(1, 0, WordDirection::Across);
  Type("X");
  EXPECT_EQ(At(1, 0).LetterInput(), "T");
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(Cursor(), Cell(2, 0));
}

// Solved is final: letters and Back, from the desktop or the keyboard event, leave every cell as
// it is and open no prompt; moving around the solved grid still works.
TEST_F(KeyboardInputControllerTest, NoKeyChangesASolvedCrossword) {
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "reopened from the completed games" : "just solved");
    if (reopened) {
      Load(kStar, true);
    } else {
      Load(kStar);
      Type("STARBEAMSAON");
      ASSERT_TRUE(Level().IsCompleted());
    }
    Select(1, 0, WordDirection::Across);
    int changes = 0;
    board.OnTileInputChanged.Subscribe(this, [&](Tile&, WordDirection) { ++changes; });
    const int completions = levelCompleted;
    controller->OnKeyEvent(Text("z"));
    controller->OnKeyEvent(Text("z"));
    controller->OnKeyEvent(Down(Key::Backspace));
    Type("Q");
    Back();
    EXPECT_TRUE(Level().IsCompleted());
    EXPECT_EQ(At(1, 0).LetterInput(), "T");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(almostCompletedOpened, 0);
    EXPECT_EQ(levelCompleted, completions);
    EXPECT_TRUE(controller->OnKeyEvent(Down(Key::Right)));
    EXPECT_EQ(Cursor(), Cell(2, 0));
    board.OnTileInputChanged.Unsubscribe(this);
  }
}

TEST_F(KeyboardInputControllerTest, ListensOnlyWhileEnabled) {
  Load(kStar);
  controller->SetEnabled(false);
  Type("S");
  EXPECT_FALSE(controller->OnKeyEvent(Text("s")));
  EXPECT_TRUE(At(0, 0).IsEmpty());
  controller->SetEnabled(true);
  Type("S");
  EXPECT_EQ(At(0, 0).LetterInput(), "S");
}

TEST_F(KeyboardInputControllerTest, DesktopLettersAndBackspaceGoThroughTheKeyboardEvent) {
  Load(kStar);
  std::vector<std::string> raised;
  keyboard.Subscribe(this, [&](KeyboardKeyType type, const std::string& key) {
    raised.push_back(type == KeyboardKeyType::Back ? "<back>" : key);
  });
  EXPECT_TRUE(controller->OnKeyEvent(Text("s")));
  EXPECT_TRUE(controller->OnKeyEvent(Text("\xC3\xA9")));  // é, from a French layout
  EXPECT_FALSE(controller->OnKeyEvent(Text(" ")));
  EXPECT_FALSE(controller->OnKeyEvent(Text("7")));
  EXPECT_FALSE(controller->OnKeyEvent(Down(Key::Character)));  // the letter comes as text
  EXPECT_TRUE(controller->OnKeyEvent(Down(Key::Backspace)));
  EXPECT_EQ(raised, (std::vector<std::string>{"S", "\xC3\x89", "<back>"}));
  EXPECT_EQ(At(0, 0).LetterInput(), "S");
  EXPECT_EQ(At(1, 0).LetterInput(), "\xC3\x89");  // Back on the empty A stepped back to it
  EXPECT_EQ(Cursor(), Cell(1, 0));
}

TEST_F(KeyboardInputControllerTest, DesktopArrowsTabAndSpaceMoveTheSelection) {
  Load(kStar);
  struct Case {
    Cell from;
    WordDirection direction;
    KeyEvent key;
    Cell to;
    WordDirection then;
  };
  const Case cases[] = {
      {{0, 0}, WordDirection::Across, Down(Key::Right), {1, 0}, WordDirection::Across},
      {{3, 0}, WordDirection::Across, Down(Key::Down), {3, 1}, WordDirection::Down},  // the axis of the key
      {{1, 0}, WordDirection::Across, Down(Key::Down), {1, 2}, WordDirection::Across},  // over a block; E has no Down word
      {{4, 2}, WordDirection::Down, Down(Key::Left), {3, 2}, WordDirection::Across},
      {{0, 0}, WordDirection::Across, Down(Key::Up), {0, 0}, WordDirection::Across},  // the edge: nothing
      {{1, 0}, WordDirection::Across, Down(Key::Tab), {0, 2}, WordDirection::Across},  // next word with an empty tile
      {{1, 2}, WordDirection::Across, Down(Key::Tab, true), {0, 0}, WordDirection::Across},
      {{3, 0}, WordDirection::Across, Down(Key::Space), {3, 0}, WordDirection::Down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.first << "," << c.from.second);
    Select(c.from.first, c.from.second, c.direction);
    controller->OnKeyEvent(c.key);
    EXPECT_EQ(Cursor(), c.to);
    EXPECT_EQ(Level().D, c.then);
  }
}

TEST_F(KeyboardInputControllerTest, ArrowButtonsMoveByWordAndDimWhilePressed) {
  Load(kStar);
  Node& next = scene.Root().CreateChild("NextWord");
  next.SetPivot({0.0f, 0.0f});
  next.SetRect({440.0f, 700.0f, 60.0f, 60.0f});
  auto& image = next.AddComponent<Image>(Color::White());
  next.AddComponent<Button>().SetTargetGraphic(nullptr);
  next.AddComponent<UIButton_KeyboardArrow>(board, tweens, true, std::vector<Graphic*>{&image});
  Node& previous = scene.Root().CreateChild("PreviousWord");
  previous.SetPivot({0.0f, 0.0f});
  previous.SetRect({20.0f, 700.0f, 60.0f, 60.0f});
  previous.AddComponent<Image>(Color::White());
  previous.AddComponent<Button>();
  previous.AddComponent<UIButton_KeyboardArrow>(board, tweens, false);

  Select(1, 0, WordDirection::Across);
  scene.Input().Down(0, {470.0f, 730.0f});
  StepFor(0.3);
  EXPECT_EQ(image.GetColor().a, 140);  // 0.55
  scene.Input().Up(0, {470.0f, 730.0f});
  EXPECT_EQ(Cursor(), Cell(0, 2));  // from the end of STAR to the first empty tile of BEAMS
  StepFor(0.3);
  EXPECT_EQ(image.GetColor().a, 255);

  scene.Input().Down(0, {50.0f, 730.0f});
  scene.Input().Up(0, {50.0f, 730.0f});
  EXPECT_EQ(Cursor(), Cell(0, 0));
}

}  // namespace
}  // namespace cw
