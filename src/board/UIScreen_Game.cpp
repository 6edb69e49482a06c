/*
 * Builds the crossword screen out of nodes and components in code, wires them to the shared play
 * services, and undoes that wiring when the screen is destroyed. OnCreate lays out the parts from
 * top to bottom, then subscribes to the level events and hands over to the base class. The parts
 * seldom talk to each other directly: they are given the same events and variables from the
 * context, and the board manager sits in the middle. Build order matters, because the timer bubble
 * needs the timer button and the solved banner needs both the title node and the keyboard node.
 */
#include "board/UIScreen_Game.h"

#include "board/BoardPlay.h"
#include "board/BoardSubsystem.h"
#include "board/KeyboardInputController.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/TileView.h"
#include "board/UIButton_KeyboardArrow.h"
#include "board/UIText_ActiveGameName.h"
#include "board/UIText_GameTime.h"
#include "board/UIText_StarsRules.h"
#include "board/UIButton_ShareResult.h"
#include "board/UI_ClueLists.h"
#include "board/UIToggle_Pencil.h"
#include "board/UI_GameAppearance.h"
#include "board/UI_LevelRatingView.h"
#include "board/UI_SolvedBanner.h"
#include "board/UI_StarsRow.h"
#include "board/UI_TimerInfoView.h"
#include "board/UI_WordHintView.h"
#include "board/boosters/UIButton_SeeWrong.h"
#include "board/boosters/UIText_ResourceValue.h"
#include "board/keyboard/KeyboardLayout.h"
#include "board/keyboard/KeyboardView.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/host/KeyEvent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/GameEvents.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIStates.h"
#include "levels/LevelManager.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

namespace {

using namespace look;

// From the top: the bar (home, title, timer), the boosters and the coins, the board, the clue bar,
// then the keyboard along the bottom.
const RectF kTimerRect{420.0f, 16.0f, 104.0f, 56.0f};
// The bands are stacked with gaps of 10: the timer ends at 16 + 56 = 72, the boosters run from 82
// to 136, the tiles from 146 to 626 and the clue bar from 636 to 704. Changing one height means
// moving the bands below it, and the solved banner, which starts at 708.
const RectF kBoostersRect{20.0f, 82.0f, 500.0f, 54.0f};
const RectF kTilesRect{20.0f, 146.0f, 500.0f, 480.0f};
const RectF kClueBarRect{20.0f, 636.0f, 500.0f, 68.0f};
constexpr float kBoosterWidth = 104.0f;
constexpr float kBoosterSpacing = 10.0f;
// The last byte is the opacity: 0x26 is 38 of 255, so about 15% white over the background.
const Color kButtonFill = Color::Rgba(0xFFFFFF26);
const Color kSeeWrongOnFill = Color::Rgb(0xFFC93C);
const Color kCounterFill = Color::Rgb(0x1FA971);

// What differs between the booster buttons before their components are added; BuildBoosters turns
// each entry into a node.
struct BoosterLook {
  BoosterType type;
  const char* node;
  const char* sprite;
};

// The order here is the order of creation in the row, and so the order from left to right.
constexpr BoosterLook kBoosterLooks[] = {
    {BoosterType::see_wrong, "BoosterSeeWrong", "booster_see_wrong"},
    {BoosterType::show_letter, "BoosterShowLetter", "booster_show_letter"},
    {BoosterType::show_word, "BoosterShowWord", "booster_show_word"},
    {BoosterType::add_letters, "BoosterAddLetters", "booster_add_letters"},
};

}  // namespace

// The new node fills the parent and owns the screen, so there is no pointer to hand back.
void UIScreen_Game::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& game = parent.CreateChild("Game");
  game.Stretch();
  game.AddComponent<UIScreen_Game>(context, state);
}

