// The game shell from launch to the home screen, headless, with the bundled content.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "board/TileView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBehaviour.h"
#include "levels/packs/PacksSubsystem.h"
#include "shell/GameShell.h"
#include "shell/Screens.h"
#include "notifications/NotificationsSubsystem.h"
#include "support/NoDesktopServices.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

class GameShellTest : public ::testing::Test {
 protected:
  GameShellTest() {
    GameShellOptions options;
    options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
    options.core.dataDir = dir.Path() / "data";
    options.core.fixedNow = "2026-12-24T09:00";
    shell = std::make_unique<GameShell>(std::move(options));
  }
  void StepFor(double seconds) {
    for (double t = 0.0; t < seconds; t += GameShell::kFrameSeconds) shell->Step();
  }
  [[nodiscard]] std::string Shown(const char* path) const {
    Node* node = shell->GetScene().Root().Find(path);
    return node && node->GetComponent<Text>() ? node->GetComponent<Text>()->GetText() : std::string("(missing)");
  }

  test::LogCapture quiet;
  test::TempDir dir;
  std::unique_ptr<GameShell> shell;
};

TEST_F(GameShellTest, SplashThenLoadingThenTheHomeScreenInTheMainState) {
  EXPECT_EQ(shell->State("Main").Name(), "Main");
  EXPECT_EQ(shell->State("Game").Name(), "Game");
  Node& root = shell->GetScene().Root();
  EXPECT_NE(root.FindChild("Splash"), nullptr);
  StepFor(shell->Config().splashTimeout + 0.05);
  EXPECT_EQ(root.FindChild("Splash"), nullptr);
  EXPECT_NE(root.FindChild("Loading"), nullptr);
  EXPECT_NE(shell->UI().CurrentState(), &shell->State("Main"));
  StepFor(1.5);
  EXPECT_TRUE(shell->MainScreenLoaded());
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Main"));
  EXPECT_EQ(root.FindChild("Loading"), nullptr);
  EXPECT_NE(root.FindChild("GlobalInputBlocker"), nullptr);
  EXPECT_EQ(Shown("Home/Content/TopBar/Title"), "Crosswise");
  EXPECT_EQ(Shown("Home/Content/Scroll/List/Date"), "Thursday \u00B7 12/24/2026");
  EXPECT_EQ(Shown("Home/Content/Scroll/List/TodayCard/Countdown"), "Next puzzle in 14h 59m");
}

