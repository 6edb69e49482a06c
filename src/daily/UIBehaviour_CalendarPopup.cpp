/*
 * Shows one month of one crossword type as a grid of day cells and lets the player move between
 * months and types. OnCreate builds the widgets once, and ReloadView then refreshes them in place
 * from the view that CalendarMonth builds. The chosen month and type live in the daily subsystem,
 * so the click handlers change them there and call ReloadView instead of touching the cells.
 * Opening subscribes to the day timer and to content changes, closing unsubscribes, and the _open
 * flag makes a reload do nothing outside that span.
 */
#include "daily/UIBehaviour_CalendarPopup.h"

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/UIText_GameTime.h"
#include "daily/DailySubsystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/TimerWithOffsetVariable.h"
#include "framework/ui/UIStates.h"
#include "levels/LevelManager.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

namespace {

using namespace look;

constexpr float kCardWidth = 504.0f;
constexpr float kCell = 62.0f;
constexpr float kPitch = 68.0f;
// Centres the seven columns, leaving out the gap after the last one: (504 - 476 + 6) / 2 = 17. The
// last cell then ends at 17 + 6 * 68 + 62 = 487, again 17 from the card's edge.
constexpr float kGridX = (kCardWidth - 7 * kPitch + (kPitch - kCell)) / 2.0f;
// Below the weekday row, which ends at 220. Six rows of 68 end at 634, above the unlock button at
// 652.
constexpr float kGridY = 226.0f;
const Color kLocked = Color::Rgb(0xE6E9F0);
const Color kSelectedType = kAccent;
const Color kOtherType = Color::Rgb(0xE8EEFB);
// Entry i belongs to _types[i]. Mastery has to stay at index 2, because ReloadTypes hides that
// button by its index.
constexpr std::array<DailyChallengeType, 3> kTypeOrder{DailyChallengeType::Classic, DailyChallengeType::Mini,
                                                       DailyChallengeType::Mastery};
// Starts with Sunday, so the view's weekStart must count from Sunday as 0 to index it correctly.
constexpr std::array<const char*, 7> kWeekdays{"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

Button& MakeButton(Node& node, Image& graphic) {
  auto& button = node.AddComponent<Button>();
  button.SetTargetGraphic(&graphic);
  return button;
}

}  // namespace

void UIBehaviour_CalendarPopup::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("Calendar");
  popup.Stretch();
  popup.SetSortingOrder(60);
  popup.AddComponent<UIBehaviour_CalendarPopup>(context, state);
}

UIBehaviour_CalendarPopup::UIBehaviour_CalendarPopup(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}),
      _context(context),
      _state(state),
      _month(context.levels, context.localization) {}