// The base class receives the one state the screen belongs to and the links it needs; the screen
// keeps its own reference to the state for the back action and for the key check in OnKey.
UIScreen_Game::UIScreen_Game(ScreenContext& context, UIStateBase& state)
    : UIBehaviour_Game(
          context.uiSystem, context.scheduler, {&state},
          GameScreenLinks{context.play.Board(), context.scene.GetSafeArea(), context.play.AnimateCoinsMidScreen(),
                          context.play.gameplayStartedEvent, context.play.gameplayFinishedEvent}),
      _context(context),
      _state(state) {}

// Home alone in the middle, or Home and Next side by side for a pack's crossword.
void UIScreen_Game::PlaceSolvedButtons() {
  // BuildSolvedBanner sets both pointers, so before it has run there is nothing to place.
  if (!_solvedHome || !_solvedNext) return;
  const auto& game = _context.levels.ActiveLevelData();
  const bool pack = game && game->P;
  _solvedNext->SetActive(pack);
  // In the 500 wide banner, Home alone starts at (500 - 200) / 2 = 150. Beside Next it runs from
  // 40 to 240 and Next from 260 to 460, which leaves a gap of 20 and equal margins of 40.
  _solvedHome->SetRect(pack ? RectF{40.0f, 164.0f, 200.0f, 52.0f} : RectF{150.0f, 164.0f, 200.0f, 52.0f});
}

// Builds the whole view once. The calls below cannot be reordered freely: BuildTopBar sets
// _timerButton, which BuildTimerInfo dereferences, and creates the title that BuildSolvedBanner
// looks up, while the banner also takes the finished keyboard's node.
void UIScreen_Game::OnCreate() {
  // The phone's column; on a wide canvas the clue lists stand beside it (UI_ClueLists places both).
  Node& root = GetNode().CreateChild("Content");
  CentreColumn(root);
  BuildTopBar(root);
  BuildBoosters(root);
  BuildBoard(root);
  BuildClueBar(root);
  // The keyboard along the bottom, and the controller that types with it (and the desktop keys).
  BoardPlay& play = _context.play;
  // The view and the controller below are given the same keyboardEvent and hold no reference to
  // each other here; that event is their link.
  KeyboardView& keyboard = KeyboardView::Build(
      root, KeyboardLayout::Load(KeyboardLayout::DefaultPath()),
      KeyboardViewLinks{play.keyboardEvent, _context.language, _context.scheduler, _context.audio}, kCanvasWidth);
  // Kept so that OnKey can pass the desktop keys to the same controller.
  _keyboardController = &root.AddComponent<KeyboardInputController>(play.Board(), _context.levels, play.keyboardEvent);
  BuildTimerInfo(root);
  BuildSolvedBanner(root, keyboard.GetNode());
  UI_ClueLists::Build(root, ClueListsLinks{_context.levels, play.Board(), _context.scheduler, _context.scene.GetSafeArea(),
                                           _context.localization, play.onWordDirectionChangedEvent,
                                           _context.onGameScreenShowed});
  // The pencil between the boosters and the coins, and the player's palette and text size.
  if (BoardSubsystem* board = _context.board) {
    // The pencil runs from 357 to 397, in the space between the booster row, which ends at 352,
    // and the coins, which start at 400. Without a board subsystem there is neither a pencil nor
    // player appearance settings.
    UIToggle_Pencil::Build(root, {357.0f, kBoostersRect.y, 40.0f, kBoostersRect.h}, board->vars.pencilMode);
    UI_GameAppearance::Attach(root, {board->vars.palette, board->vars.textSize, play.Board()}, kTilesRect, kClueBarRect);
  }
  // Whether the crossword belongs to a pack can differ from level to level, so the buttons are
  // placed again both when a level is completed and when the screen is shown. The subscription
  // comes after the banner is built.
  _context.onLevelCompleted.Subscribe(this, &UIScreen_Game::PlaceSolvedButtons);
  _context.onGameScreenShowed.Subscribe(this, &UIScreen_Game::PlaceSolvedButtons);
  // The action captures this screen, while the state is held by reference and not owned; OnDestroy
  // therefore clears it.
  _state.SetBackAction([this] { GoHome(); });
  if (HiddenWordsHandler* hidden = play.HiddenWords()) {
    AudioPlayer* audio = _context.audio;
    // The callback captures the audio pointer and not the screen. With no player, or one that is
    // not open, the bonus is silent.
    hidden->SetBonusSound([audio] {
      if (audio && audio->IsOpen()) audio->PlaySound("click");
    });
  }
  // The base class goes last, so that whatever it does on creation finds the view complete and the
  // events subscribed.
  UIBehaviour_Game::OnCreate();
}

