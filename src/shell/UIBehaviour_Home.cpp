/*
 * Builds the home screen once and then refills it from the callbacks in _links. Build creates the
 * nodes and keeps in _rows and _continue the pointers that ReloadView writes through; the one
 * piece of game data held here is the id of each continue row. OnOpened subscribes ReloadView to
 * contentChanged and fills the view, and OnClosed and OnDestroy drop the subscription. Taps leave
 * through openToday and openGame.
 */
#include "shell/UIBehaviour_Home.h"

#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/time/SimpleCountdownTimerView.h"
#include "board/ScreenLook.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

// A "Content" child already on the node is reused, otherwise one is made. The base OnCreate comes
// last, when content is set and the view is built.
void UIBehaviour_Home::OnCreate() {
  Node& node = GetNode();
  Node* existing = node.FindChild("Content");
  Node& contentNode = existing ? *existing : node.CreateChild("Content");
  contentNode.Stretch();
  content = &contentNode;
  Build(contentNode);
  UIBehaviour::OnCreate();
}

// Texts that depend on data are created empty and filled by ReloadView. openToday and openGame are
// tested at the moment of the tap, so a button whose link is not set does nothing.
void UIBehaviour_Home::Build(Node& root) {
  using namespace look;
  Node& title = Place(root, "Title", {kMargin, 64.0f, kCanvasWidth - 2 * kMargin, 80.0f});
  title.AddComponent<Text>("Crosswise", Style("Bold", 64, TextAlign::Center), Color::White());

  Node& date = Place(root, "Date", {kMargin, 144.0f, kCanvasWidth - 2 * kMargin, 36.0f});
  _date = &date.AddComponent<Text>("", Style("Regular", 26, TextAlign::Center), kSoftWhite);

  // Today's card.
  Node& card = Place(root, "TodayCard", {kMargin, 210.0f, kCanvasWidth - 2 * kMargin, 470.0f});
  auto& cardImage = card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 28.0f);
  cardImage.SetDropEdge(6.0f, kCardShadow);
  Node& heading = Place(card, "Heading", {32.0f, 28.0f, kCanvasWidth - 2 * kMargin - 64.0f, 40.0f});
  AddLocalizedText(heading, _links.localization, "daily_challenge", Style("Bold", 32, TextAlign::Left), kInk);
  Node& countdown = Place(card, "Countdown", {32.0f, 74.0f, kCanvasWidth - 2 * kMargin - 64.0f, 30.0f});
  auto& countdownText = countdown.AddComponent<Text>("", Style("Medium", 22, TextAlign::Left), kAccent);
  countdown.AddComponent<SimpleCountdownTimerView>(_links.localization, _links.nextPuzzleTimer, "next_puzzle_in",
                                                   &countdownText);

  // The three arrays are read with one index and have to keep the same order. A name is used three
  // ways: in the node's name (TodayMini), as the badge letter, and in lower case as the
  // localization key, so changing one here changes the key looked up. Mini and Mastery share the
  // letter M and differ by badge colour.
  const DailyChallengeType types[] = {DailyChallengeType::Classic, DailyChallengeType::Mini, DailyChallengeType::Mastery};
  const char* names[] = {"Classic", "Mini", "Mastery"};
  const Color badges[] = {kAccent, kGreen, kPurple};
  // Rows of 100 with gaps of 12 start at 128, 240 and 352; the last ends at 452, inside the card's
  // 470. A fourth row would not fit.
  float y = 128.0f;
  for (int i = 0; i < 3; ++i) {
    float width = kCanvasWidth - 2 * kMargin - 48.0f;
    Node& row = Place(card, std::string("Today") + names[i], {24.0f, y, width, 100.0f});
    auto& rowImage = row.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 20.0f);
    auto& button = row.AddComponent<Button>();
    button.SetTargetGraphic(&rowImage);
    DailyChallengeType type = types[i];
    button.onClick.Subscribe(this, SimpleEvent::Callback([this, type] {
                               if (_links.openToday) _links.openToday(type);
                             }),
                             static_cast<std::uint64_t>(i));
    Node& badge = Place(row, "Badge", {18.0f, 18.0f, 64.0f, 64.0f});
    badge.AddComponent<Image>(badges[i], ImageShape::RoundedRectangle, 18.0f);
    Node& letter = Place(badge, "Letter", {0.0f, 0.0f, 64.0f, 64.0f});
    auto& letterText = letter.AddComponent<Text>(std::string(1, names[i][0]), Style("Bold", 34, TextAlign::Center),
                                                 Color::White());
    letterText.SetAlignment(TextAlign::Center, TextVerticalAlign::Middle);
    Node& name = Place(row, "Type", {100.0f, 18.0f, width - 220.0f, 34.0f});
    std::string key = names[i];
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    AddLocalizedText(name, _links.localization, key, Style("Bold", 28, TextAlign::Left), kInk);
    Node& stars = Place(row, "Stars", {width - 130.0f, 18.0f, 112.0f, 34.0f});
    auto& starsText = stars.AddComponent<Text>("", Style("Bold", 26, TextAlign::Right), kInk);
    Node& sub = Place(row, "Subtitle", {100.0f, 54.0f, width - 120.0f, 28.0f});
    auto& subText = sub.AddComponent<Text>("", Style("Regular", 21, TextAlign::Left), kMutedInk);
    subText.SetAutoSize(15);
    _rows.push_back({type, &button, &subText, &starsText});
    y += 112.0f;
  }

  // Games in progress.
  Node& continueHeading = Place(root, "ContinueHeading", {kMargin + 8.0f, 706.0f, kCanvasWidth - 2 * kMargin, 34.0f});
  AddLocalizedText(continueHeading, _links.localization, "continue_playing", Style("Bold", 24, TextAlign::Left), Color::White());
  _continueHeading = &continueHeading;
  for (int i = 0; i < 2; ++i) {
    float width = kCanvasWidth - 2 * kMargin;
    Node& row = Place(root, "Continue" + std::to_string(i + 1), {kMargin, 748.0f + 88.0f * static_cast<float>(i), width, 76.0f});
    auto& rowImage = row.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 20.0f);
    rowImage.SetDropEdge(4.0f, kCardShadow);
    auto& button = row.AddComponent<Button>();
    button.SetTargetGraphic(&rowImage);
    // The callback keeps the index, not a pointer to the row: _continue still grows in this loop
    // and may move its elements. The id is read at the tap, so it is the one ReloadView stored
    // last.
    std::size_t index = _continue.size();
    button.onClick.Subscribe(this, SimpleEvent::Callback([this, index] {
                               if (_links.openGame && index < _continue.size() && !_continue[index].id.empty())
                                 _links.openGame(_continue[index].id);
                             }),
                             100 + index);
    Node& name = Place(row, "Name", {24.0f, 10.0f, width - 48.0f, 30.0f});
    auto& nameText = name.AddComponent<Text>("", Style("Bold", 23, TextAlign::Left), kInk);
    nameText.SetAutoSize(15);
    Node& sub = Place(row, "Subtitle", {24.0f, 40.0f, width - 48.0f, 26.0f});
    auto& subText = sub.AddComponent<Text>("", Style("Regular", 19, TextAlign::Left), kMutedInk);
    subText.SetAutoSize(13);
    _continue.push_back({&row, &nameText, &subText, {}});
  }

  // Takes the place of the first continue row, which covers 748 to 824; ReloadView shows the
  // footer only when there are no games to list.
  Node& footer = Place(root, "Footer", {kMargin, 760.0f, kCanvasWidth - 2 * kMargin, 34.0f});
  AddLocalizedText(footer, _links.localization, "home_tagline", Style("Medium", 22, TextAlign::Center), kSoftWhite);
  _footer = &footer;
}

