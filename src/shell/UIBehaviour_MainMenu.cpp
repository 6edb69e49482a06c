/*
 * Builds the main menu and keeps it in step with the player's data. OnCreate lays out the list and
 * the bars once and records their phone positions; ApplyWidth and PlaceCards move the same nodes
 * for one or two columns, and ReloadView refills texts and visibility. On opening and when the
 * puzzle timer expires, RunOpeningSequence chains the completion badges, the tutorial, a
 * notification, the streak check and the daily gifts. That chain waits on the context's process
 * list and is cancelled through _open and _sequence. Several subsystems in the context may be
 * null, and the views that need them are then left out or stay blank.
 */
#include "shell/UIBehaviour_MainMenu.h"

#include <utility>

#include "board/BoardSubsystem.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/boosters/UIText_ResourceValue.h"
#include "daily/DailySubsystem.h"
#include "daily/UI_AnimatedDateView.h"
#include "daily/UI_DailyChallegeProgress.h"
#include "economy/EconomySubsystem.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Scene.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/ScrollArea.h"
#include "framework/ProcessesVariable.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/localization/UIText_Localized.h"
#include "framework/time/SimpleCountdownTimerView.h"
#include "framework/time/TimeSubsystem.h"
#include "framework/ui/UIStates.h"
#include "levels/LevelEntryPointHelper.h"
#include "levels/LevelManager.h"
#include "levels/packs/PacksSubsystem.h"
#include "shell/HomeScreenHandler.h"
#include "shell/ShellVariables.h"
#include "tutorial/TutorialSubsystem.h"

