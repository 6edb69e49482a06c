/*
 * Builds a screen of three stacked cards (streaks, a table by category and a weekly bar chart) and
 * fills them with figures. OnCreate lays out the nodes with placeholder texts, and the Build
 * methods store pointers to the texts and bars that will change. OnOpened calls ReloadView, which
 * writes the current figures through those pointers without rebuilding the view. Rows, badges and
 * week slots are matched to the data by index, so the order has to agree in the building and the
 * filling code.
 */
#include "stats/UIBehaviour_Stats.h"

#include <algorithm>
#include <cctype>

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DateTime.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/localization/UIText_Localized.h"
#include "framework/time/GameTimeSystem.h"
#include "framework/ui/UIStates.h"
#include "stats/StatsSubsystem.h"

namespace cw {

namespace {

using namespace look;

constexpr float kCardX = 24.0f;
constexpr float kCardWidth = kCanvasWidth - 2 * kCardX;
constexpr float kHeaderHeight = 44.0f;
constexpr float kRowHeight = 56.0f;
constexpr float kNameWidth = 150.0f;
// What remains after the left padding of 24, the name column and the right padding of 16, shared
// by the three figure columns.
constexpr float kColumnWidth = (kCardWidth - 24.0f - kNameWidth - 16.0f) / 3.0f;
constexpr float kChartHeight = 160.0f;
constexpr float kBarWidth = 34.0f;
const Color kSeparator = Color::Rgb(0xE6E9F0);
const Color kWeekTrack = Color::Rgb(0xEEF1F7);
const Color kThisWeek = Color::Rgb(0x1FA971);
constexpr const char* kNoTime = "-";
// Indexed by month minus one. These are parts of text keys, not display text: ReloadView puts
// "short_" in front of them.
const std::array<const char*, 12> kMonths{"january", "february", "march",     "april",   "may",      "june",
                                          "july",    "august",   "september", "october", "november", "december"};

std::string LowerCase(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and a plain char can be
  // negative, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Only a missing time becomes the dash; a real 0 is written as "00:00".
std::string TimeText(const std::optional<int>& seconds) { return seconds ? FormatPlayTime(*seconds) : kNoTime; }

Node& Card(Node& root, const char* name, RectF rect) {
  Node& card = Place(root, name, rect);
  card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 24.0f).SetDropEdge(6.0f, kCardShadow);
  return card;
}

}  // namespace

void UIBehaviour_Stats::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& screen = parent.CreateChild("Stats");
  screen.Stretch();
  screen.SetSortingOrder(20);
  screen.AddComponent<UIBehaviour_Stats>(context, state);
}

UIBehaviour_Stats::UIBehaviour_Stats(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

void UIBehaviour_Stats::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  root.AddComponent<Image>(kBackground);
  root.AddComponent<HitArea>();

  Node& back = Place(root, "TopBack", {kMargin - 16.0f, 36.0f, 56.0f, 56.0f});
  auto& backIcon = back.AddComponent<Image>(std::string("nav_back"));
  auto& backButton = back.AddComponent<Button>();
  backButton.SetTargetGraphic(&backIcon);
  backButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack_Screen(); }), 1);
  Node& title = Place(root, "StatsTitle", {96.0f, 36.0f, kCanvasWidth - 192.0f, 56.0f});
  AddLocalizedText(title, _context.localization, "stats_title", Style("Bold", 36, TextAlign::Center), Color::White())
      .SetAutoSize(22);

  // The offsets leave 16 between cards: the streaks end at 112 + 108 = 220 and the table starts at
  // 236. With four categories the table is 276 high, so it ends at 512 and the chart starts at
  // 528.
  BuildStreaks(root, 112.0f);
  const float tableBottom = BuildTable(root, 236.0f);
  BuildChart(root, tableBottom + 16.0f);
  // The action captures this and the state outlives the screen, so OnDestroy has to clear it.
  _state.SetBackAction([this] { _uiSystem.OnBack_Screen(); });
  UIBehaviour::OnCreate();
}

void UIBehaviour_Stats::OnDestroy() {
  _state.SetBackAction(nullptr);
  UIBehaviour::OnDestroy();
}

