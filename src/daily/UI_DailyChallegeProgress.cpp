#include "daily/UI_DailyChallegeProgress.h"

#include "board/ScreenLook.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/TimerWithOffsetVariable.h"

namespace cw {

namespace {

using namespace look;
constexpr float kSlot = 52.0f;
constexpr float kGap = 8.0f;
const Color kGift = Color::Rgb(0xF5A524);
const Color kMissed = Color::Rgb(0xF3D6D8);
const Color kLater = Color::Rgb(0xE6E9F0);

}  // namespace

UI_DailyChallegeProgress::UI_DailyChallegeProgress(TodayChallengeHandler& handler, LocalizationSystem& localization,
                                                   TimerWithOffsetVariable& nextPuzzleTimer,
                                                   IntVariable& currentStreak)
    : _handler(handler), _localization(localization), _nextPuzzleTimer(nextPuzzleTimer), _currentStreak(currentStreak) {}

UI_DailyChallegeProgress::~UI_DailyChallegeProgress() {
  _handler.Unsubscribe(this);
  _nextPuzzleTimer.OnExpired().Unsubscribe(this);
  _currentStreak.Unsubscribe(this);
}

void UI_DailyChallegeProgress::OnCreate() {
  Node& root = GetNode();
  Node& label = Place(root, "StreakLabel", {0.0f, 0.0f, 300.0f, 30.0f});
  label.AddComponent<Text>(_localization.Localize("streak_days"), Style("Bold", 20, TextAlign::Left), kInk);
  Node& count = Place(root, "StreakCount", {root.Rect().w - 80.0f, 0.0f, 80.0f, 30.0f});
  _streak = &count.AddComponent<Text>("0", Style("Bold", 24, TextAlign::Right), kAccent);
  for (int i = 0; i < TodayChallengeHandler::kSlots; ++i) {
    Slot& slot = _slots[static_cast<std::size_t>(i)];
    Node& node = Place(root, "StreakDay" + std::to_string(i + 1), {(kSlot + kGap) * static_cast<float>(i), 38.0f, kSlot, kSlot});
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
  }
  _handler.Subscribe(this, [this] { RefreshDailyChallenges(); });
  _nextPuzzleTimer.OnExpired().Subscribe(this, [this] { RefreshDailyChallenges(); });
  _currentStreak.Subscribe(this, [this] { RefreshDailyChallenges(); });
  RefreshDailyChallenges();
}

void UI_DailyChallegeProgress::RefreshDailyChallenges() {
  if (!_streak) return;
  _streak->SetText(std::to_string(_currentStreak.Value()));
  const int length = _handler.GetDailyChallengesCount();
  for (int i = 0; i < TodayChallengeHandler::kSlots; ++i) {
    Slot& slot = _slots[static_cast<std::size_t>(i)];
    slot.node->SetActive(i < length);
    if (i >= length) continue;
    const DailyChallengeState state = _handler.SlotState(i);
    slot.number->SetText(std::to_string(_handler.GetCurrentDailyStreakCount() + i + 1));
    const bool done = state == DailyChallengeState::STATE_DONE ||
                      (state == DailyChallengeState::STATE_GIFT && _handler.IsDayCompleted(i));
    slot.check->SetActive(done);
    slot.gift->SetActive(state == DailyChallengeState::STATE_GIFT && !done);
    slot.number->GetNode().SetActive(!done && state != DailyChallengeState::STATE_GIFT);
    Color fill = kLater;
    if (state == DailyChallengeState::STATE_CURRENT) fill = Color::White();
    if (state == DailyChallengeState::STATE_PREVIOUS) fill = kMissed;
    if (state == DailyChallengeState::STATE_GIFT) fill = done ? kRowFill : Color::Rgb(0xFFF1D6);
    if (done) fill = kRowFill;
    slot.background->SetColor(fill);
    slot.background->SetOutline(state == DailyChallengeState::STATE_CURRENT || (i == _handler.DayId()) ? 3.0f : 0.0f,
                                state == DailyChallengeState::STATE_GIFT ? kGift : kAccent);
  }
}

PointF UI_DailyChallegeProgress::SlotCentre(int slot) const {
  const Node* node = _slots[static_cast<std::size_t>(std::clamp(slot, 0, TodayChallengeHandler::kSlots - 1))].node;
  if (!node) return {};
  const RectF r = node->WorldRect();
  return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

PointF UI_DailyChallegeProgress::CurrentSlotPosition() const { return SlotCentre(_handler.DayId()); }

PointF UI_DailyChallegeProgress::GiftSlotPosition() const { return SlotCentre(_handler.GetDailyChallengesCount() - 1); }

PointF UI_DailyChallegeProgress::FirstEmptySlotPosition() const {
  for (int i = 0; i < TodayChallengeHandler::kSlots; ++i)
    if (_handler.GetDayCompletion(i) == 0) return SlotCentre(i);
  return SlotCentre(0);
}

}  // namespace cw