namespace cw {

namespace {

using namespace look;
constexpr float kWidth = kCanvasWidth - 2 * kMargin;
// The scroll view gets the canvas height less both bars and the banner band, and ApplyWidth uses
// the bar heights again, so a change here moves the whole layout.
constexpr float kTopBar = 84.0f;
constexpr float kBottomBar = 76.0f;
// The advertisement banner's band at the foot (empty while advertisements are away).
constexpr float kBannerBand = 72.0f;
// kTypes and kNames are read with one index, together with the badge colours in BuildToday, so
// their order has to match. The names also make up the node names, the badge letters and, in lower
// case, the localization keys.
constexpr std::array<DailyChallengeType, 3> kTypes{DailyChallengeType::Classic, DailyChallengeType::Mini,
                                                   DailyChallengeType::Mastery};
constexpr std::array<const char*, 3> kNames{"Classic", "Mini", "Mastery"};

// The caller adds the image first and passes it in as the button's graphic. The button is returned
// so that the click can be subscribed in the same statement.
Button& MakeButton(Node& node, Image& graphic) {
  auto& button = node.AddComponent<Button>();
  button.SetTargetGraphic(&graphic);
  return button;
}

std::string LowerCase(std::string text) {
  // tolower is undefined for negative values other than EOF, so bytes above 127 go through
  // unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

UIBehaviour_MainMenu::UIBehaviour_MainMenu(ScreenContext& context, UIStateBase& state, HomeScreenHandler& handler)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _handler(handler) {}

UIBehaviour_MainMenu::~UIBehaviour_MainMenu() = default;

// The order of building matters. Each Build method returns the y where the next block starts, and
// the children made after the welcome card are recorded as standing below it. The list is laid out
// for the phone with the welcome card in place; PlaceCards works from these recorded positions and
// not from the current ones, so repeated layouts do not drift.
void UIBehaviour_MainMenu::OnCreate() {
  Node& node = GetNode();
  Node* existing = node.FindChild("Content");
  Node& root = existing ? *existing : node.CreateChild("Content");
  CentreColumn(root);
  content = &root;
  // The home's own backdrop over the whole window, in the scene's colour, so a palette can paint it.
  Node& backdrop = root.CreateChild("Backdrop");
  backdrop.Stretch();
  CoverCanvas(backdrop);
  // A reused "Content" may already have children, so the backdrop is moved in front of them in the
  // sibling order to be drawn behind them.
  backdrop.SetAsFirstSibling();
  backdrop.AddComponent<Image>(kBackground).SetRaycastTarget(false);

  // The list scrolls between the bars.
  Node& scroll = Place(root, "Scroll", {0.0f, kTopBar, kCanvasWidth, kCanvasHeight - kTopBar - kBottomBar - kBannerBand});
  _scroll = &scroll;
  // Without clipping, cards scrolled past the edge would show outside the area between the bars.
  scroll.SetClipsChildren(true);
  scroll.AddComponent<HitArea>();
  // The height of 100 holds only while building; the real one is set below, when the last block
  // has returned its end.
  Node& list = Place(scroll, "List", {0.0f, 0.0f, kCanvasWidth, 100.0f});
  _list = &list;
  Node& date = Place(list, "Date", {kMargin, 6.0f, kWidth, 32.0f});
  _date = &date.AddComponent<Text>("", Style("Regular", 24, TextAlign::Left), kSoftWhite);
  float y = BuildToday(list, 48.0f);
  _todayBottom = y;
  // The returned y already includes the gap of 24 under the welcome card, so BuildFeatured starts
  // right there with nothing added.
  y = BuildWelcome(list, y + 24.0f);
  if (_welcome) _welcomeRect = _welcome->LocalRect();
  // Every child of the list from this index on moves up when the welcome card is hidden and to the
  // right when the window is wide. A new block for that part of the list has to be built after
  // this line, or PlaceCards will leave it where it is. _belowWelcome holds the node and its y,
  // _belowWelcomeX the x under the same index.
  const std::size_t firstBelow = list.ChildCount();
  y = BuildFeatured(list, y);
  y = BuildContinue(list, y + 24.0f);
  for (std::size_t i = firstBelow; i < list.ChildCount(); ++i) {
    _belowWelcome.emplace_back(&list.Child(i), list.Child(i).LocalRect().y);
    _belowWelcomeX.push_back(list.Child(i).LocalRect().x);
  }
  // Counts the welcome card as shown; PlaceCards takes its share off when it is hidden.
  _listHeight = y + 24.0f;
  list.SetRect({0.0f, 0.0f, kCanvasWidth, _listHeight});
  scroll.AddComponent<ScrollArea>().SetContent(&list);
  BuildBars(root);

  // The missed day's heart, above the list.
  Node& heart = Place(root, "MissedDayHeart", {kCanvasWidth / 2.0f - 60.0f, 380.0f, 120.0f, 120.0f});
  heart.SetPivot({0.5f, 0.5f});
  heart.AddComponent<Image>(std::string("heart"));
  heart.SetActive(false);
  _heart = &heart;
  UIBehaviour::OnCreate();
}

// Places everything for the phone's width. ApplyWidth later stretches the bars and shifts the
// right-hand buttons through the pointers kept here.
void UIBehaviour_MainMenu::BuildBars(Node& root) {
  LocalizationSystem& texts = _context.localization;
  Node& top = Place(root, "TopBar", {0.0f, 0.0f, kCanvasWidth, kTopBar});
  _topBar = &top;
  top.AddComponent<Image>(kBackground);
  Node& title = Place(top, "Title", {kMargin, 16.0f, 220.0f, 56.0f});
  title.AddComponent<Text>("Crosswise", Style("Bold", 40, TextAlign::Left), Color::White());
  Node& shop = Place(top, "HomeShop", {kCanvasWidth - kMargin - 230.0f, 22.0f, 118.0f, 44.0f});
  auto& shopImage = shop.AddComponent<Image>(Color::Rgba(0x0A224AC0), ImageShape::RoundedRectangle, 22.0f);
  // The Shop and Calendar states are fetched with Get and used directly, so they are expected to
  // be registered. Settings and the tabs go through Find, and a tap does nothing when the state is
  // missing.
  MakeButton(shop, shopImage).onClick.Subscribe(
      this, SimpleEvent::Callback([this] { _context.states.Get("Shop").Activate(); }), 1);
  Node& coinIcon = Place(shop, "Icon", {8.0f, 6.0f, 32.0f, 32.0f});
  coinIcon.AddComponent<Image>(std::string("coins"));
  Node& coins = Place(shop, "HomeCoins", {44.0f, 0.0f, 66.0f, 44.0f});
  auto& coinsText = coins.AddComponent<Text>("", Style("Bold", 22, TextAlign::Right), Color::White());
  // Without an economy the coin count stays blank, while the button still opens the shop.
  if (_context.economy) coins.AddComponent<UIText_ResourceValue>(_context.economy->inventory.vars.coins, &coinsText);
  Node& calendar = Place(top, "HomeCalendar", {kCanvasWidth - kMargin - 104.0f, 22.0f, 44.0f, 44.0f});
  auto& calendarImage = calendar.AddComponent<Image>(std::string("calendar"));
  MakeButton(calendar, calendarImage)
      .onClick.Subscribe(this, SimpleEvent::Callback([this] { _context.states.Get("Calendar").Activate(); }), 2);
  Node& settings = Place(top, "TopSettings", {kCanvasWidth - kMargin - 48.0f, 20.0f, 48.0f, 48.0f});
  auto& settingsImage = settings.AddComponent<Image>(std::string("settings"));
  MakeButton(settings, settingsImage).onClick.Subscribe(this, SimpleEvent::Callback([this] {
                                                           if (UIStateBase* state = _context.states.Find("Settings"))
                                                             state->Activate();
                                                         }),
                                                         3);

  // Keeps the phone x of the buttons that hold to the right edge, as the base for ApplyWidth. They
  // are found by name: a button renamed above but not here would be skipped and stay at its phone
  // position in a wide window.
  for (const char* name : {"HomeShop", "HomeCalendar", "TopSettings"})
    if (Node* right = top.FindChild(name)) _barRight.emplace_back(right, right->LocalRect().x);
  Node& bottom = Place(root, "BottomBar", {0.0f, kCanvasHeight - kBottomBar - kBannerBand, kCanvasWidth, kBottomBar});
  _bottomBar = &bottom;
  bottom.AddComponent<Image>(Color::Rgb(0x0E2F66));
  // Each entry holds the node's name, the text key and the state to open; its place in the list
  // sets the column. The first is the menu's own tab and is therefore drawn in full white.
  const std::array<std::array<const char*, 3>, 3> tabs{
      {{"TabHome", "home", "Main"}, {"TabPacks", "packs", "Packs"}, {"HomeStats", "stats", "Stats"}}};
  const float tabWidth = kCanvasWidth / static_cast<float>(tabs.size());
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    Node& tab = Place(bottom, tabs[i][0], {tabWidth * static_cast<float>(i), 0.0f, tabWidth, kBottomBar});
    _tabs.push_back(&tab);
    // Fully transparent: it is there to be the button's graphic over the whole tab, and the label
    // is all that shows.
    auto& tabImage = tab.AddComponent<Image>(Color::Rgba(0x00000000));
    // Copied into a string of its own, which the callback then captures by value.
    const std::string state = tabs[i][2];
    MakeButton(tab, tabImage).onClick.Subscribe(this, SimpleEvent::Callback([this, state] {
                                                   if (UIStateBase* target = _context.states.Find(state))
                                                     target->Activate();
                                                 }),
                                                 10 + i);
    Node& label = Place(tab, "Label", {0.0f, 0.0f, tabWidth, kBottomBar});
    AddLocalizedText(label, texts, tabs[i][1], Style("Bold", 22, TextAlign::Center), i == 0 ? Color::White() : kSoftWhite)
        .SetAutoSize(14);
  }
}

// Takes the y where the card starts and returns the y where it ends, which OnCreate keeps as
// _todayBottom for the height of the left column in a wide window.
float UIBehaviour_MainMenu::BuildToday(Node& list, float y) {
  LocalizationSystem& texts = _context.localization;
  const Color badges[] = {kAccent, kGreen, kPurple};
  Node& card = Place(list, "TodayCard", {kMargin, y, kWidth, 560.0f});
  card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 28.0f).SetDropEdge(6.0f, kCardShadow);
  // Clear of the date badge at the right: a long translation shrinks instead of running under it.
  Node& heading = Place(card, "Heading", {28.0f, 22.0f, kWidth - 28.0f - 104.0f, 40.0f});
  AddLocalizedText(heading, texts, "daily_challenge", Style("Bold", 30, TextAlign::Left), kInk).SetAutoSize(18);
  // The date badge, top right of the card.
  if (_context.daily) {
    Node& badge = Place(card, "DateBadge", {kWidth - 92.0f, 18.0f, 68.0f, 72.0f});
    badge.SetPivot({0.5f, 0.5f});
    badge.SetRect({kWidth - 92.0f, 16.0f, 68.0f, 72.0f});
    badge.AddComponent<Image>(Color::Rgb(0xD63A3F), ImageShape::RoundedRectangle, 14.0f);
    Node& day = Place(badge, "DateBadgeDay", {0.0f, 6.0f, 68.0f, 40.0f});
    auto& dayText = day.AddComponent<Text>("", Style("Bold", 32, TextAlign::Center), Color::White());
    Node& month = Place(badge, "DateBadgeMonth", {0.0f, 44.0f, 68.0f, 22.0f});
    auto& monthText = month.AddComponent<Text>("", Style("Bold", 16, TextAlign::Center), Color::White());
    _dateBadge = &badge.AddComponent<UI_AnimatedDateView>(_context.tweens, texts, _context.daily->vars.currentAnimatedDate,
                                                          dayText, monthText);
  }
  Node& countdown = Place(card, "Countdown", {28.0f, 62.0f, kWidth - 56.0f, 28.0f});
  auto& countdownText = countdown.AddComponent<Text>("", Style("Medium", 20, TextAlign::Left), kAccent);
  countdown.AddComponent<SimpleCountdownTimerView>(texts, _context.nextPuzzleTimer, "next_puzzle_in", &countdownText);
  // Rows of 96 with gaps of 8 start at 104, 208 and 312, which leaves rowY at 416 for the rules
  // button and the streak below.
  float rowY = 104.0f;
  const float width = kWidth - 40.0f;
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    TodayButton today;
    today.type = kTypes[i];
    Node& row = Place(card, std::string("Today") + kNames[i], {20.0f, rowY, width, 96.0f});
    today.node = &row;
    auto& rowImage = row.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 20.0f);
    today.button = &MakeButton(row, rowImage);
    const DailyChallengeType type = kTypes[i];
    // The callback captures the type and not today, which is a local of this turn of the loop; the
    // padlock is looked up in _today at the tap. The lock is tested then as well, so stars earned
    // since the last reload count at once.
    today.button->onClick.Subscribe(this, SimpleEvent::Callback([this, type] {
                                      if (type == DailyChallengeType::Mastery && MasteryLocked()) {
                                        // Locked: the padlock shakes.
                                        for (TodayButton& b : _today)
                                          if (b.type == type && b.lock) ScaleTo(_context.tweens, *b.lock, 1.2f, 0.12).SetLoops(2, LoopType::Yoyo);
                                        return;
                                      }
                                      _handler.OpenToday(type);
                                    }),
                                    20 + i);
    Node& badge = Place(row, "Badge", {16.0f, 16.0f, 64.0f, 64.0f});
    badge.AddComponent<Image>(badges[i], ImageShape::RoundedRectangle, 18.0f);
    Node& letter = Place(badge, "Letter", {0.0f, 0.0f, 64.0f, 64.0f});
    letter.AddComponent<Text>(std::string(1, kNames[i][0]), Style("Bold", 34, TextAlign::Center), Color::White());
    Node& name = Place(row, "Type", {96.0f, 12.0f, width - 220.0f, 34.0f});
    AddLocalizedText(name, texts, LowerCase(kNames[i]), Style("Bold", 26, TextAlign::Left), kInk);
    Node& stars = Place(row, "Stars", {width - 130.0f, 12.0f, 112.0f, 34.0f});
    today.stars = &stars.AddComponent<Text>("", Style("Bold", 24, TextAlign::Right), kInk);
    Node& sub = Place(row, "Subtitle", {96.0f, 46.0f, width - 116.0f, 26.0f});
    today.subtitle = &sub.AddComponent<Text>("", Style("Regular", 19, TextAlign::Left), kMutedInk);
    today.subtitle->SetAutoSize(13);
    Node& track = Place(row, "Progress", {96.0f, 78.0f, width - 116.0f, 7.0f});
    track.AddComponent<Image>(Color::Rgb(0xD5DCEA), ImageShape::RoundedRectangle, 3.5f);
    Node& fill = Place(track, "Fill", {0.0f, 0.0f, width - 116.0f, 7.0f});
    today.progress = &fill.AddComponent<Image>(badges[i], ImageShape::RoundedRectangle, 3.5f);
    // The fill is laid out at full width, and ReloadView shows a part of it through the fill
    // amount, so the node is not resized.
    today.progress->SetFillMethod(FillMethod::Horizontal);
    today.progressTrack = &track;
    // Only this row gets a padlock and its star count. In the other rows both pointers stay null,
    // which is why ReloadView tests lock before it touches either.
    if (type == DailyChallengeType::Mastery) {
      Node& lock = Place(row, "Lock", {width - 64.0f, 16.0f, 44.0f, 44.0f});
      lock.SetPivot({0.5f, 0.5f});
      lock.SetRect({width - 42.0f, 38.0f, 44.0f, 44.0f});
      lock.AddComponent<Image>(std::string("lock"));
      today.lock = &lock;
      Node& lockText = Place(row, "LockStars", {width - 200.0f, 22.0f, 130.0f, 30.0f});
      today.lockText = &lockText.AddComponent<Text>("", Style("Bold", 20, TextAlign::Right), kMutedInk);
    }
    _today.push_back(today);
    rowY += 104.0f;
  }
  // The rules of the daily challenge, beside the streak.
  Node& rules = Place(card, "TodayRules", {width - 12.0f, rowY + 6.0f, 32.0f, 32.0f});
  auto& rulesImage = rules.AddComponent<Image>(kAccent, ImageShape::Ellipse);
  MakeButton(rules, rulesImage).onClick.Subscribe(this, SimpleEvent::Callback([this] {
                                                     if (UIStateBase* state = _context.states.Find("ChallengeRules"))
                                                       state->Activate();
                                                   }),
                                                   25);
  Node& rulesMark = Place(rules, "Mark", {0.0f, 0.0f, 32.0f, 32.0f});
  rulesMark.AddComponent<Text>("?", Style("Bold", 22, TextAlign::Center), Color::White());
  // The streak: its count and the run's day slots.
  Node& streak = Place(card, "Streak", {20.0f, rowY + 8.0f, width, 136.0f});
  // Without daily data _progress stays null. The completion badges and the missed-day heart then
  // skip their animation and go straight on to their callbacks.
  if (_context.daily) {
    _progress = &streak.AddComponent<UI_DailyChallegeProgress>(_context.daily->todayChallenge, texts,
                                                              _context.nextPuzzleTimer,
                                                              _context.daily->vars.currentDailyStreak,
                                                              UI_ChallengeProgressDay::CompletedFlags{
                                                                  &_context.daily->vars.classicChallengeCompleted,
                                                                  &_context.daily->vars.miniChallengeCompleted,
                                                                  &_context.daily->vars.masteryChallengeCompleted});
  }
  // Replaces the provisional height of 560 with the real one: 416 after three rows, plus 150 for
  // the streak, is 566. Built at y = 48, the card therefore ends at 614.
  card.SetRect({kMargin, y, kWidth, rowY + 150.0f});
  return y + rowY + 150.0f;
}