void UIBehaviour_CalendarPopup::OnCreate() {
  LocalizationSystem& texts = _context.localization;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {18.0f, 110.0f, kCardWidth, 730.0f});

  Node& heading = Place(card, "Heading", {28.0f, 18.0f, 380.0f, 44.0f});
  AddLocalizedText(heading, texts, "calendar_title", Style("Bold", 28, TextAlign::Left), kInk);
  Node& close = Place(card, "CalendarClose", {kCardWidth - 64.0f, 16.0f, 48.0f, 48.0f});
  auto& closeImage = close.AddComponent<Image>(std::string("close"));
  MakeButton(close, closeImage).onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 1);

  Node& previous = Place(card, "CalendarPrevMonth", {16.0f, 78.0f, 48.0f, 48.0f});
  _previousIcon = &previous.AddComponent<Image>(std::string("clue_prev"));
  _previous = &MakeButton(previous, *_previousIcon);
  _previous->onClick.Subscribe(this, SimpleEvent::Callback([this] { PreviousMonth(); }), 2);
  Node& title = Place(card, "CalendarMonth", {70.0f, 78.0f, kCardWidth - 140.0f, 48.0f});
  _title = &title.AddComponent<Text>("", Style("Bold", 26, TextAlign::Center), kInk);
  Node& next = Place(card, "CalendarNextMonth", {kCardWidth - 64.0f, 78.0f, 48.0f, 48.0f});
  _nextIcon = &next.AddComponent<Image>(std::string("clue_next"));
  _next = &MakeButton(next, *_nextIcon);
  _next->onClick.Subscribe(this, SimpleEvent::Callback([this] { NextMonth(); }), 3);

  for (std::size_t i = 0; i < kTypeOrder.size(); ++i) {
    const std::string name = EnumName(kTypeOrder[i]).data();
    // The buttons start at 16, 176 and 336, with gaps of 8 between them. The last one ends at 488,
    // 16 short of the card's edge.
    Node& node = Place(card, "CalendarType" + name, {16.0f + 160.0f * static_cast<float>(i), 138.0f, 152.0f, 46.0f});
    TypeButton& type = _types[i];
    type.node = &node;
    type.background = &node.AddComponent<Image>(kOtherType, ImageShape::RoundedRectangle, 23.0f);
    type.button = &MakeButton(node, *type.background);
    // A copy for the click handler, which runs long after this loop and its index are gone.
    const DailyChallengeType value = kTypeOrder[i];
    type.button->onClick.Subscribe(this, SimpleEvent::Callback([this, value] {
                                     _context.daily->vars.calendarType.SetValue(value);
                                     ReloadView();
                                   }),
                                   10 + i);
    Node& label = Place(node, "Label", {0.0f, 0.0f, 152.0f, 46.0f});
    // The text key is the type's name in lower case, so Classic looks up "classic". The cast to
    // unsigned char is needed because tolower is undefined for negative char values.
    std::string key = name;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    type.label = &AddLocalizedText(label, texts, key, Style("Bold", 20, TextAlign::Center), kInk);
  }

  for (std::size_t d = 0; d < kWeekdays.size(); ++d) {
    Node& day = Place(card, std::string("Weekday") + std::to_string(d),
                      {kGridX + kPitch * static_cast<float>(d), 194.0f, kCell, 26.0f});
    // These keys are in Sunday-first order only until the first reload, which sets them again for
    // the language's week start.
    AddLocalizedText(day, texts, std::string("initial_") + kWeekdays[d], Style("Bold", 16, TextAlign::Center),
                     kMutedInk);
    _weekdays[d] = day.GetComponent<UIText_Localized>();
  }
  Node& grid = Place(card, "Days", {0.0f, kGridY, kCardWidth, 6 * kPitch});
  // All 31 cells are made up front and reused for each month; ReloadView hides those past the
  // month's end.
  for (int i = 0; i < kMaxDays; ++i) BuildCell(grid, i);

  Node& unlockAll = Place(card, "UnlockAll", {24.0f, 652.0f, kCardWidth - 48.0f, 56.0f});
  _unlockAllImage = &unlockAll.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 28.0f);
  _unlockAll = &MakeButton(unlockAll, *_unlockAllImage);
  _unlockAll->onClick.Subscribe(this, SimpleEvent::Callback([this] { _context.states.Get("Archive").Activate(); }), 4);
  Node& unlockLabel = Place(unlockAll, "Label", {0.0f, 0.0f, kCardWidth - 48.0f, 56.0f});
  AddLocalizedText(unlockLabel, texts, "unlock_all", Style("Bold", 22, TextAlign::Center), Color::White());
  UIBehaviour::OnCreate();
}