// The window hidden or minimised sends the game to the background and shown or restored brings it
// back, as a script's background and foreground do; closing it goes to the background first.
TEST_F(GameShellTest, TheWindowsVisibilityAndClosingMoveTheGameToTheBackgroundAndBack) {
  StepFor(2.0);
  NotificationsSubsystem& reminders = shell->Core().NotificationsKit();
  auto window = [&](SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    shell->Host().Dispatch(event);
    return reminders.InBackground();
  };
  EXPECT_FALSE(window(SDL_WINDOWEVENT_SHOWN));
  EXPECT_TRUE(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(window(SDL_WINDOWEVENT_HIDDEN));
  EXPECT_FALSE(window(SDL_WINDOWEVENT_SHOWN));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  shell->Host().Dispatch(quit);
  EXPECT_TRUE(reminders.InBackground());
}

TEST_F(GameShellTest, TodaysCachedCrosswordsAreListedOnTheHomeScreen) {
  StepFor(2.5);
  ASSERT_TRUE(shell->MainScreenLoaded());
  // The bundled content has today's Classic and Mini: their grid size and type show.
  EXPECT_TRUE(Shown("Home/Content/Scroll/List/TodayCard/TodayClassic/Subtitle").ends_with("\u00B7 Classic Crossword"))
      << Shown("Home/Content/Scroll/List/TodayCard/TodayClassic/Subtitle");
  EXPECT_TRUE(Shown("Home/Content/Scroll/List/TodayCard/TodayMini/Subtitle").ends_with("\u00B7 Mini Crossword"))
      << Shown("Home/Content/Scroll/List/TodayCard/TodayMini/Subtitle");
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

KeyEvent Letter(char c) {
  KeyEvent text;
  text.type = KeyEvent::Type::Text;
  text.text = std::string(1, c);
  return text;
}

KeyEvent Down(Key key) {
  KeyEvent down;
  down.key = key;
  return down;
}

// The game screen as the desktop player uses it: a row of the home screen opens the crossword,
// letters typed go into the selected cells and move on, Backspace takes the last one back, the
// selected cell's clue shows in the bar, Escape goes home, and the game is then in progress.
TEST_F(GameShellTest, TheDesktopKeyboardPlaysTodaysMiniAndEscapeGoesHome) {
  StepFor(shell->Config().splashTimeout + 1.6);
  ASSERT_TRUE(shell->MainScreenLoaded());
  Node* row = shell->GetScene().Root().Find("Home/Content/Scroll/List/TodayCard/TodayMini");
  ASSERT_NE(row, nullptr);
  row->GetComponent<Button>()->Click();
  StepFor(0.5);
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Game"));
  GameLevelData* level = shell->LevelInPlay();
  ASSERT_NE(level, nullptr);
  Tile* first = level->SelectedTile();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Shown("Game/Content/ClueBar/Clue").starts_with("1a. ")) << Shown("Game/Content/ClueBar/Clue");

  const std::string& answer = first->CorrectLetter();
  shell->onKey.Invoke(Letter(static_cast<char>(std::tolower(static_cast<unsigned char>(answer[0])))));
  EXPECT_EQ(first->LetterInput(), answer) << "typed letters are upper-cased into the selected cell";
  Tile* second = level->SelectedTile();
  EXPECT_NE(second, first);
  shell->onKey.Invoke(Letter('Q'));
  shell->onKey.Invoke(Down(Key::Backspace));  // back over an empty cell: the selection steps back
  shell->onKey.Invoke(Down(Key::Backspace));  // and the letter there goes
  EXPECT_EQ(first->LetterInput(), answer);
  EXPECT_TRUE(second->LetterInput().empty());
  EXPECT_EQ(level->SelectedTile(), second);

  shell->onKey.Invoke(Down(Key::Escape));
  StepFor(1.5);  // the letter is saved a second after the change
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Main"));
  // Today's Mini is in progress on its own button, not among the other games in progress.
  EXPECT_NE(Shown("Home/Content/Scroll/List/TodayCard/TodayMini/Subtitle").find(" 1/"), std::string::npos)
      << Shown("Home/Content/Scroll/List/TodayCard/TodayMini/Subtitle");
  EXPECT_FALSE(shell->GetScene().Root().Find("Home/Content/Scroll/List/Continue1")->ActiveSelf());
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// Runs the game to its home screen and clicks through its screens by node path.
class GameScreenTest : public ::testing::Test {
 protected:
  void Start(std::string remoteConfigUrl = {}, bool tutorial = false) {
    GameShellOptions options;
    options.core.skipTutorial = !tutorial;  // a fresh data directory: no tutorial in the way
    options.core.dataDir = dir.Path() / "data";
    options.core.remoteConfigUrl = std::move(remoteConfigUrl);
    options.core.fixedNow = "2026-12-24T09:00";
    shell = std::make_unique<GameShell>(std::move(options));
    StepFor(shell->Config().splashTimeout + 1.6);
    ASSERT_TRUE(shell->MainScreenLoaded());
  }
  void StepFor(double seconds) {
    for (double t = 0.0; t < seconds; t += GameShell::kFrameSeconds) shell->Step();
  }
  Node& Find(const char* path) {
    Node* node = shell->GetScene().Root().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : shell->GetScene().Root();
  }
  void Click(const char* path) {
    Button* button = Find(path).GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
    StepFor(1.0);
  }
  // Opens today's Mini from the home and types its answers until it is solved; the crossword, or
  // none when it did not open or did not complete.
  GameLevelData* SolveTodaysMini() {
    Click("Home/Content/Scroll/List/TodayCard/TodayMini");
    GameLevelData* mini = shell->LevelInPlay();
    if (!mini) return nullptr;
    for (int guard = 0; guard < 200 && !mini->IsCompleted() && mini->SelectedTile(); ++guard)
      shell->PressKeyboardKey(KeyboardKeyType::Character, mini->SelectedTile()->CorrectLetter());
    return mini->IsCompleted() ? mini : nullptr;
  }
  // Visible tile views whose square or shadow is not fully drawn.
  int FadedTiles() {
    int faded = 0;
    for (const auto& column : shell->Board()->TileViews())
      for (const TileView* view : column)
        if (view && view->IsVisible() && (view->Background().GetColor().a != 255 || view->Shadow().GetColor().a != 255))
          ++faded;
    return faded;
  }

  test::LogCapture quiet;
  test::TempDir dir;
  std::unique_ptr<GameShell> shell;
};

// A solved crossword leaves the saved games; whatever opens next, in any order, shows every square.
TEST_F(GameScreenTest, EveryReopenedCrosswordShowsEveryTileSquare) {
  Start();
  GameLevelData* mini = SolveTodaysMini();
  ASSERT_NE(mini, nullptr) << "today's Mini opens and is solved";
  StepFor(1.5);
  Click("Game/Content/SolvedBanner/SolvedHome");
  for (const char* row : {"TodayClassic", "TodayMini", "TodayMini", "TodayClassic"}) {
    SCOPED_TRACE(row);
    Click((std::string("Home/Content/Scroll/List/TodayCard/") + row).c_str());
    ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Game"));
    EXPECT_EQ(FadedTiles(), 0);
    Click("Game/Content/GameHome");
  }
}

// While the stars bubble shows, all of it is on the canvas, its tail under the timer, and the stars
// rules are in it; it hides again on its own. The canvas is letterboxed into any window.
TEST_F(GameScreenTest, TheTimerBubbleStaysOnTheCanvasPointingAtTheTimer) {
  struct DefaultWindowSize {
    ~DefaultWindowSize() { SdlHost::SetDefaultWindowSize(0, 0); }
  } restore;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {1280, 800}, {360, 640}, {1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SdlHost::SetDefaultWindowSize(w, h);
    shell.reset();
    Start();
    Click("Home/Content/Scroll/List/TodayCard/TodayMini");
    Find("Game/Content/GameTimer").GetComponent<Button>()->Click();
    const SizeF canvas = shell->GetScene().CanvasSize();
    Node& bubble = Find("Game/Content/TimerInfo");
    const RectF timer = Find("Game/Content/GameTimer").WorldRect();
    bool shownInFull = false;
    for (double t = 0.0; t < 3.5; t += GameShell::kFrameSeconds) {
      shell->Step();
      const RectF r = bubble.WorldRect();
      if (r.w < 1.0f) continue;
      EXPECT_GE(r.x, -0.5f) << "at " << t << " s";
      EXPECT_GE(r.y, -0.5f) << "at " << t << " s";
      EXPECT_LE(r.x + r.w, canvas.width + 0.5f) << "at " << t << " s";
      EXPECT_LE(r.y + r.h, canvas.height + 0.5f) << "at " << t << " s";
      if (std::abs(bubble.LocalScale().x - 1.0f) > 1e-3f) continue;
      shownInFull = true;
      const RectF tail = Find("Game/Content/TimerInfo/Tail").WorldRect();
      EXPECT_GT(tail.x + tail.w / 2.0f, timer.x);
      EXPECT_LT(tail.x + tail.w / 2.0f, timer.x + timer.w);
      EXPECT_GE(tail.y, timer.y + timer.h - 1.0f);
      EXPECT_LE(tail.y, timer.y + timer.h + 16.0f);
      EXPECT_NEAR(tail.y + tail.h, r.y, 2.0f);
      const std::string rules = Find("Game/Content/TimerInfo/StarsRules").GetComponent<Text>()->GetText();
      EXPECT_NE(rules.find(" minutes"), std::string::npos) << rules;
      EXPECT_EQ(rules.find('{'), std::string::npos) << rules;
    }
    EXPECT_TRUE(shownInFull);
    EXPECT_LT(bubble.WorldRect().w, 1.0f) << "the bubble hides itself";
  }
}

// The almost-completed popup says how things stand: no "a few letters are wrong" over a board
// where every letter is wrong, and the count when some are.
// The tutorial's arrow at the boosters points at its booster and covers neither the crossword's
// title nor the booster row, in a phone's window as in a wide one.
TEST_F(GameScreenTest, TheBoosterStepsArrowPointsAtTheBoosterClearOfTheTitle) {
  struct DefaultWindowSize {
    ~DefaultWindowSize() { SdlHost::SetDefaultWindowSize(0, 0); }
  } restore;
  const auto overlap = [](const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {1280, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SdlHost::SetDefaultWindowSize(w, h);
    shell.reset();
    std::filesystem::remove_all(dir.Path() / "data");  // a new player each time
    Start({}, true);
    Click("Home/Content/Scroll/List/TodayCard/TodayClassic");
    for (const char* step : {"TutorialNext", "TutorialNext"}) {
      Node* next = shell->GetScene().Root().FindDescendant(step);
      ASSERT_NE(next, nullptr);
      next->GetComponent<Button>()->Click();
      StepFor(1.0);
    }
    for (int i = 0; i < 4; ++i) Click("Game/Content/ClueBar/NextWord");
    Node* arrow = shell->GetScene().Root().FindDescendant("TutorialArrow");
    ASSERT_NE(arrow, nullptr);
    const RectF a = arrow->WorldRect();
    ASSERT_GT(a.w * arrow->LocalScale().x, 1.0f) << "the arrow shows";
    const RectF title = Find("Game/Content/GameTitle").WorldRect();
    const RectF boosters = Find("Game/Content/Boosters").WorldRect();
    EXPECT_FALSE(overlap(a, title)) << "arrow " << a.x << "," << a.y << " title " << title.x << "," << title.y;
    EXPECT_FALSE(overlap(a, boosters));
    Node* pointed = Find("Game/Content/Boosters").FindDescendant("BoosterShowLetter");
    if (!pointed || !pointed->ActiveInHierarchy()) pointed = Find("Game/Content/Boosters").FindDescendant("BoosterShowWord");
    ASSERT_NE(pointed, nullptr);
    const RectF booster = pointed->WorldRect();
    EXPECT_NEAR(a.x + a.w / 2.0f, booster.x + booster.w / 2.0f, 1.0f) << "under the booster it points at";
  }
}

// The featured pack on the home shows that pack's logo on its colour (it showed a star whatever
// the pack), as the packs screen does.
TEST_F(GameScreenTest, TheFeaturedPackShowsItsOwnLogo) {
  Start();
  Node& card = Find("Home/Content/Scroll/List/FeaturedPack");
  ASSERT_TRUE(card.ActiveInHierarchy());
  PacksSubsystem& packs = *shell->Core().LevelsKit().packs;
  const std::string title = card.FindChild("Title")->GetComponent<Text>()->GetText();
  std::optional<Pack> pack;
  for (const Pack& candidate : packs.handler.AllPacks())
    if (candidate.GetLocalizedCategory() == title) pack = candidate;
  ASSERT_TRUE(pack.has_value()) << title;
  const std::string logo = pack->LogoKey.empty() ? packs.categoriesData.GetLogoForCategory(pack->Category)
                                                 : packs.categoriesData.GetLogoForLogoKey(pack->LogoKey);
  EXPECT_NE(logo, "star") << pack->Category << ": a pack of the build with a logo of its own";
  EXPECT_EQ(card.Find("Icon/Logo")->GetComponent<Image>()->Sprite(), logo) << pack->Category;
  EXPECT_EQ(card.FindChild("Icon")->GetComponent<Image>()->GetColor(),
            packs.colorsData.GetColorsData(pack->Category).MainColor);
  EXPECT_EQ(card.FindChild("Kind")->GetComponent<Text>()->GetText(), "Pack") << "as the packs screen writes it";
}

TEST_F(GameScreenTest, TheAlmostCompletedPopupSaysHowManyLettersAreWrong) {
  Start();
  Click("Home/Content/Scroll/List/TodayCard/TodayMini");
  GameLevelData* mini = shell->LevelInPlay();
  ASSERT_NE(mini, nullptr);
  std::vector<Tile*> cells;
  for (const auto& tile : mini->Tiles)
    if (tile->IsActivated()) cells.push_back(tile.get());
  auto wrongLetter = [](const Tile& tile) { return tile.CorrectLetter() == "Q" ? std::string("Z") : std::string("Q"); };
  for (int guard = 0; guard < 200 && mini->HasEmptyTile() && mini->SelectedTile(); ++guard)
    shell->PressKeyboardKey(KeyboardKeyType::Character, wrongLetter(*mini->SelectedTile()));
  StepFor(0.5);
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("AlmostCompleted"));
  auto shown = [&](const char* part) {
    return Find((std::string("AlmostCompleted/Content/Card/") + part).c_str()).GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(shown("Title"), "Not yet!");
  EXPECT_EQ(shown("Text"), "The grid is full, but none of its letters is right yet. Keep going!");
  Click("AlmostCompleted/Content/Card/AlmostCompletedOk");

  struct Case {
    std::size_t wrong;
    const char* text;
  };
  for (const Case& c : {Case{1, "The grid is full, but one letter is wrong. Keep going!"},
                        Case{3, "The grid is full, but 3 letters are wrong. Keep going!"}}) {
    SCOPED_TRACE(c.wrong);
    for (std::size_t i = 0; i < cells.size(); ++i)
      cells[i]->SetLetterInput(i < c.wrong ? wrongLetter(*cells[i]) : cells[i]->CorrectLetter());
    shell->State("AlmostCompleted").Activate();
    StepFor(0.5);
    EXPECT_EQ(shown("Title"), "Almost there!");
    EXPECT_EQ(shown("Text"), c.text);
    Click("AlmostCompleted/Content/Card/AlmostCompletedOk");
  }
}

// A window turned landscape while the game runs: the home's cards go into two columns, the
// game screen's clue lists come beside the board, and both go back when it turns portrait again.
TEST_F(GameScreenTest, AResizedCanvasLaysTheOpenScreensOutAgain) {
  Start();
  Scene& scene = shell->GetScene();
  auto width = [&](const char* path) { return Find(path).WorldRect().w; };
  auto left = [&](const char* path) { return Find(path).WorldRect().x; };
  EXPECT_FLOAT_EQ(width("Home/Content"), 540.0f);
  const float welcomeBelow = Find("Home/Content/Scroll/List/WelcomePack").WorldRect().y;
  scene.SetCanvasSize({1536.0f, 960.0f});
  StepFor(0.1);
  EXPECT_FLOAT_EQ(width("Home/Content"), 1080.0f);
  EXPECT_FLOAT_EQ(left("Home/Content"), 228.0f);
  EXPECT_GT(left("Home/Content/Scroll/List/WelcomePack"), left("Home/Content/Scroll/List/TodayCard") + 500.0f);
  EXPECT_LT(Find("Home/Content/Scroll/List/WelcomePack").WorldRect().y, welcomeBelow) << "level with today's card";
  EXPECT_GT(left("Home/Content/TopBar/TopSettings"), 1000.0f) << "the bar spans both columns";

  Click("Home/Content/Scroll/List/TodayCard/TodayMini");
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Game"));
  EXPECT_TRUE(Find("Game/Content/ClueLists").ActiveInHierarchy());
  EXPECT_LT(left("Game/Content"), 500.0f) << "the board's column moved left of the middle";
  EXPECT_NE(shell->GetScene().Root().Find("Game/Content/ClueLists/Across/Scroll/Rows/ClueAcross1"), nullptr);
  scene.SetCanvasSize({540.0f, 960.0f});
  StepFor(0.1);
  EXPECT_FALSE(Find("Game/Content/ClueLists").ActiveInHierarchy());
  EXPECT_FLOAT_EQ(left("Game/Content"), 0.0f);
  Click("Game/Content/GameHome");
  EXPECT_FLOAT_EQ(width("Home/Content"), 540.0f);
  EXPECT_LT(Find("Home/Content/Scroll/List/WelcomePack").WorldRect().x, 100.0f);
}

// Every letter typed moves the selection; the clue lists light the selected word's row at once
// (the tile is announced before the level records it, so the lists lagged a word behind).
TEST_F(GameScreenTest, TheClueListsLightTheWordOfEverySelection) {
  Start();
  shell->GetScene().SetCanvasSize({1536.0f, 960.0f});
  StepFor(0.1);
  Click("Home/Content/Scroll/List/TodayCard/TodayMini");
  GameLevelData* mini = shell->LevelInPlay();
  ASSERT_NE(mini, nullptr);
  const std::string lists = "Game/Content/ClueLists/";
  for (int typed = 0; typed < 8 && mini->SelectedTile(); ++typed) {
    const Word* word = mini->GetWord(*mini->SelectedTile(), mini->D);
    ASSERT_NE(word, nullptr);
    const bool across = mini->D == WordDirection::Across;
    const std::string prefix = lists + (across ? "Across/Scroll/Rows/ClueAcross" : "Down/Scroll/Rows/ClueDown");
    const Color lit = Find((prefix + std::to_string(word->number)).c_str()).GetComponent<Image>()->GetColor();
    for (const auto& other : mini->Words) {
      if (other->direction != mini->D || other->number == word->number) continue;
      EXPECT_NE(Find((prefix + std::to_string(other->number)).c_str()).GetComponent<Image>()->GetColor(), lit)
          << "after " << typed << " letters the row of " << other->number << " is lit like the selected "
          << word->number;
    }
    shell->PressKeyboardKey(KeyboardKeyType::Character, mini->SelectedTile()->CorrectLetter());
    StepFor(0.05);
  }
}

// The almost-completed popup sells see-wrong: a unit held is spent, else one is bought with
// coins; with too few coins it offers free coins and opens the shop, and stays below it. Taken,
// the booster colours the wrong letters and the popup closes.
TEST_F(GameScreenTest, TheAlmostCompletedPopupSellsSeeWrong) {
  Start();
  Click("Home/Content/Scroll/List/TodayCard/TodayMini");
  GameLevelData* mini = shell->LevelInPlay();
  ASSERT_NE(mini, nullptr);
  for (int guard = 0; guard < 200 && mini->HasEmptyTile() && mini->SelectedTile(); ++guard)
    shell->PressKeyboardKey(KeyboardKeyType::Character, mini->SelectedTile()->CorrectLetter() == "Q" ? "Z" : "Q");
  StepFor(0.5);
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("AlmostCompleted"));
  auto& inventory = shell->Core().InventoryKit().vars;
  BoolVariable& colouring = shell->Core().BoardKit().vars.seeWrongActivated;
  const int cost = inventory.seeWrongCost.Value();
  ASSERT_GT(cost, 0);
  struct Case {
    const char* name;
    int units;
    int coins;
    bool priced;
    bool freeCoins;
    const char* state;
    int unitsAfter;
    int coinsAfter;
  };
  for (const Case& c : {Case{"a unit held", 1, 200, false, false, "Game", 0, 200},
                        Case{"bought with coins", 0, 200, true, false, "Game", 0, 200 - cost},
                        Case{"too few coins", 0, cost - 1, true, true, "Shop", 0, cost - 1}}) {
    SCOPED_TRACE(c.name);
    colouring.SetValue(false);
    inventory.seeWrong.SetValue(c.units);
    inventory.coins.SetValue(c.coins);
    if (shell->UI().CurrentState() != &shell->State("AlmostCompleted")) shell->State("AlmostCompleted").Activate();
    StepFor(0.5);
    const std::string label =
        Find("AlmostCompleted/Content/Card/AlmostCompletedSeeWrong/Label").GetComponent<Text>()->GetText();
    EXPECT_EQ(label.find(std::to_string(cost)) != std::string::npos, c.priced) << label;
    EXPECT_EQ(Find("AlmostCompleted/Content/Card/AlmostCompletedFreeCoins").ActiveInHierarchy(), c.freeCoins);
    Click("AlmostCompleted/Content/Card/AlmostCompletedSeeWrong");
    EXPECT_EQ(shell->UI().CurrentState()->Name(), c.state);
    EXPECT_EQ(inventory.seeWrong.Value(), c.unitsAfter);
    EXPECT_EQ(inventory.coins.Value(), c.coinsAfter);
    EXPECT_EQ(colouring.Value(), std::string(c.state) == "Game");
    if (std::string(c.state) == "Shop") shell->UI().OnBack();
    StepFor(0.5);
  }
}

// Every screen of the table has its state, of its kind, and one screen shown for it (an overlay
// has none); one built when first shown has none until then, and then one, in its place among
// the screens. The back key does nothing at home, closes the almost-completed popup (the letters
// typed while it shows stay off the board) and goes home from the game.
TEST_F(GameScreenTest, TheTableBuildsEveryScreenAndTheBackKeyGoesBackFromEach) {
  Start();
  Node& root = shell->GetScene().Root();
  const auto overlays = std::count_if(Screens().begin(), Screens().end(),
                                      [](const ScreenEntry& entry) { return entry.kind == UIStateKind::Overlay; });
  EXPECT_EQ(shell->States().All().size() + static_cast<std::size_t>(overlays), Screens().size());
  const auto shownFor = [&](const UIStateBase* state) {
    long count = 0;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
      if (const auto* screen = root.Child(i).GetComponent<UIBehaviour>())
        count += std::count(screen->states.begin(), screen->states.end(), state);
    return count;
  };
  for (const ScreenEntry& entry : Screens()) {
    SCOPED_TRACE(entry.state);
    if (entry.kind == UIStateKind::Overlay) {
      EXPECT_EQ(shell->States().Find(entry.state), nullptr);
      EXPECT_NE(root.FindChild(entry.state), nullptr) << "built above the screens";
      continue;
    }
    UIStateBase* state = shell->States().Find(entry.state);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->IsPopup(), entry.kind == UIStateKind::Popup);
    EXPECT_EQ(shownFor(state), entry.build == ScreenBuild::AtStart ? 1 : 0);
  }
  // The game screen is built as the first crossword opens, where the table puts it: after the
  // home, before the popups that show above it.
  ASSERT_EQ(root.FindChild("Game"), nullptr);
  const auto index = [&](const char* name) {
    Node* node = root.FindChild(name);
    return node ? static_cast<long>(node->SiblingIndex()) : -1L;
  };
  const long homeIndex = index("Home");
  const long afterIndex = index("AlmostCompleted");
  Click("Home/Content/Scroll/List/TodayCard/TodayClassic");
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Game"));
  EXPECT_EQ(shownFor(&shell->State("Game")), 1);
  EXPECT_GT(index("Game"), homeIndex);
  EXPECT_LT(index("Game"), index("AlmostCompleted"));
  EXPECT_EQ(index("AlmostCompleted"), afterIndex + 1);
  EXPECT_TRUE(Find("Game/Content").ActiveSelf());
  Click("Game/Content/GameHome");
  StepFor(0.5);
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Main"));

  auto press = [&](const KeyEvent& key) {
    shell->onKey.Invoke(key);
    StepFor(0.5);
  };
  press(Down(Key::Escape));
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Main"));
  Click("Home/Content/Scroll/List/TodayCard/TodayMini");
  GameLevelData* mini = shell->LevelInPlay();
  ASSERT_NE(mini, nullptr);
  for (int guard = 0; guard < 200 && mini->HasEmptyTile() && mini->SelectedTile(); ++guard)
    shell->PressKeyboardKey(KeyboardKeyType::Character, mini->SelectedTile()->CorrectLetter() == "Q" ? "Z" : "Q");
  StepFor(0.5);
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("AlmostCompleted"));
  Tile* selected = mini->SelectedTile();
  ASSERT_NE(selected, nullptr);
  const std::string letter = selected->LetterInput();
  press(Letter(letter == "A" ? 'B' : 'A'));
  EXPECT_EQ(selected->LetterInput(), letter) << "the popup takes the keys";

  press(Down(Key::Escape));
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Game"));
  EXPECT_FALSE(Find("AlmostCompleted/Content").ActiveSelf());
  EXPECT_TRUE(Find("Game/Content").ActiveSelf());
  press(Down(Key::Escape));
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Main"));
  EXPECT_FALSE(Find("Game/Content").ActiveSelf());
}