void UIBehaviour_Stats::BuildStreaks(Node& root, float y) {
  const LocalizationSystem& texts = _context.localization;
  Node& card = Card(root, "StatsStreaks", {kCardX, y, kCardWidth, 108.0f});
  const float half = kCardWidth / 2.0f;
  const std::array<std::pair<const char*, const char*>, 2> cells{
      {{"StatsStreakCurrent", "stats_streak_current"}, {"StatsStreakLongest", "stats_streak_longest"}}};
  // The first cell is the current streak and the second the longest; the index picks both the
  // colour and the pointer that receives the text.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const float x = half * static_cast<float>(i);
    Node& label = Place(card, std::string(cells[i].first) + "Label", {x + 16.0f, 12.0f, half - 32.0f, 30.0f});
    AddLocalizedText(label, texts, cells[i].second, Style("Medium", 20, TextAlign::Center), kMutedInk).SetAutoSize(13);
    Node& value = Place(card, cells[i].first, {x + 16.0f, 44.0f, half - 32.0f, 52.0f});
    Text& text = value.AddComponent<Text>("0", Style("Bold", 42, TextAlign::Center), i == 0 ? kAccent : kInk);
    (i == 0 ? _streakCurrent : _streakLongest) = &text;
  }
  // Two wide and shifted left by one, so it is centred on the boundary between the halves.
  Place(card, "Divider", {half - 1.0f, 20.0f, 2.0f, 68.0f}).AddComponent<Image>(kSeparator);
}

// Returns the card's bottom edge in the same coordinates as y, so that the caller can place the
// next card under it.
float UIBehaviour_Stats::BuildTable(Node& root, float y) {
  const LocalizationSystem& texts = _context.localization;
  const float height = kHeaderHeight + kRowHeight * static_cast<float>(kStatsCategories.size()) + 8.0f;
  Node& card = Card(root, "StatsTable", {kCardX, y, kCardWidth, height});
  const float firstColumn = 24.0f + kNameWidth;
  const std::array<const char*, 3> headers{"stats_solved", "stats_best", "stats_average"};
  for (std::size_t c = 0; c < headers.size(); ++c) {
    Node& header = Place(card, std::string("Header") + std::to_string(c + 1),
                         {firstColumn + kColumnWidth * static_cast<float>(c), 8.0f, kColumnWidth, kHeaderHeight - 8.0f});
    AddLocalizedText(header, texts, headers[c], Style("Medium", 18, TextAlign::Center), kMutedInk).SetAutoSize(11);
  }
  // One colour per entry of kStatsCategories, in the same order; a new category needs a colour
  // here too, or badges[r] would read past the end.
  const std::array<Color, 4> badges{kAccent, kGreen, kPurple, Color::Rgb(0xF5A524)};
  for (std::size_t r = 0; r < kStatsCategories.size(); ++r) {
    // The name serves twice: as it is in node names such as StatsRowMini, and in lower case as the
    // text key "mini".
    const std::string kind = StatsCategoryName(kStatsCategories[r]);
    const float rowY = kHeaderHeight + kRowHeight * static_cast<float>(r);
    Node& row = Place(card, "StatsRow" + kind, {0.0f, rowY, kCardWidth, kRowHeight});
    Place(row, "Separator", {16.0f, 0.0f, kCardWidth - 32.0f, 2.0f}).AddComponent<Image>(kSeparator);
    Place(row, "Badge", {20.0f, 18.0f, 20.0f, 20.0f}).AddComponent<Image>(badges[r], ImageShape::Ellipse);
    // Starts at 50 and is 124 wide, so it ends at 174, exactly where the first figure column
    // begins.
    Node& name = Place(row, "Name", {50.0f, 0.0f, kNameWidth - 26.0f, kRowHeight});
    AddLocalizedText(name, texts, LowerCase(kind), Style("Bold", 22, TextAlign::Left), kInk).SetAutoSize(13);
    Row& figures = _rows[r];
    // Addresses of the row's pointers, so that the loop below can create each text and store it in
    // its field. The order has to match the prefixes here and the headers above.
    Text** cells[] = {&figures.solved, &figures.best, &figures.average};
    const char* prefixes[] = {"StatsSolved", "StatsBest", "StatsAverage"};
    for (std::size_t c = 0; c < 3; ++c) {
      Node& cell = Place(row, prefixes[c] + kind,
                         {firstColumn + kColumnWidth * static_cast<float>(c), 0.0f, kColumnWidth, kRowHeight});
      *cells[c] = &cell.AddComponent<Text>(c == 0 ? "0" : kNoTime,
                                           Style(c == 0 ? "Bold" : "Medium", c == 0 ? 24 : 21, TextAlign::Center), kInk);
      (*cells[c])->SetAutoSize(12);
    }
  }
  return y + height;
}