// Stacks the heading at y, the puzzle cards from y + 40 to y + 168 and the pack from y + 184 to y
// + 268, which is the value returned. These heights are fixed: when ReloadView hides a card here,
// the blocks below do not move up.
float UIBehaviour_MainMenu::BuildFeatured(Node& list, float y) {
  LocalizationSystem& texts = _context.localization;
  Node& heading = Place(list, "FeaturedHeading", {kMargin + 8.0f, y, kWidth, 32.0f});
  AddLocalizedText(heading, texts, "featured", Style("Bold", 24, TextAlign::Left), Color::White());
  _featuredHeading = &heading;
  // Half the width less the gap of 16, so two cards fill the row exactly; a third would start past
  // the right edge.
  const float width = (kWidth - 16.0f) / 2.0f;
  for (std::size_t i = 0; i < _featuredButtons.size(); ++i) {
    FeaturedButton& b = _featuredButtons[i];
    Node& node = Place(list, "Featured" + std::to_string(i + 1),
                       {kMargin + (width + 16.0f) * static_cast<float>(i), y + 40.0f, width, 128.0f});
    b.node = &node;
    auto& image = node.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 22.0f);
    image.SetDropEdge(4.0f, kCardShadow);
    // The first card is opened by an advertisement, the second with coins. ReloadView shows the
    // badge and the price by the same index, and the two places have to agree.
    const bool advertisement = i == 0;
    MakeButton(node, image).onClick.Subscribe(this, SimpleEvent::Callback([this, i, advertisement] {
                                                 // The puzzle is read at the tap, so after a new
                                                 // daily choice the card opens the one now featured.
                                                 _handler.OpenFeatured(_handler.CurrentFeatured()[i], advertisement);
                                               }),
                                               30 + i);
    Node& title = Place(node, "Title", {16.0f, 14.0f, width - 32.0f, 30.0f});
    b.title = &title.AddComponent<Text>("", Style("Bold", 21, TextAlign::Left), kInk);
    b.title->SetAutoSize(13);
    // Two lines where the kind and the date do not fit on one (a narrow card, a long language).
    Node& sub = Place(node, "Subtitle", {16.0f, 44.0f, width - 32.0f, 36.0f});
    TextStyle subStyle = Style("Regular", 16, TextAlign::Left);
    subStyle.wrap = true;
    b.subtitle = &sub.AddComponent<Text>("", subStyle, kMutedInk);
    b.subtitle->SetAutoSize(11);
    // The badge and the price stand in the same place, at 16, 80; ReloadView shows at most one of
    // them on a card.
    Node& ad = Place(node, "Ad", {16.0f, 80.0f, 44.0f, 34.0f});
    ad.AddComponent<Image>(std::string("ad"));
    b.adBadge = &ad;
    Node& price = Place(node, "Price", {16.0f, 80.0f, width - 32.0f, 34.0f});
    b.price = &price.AddComponent<Text>("", Style("Bold", 20, TextAlign::Left), kInk);
  }
  // The featured pack, below: a tap makes it the pack in play and opens its screen.
  Node& pack = Place(list, "FeaturedPack", {kMargin, y + 184.0f, kWidth, 84.0f});
  auto& packImage = pack.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 22.0f);
  packImage.SetDropEdge(4.0f, kCardShadow);
  // The entry point and the active pack are set before the Pack state is activated, so both are in
  // place when its screen opens. An empty id means that no pack is on offer, and the tap does
  // nothing.
  MakeButton(pack, packImage).onClick.Subscribe(this, SimpleEvent::Callback([this] {
                                                   if (!_context.packs || _featuredPackId.empty()) return;
                                                   LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::HomeSelected);
                                                   _context.packs->handler.SetActivePack(_featuredPackId);
                                                   if (UIStateBase* state = _context.states.Find("Pack")) state->Activate();
                                                 }),
                                                 35);
  // The pack's own logo on its colour, as the packs screen shows it.
  Node& packIcon = Place(pack, "Icon", {16.0f, 14.0f, 56.0f, 56.0f});
  // The white badge and the star last only until ReloadFeaturedPack sets the pack's own colour and
  // logo.
  _featuredPackBadge = &packIcon.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 14.0f);
  _featuredPackLogo = &Place(packIcon, "Logo", {8.0f, 8.0f, 40.0f, 40.0f}).AddComponent<Image>(std::string("star"));
  Node& packTitle = Place(pack, "Title", {88.0f, 12.0f, kWidth - 200.0f, 32.0f});
  _featuredPackTitle = &packTitle.AddComponent<Text>("", Style("Bold", 22, TextAlign::Left), kInk);
  _featuredPackTitle->SetAutoSize(14);
  Node& packKind = Place(pack, "Kind", {88.0f, 44.0f, kWidth - 200.0f, 26.0f});
  AddLocalizedText(packKind, texts, "pack", Style("Regular", 18, TextAlign::Left), kMutedInk, TextCase::Capitalized);
  Node& packState = Place(pack, "State", {kWidth - 124.0f, 24.0f, 108.0f, 36.0f});
  _featuredPackState = &packState.AddComponent<Text>("", Style("Bold", 20, TextAlign::Right), kInk);
  _featuredPack = &pack;
  return y + 184.0f + 84.0f;
}