// The daily card's "?" explains the goal in force: one crossword a day, or two when the remote
// configuration asks for two.
TEST_F(GameScreenTest, TheRulesPopupExplainsTheDaysGoal) {
  for (const int goal : {1, 2}) {
    SCOPED_TRACE(goal);
    const std::filesystem::path config = dir.Path() / ("goal" + std::to_string(goal) + ".json");
    std::ofstream(config) << "{\"min_streak_count\": \"" << goal << "\"}";
    shell.reset();
    Start("file://" + config.string());
    Click("Home/Content/Scroll/List/TodayCard/TodayRules");
    ASSERT_EQ(shell->UI().CurrentState(), &shell->State("ChallengeRules"));
    EXPECT_EQ(Find("ChallengeRules/Content/Card/ChallengeRulesSingle").ActiveSelf(), goal == 1);
    EXPECT_EQ(Find("ChallengeRules/Content/Card/ChallengeRulesMultiple").ActiveSelf(), goal == 2);
    Click("ChallengeRules/Content/Card/ChallengeRulesClose");
    EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Main"));
  }
}

// The weekday strip under the day slots: today framed with two empty marks, later days greyed; a
// solved crossword fills today's first mark once it is home, and the prize turns from the grand
// gift (still possible) to the streak's gift (a day with a single crossword).
TEST_F(GameScreenTest, TheWeekdayStripAndThePrizeFollowTodaysCompletions) {
  Start();
  const std::string strip = "Home/Content/Scroll/List/TodayCard/Streak/";
  auto text = [&](const std::string& path) { return Find(path.c_str()).GetComponent<Text>()->GetText(); };
  auto sprite = [&](const std::string& path) { return Find(path.c_str()).GetComponent<Image>()->Sprite(); };
  EXPECT_EQ(text(strip + "StreakWeekday1/Weekday"), "Th");
  EXPECT_EQ(text(strip + "StreakWeekday2/Weekday"), "Fr");
  EXPECT_EQ(sprite(strip + "StreakWeekday1/Check1"), "check_off");
  EXPECT_TRUE(Find((strip + "StreakWeekday2/NotActive").c_str()).ActiveSelf());
  EXPECT_FALSE(Find((strip + "StreakWeekday2/Check1").c_str()).ActiveSelf());
  EXPECT_EQ(sprite(strip + "StreakPrize"), "gift_grand");

  GameLevelData* mini = SolveTodaysMini();
  ASSERT_NE(mini, nullptr) << "today's Mini opens and is solved";
  StepFor(1.5);
  Click("Game/Content/SolvedBanner/SolvedHome");
  StepFor(3.0);
  EXPECT_EQ(sprite(strip + "StreakWeekday1/Check1"), "check");
  EXPECT_EQ(sprite(strip + "StreakWeekday1/Check2"), "check_off");
  EXPECT_EQ(sprite(strip + "StreakPrize"), "gift");
}