// Keys are taken only between OnEnable and OnDisable. The base is enabled before the subscription
// and disabled after it is removed, so the two methods mirror each other.
void UIScreen_Game::OnEnable() {
  UIBehaviour_Game::OnEnable();
  _context.keys.Subscribe(this, &UIScreen_Game::OnKey);
}

void UIScreen_Game::OnDisable() {
  _context.keys.Unsubscribe(this, &UIScreen_Game::OnKey);
  UIBehaviour_Game::OnDisable();
}

void UIScreen_Game::OnDestroy() {
  // Repeats what OnDisable does, so that the key subscription is gone by the end of destruction
  // whether or not the screen was disabled first.
  _context.keys.Unsubscribe(this, &UIScreen_Game::OnKey);
  _context.onLevelCompleted.Unsubscribe(this, &UIScreen_Game::PlaceSolvedButtons);
  _context.onGameScreenShowed.Unsubscribe(this, &UIScreen_Game::PlaceSolvedButtons);
  _state.SetBackAction(nullptr);
  BoardManager& board = _context.play.Board();
  if (HiddenWordsHandler* hidden = _context.play.HiddenWords()) hidden->SetBonusSound(nullptr);
  // The board manager belongs to the context and outlives the screen, whereas both containers are
  // nodes below the screen. Clearing them keeps the manager from holding pointers to destroyed
  // nodes.
  board.SetTilesContainer(nullptr);
  board.SetAnimatedTilesContainer(nullptr);
  UIBehaviour_Game::OnDestroy();
}

// Shared by the home button, the banner's Home and the back action. The leaving event is sent
// before the home state is activated, so its listeners run ahead of the change; without an events
// object only the state changes.
void UIScreen_Game::GoHome() {
  if (_context.events) _context.events->onGameScreenLeft.Invoke();
  _context.states.Get(kHomeState).Activate();
}

void UIScreen_Game::OnKey(const KeyEvent& event) {
  // Being enabled is not enough: when another state is current the key is dropped here, so typing
  // does not reach the board behind it.
  if (_uiSystem.CurrentState() == &_state && _keyboardController) _keyboardController->OnKeyEvent(event);
}

void UIScreen_Game::BuildTopBar(Node& root) {
  // Back home, the crossword's title, the play time.
  Node& back = Place(root, "GameHome", {18.0f, kTimerRect.y, 56.0f, 56.0f});
  // The image doubles as the button's target graphic, a pairing used for the other buttons on this
  // screen as well.
  auto& backImage = back.AddComponent<Image>(kButtonFill, ImageShape::RoundedRectangle, 18.0f);
  auto& backButton = back.AddComponent<Button>();
  backButton.SetTargetGraphic(&backImage);
  backButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { GoHome(); }));
  Node& backIcon = Place(back, "Icon", {14.0f, 14.0f, 28.0f, 28.0f});
  backIcon.AddComponent<Image>(std::string("nav_back"));

  Node& title = Place(root, "GameTitle", {84.0f, kTimerRect.y + 2.0f, 330.0f, 52.0f});
  auto& titleText = title.AddComponent<Text>("", Style("Bold", 26, TextAlign::Center), Color::White());
  titleText.SetAutoSize(16);
  // The true asks for the date after the name. UIText_ActiveGameName still leaves it out for a
  // Mastery crossword, or when there is neither a pack nor a calendar day.
  title.AddComponent<UIText_ActiveGameName>(_context.levels, _context.localization, true, _context.localizedDate,
                                            &titleText);

  Node& timer = Place(root, "GameTimer", kTimerRect);
  auto& timerImage = timer.AddComponent<Image>(kButtonFill, ImageShape::RoundedRectangle, 18.0f);
  // Only stored here; the tap handler is attached in BuildTimerInfo, once the bubble it opens
  // exists.
  _timerButton = &timer.AddComponent<Button>();
  _timerButton->SetTargetGraphic(&timerImage);
  Node& clock = Place(timer, "Icon", {10.0f, 14.0f, 28.0f, 28.0f});
  clock.AddComponent<Image>(std::string("clock"));
  Node& time = Place(timer, "Time", {40.0f, 8.0f, 58.0f, 40.0f});
  auto& timeText = time.AddComponent<Text>("00:00", Style("Medium", 22, TextAlign::Center), Color::White());
  // Replaces the "00:00" above on activation and whenever the time event fires.
  time.AddComponent<UIText_GameTime>(_context.play.onGameTimeChangedEvent, _context.play.LevelTime(), &timeText);
}

