/*
 * Builds the streak row once in OnCreate and from then on only rewrites it. Changes of the run,
 * the puzzle timer, the streak count, the completion flags and the language all lead to
 * RefreshDailyChallenges, which reads everything anew from the handler and the streak variable, so
 * no event has to say what changed. The Slot records filled in OnCreate link the two: the refresh
 * switches their nodes on and off, and SlotCentre turns them into world positions for the public
 * position methods.
 */
#include "daily/UI_DailyChallegeProgress.h"

#include "framework/localization/UIText_Localized.h"
#include "board/ScreenLook.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/TimerWithOffsetVariable.h"

namespace cw {

namespace {

using namespace look;
constexpr float kSlot = 48.0f;
constexpr float kGap = 6.0f;
constexpr float kSlotsY = 38.0f;
const Color kGift = Color::Rgb(0xF5A524);
const Color kMissed = Color::Rgb(0xF3D6D8);
const Color kLater = Color::Rgb(0xE6E9F0);

}  // namespace

UI_DailyChallegeProgress::UI_DailyChallegeProgress(TodayChallengeHandler& handler, LocalizationSystem& localization,
                                                   TimerWithOffsetVariable& nextPuzzleTimer,
                                                   IntVariable& currentStreak,
                                                   UI_ChallengeProgressDay::CompletedFlags challengeCompleted)
    : _handler(handler),
      _localization(localization),
      _nextPuzzleTimer(nextPuzzleTimer),
      _currentStreak(currentStreak),
      _challengeCompleted(challengeCompleted) {}

// The callbacks registered in OnCreate capture this, so each has to be removed before the object
// goes. A subscription added there needs its counterpart here. Flags may be null and are skipped
// in both places.
UI_DailyChallegeProgress::~UI_DailyChallegeProgress() {
  _handler.Unsubscribe(this);
  _nextPuzzleTimer.OnExpired().Unsubscribe(this);
  _currentStreak.Unsubscribe(this);
  _localization.onLanguageChanged.Unsubscribe(this);
  for (BoolVariable* flag : _challengeCompleted)
    if (flag) flag->Unsubscribe(this);
}

void UI_DailyChallegeProgress::OnCreate() {
  Node& root = GetNode();
  Node& label = Place(root, "StreakLabel", {0.0f, 0.0f, 300.0f, 30.0f});
  AddLocalizedText(label, _localization, "streak_days", Style("Bold", 20, TextAlign::Left), kInk);
  // The count stays clear of the rules button at the row's right end.
  Node& count = Place(root, "StreakCount", {root.Rect().w - 130.0f, 0.0f, 90.0f, 30.0f});
  _streak = &count.AddComponent<Text>("0", Style("Bold", 24, TextAlign::Right), kAccent);
  // Builds kSlots slots whatever the length of the present run, because the length can change
  // later; the refresh hides the surplus instead of creating or destroying nodes.
  for (int i = 0; i < TodayChallengeHandler::kSlots; ++i) {
    Slot& slot = _slots[static_cast<std::size_t>(i)];
    // The pitch is 48 + 6 = 54, so the slot with index 2 starts at x = 108.
    const float x = (kSlot + kGap) * static_cast<float>(i);
    Node& node = Place(root, "StreakDay" + std::to_string(i + 1), {x, kSlotsY, kSlot, kSlot});
    slot.node = &node;
    slot.background = &node.AddComponent<Image>(kLater, ImageShape::RoundedRectangle, 16.0f);
    Node& number = Place(node, "Day", {0.0f, 0.0f, kSlot, kSlot});
    slot.number = &number.AddComponent<Text>("", Style("Bold", 20, TextAlign::Center), kInk);
    Node& check = Place(node, "Done", {10.0f, 10.0f, kSlot - 20.0f, kSlot - 20.0f});
    check.AddComponent<Image>(std::string("check"));
    slot.check = &check;
    Node& gift = Place(node, "Gift", {8.0f, 8.0f, kSlot - 16.0f, kSlot - 16.0f});
    gift.AddComponent<Image>(std::string("gift"));
    slot.gift = &gift;
    // The weekday hangs on the root, not on the slot's node, so hiding the slot does not hide it
    // and the refresh has to switch both.
    Node& weekday = Place(root, "StreakWeekday" + std::to_string(i + 1), {x, kSlotsY + kSlot + 4.0f, kSlot, 40.0f});
    slot.weekday = &weekday.AddComponent<UI_ChallengeProgressDay>(i, _handler, _localization, _challengeCompleted);
  }
  Node& prize = Place(root, "StreakPrize", {root.Rect().w - 44.0f, kSlotsY + 2.0f, 44.0f, 44.0f});
  _prize = &prize.AddComponent<UI_ChallengeProgressPrize>(_handler);
  // Subscribing comes after the whole row is built, since the refresh uses _prize and the pointers
  // of the slots without checking them.
  _handler.Subscribe(this, [this] { RefreshDailyChallenges(); });
  _nextPuzzleTimer.OnExpired().Subscribe(this, [this] { RefreshDailyChallenges(); });
  _currentStreak.Subscribe(this, [this] { RefreshDailyChallenges(); });
  // The strip waits for a completion's flight to its slot: it refreshes once the flag is cleared.
  for (BoolVariable* flag : _challengeCompleted)
    if (flag) flag->Subscribe(this, [this] { RefreshDailyChallenges(); });
  _localization.onLanguageChanged.Subscribe(this, [this](SystemLanguage) { RefreshDailyChallenges(); });
  RefreshDailyChallenges();
}

void UI_DailyChallegeProgress::RefreshDailyChallenges() {
  // _streak is null until OnCreate has run, so an early call does nothing.
  if (!_streak) return;
  _streak->SetText(std::to_string(_currentStreak.Value()));
  _prize->Reload();
  const int length = _handler.GetDailyChallengesCount();
  for (int i = 0; i < TodayChallengeHandler::kSlots; ++i) {
    Slot& slot = _slots[static_cast<std::size_t>(i)];
    slot.node->SetActive(i < length);
    slot.weekday->GetNode().SetActive(i < length);
    if (i >= length) continue;
    slot.weekday->Reload();
    const DailyChallengeState state = _handler.SlotState(i);
    // Numbers go on from the handler's streak count: with a count of 7, index 0 shows 8 and index
    // 2 shows 10.
    slot.number->SetText(std::to_string(_handler.GetCurrentDailyStreakCount() + i + 1));
    // A gift slot keeps STATE_GIFT even when its day is completed, so completion has to be asked
    // for separately there.
    const bool done = state == DailyChallengeState::STATE_DONE ||
                      (state == DailyChallengeState::STATE_GIFT && _handler.IsDayCompleted(i));
    // Exactly one of check, gift and number is visible: the check when done, the gift on a gift
    // slot not yet done, the number otherwise.
    slot.check->SetActive(done);
    slot.gift->SetActive(state == DailyChallengeState::STATE_GIFT && !done);
    slot.number->GetNode().SetActive(!done && state != DailyChallengeState::STATE_GIFT);
    // Later assignments win: kLater stays for a state not named below, and done has the last word.
    Color fill = kLater;
    if (state == DailyChallengeState::STATE_CURRENT) fill = Color::White();
    if (state == DailyChallengeState::STATE_PREVIOUS) fill = kMissed;
    if (state == DailyChallengeState::STATE_GIFT) fill = done ? kRowFill : Color::Rgb(0xFFF1D6);
    if (done) fill = kRowFill;
    slot.background->SetColor(fill);
    // The DayId comparison keeps today framed when its state is done or gift, which STATE_CURRENT
    // alone would miss.
    slot.background->SetOutline(state == DailyChallengeState::STATE_CURRENT || (i == _handler.DayId()) ? 3.0f : 0.0f,
                                state == DailyChallengeState::STATE_GIFT ? kGift : kAccent);
  }
}

// Out-of-range indexes are clamped to the nearest slot, so -1 gives the first one. Before OnCreate
// the nodes are null and the result is a default point.
PointF UI_DailyChallegeProgress::SlotCentre(int slot) const {
  const Node* node = _slots[static_cast<std::size_t>(std::clamp(slot, 0, TodayChallengeHandler::kSlots - 1))].node;
  if (!node) return {};
  const RectF r = node->WorldRect();
  return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

PointF UI_DailyChallegeProgress::CurrentSlotPosition() const { return SlotCentre(_handler.DayId()); }

// The gift is the last slot of the run: a length of 5 gives index 4. A length of 0 asks for -1,
// which SlotCentre clamps to 0.
PointF UI_DailyChallegeProgress::GiftSlotPosition() const { return SlotCentre(_handler.GetDailyChallengesCount() - 1); }

// Falls back to the first slot when no slot has a completion count of 0, so callers get a position
// in either case.
PointF UI_DailyChallegeProgress::FirstEmptySlotPosition() const {
  for (int i = 0; i < TodayChallengeHandler::kSlots; ++i)
    if (_handler.GetDayCompletion(i) == 0) return SlotCentre(i);
  return SlotCentre(0);
}

}  // namespace cw