// The rating on the solved banner: the choice is kept on the crossword at once, the event waits
// for the banner to go and carries the last choice only; reopened, the crossword shows its choice
// alone and locked.
TEST_F(GameScreenTest, TheRatingSendsTheLastChoiceOnceAndARatedCrosswordReopensLocked) {
  Start();
  test::AnalyticsCapture analytics;
  GameLevelData* mini = SolveTodaysMini();
  ASSERT_NE(mini, nullptr) << "today's Mini opens and is solved";
  StepFor(1.5);
  const std::string rating = "Game/Content/SolvedBanner/Rating/";
  Click((rating + "RateDislike").c_str());
  Click((rating + "RateHeart").c_str());
  EXPECT_EQ(mini->R, LevelRating::Positive);
  EXPECT_TRUE(analytics.Named("puzzle_rating").empty()) << "sent once the banner goes";
  Click("Game/Content/SolvedBanner/SolvedHome");
  const auto sent = analytics.Named("puzzle_rating");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text("rating"), "Positive");
  EXPECT_EQ(sent[0].Text("format"), "mini");

  Click("Home/Content/Scroll/List/TodayCard/TodayMini");
  EXPECT_TRUE(Find((rating + "RateHeart").c_str()).ActiveSelf());
  EXPECT_FALSE(Find((rating + "RateDislike").c_str()).ActiveSelf());
  EXPECT_FALSE(Find((rating + "RateHeart").c_str()).GetComponent<Button>()->Interactable());
  Click("Game/Content/GameHome");
  EXPECT_EQ(analytics.Named("puzzle_rating").size(), 1u);
}

}  // namespace
}  // namespace cw