// The welcome pack: a card naming the pack given free, with its progress; a tap opens it.
float UIBehaviour_MainMenu::BuildWelcome(Node& list, float y) {
  LocalizationSystem& texts = _context.localization;
  constexpr float kHeight = 96.0f;
  Node& card = Place(list, "WelcomePack", {kMargin, y, kWidth, kHeight});
  auto& image = card.AddComponent<Image>(Color::Rgb(0xFFF1D6), ImageShape::RoundedRectangle, 22.0f);
  image.SetDropEdge(4.0f, kCardShadow);
  MakeButton(card, image).onClick.Subscribe(this, SimpleEvent::Callback([this] {
                                               if (!_context.packs || _welcomePackId.empty()) return;
                                               LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::WelcomeHome);
                                               _context.packs->handler.SetActivePack(_welcomePackId);
                                               if (UIStateBase* state = _context.states.Find("Pack")) state->Activate();
                                             }),
                                             35);
  Node& icon = Place(card, "Icon", {16.0f, 16.0f, 64.0f, 64.0f});
  icon.AddComponent<Image>(std::string("gift"));
  Node& title = Place(card, "Title", {92.0f, 12.0f, kWidth - 210.0f, 32.0f});
  AddLocalizedText(title, texts, "welcome_pack", Style("Bold", 22, TextAlign::Left), kInk);
  Node& name = Place(card, "WelcomePackName", {92.0f, 48.0f, kWidth - 210.0f, 30.0f});
  _welcomeName = &name.AddComponent<Text>("", Style("Regular", 19, TextAlign::Left), kMutedInk);
  _welcomeName->SetAutoSize(12);
  Node& state = Place(card, "WelcomePackState", {kWidth - 116.0f, 30.0f, 100.0f, 36.0f});
  _welcomeState = &state.AddComponent<Text>("", Style("Bold", 20, TextAlign::Right), kInk);
  _welcome = &card;
  // The card and the gap below it, 96 + 24 = 120. PlaceCards moves the blocks below up by this
  // much when the card is hidden.
  _welcomeShift = kHeight + 24.0f;
  return y + _welcomeShift;
}