void UIScreen_Game::BuildBoosters(Node& root) {
  // The booster buttons in a row from the left (only those the level offers show), the coins on
  // the right.
  BoosterButtonServices* services = _context.boosters;
  // Without the services, both the booster row and the coin balance are left out.
  if (!services) return;
  // The width is that of three buttons: 3 * 104 + 2 * 10 = 332, so the row ends at 352. Four
  // showing at once would need 446 and run over the pencil and into the coins, so the layout
  // relies on the level offering at most three.
  Node& row = Place(root, "Boosters", {kBoostersRect.x, kBoostersRect.y, 3.0f * kBoosterWidth + 2.0f * kBoosterSpacing,
                                       kBoostersRect.h});
  row.AddComponent<HorizontalLayout>(
      LinearLayoutSettings{.spacing = kBoosterSpacing, .alignment = ChildAlignment::MiddleLeft});
  BoardPlay& play = _context.play;
  const GameBoosterLinks links{play.Board(), services->boosters, services->onNewLevelStarted, services->rewardedAds,
                               services->navigator};
  for (const BoosterLook& look : kBoosterLooks) {
    Node& button = row.CreateChild(look.node);
    button.SetSize({kBoosterWidth, kBoostersRect.h});
    // See-wrong is a switch and has a second background for its "on" look; for the other boosters
    // `selected` stays null and is not passed on.
    const bool seeWrong = look.type == BoosterType::see_wrong;
    Node& normal = button.CreateChild("Normal");
    normal.Stretch();
    auto& normalImage = normal.AddComponent<Image>(kButtonFill, ImageShape::RoundedRectangle, 18.0f);
    Node* selected = nullptr;
    if (seeWrong) {
      selected = &button.CreateChild("Selected");
      selected->Stretch();
      selected->AddComponent<Image>(kSeeWrongOnFill, ImageShape::RoundedRectangle, 18.0f);
    }
    auto& buttonComponent = button.AddComponent<Button>();
    buttonComponent.SetTargetGraphic(&normalImage);
    Place(button, "Icon", {10.0f, 8.0f, 38.0f, 38.0f}).AddComponent<Image>(std::string(look.sprite));

    // Collects the parts that the booster component works on. The counter (58 to 92), the cost (48
    // to 102) and the ad (54 to 94) overlap on the right of the button, so they are readable only
    // one at a time.
    GameBoosterViews views;
    views.rootView = &button;
    // The units held, in a green disc.
    Node& counter = Place(button, "Counter", {58.0f, 10.0f, 34.0f, 34.0f});
    counter.AddComponent<Image>(kCounterFill, ImageShape::Ellipse);
    views.counterView = &counter;
    views.counterText = &Place(counter, "Value", {0.0f, 0.0f, 34.0f, 34.0f})
                             .AddComponent<Text>("", Style("Bold", 20, TextAlign::Center), Color::White());
    // The coin price.
    Node& cost = Place(button, "Cost", {48.0f, 10.0f, 54.0f, 34.0f});
    views.costView = &cost;
    views.costText = &Place(cost, "Value", {0.0f, 0.0f, 30.0f, 34.0f})
                          .AddComponent<Text>("", Style("Bold", 18, TextAlign::Right), Color::White());
    Place(cost, "Coin", {32.0f, 8.0f, 18.0f, 18.0f}).AddComponent<Image>(std::string("coins"));
    // A rewarded advertisement pays.
    Node& ad = Place(button, "Ad", {54.0f, 12.0f, 40.0f, 31.0f});
    ad.AddComponent<Image>(std::string("ad"));
    views.adView = &ad;
    // The badges lie over the button, and as raycast targets they would take taps meant for it.
    // This has to follow the creation of their texts and icons, since it covers just the graphics
    // that exist at this moment.
    for (Node* badge : {&counter, &cost, &ad})
      for (Graphic* graphic : badge->GetComponentsInChildren<Graphic>(true)) graphic->SetRaycastTarget(false);

    // The seeWrongActivated variable given to this button is the one BuildBoard gives to the tile
    // views, which is how the switch and the tiles share one value.
    if (seeWrong)
      button.AddComponent<UIButton_SeeWrong>(
          links, views, SeeWrongLinks{_context.seeWrongActivated, _context.levels, services->onGameLoaded}, &normal,
          selected);
    else
      button.AddComponent<UIButton_GameBooster>(look.type, links, views);
  }

  // The coin balance.
  const RectF coinsRect{kBoostersRect.Right() - 120.0f, kBoostersRect.y + 5.0f, 120.0f, 44.0f};
  // The panel ends at the row's right edge, 520, so it starts at 400; the offset of 5 centres its
  // height of 44 in the row's 54.
  Node& coins = Place(root, "Coins", coinsRect);
  coins.AddComponent<Image>(Color::Rgba(0x0A224A99), ImageShape::RoundedRectangle, 22.0f);
  Place(coins, "Icon", {8.0f, 7.0f, 30.0f, 30.0f}).AddComponent<Image>(std::string("coins"));
  Node& counterText = Place(coins, "CoinsCounter", {42.0f, 0.0f, 68.0f, 44.0f});
  auto& coinsText = counterText.AddComponent<Text>("", Style("Bold", 22, TextAlign::Center), Color::White());
  coinsText.SetAutoSize(14);
  counterText.AddComponent<UIText_ResourceValue>(services->boosters.Coins(), &coinsText);
}