// The reload is needed on each opening, since changes raised while the screen was closed did not
// reach it.
void UIBehaviour_Home::OnOpened() {
  UIBehaviour::OnOpened();
  if (_links.contentChanged) _links.contentChanged->Subscribe(this, &UIBehaviour_Home::ReloadView);
  ReloadView();
}

void UIBehaviour_Home::OnClosed() {
  if (_links.contentChanged) _links.contentChanged->Unsubscribe(this, &UIBehaviour_Home::ReloadView);
  UIBehaviour::OnClosed();
}

// Unsubscribes again for a teardown in which OnClosed did not run first; otherwise the event would
// keep a callback into a destroyed object.
void UIBehaviour_Home::OnDestroy() {
  if (_links.contentChanged) _links.contentChanged->Unsubscribe(this, &UIBehaviour_Home::ReloadView);
  UIBehaviour::OnDestroy();
}

// Creates no nodes, so it can run as often as needed. An unset link stands for empty data: without
// todayRow each row shows the waiting text, no stars and a disabled button.
void UIBehaviour_Home::ReloadView() {
  if (_date && _links.todayText) _date->SetText(_links.todayText());
  for (TodayRow& row : _rows) {
    HomeRowInfo info = _links.todayRow ? _links.todayRow(row.type) : HomeRowInfo{};
    // A title "Harbour" with the subtitle "Solved" gives "Harbour · Solved"; without a subtitle
    // the title stands alone, with no dot. An empty title shows the waiting text whatever the
    // subtitle holds.
    row.subtitle->SetText(info.title.empty() ? _links.localization.Localize("daily_waiting_download")
                                             : info.subtitle.empty() ? info.title : info.title + " \u00B7 " + info.subtitle);
    std::string stars;
    // With 2 stars the text is gold, gold, empty. With 0 it stays blank instead of showing three
    // empty stars, and values above 3 still give three.
    if (info.stars > 0)
      for (int i = 0; i < 3; ++i) stars += i < info.stars ? "<sprite name=\"star_gold\">" : "<sprite name=\"star_empty\">";
    row.stars->SetText(stars);
    row.button->SetInteractable(info.playable);
  }
  std::vector<HomeGameInProgress> games = _links.gamesInProgress ? _links.gamesInProgress() : std::vector<HomeGameInProgress>{};
  for (std::size_t i = 0; i < _continue.size(); ++i) {
    ContinueRow& row = _continue[i];
    bool shown = i < games.size();
    row.node->SetActive(shown);
    // The id of a hidden row is cleared so that its button has no old game to open. Games beyond
    // the number of rows are left out.
    row.id = shown ? games[i].id : std::string();
    if (!shown) continue;
    row.title->SetText(games[i].title);
    row.subtitle->SetText(games[i].subtitle);
  }
  if (_continueHeading) _continueHeading->SetActive(!games.empty());
  if (_footer) _footer->SetActive(games.empty());
}

}  // namespace cw