// The first configured welcome pack on offer is unlocked once and shown until it is completed;
// with none on offer the card is hidden and the rest of the list closes up.
void UIBehaviour_MainMenu::ReloadWelcomePack() {
  if (!_welcome || !_list) return;
  WelcomePackOffer offer;
  if (_context.packs) offer = RefreshWelcomePack(_context.packs->vars.welcomePacks.Value(), _context.packs->handler);
  _welcome->SetActive(offer.active);
  _welcomePackId = offer.active ? offer.pack->Category : std::string();
  // Has to come after SetActive, because PlaceCards reads whether the card is active, and before
  // the early return, or a hidden card would leave its gap in the list.
  PlaceCards();
  if (!offer.active) return;
  const auto [done, total] = _context.packs->handler.GetPackProgress(*offer.pack);
  _welcomeName->SetText(offer.pack->GetLocalizedCategory());
  _welcomeState->SetText(std::to_string(done) + "/" + std::to_string(total));
}

// Two columns need room for both and a margin at each side: with a column of 500 and a margin of
// 20, say, the menu turns wide at 1040. Without a scene it keeps the phone layout.
bool UIBehaviour_MainMenu::Wide() const {
  const Scene* scene = Scene::Of(GetNode());
  return scene && scene->CanvasSize().width >= 2.0f * kCanvasWidth + 2.0f * kMargin;
}

// Runs on each opening and each change of the safe area. Positions are worked out from the
// recorded phone values, so going back and forth between the layouts ends where it began. _wide is
// set first because PlaceCards, called at the end, depends on it.
void UIBehaviour_MainMenu::ApplyWidth() {
  _wide = Wide();
  const float width = _wide ? 2.0f * kCanvasWidth : kCanvasWidth;
  if (content) CentreColumn(*content, width);
  if (_topBar) _topBar->SetSize({width, kTopBar});
  for (auto& [node, x] : _barRight) {
    RectF rect = node->LocalRect();
    // Keeps the distance to the right edge: the wide bar is one kCanvasWidth longer, so the button
    // moves right by that much, and on the phone it gets x back unchanged.
    rect.x = x + width - kCanvasWidth;
    node->SetRect(rect);
  }
  if (_scroll) _scroll->SetSize({width, _scroll->Size().height});
  if (_bottomBar) _bottomBar->SetSize({width, kBottomBar});
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    const float tabWidth = width / static_cast<float>(_tabs.size());
    _tabs[i]->SetRect({tabWidth * static_cast<float>(i), 0.0f, tabWidth, kBottomBar});
    // The label has to grow with its tab, or its centred text would stay centred on the phone's
    // tab width.
    if (Node* label = _tabs[i]->FindChild("Label")) label->SetSize({tabWidth, kBottomBar});
  }
  PlaceCards();
}

// Where the cards under today's stand: below it on the phone, in the right column when wide;
// the list closes up over a hidden welcome pack either way.
void UIBehaviour_MainMenu::PlaceCards() {
  if (!_list) return;
  const bool welcome = _welcome && _welcome->ActiveSelf();
  // With the welcome card hidden, what stood below it moves up by its 120.
  const float shift = welcome ? 0.0f : _welcomeShift;
  const float dx = _wide ? kCanvasWidth : 0.0f;
  // Lifts the right column so that it starts at 48, level with today's card. The welcome card was
  // built at 614 + 24 = 638, so dy is 590 and the card lands at 48. The featured heading, built at
  // 758, lands at 168, or at 48 when the welcome card is hidden.
  const float dy = _wide ? _welcomeRect.y - 48.0f : 0.0f;
  if (_welcome) _welcome->SetRect({_welcomeRect.x + dx, _welcomeRect.y - dy, _welcomeRect.w, _welcomeRect.h});
  for (std::size_t i = 0; i < _belowWelcome.size(); ++i) {
    auto& [node, y] = _belowWelcome[i];
    RectF rect = node->LocalRect();
    rect.x = _belowWelcomeX[i] + dx;
    rect.y = y - shift - dy;
    node->SetRect(rect);
  }
  // The size only: the list's position is the scroll's.
  const float height = _wide ? std::max(_todayBottom + 24.0f, _listHeight - shift - dy) : _listHeight - shift;
  // In a wide window the list is as tall as the longer column: the left one needs 614 + 24 = 638,
  // the right one the phone height less shift and dy. On the phone the height shrinks by shift
  // alone.
  _list->SetSize({_wide ? 2.0f * kCanvasWidth : kCanvasWidth, height});
}