void UIScreen_Game::BuildBoard(Node& root) {
  // A 21 x 21 block of tile views reused by every crossword, up to the largest grid the game plays.
  BoardPlay& play = _context.play;
  Node& tiles = Place(root, "Tiles", kTilesRect);
  GridLayoutSettings grid;
  grid.spacing = {4.0f, 4.0f};
  grid.alignment = ChildAlignment::UpperCenter;
  tiles.AddComponent<GridLayout>(grid);
  AudioPlayer* audio = _context.audio;
  // The views are created once, 21 * 21 = 441 of them, and get the level manager rather than a
  // particular level, so a new crossword needs no new nodes.
  CreateTileViewBlock(tiles, 21,
                      TileViewLinks{play.Board(), _context.levels, _context.scheduler, _context.tweens,
                                    play.onWordDirectionChangedEvent, _context.seeWrongActivated, TileLook{}, [audio] {
                                      if (audio && audio->IsOpen()) audio->PlaySound("click");
                                    }});
  play.Board().SetTilesContainer(&tiles);
  Node& animated = root.CreateChild("AnimatedTiles");
  animated.Stretch();
  // Moving tiles are drawn above the board but below the timer bubble (20) and the solved banner
  // (30).
  animated.SetSortingOrder(10);
  play.Board().SetAnimatedTilesContainer(&animated);
}