void UIBehaviour_Stats::BuildChart(Node& root, float y) {
  const LocalizationSystem& texts = _context.localization;
  Node& card = Card(root, "StatsChart", {kCardX, y, kCardWidth, kChartHeight + 126.0f});
  Node& heading = Place(card, "Heading", {24.0f, 10.0f, kCardWidth - 48.0f, 36.0f});
  AddLocalizedText(heading, texts, "stats_weekly", Style("Bold", 22, TextAlign::Left), kInk).SetAutoSize(14);
  const int weeks = StatsSubsystem::kChartWeeks;
  const float slot = (kCardWidth - 32.0f) / static_cast<float>(weeks);
  // Each week's node starts 30 above the tracks to make room for the count, so inside it the track
  // runs from y 30 to 190.
  const float chartTop = 84.0f;
  // Slots are appended below, so entries left from an earlier build would shift the index of each
  // week.
  _weeks.clear();
  for (int i = 0; i < weeks; ++i) {
    const float x = 16.0f + slot * static_cast<float>(i);
    Node& week = Place(card, "StatsWeek" + std::to_string(i + 1), {x, chartTop - 30.0f, slot, kChartHeight + 66.0f});
    Place(week, "Track", {(slot - kBarWidth) / 2.0f, 30.0f, kBarWidth, kChartHeight})
        .AddComponent<Image>(kWeekTrack, ImageShape::RoundedRectangle, 8.0f);
    // Starts flat on the track's bottom edge; ReloadView gives it its height.
    Node& bar = Place(week, "Bar", {(slot - kBarWidth) / 2.0f, 30.0f + kChartHeight, kBarWidth, 0.0f});
    // The last slot is the current week, because the figures list the weeks oldest first.
    bar.AddComponent<Image>(i + 1 == weeks ? kThisWeek : kAccent, ImageShape::RoundedRectangle, 8.0f);
    Node& count = Place(week, "Count", {0.0f, 0.0f, slot, 28.0f});
    Text& countText = count.AddComponent<Text>("0", Style("Bold", 18, TextAlign::Center), kInk);
    Node& label = Place(week, "Label", {0.0f, 30.0f + kChartHeight + 6.0f, slot, 28.0f});
    Text& labelText = label.AddComponent<Text>("", Style("Medium", 15, TextAlign::Center), kMutedInk);
    labelText.SetAutoSize(10);
    _weeks.push_back({&bar, &countText, &labelText});
  }
}

void UIBehaviour_Stats::OnOpened() {
  UIBehaviour::OnOpened();
  ReloadView();
}

void UIBehaviour_Stats::ReloadView() {
  // This method is public, and before OnCreate the text pointers are null. One pointer stands for
  // the others, as the three cards are built together.
  if (!_streakCurrent) return;
  // Without the subsystem, an empty record list still produces eight weeks with their Mondays, so
  // the chart keeps its labels and shows zeros.
  const PlayerStats stats =
      _context.stats ? _context.stats->Figures()
                     : ComputePlayerStats({}, GameTimeSystem::Timestamp(GameTimeSystem::Now()), StatsSubsystem::kChartWeeks, 0, 0);
  _streakCurrent->SetText(std::to_string(stats.currentStreak));
  _streakLongest->SetText(std::to_string(stats.longestStreak));
  for (std::size_t r = 0; r < kStatsCategories.size(); ++r) {
    const CategoryFigures& figures = stats.Of(kStatsCategories[r]);
    _rows[r].solved->SetText(std::to_string(figures.solved));
    _rows[r].best->SetText(TimeText(figures.bestSeconds));
    _rows[r].average->SetText(TimeText(figures.averageSeconds));
  }
  // The tallest bar fills the track; a week with solves shows at least a sliver.
  const int most = std::max(1, stats.MostInAWeek());
  const LocalizationSystem& texts = _context.localization;
  // Bounded by both lists, as the slots come from BuildChart and the weeks from the figures.
  for (std::size_t i = 0; i < _weeks.size() && i < stats.weeks.size(); ++i) {
    const WeekSolves& week = stats.weeks[i];
    Week& view = _weeks[i];
    // With a peak of 5, a week of 2 solves gets 160 * 2 / 5 = 64. The peak is taken as at least 1,
    // so a chart without solves does not divide by zero.
    float height = kChartHeight * static_cast<float>(week.solves) / static_cast<float>(most);
    if (week.solves > 0) height = std::max(height, 10.0f);
    RectF rect = view.bar->LocalRect();
    // A taller bar starts higher while its foot stays at 190: a height of 64 puts the top at 126.
    // The x and width remain as built.
    rect.y = 30.0f + kChartHeight - height;
    rect.h = height;
    view.bar->SetRect(rect);
    view.bar->SetActive(week.solves > 0);
    view.count->SetText(std::to_string(week.solves));
    // A monday of 345600 is 5 January 1970, so its label is "5 " followed by the text for
    // "short_january". Months count from 1, hence the minus one in the lookup.
    const DateTime monday = GameTimeSystem::ToDateTime(week.monday);
    view.label->SetText(std::to_string(monday.Day()) + " " +
                        texts.Localize("short_" + std::string(kMonths[static_cast<std::size_t>(monday.Month() - 1)])));
  }
}

}  // namespace cw