// The stored featured pack while it is on offer and not completed; else a random one (kept).
void UIBehaviour_MainMenu::ReloadFeaturedPack() {
  if (!_featuredPack) return;
  std::optional<Pack> pack;
  if (_context.packs && _context.home) {
    PacksDataHandler& packs = _context.packs->handler;
    pack = packs.GetPackById(_context.home->featuredPackId.Value());
    // A stored id that matches no pack, or one whose pack is completed, leads to a new random
    // pick. The pick is stored, so later reloads keep the same pack; when there is none to pick,
    // an empty id is stored and the card is hidden.
    if (!pack || packs.IsPackCompleted(*pack)) {
      pack = packs.GetRandomPack();
      _context.home->featuredPackId.SetValue(pack ? pack->Category : std::string());
    }
  }
  _featuredPack->SetActive(pack.has_value());
  _featuredPackId = pack ? pack->Category : std::string();
  if (!pack) return;
  // _context.packs needs no test here: pack is filled only in the block above, which runs only
  // when it is set.
  PacksDataHandler& packs = _context.packs->handler;
  _featuredPackTitle->SetText(pack->GetLocalizedCategory());
  const PacksSubsystem& kit = *_context.packs;
  _featuredPackLogo->SetSprite(pack->LogoKey.empty() ? kit.categoriesData.GetLogoForCategory(pack->Category)
                                                     : kit.categoriesData.GetLogoForLogoKey(pack->LogoKey));
  _featuredPackBadge->SetColor(kit.colorsData.GetColorsData(pack->Category).MainColor);
  // A pack already bought shows its progress, such as 3/20; any other shows its price in coins or
  // the word for free.
  if (packs.IsPackPurchased(*pack)) {
    const auto [done, total] = packs.GetPackProgress(*pack);
    _featuredPackState->SetText(std::to_string(done) + "/" + std::to_string(total));
  } else {
    _featuredPackState->SetText(pack->IsFree() ? _context.localization.Localize("free")
                                               : std::to_string(pack->Cost) + "<sprite name=\"coins\">");
  }
}

// Makes a fixed number of rows, which ReloadView fills or hides. Row i starts at y + 40 + 88 * i
// and is 76 high, so the returned end includes a gap of 12 after the last row.
float UIBehaviour_MainMenu::BuildContinue(Node& list, float y) {
  LocalizationSystem& texts = _context.localization;
  Node& heading = Place(list, "ContinueHeading", {kMargin + 8.0f, y, kWidth, 32.0f});
  AddLocalizedText(heading, texts, "continue_playing", Style("Bold", 24, TextAlign::Left), Color::White());
  _continueHeading = &heading;
  for (std::size_t i = 0; i < HomeScreenHandler::kGamesInProgressShown; ++i) {
    Node& row = Place(list, "Continue" + std::to_string(i + 1), {kMargin, y + 40.0f + 88.0f * static_cast<float>(i), kWidth, 76.0f});
    auto& image = row.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 20.0f);
    image.SetDropEdge(4.0f, kCardShadow);
    // Holds the index because _continue grows in this loop and may move its elements; the id is
    // read at the tap, after the latest reload.
    MakeButton(row, image).onClick.Subscribe(this, SimpleEvent::Callback([this, i] {
                                                if (i < _continue.size() && !_continue[i].id.empty())
                                                  _handler.OpenGame(_continue[i].id);
                                              }),
                                              40 + i);
    Node& name = Place(row, "Name", {24.0f, 10.0f, kWidth - 48.0f, 30.0f});
    auto& nameText = name.AddComponent<Text>("", Style("Bold", 22, TextAlign::Left), kInk);
    nameText.SetAutoSize(14);
    Node& sub = Place(row, "Subtitle", {24.0f, 40.0f, kWidth - 48.0f, 26.0f});
    auto& subText = sub.AddComponent<Text>("", Style("Regular", 18, TextAlign::Left), kMutedInk);
    subText.SetAutoSize(12);
    _continue.push_back({&row, &nameText, &subText, {}});
  }
  return y + 40.0f + 88.0f * static_cast<float>(HomeScreenHandler::kGamesInProgressShown);
}

// _open is set before RunOpeningSequence, whose alive test reads it. ApplyWidth runs before the
// reload: the window may have changed while the menu was closed, and ReloadView places the cards
// by _wide.
void UIBehaviour_MainMenu::OnOpened() {
  UIBehaviour::OnOpened();
  _open = true;
  _context.contentChanged.Subscribe(this, &UIBehaviour_MainMenu::ReloadView);
  // A new puzzle day began while the menu was open. The rows are refreshed first, then the
  // sequence starts anew, which also stops a run still waiting.
  _context.nextPuzzleTimer.OnExpired().Subscribe(this, [this] {
    ReloadView();
    RunOpeningSequence();
  });
  // Attached before the sequence gets to CheckChallengeProgress on the same object. It stays
  // attached when the menu closes and is taken off in OnDestroy.
  if (_context.daily) _context.daily->todayChallenge.AttachViews(this);
  _context.scene.GetSafeArea().onChanged.Subscribe(this, &UIBehaviour_MainMenu::ApplyWidth);
  ApplyWidth();
  ReloadView();
  RunOpeningSequence();
}

void UIBehaviour_MainMenu::OnClosed() {
  _open = false;
  if (_context.tutorial) _context.tutorial->manager.OnMainMenuClosed();
  // Clearing _open alone would not be enough: if the menu opens again before an old wait ends,
  // _open is true once more, and only the changed number tells the old run that it is over.
  ++_sequence;  // a sequence under way stops
  _context.contentChanged.Unsubscribe(this, &UIBehaviour_MainMenu::ReloadView);
  _context.nextPuzzleTimer.OnExpired().Unsubscribe(this);
  _context.scene.GetSafeArea().onChanged.Unsubscribe(this, &UIBehaviour_MainMenu::ApplyWidth);
  UIBehaviour::OnClosed();
}

// Unsubscribes again for a teardown in which OnClosed did not run first, and detaches the views so
// that the daily challenge does not keep a pointer to a destroyed menu.
void UIBehaviour_MainMenu::OnDestroy() {
  _context.contentChanged.Unsubscribe(this, &UIBehaviour_MainMenu::ReloadView);
  _context.nextPuzzleTimer.OnExpired().Unsubscribe(this);
  _context.scene.GetSafeArea().onChanged.Unsubscribe(this, &UIBehaviour_MainMenu::ApplyWidth);
  if (_context.daily) _context.daily->todayChallenge.AttachViews(nullptr);
  UIBehaviour::OnDestroy();
}

// Gives null without daily data, so a caller has to test the result, unless it has already done so
// for the same type.
BoolVariable* UIBehaviour_MainMenu::CompletedFlag(DailyChallengeType type) const {
  if (!_context.daily) return nullptr;
  DailyVariables& v = _context.daily->vars;
  switch (type) {
    case DailyChallengeType::Classic: return &v.classicChallengeCompleted;
    case DailyChallengeType::Mini: return &v.miniChallengeCompleted;
    case DailyChallengeType::Mastery: return &v.masteryChallengeCompleted;
  }
  return nullptr;
}