void UIScreen_Game::BuildClueBar(Node& root) {
  // The clue between the word arrows.
  Node& clueBar = Place(root, "ClueBar", kClueBarRect);
  auto& clueImage = clueBar.AddComponent<Image>(Color::Rgb(0xD8E7FF), ImageShape::RoundedRectangle, 20.0f);
  clueImage.SetDropEdge(4.0f, kCardShadow);
  // A tap on the clue turns the selection to the cell's other word.
  auto& clueButton = clueBar.AddComponent<Button>();
  clueButton.SetTargetGraphic(&clueImage);
  clueButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _context.play.Board().SwitchDirection(); }), 40);
  // Builds one arrow; `next` tells UIButton_KeyboardArrow which way to step.
  auto arrow = [&](const char* name, float x, const char* sprite, bool next) {
    Node& node = Place(clueBar, name, {x, 0.0f, 60.0f, kClueBarRect.h});
    // Fully transparent, but it gives the button a target graphic as large as the node, so the
    // area to tap is 60 by 68 and not just the 28 unit icon.
    auto& hit = node.AddComponent<Image>(Color::Rgba(0x00000000));
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&hit);
    Node& icon = Place(node, "Icon", {16.0f, (kClueBarRect.h - 28.0f) / 2.0f, 28.0f, 28.0f});
    auto& iconImage = icon.AddComponent<Image>(std::string(sprite));
    node.AddComponent<UIButton_KeyboardArrow>(_context.play.Board(), _context.tweens, next,
                                              std::vector<Graphic*>{&iconImage});
  };
  // The arrows take 0 to 60 and 440 to 500 of the bar, and the clue below fills 62 to 438 between
  // them.
  arrow("PreviousWord", 0.0f, "clue_prev", false);
  arrow("NextWord", 440.0f, "clue_next", true);
  Node& clue = Place(clueBar, "Clue", {62.0f, 4.0f, 376.0f, kClueBarRect.h - 8.0f});
  TextStyle clueStyle = Style("Medium", 22, TextAlign::Center);
  clueStyle.wrap = true;
  auto& clueText = clue.AddComponent<Text>("", clueStyle, kInk);
  clueText.SetAutoSize(14);
  // Listens to the same direction event as the tile views and the clue lists, so the clue follows
  // the selected word.
  clue.AddComponent<UI_WordHintView>(_context.levels, _context.play.onWordDirectionChangedEvent,
                                     _context.debugModeEnabled, _context.scheduler, &clueText);
}

void UIScreen_Game::BuildTimerInfo(Node& root) {
  // Under the timer, its tail pointing up at it, and the stars rules below the stars it would keep
  // now. It pops out of its tail, and is narrow enough that even the overshoot of that pop stays
  // on the canvas.
  constexpr float kTailWidth = 32.0f;
  constexpr float kTailHeight = 16.0f;
  // The middle of the timer: 420 + 104 / 2 = 472. The bubble starts at y = 16 + 56 + 16 - 2 = 86
  // and ends at x = 524, level with the timer's right edge.
  const float tailX = kTimerRect.x + kTimerRect.w / 2.0f;
  const RectF bubbleRect{44.0f, kTimerRect.y + kTimerRect.h + kTailHeight - 2.0f, 480.0f, 160.0f};
  Node& info = root.CreateChild("TimerInfo");
  // The pivot lies on the top edge below the tail: (472 - 44) / 480 is about 0.89. Scaling the
  // bubble around it makes it grow from the timer.
  info.SetPivot({(tailX - bubbleRect.x) / bubbleRect.w, 0.0f});
  info.SetRect(bubbleRect);
  info.SetSortingOrder(20);
  auto& infoImage = info.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 18.0f);
  infoImage.SetDropEdge(4.0f, kCardShadow);
  // Relative to the bubble the tail starts at x = 472 - 44 - 16 = 412 and y = -15, so with its
  // height of 16 it overlaps the bubble by one unit and leaves no seam.
  Place(info, "Tail", {tailX - bubbleRect.x - kTailWidth / 2.0f, -kTailHeight + 1.0f, kTailWidth, kTailHeight})
      .AddComponent<Image>(std::string("bubble_tail"));
  std::vector<Node*> infoStars;
  for (int i = 0; i < 3; ++i) {
    // The stars start at 16, 52 and 88; the last ends at 118, clear of the text at 128.
    Node& star = Place(info, "Star" + std::to_string(i), {16.0f + 36.0f * static_cast<float>(i), 16.0f, 30.0f, 30.0f});
    star.AddComponent<Image>(std::string("star_gold"));
    infoStars.push_back(&star);
  }
  Node& infoTextNode = Place(info, "Text", {128.0f, 8.0f, bubbleRect.w - 144.0f, 46.0f});
  TextStyle infoStyle = Style("Medium", 18, TextAlign::Left);
  infoStyle.wrap = true;
  auto& infoText = infoTextNode.AddComponent<Text>("", infoStyle, kInk);
  infoText.SetAutoSize(12);
  Node& rules = Place(info, "StarsRules", {16.0f, 62.0f, bubbleRect.w - 32.0f, bubbleRect.h - 74.0f});
  TextStyle rulesStyle = Style("Regular", 17, TextAlign::Left);
  rulesStyle.wrap = true;
  rulesStyle.verticalAlign = TextVerticalAlign::Top;
  auto& rulesText = rules.AddComponent<Text>("", rulesStyle, kMutedInk);
  rulesText.SetAutoSize(12);
  BoardPlay& play = _context.play;
  rules.AddComponent<UIText_StarsRules>(_context.localization, play.Stars(), &rulesText);
  // Sits on the root and not on the bubble, which it is handed as a part to show.
  auto& infoView = root.AddComponent<UI_TimerInfoView>(
      UI_TimerInfoView::Services{_context.scheduler, _context.tweens, _context.localization, play.Stars(),
                                 play.LevelTime()},
      UI_TimerInfoView::Parts{info, infoStars, infoText});
  // Capturing by reference is sound here because infoView refers to the component held by the root
  // node, not to a local object. The button must already exist, hence BuildTopBar first.
  _timerButton->onClick.Subscribe(this, SimpleEvent::Callback([&infoView] { infoView.ShowInfo(); }), 1);
}