void UIBehaviour_CalendarPopup::BuildCell(Node& grid, int index) {
  DayCell& cell = _cells[static_cast<std::size_t>(index)];
  Node& node = Place(grid, "CalendarDay" + std::to_string(index + 1), {0.0f, 0.0f, kCell, kCell});
  cell.node = &node;
  cell.background = &node.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 14.0f);
  cell.button = &MakeButton(node, *cell.background);
  // The cell's index fixes its day of the month, so the view's days must come in order from the
  // 1st with none left out. Otherwise a cell would show one day and open another.
  const int day = index + 1;
  cell.button->onClick.Subscribe(this, SimpleEvent::Callback([this, day] {
                                   // The month is read at the click, not when the cell is built,
                                   // because the same cell serves every month shown.
                                   const DateTime month = _context.daily->calendarMonth.Value();
                                   const DateTime date = DateTime::FromCivil(month.Year(), month.Month(), day);
                                   _month.Open(date, _context.daily->vars.calendarType.Value());
                                 }),
                                 100 + static_cast<std::uint64_t>(index));
  Node& frame = Place(node, "Today", {0.0f, 0.0f, kCell, kCell});
  // The fill is fully transparent, so only the accent outline marks today and the cell beneath
  // stays visible.
  frame.AddComponent<Image>(Color::Rgba(0x00000000), ImageShape::RoundedRectangle, 14.0f).SetOutline(3.0f, kAccent);
  cell.frame = &frame;
  Node& number = Place(node, "Number", {0.0f, 0.0f, kCell, kCell});
  cell.number = &number.AddComponent<Text>("", Style("Bold", 22, TextAlign::Center), kInk);
  Node& time = Place(node, "Time", {0.0f, 8.0f, kCell, 30.0f});
  cell.time = &time.AddComponent<Text>("", Style("Regular", 14, TextAlign::Center), kMutedInk);
  Node& progress = Place(node, "Progress", {9.0f, 44.0f, kCell - 18.0f, 7.0f});
  progress.AddComponent<Image>(Color::Rgb(0xD5DCEA), ImageShape::RoundedRectangle, 3.5f);
  // The fill is a child as large as its track; its visible part is set through the fill amount,
  // not by resizing the node.
  Node& fill = Place(progress, "Fill", {0.0f, 0.0f, kCell - 18.0f, 7.0f});
  cell.progressFill = &fill.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 3.5f);
  cell.progressFill->SetFillMethod(FillMethod::Horizontal);
  cell.progress = &progress;
  Node& completed = Place(node, "Completed", {13.0f, 13.0f, 36.0f, 36.0f});
  completed.AddComponent<Image>(std::string("check"));
  cell.completed = &completed;
  Node& lock = Place(node, "Lock", {18.0f, 18.0f, 26.0f, 26.0f});
  lock.AddComponent<Image>(std::string("lock"));
  cell.lock = &lock;
}

void UIBehaviour_CalendarPopup::OnOpened() {
  UIBehaviour::OnOpened();
  // Must be set before the ReloadView call below, which returns at once while the popup is closed.
  _open = true;
  // Reloads when the day changes while the calendar is open.
  _context.nextPuzzleTimer.OnExpired().Subscribe(this, &UIBehaviour_CalendarPopup::ReloadView);
  // Days the device builds for the calendar appear as they arrive.
  _context.contentChanged.Subscribe(this, &UIBehaviour_CalendarPopup::ReloadView);
  ReloadView();
}

void UIBehaviour_CalendarPopup::OnClosed() {
  _open = false;
  _context.nextPuzzleTimer.OnExpired().Unsubscribe(this, &UIBehaviour_CalendarPopup::ReloadView);
  _context.contentChanged.Unsubscribe(this, &UIBehaviour_CalendarPopup::ReloadView);
  UIBehaviour::OnClosed();
}

void UIBehaviour_CalendarPopup::NextMonth() {
  const DateTime month = _context.daily->calendarMonth.Value();
  // Steps from the 1st, so the result does not depend on the stored day: 31 January would have no
  // matching day in February. The range is not checked here; the arrows are kept within it by
  // ReloadView.
  _context.daily->calendarMonth.SetValue(DateTime::FromCivil(month.Year(), month.Month(), 1).AddMonths(1));
  ReloadView();
}

void UIBehaviour_CalendarPopup::PreviousMonth() {
  const DateTime month = _context.daily->calendarMonth.Value();
  _context.daily->calendarMonth.SetValue(DateTime::FromCivil(month.Year(), month.Month(), 1).AddMonths(-1));
  ReloadView();
}

void UIBehaviour_CalendarPopup::ReloadTypes() {
  DailySubsystem& daily = *_context.daily;
  // Mastery is offered only when the remote configuration enables it.
  _types[2].node->SetActive(daily.vars.thirdDailyChallenge.Value().enabled);
  // A stored Mastery choice would otherwise remain selected with its button hidden. This changes
  // the shared value, so the archive popup sees Classic as well.
  if (!daily.vars.thirdDailyChallenge.Value().enabled && daily.vars.calendarType.Value() == DailyChallengeType::Mastery)
    daily.vars.calendarType.SetValue(DailyChallengeType::Classic);
  for (std::size_t i = 0; i < _types.size(); ++i) {
    const bool selected = daily.vars.calendarType.Value() == kTypeOrder[i];
    _types[i].background->SetColor(selected ? kSelectedType : kOtherType);
    _types[i].label->SetColor(selected ? Color::White() : kInk);
  }
}