// Reaching the threshold is enough: with unlock at 20, 19 stars keep the row locked and 20 open
// it. Without daily data or a star count nothing is locked.
bool UIBehaviour_MainMenu::MasteryLocked() const {
  if (!_context.daily || !_context.stars) return false;
  return _context.stars->Value() < _context.daily->vars.thirdDailyChallenge.Value().unlock;
}

// Rewrites the existing nodes and creates none, so it can run again at any time after OnCreate. It
// does more than display, though: the reloads of the welcome pack and the featured pack can change
// what is stored.
void UIBehaviour_MainMenu::ReloadView() {
  if (_date) _date->SetText(_handler.TodayText());
  if (_dateBadge) _dateBadge->UpdateTime();
  // Without daily data the Mastery row stays visible; only the configured value can switch it off.
  const bool masteryEnabled = !_context.daily || _context.daily->vars.thirdDailyChallenge.Value().enabled;
  for (TodayButton& today : _today) {
    const HomeRowInfo info = _handler.TodayRow(today.type);
    const bool mastery = today.type == DailyChallengeType::Mastery;
    today.node->SetActive(!mastery || masteryEnabled);
    today.subtitle->SetText(info.title.empty() ? _context.localization.Localize("daily_waiting_download")
                            : info.subtitle.empty() ? info.title
                                                    : info.title + " \u00B7 " + info.subtitle);
    std::string stars;
    // One star gives gold, empty, empty. A crossword without stars gets a blank text and not three
    // empty ones.
    if (info.stars > 0)
      for (int i = 0; i < 3; ++i) stars += i < info.stars ? "<sprite name=\"star_gold\">" : "<sprite name=\"star_empty\">";
    today.stars->SetText(stars);
    today.button->SetInteractable(info.playable);
    today.progress->SetFillAmount(info.progress);
    // While locked, the padlock and its count take the place of the stars; both states are set on
    // each reload, so the row also changes back when the threshold is reached.
    if (mastery && today.lock) {
      const bool locked = MasteryLocked();
      today.lock->SetActive(locked);
      today.lockText->GetNode().SetActive(locked);
      today.stars->GetNode().SetActive(!locked);
      if (locked) {
        // MasteryLocked returns true only when both the daily data and the star count are set, so
        // neither is tested again here.
        const int unlock = _context.daily->vars.thirdDailyChallenge.Value().unlock;
        today.lockText->SetText(std::to_string(_context.stars->Value()) + "/" + std::to_string(unlock) +
                                "<sprite name=\"star_gold\">");
        // Replaces the crossword's own progress set above: 5 stars of 20 fill a quarter of the
        // bar. The test keeps a threshold of 0 from dividing by zero.
        today.progress->SetFillAmount(unlock > 0 ? static_cast<float>(_context.stars->Value()) / static_cast<float>(unlock)
                                                 : 1.0f);
      }
    }
  }
  if (_progress) _progress->RefreshDailyChallenges();

  // The featured older dailies, chosen once a day.
  bool anyFeatured = false;
  if (_context.home && _context.time) {
    const auto& featured = _handler.ChooseFeatured(
        {_context.time->vars.lastFeaturedPuzzleTimestamp, _context.time->vars.beforeLastFeaturedPuzzleTimestamp,
         _context.home->featuredPuzzlesUpdateDate, _context.home->lastFeaturedPuzzleType,
         _context.home->beforeLastFeaturedPuzzleType});
    for (std::size_t i = 0; i < featured.size(); ++i) {
      FeaturedButton& b = _featuredButtons[i];
      const auto& f = featured[i];
      // A slot without a puzzle is hidden and keeps its old texts, which nobody sees.
      b.node->SetActive(f.level != nullptr);
      if (!f.level) continue;
      anyFeatured = true;
      b.title->SetText(f.level->GetLocalizedCategory(false));
      b.subtitle->SetText(f.level->GetLocalizedCrosswordType() + " / " + _context.localizedDate(f.date));
      // A puzzle that can already be played shows neither badge nor price. Otherwise the first
      // card shows the advertisement badge and the second the coin price, in line with the flag
      // its tap passes to OpenFeatured.
      const bool playable = _context.levels.CanPlayGame(f.level->Id);
      b.adBadge->SetActive(!playable && i == 0);
      b.price->GetNode().SetActive(!playable && i == 1);
      b.price->SetText(std::to_string(_context.levels.SingleGameCost()) + "<sprite name=\"coins\">");
    }
  }
  ReloadWelcomePack();
  ReloadFeaturedPack();
  // Reads whether the pack's card is active, so it has to follow ReloadFeaturedPack. The heading
  // stays for either a puzzle or a pack.
  _featuredHeading->SetActive(anyFeatured || (_featuredPack && _featuredPack->ActiveSelf()));

  const std::vector<HomeGameInProgress> games = _handler.GamesInProgress();
  for (std::size_t i = 0; i < _continue.size(); ++i) {
    ContinueRow& row = _continue[i];
    const bool shown = i < games.size();
    row.node->SetActive(shown);
    // Clearing the id of a hidden row leaves its button nothing to open.
    row.id = shown ? games[i].id : std::string();
    if (!shown) continue;
    row.title->SetText(games[i].title);
    row.subtitle->SetText(games[i].subtitle);
  }
  _continueHeading->SetActive(!games.empty());
}

// ---- The opening sequence ---------------------------------------------------------------------

void UIBehaviour_MainMenu::RunOpeningSequence() {
  // Each run takes a new number, and alive compares the run's own copy with the current one. If
  // run 4 is still waiting when the timer expires, run 5 starts and run 4 stops at its next check.
  // Each later stage is started from the callback of the one before, and each tests alive first,
  // because the menu may have closed in between.
  const std::uint64_t sequence = ++_sequence;
  auto alive = [this, sequence] { return _open && _sequence == sequence; };
  ProcessesVariable& processes = *_context.processes;
  AnimateCompletions([this, alive, &processes] {
    if (!alive()) return;
    // A new player is shown the way first; the rest of the sequence waits for the tutorial's end.
    if (_context.tutorial && _context.tutorial->manager.ShouldShowTutorial()) {
      _context.tutorial->manager.ShowMainMenuTutorial();
      _firstLaunch = false;  // a notification the game was opened from is not acted on
      return;
    }
    // Waits for other processes to end, so that the next stage does not start over a running
    // animation. The condition also ends when the run is no longer alive, or an outdated wait
    // would stay with the scheduler; the callback then asks again which of the two it was.
    _context.scheduler.WaitUntil([&processes, alive] { return !alive() || processes.IsEmpty(); },
                                 [this, alive, &processes] {
                                   if (!alive()) return;
                                   // The flag is cleared by the first run that gets here, whatever
                                   // the result, so a notification is asked for once. When
                                   // openFromNotification returns true, the rest of this run is
                                   // dropped, streak check and gifts included.
                                   if (std::exchange(_firstLaunch, false) && openFromNotification &&
                                       openFromNotification())
                                     return;
                                   if (_context.daily) _context.daily->todayChallenge.CheckChallengeProgress();
                                   // A second wait, for processes that the streak check may have
                                   // started, so the gifts come after them.
                                   _context.scheduler.WaitUntil(
                                       [&processes, alive] { return !alive() || processes.IsEmpty(); },
                                       [this, alive] {
                                         if (!alive()) return;
                                         // The gifts wait one frame more, and alive is tested
                                         // again because the menu can close in that frame.
                                         _context.scheduler.NextFrame([this, alive] {
                                           if (alive() && showDailyGifts) showDailyGifts();
                                         });
                                       });
                                 });
  });
}