// The rating row, right of the stars: a dislike and a heart.
void UIScreen_Game::BuildRating(Node& banner) {
  // Ends at y = 160, just above the Home and Next buttons at 164.
  Node& rating = Place(banner, "Rating", {240.0f, 64.0f, 236.0f, 96.0f});
  Node& text = Place(rating, "RatingText", {0.0f, 0.0f, 236.0f, 30.0f});
  auto& ratingText = text.AddComponent<Text>("", Style("Medium", 20, TextAlign::Center), kMutedInk);
  ratingText.SetAutoSize(12);
  // Returns pointers to components that their nodes own, so they stay valid after the helper
  // returns. Both buttons are created with the same sprite; their images go to UI_LevelRatingView
  // along with the buttons.
  auto makeButton = [&](const char* name, float x) -> std::pair<Button*, Image*> {
    Node& node = Place(rating, name, {x, 36.0f, 56.0f, 56.0f});
    auto& image = node.AddComponent<Image>(std::string(UI_LevelRatingView::kHeartUnselected));
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    return {&button, &image};
  };
  // Starting at 46 and 134, the pair leaves 46 free on either side of the 236 wide row.
  auto [dislike, dislikeImage] = makeButton("RateDislike", 46.0f);
  auto [heart, heartImage] = makeButton("RateHeart", 134.0f);
  // Null when there is no board subsystem, so the rating view has to accept a missing setting.
  const BoolVariable* enabled = _context.board ? &_context.board->vars.ratePuzzleEnable : nullptr;
  banner.AddComponent<UI_LevelRatingView>(LevelRatingLinks{_context.levels, _context.scheduler, _context.onLevelCompleted,
                                                           _context.onGameScreenShowed, enabled, _context.localization,
                                                           rating, ratingText, *dislike, *heart, *dislikeImage,
                                                           *heartImage});
}