void UIBehaviour_CalendarPopup::ReloadView() {
  if (!_open || !_context.daily) return;
  // Has to run before the type is read, since it may replace Mastery with Classic.
  ReloadTypes();
  const DailyChallengeType type = _context.daily->vars.calendarType.Value();
  const CalendarView view = _month.Build(_context.daily->calendarMonth.Value(), type);
  // Earlier days with no crossword on the device: the device builds them (from their dates).
  if (_context.requestDays) {
    // Only days strictly before today are collected; today and later days are not requested even
    // when they have no crossword.
    std::vector<DateTime> missing;
    for (const CalendarDay& day : view.days)
      if (!day.hasCrossword && day.date < LevelManager::Today()) missing.push_back(day.date);
    const DateTime first = DateTime::FromCivil(_context.daily->calendarMonth.Value().Year(),
                                               _context.daily->calendarMonth.Value().Month(), 1);
    // The month before too, so the arrow back finds its first day.
    if (first > CalendarStartMonth()) missing.push_back(first.AddMonths(-1));
    if (!missing.empty()) _context.requestDays(missing);
  }
  _title->SetText(view.title);
  // The header follows the language's first day of the week, as the cells below do.
  for (std::size_t d = 0; d < _weekdays.size(); ++d)
    if (_weekdays[d])
      _weekdays[d]->SetKey(std::string("initial_") + kWeekdays[(d + static_cast<std::size_t>(view.weekStart)) % 7]);
  // The arrow's state and its tint are set together, so a month limit both blocks the click and
  // fades the icon to a third of its opacity.
  _previous->SetInteractable(view.previousEnabled);
  _previousIcon->SetColor(view.previousEnabled ? Color::White() : Color::Rgba(0xFFFFFF55));
  _next->SetInteractable(view.nextEnabled);
  _nextIcon->SetColor(view.nextEnabled ? Color::White() : Color::Rgba(0xFFFFFF55));
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    DayCell& cell = _cells[i];
    // A 30-day month hides the last cell here, before view.days could be read past its end.
    if (i >= view.days.size()) {
      cell.node->SetActive(false);
      continue;
    }
    // Counts grid places from the top left, blanks included. With 3 leading blanks the 11th (i =
    // 10) takes place 13, which is column 6 of row 1. Even 6 blanks and 31 days end at place 36,
    // in the sixth row.
    const int slot = view.leadingBlanks + static_cast<int>(i);
    ShowCell(cell, view.days[i], slot % 7, slot / 7);
  }
  const DateTime month = _context.daily->calendarMonth.Value();
  // The archive popup asks for the same list, so the button is enabled only when there is
  // something to unlock.
  const bool anyLocked = !_context.levels.GetLockedGamesForMonth(month, type).empty();
  _unlockAll->SetInteractable(anyLocked);
  _unlockAllImage->SetColor(anyLocked ? kGreen : Color::Rgb(0xB8C0D0));
}

void UIBehaviour_CalendarPopup::ShowCell(DayCell& cell, const CalendarDay& day, int column, int row) {
  // Cells are reused between months, so every visible part is set again on each call. A day with
  // no crossword hides the whole cell, and its old contents no longer matter.
  cell.node->SetActive(day.hasCrossword);
  if (!day.hasCrossword) return;
  cell.node->SetRect({kGridX + kPitch * static_cast<float>(column), kPitch * static_cast<float>(row), kCell, kCell});
  const bool open = day.interactable;
  // Locked here means the day can be clicked but not yet played. Today, and days already started
  // or completed, never count as locked. The padlock icon is for days that are not interactable at
  // all; a locked day shows a muted number on the same grey.
  const bool locked = open && !day.isToday && !day.started && !day.completed &&
                      !_context.levels.CanPlayGame(day.levelId);
  cell.button->SetInteractable(open);
  cell.background->SetColor(open ? (locked ? kLocked : kRowFill) : kLocked);
  cell.frame->SetActive(day.isToday);
  // An open cell shows one of three things: the check when completed, the time and bar when
  // started, or else the number. A closed cell shows none of them, only the padlock.
  cell.number->GetNode().SetActive(open && !day.started && !day.completed);
  cell.number->SetText(std::to_string(day.day));
  cell.number->SetColor(locked ? kMutedInk : kInk);
  cell.progress->SetActive(open && day.started && !day.completed);
  cell.progressFill->SetFillAmount(day.progress);
  cell.time->GetNode().SetActive(open && day.started && !day.completed);
  cell.time->SetText(UIText_GameTime::FormatTime(day.seconds));
  cell.completed->SetActive(open && day.completed);
  cell.lock->SetActive(!open);
}

}  // namespace cw