// A crossword of today just completed: its badge flies to today's slot, then the flag is cleared.
void UIBehaviour_MainMenu::AnimateCompletions(std::function<void()> then) {
  // The pointers into _today stay valid, because the vector is filled only while the card is
  // built.
  std::vector<TodayButton*> due;
  for (TodayButton& today : _today)
    if (BoolVariable* flag = CompletedFlag(today.type); flag && flag->Value()) due.push_back(&today);
  // The continuation has to run in this case too, or the opening sequence would stop here. Without
  // a streak view there is nowhere to fly to, and the flags keep their values.
  if (due.empty() || !_progress) {
    then();
    return;
  }
  _context.processes->AddProcess("today_challenge_completed_animation");
  const PointF slot = _progress->CurrentSlotPosition();
  double delay = 0.0;
  for (TodayButton* today : due) {
    Node& badge = *today->node->FindChild("Badge");
    // A child of the menu's own node and not of the row, so the clipping of the scroll view does
    // not cut it off on its way.
    Node& flyer = GetNode().CreateChild("CompletionBadge");
    flyer.SetSortingOrder(20);
    const RectF from = badge.WorldRect();
    flyer.SetPivot({0.5f, 0.5f});
    flyer.SetRect({from.x + from.w / 2.0f, from.y + from.h / 2.0f, 40.0f, 40.0f});
    flyer.AddComponent<Image>(std::string("check"));
    MoveToWorld(_context.tweens, flyer, slot, 0.6).SetDelay(delay).SetEase(Ease::InOutQuad);
    // Raised before the clean-up is scheduled, which therefore comes 0.2 seconds after the
    // landing. With two badges the flights start at 0 and 0.2 and land at 0.6 and 0.8, the
    // clean-ups run at 0.8 and 1.0, and the last callback below at 1.1.
    delay += 0.2;
    // Not null: only rows whose flag was found and set were put into due.
    BoolVariable* flag = CompletedFlag(today->type);
    // This callback does not depend on the run being alive: if the menu closes during the flight,
    // the flag is still cleared, so the same completion is not animated again at the next opening.
    _context.scheduler.CallAfter(0.6 + delay, [this, flag, &flyer] {
      flag->SetValue(false);
      GetNode().DestroyChild(flyer);
      if (_progress) _progress->RefreshDailyChallenges();
    });
  }
  _context.scheduler.CallAfter(0.7 + delay, [this, then = std::move(then)] {
    // The process goes before the continuation, which itself waits for the process list to be
    // empty.
    _context.processes->RemoveProcess("today_challenge_completed_animation");
    then();
  });
}

// ---- The streak's views -------------------------------------------------------------------------

void UIBehaviour_MainMenu::ShowGiftBox(const std::vector<OB_Reward>& rewards, const std::string& source,
                                       std::function<void()> onComplete) {
  // Without an economy no box is shown, but the callback still runs so that the caller's flow goes
  // on.
  if (!_context.economy) {
    if (onComplete) onComplete();
    return;
  }
  RewardBoxAnimationData data;
  data.StartPosition = _progress ? _progress->GiftSlotPosition() : PointF{};
  data.BoxSprite = "gift";
  data.ClaimName = "StreakGiftClaim";
  data.Rewards = rewards;
  data.Source = source;
  data.OnComplete = std::move(onComplete);
  // onComplete has been moved into the data, so from here on it is up to the receiver of the event
  // to call it.
  _context.economy->run.rewardBoxAnimationEvent.Invoke(std::move(data));
}

// Timed from the call: the heart grows in over 0.5 seconds, beats at 1.0, breaks at 1.3, and at
// 2.1 flies to the first empty slot while shrinking. At 3.1 it is hidden and done runs; that has
// to stay later than 2.1 + 0.5 = 2.6, or the heart would vanish in flight. Without the heart or
// the streak view done runs at once.
void UIBehaviour_MainMenu::PlayDayMissed(std::function<void()> done) {
  if (!_heart || !_progress) {
    done();
    return;
  }
  Node& heart = *_heart;
  heart.SetActive(true);
  // The scale, the sprite and the place are all set again, since an earlier run left the heart at
  // scale 0, broken, and over a slot.
  heart.SetLocalScale(0.0f);
  heart.GetComponent<Image>()->SetSprite("heart");
  heart.SetRect({kCanvasWidth / 2.0f, 420.0f, 120.0f, 120.0f});
  ScaleTo(_context.tweens, heart, 1.0f, 0.5).SetEase(Ease::OutBack);
  _context.scheduler.CallAfter(1.0, [this, &heart] { ScaleTo(_context.tweens, heart, 1.1f, 0.2).SetEase(Ease::OutBack); });
  _context.scheduler.CallAfter(1.3, [&heart] { heart.GetComponent<Image>()->SetSprite("heart_broken"); });
  _context.scheduler.CallAfter(2.1, [this, &heart] {
    // The slot's position is asked for when the flight starts and not at the call, so it is the
    // place the slot has by then.
    MoveToWorld(_context.tweens, heart, _progress->FirstEmptySlotPosition(), 0.5);
    ScaleTo(_context.tweens, heart, 0.0f, 0.5);
  });
  _context.scheduler.CallAfter(3.1, [&heart, done = std::move(done)] {
    heart.SetActive(false);
    done();
  });
}

void UIBehaviour_MainMenu::RebuildSlots() {
  if (_progress) _progress->RefreshDailyChallenges();
}

}  // namespace cw