void UIScreen_Game::BuildSolvedBanner(Node& root, Node& keyboard) {
  // Over the keyboard, which it hides while it shows.
  LocalizationSystem& localization = _context.localization;
  Node& banner = Place(root, "SolvedBanner", {20.0f, 708.0f, 500.0f, 232.0f});
  // The highest sorting order set on this screen, which puts the banner over the timer bubble and
  // the animated tiles too.
  banner.SetSortingOrder(30);
  banner.AddComponent<HitArea>();
  auto& bannerImage = banner.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 28.0f);
  bannerImage.SetDropEdge(6.0f, kCardShadow);
  Node& solvedTitle = Place(banner, "SolvedTitle", {24.0f, 18.0f, 452.0f, 46.0f});
  AddLocalizedText(solvedTitle, localization, "solved_title", Style("Bold", 36, TextAlign::Center), kInk);
  Node& solvedStars = Place(banner, "SolvedStars", {50.0f, 70.0f, 156.0f, 48.0f});
  auto& starsRow = solvedStars.AddComponent<UI_StarsRow>(_context.play.Stars(), 44.0f);
  // Centred under the stars: both have their middle at x = 128, and the time ends at 232, before
  // the rating at 240.
  Node& solvedTime = Place(banner, "SolvedTime", {24.0f, 122.0f, 208.0f, 32.0f});
  auto& solvedTimeText = solvedTime.AddComponent<Text>("", Style("Medium", 22, TextAlign::Center), kMutedInk);
  // Starts in the position for Home alone; PlaceSolvedButtons moves it for a pack's crossword.
  Node& solvedHome = Place(banner, "SolvedHome", {150.0f, 164.0f, 200.0f, 52.0f});
  _solvedHome = &solvedHome;
  auto& homeImage = solvedHome.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 26.0f);
  auto& homeButton = solvedHome.AddComponent<Button>();
  homeButton.SetTargetGraphic(&homeImage);
  homeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { GoHome(); }));
  Node& homeLabel = Place(solvedHome, "Label", {0.0f, 0.0f, 200.0f, 52.0f});
  AddLocalizedText(homeLabel, localization, "home", Style("Bold", 24, TextAlign::Center), Color::White());
  // A pack's crossword: Next plays the pack's next one, or shows the pack after its last.
  Node& next = Place(banner, "GameWonNext", {260.0f, 164.0f, 200.0f, 52.0f});
  auto& nextImage = next.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 26.0f);
  auto& nextButton = next.AddComponent<Button>();
  nextButton.SetTargetGraphic(&nextImage);
  // The next level is looked up at the moment of the tap, so the button needs no rewiring between
  // crosswords. If the pack has no next level and no "Pack" state is registered, the tap does
  // nothing.
  nextButton.onClick.Subscribe(this, SimpleEvent::Callback([this] {
                                 if (_context.levels.GetNextPackLevelId())
                                   _context.levels.StartNextPackLevel();
                                 else if (UIStateBase* pack = _context.states.Find("Pack"))
                                   pack->Activate();
                               }));
  Node& nextLabel = Place(next, "Label", {0.0f, 0.0f, 200.0f, 52.0f});
  AddLocalizedText(nextLabel, localization, "next", Style("Bold", 24, TextAlign::Center), Color::White());
  _solvedNext = &next;
  BuildRating(banner);
  // Found by the name BuildTopBar gives it. Renaming that node would not fail to compile; the
  // share button would simply receive a null title.
  Node* gameTitle = root.FindChild("GameTitle");
  UIButton_ShareResult::Build(banner, {392.0f, 18.0f, 92.0f, 44.0f}, solvedTitle,
                              ShareResultLinks{_context.levels, localization, _context.scheduler,
                                               gameTitle ? gameTitle->GetComponent<Text>() : nullptr,
                                               _context.copyToClipboard});
  // Sits on the root, so it remains active while the banner is not, and it also receives the
  // keyboard node that gives way to the banner.
  root.AddComponent<UI_SolvedBanner>(SolvedBannerLinks{_context.levels, _context.scheduler, localization,
                                                       _context.onLevelCompleted, _context.onGameScreenShowed, banner,
                                                       starsRow, solvedTimeText, &keyboard});
  // Hidden until a crossword is solved; done last, when all the banner's parts are in place.
  banner.SetActive(false);
}

}  // namespace cw
