#pragma once
// The calendar popup: one month of day cells for one crossword type, with the type buttons
// (CalendarTypeClassic / Mini / Mastery), the month arrows (CalendarPrevMonth / CalendarNextMonth),
// the day cells CalendarDay1 ... CalendarDay31 and the button that unlocks the month's locked days
// (UnlockAll, opening the archive popup). What each cell shows comes from CalendarMonth; the
// popup reloads when the month, the type, the unlocked days or the day change while it is open.

#include <array>
#include <memory>

#include "daily/CalendarMonth.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class Button;
class Image;
class Text;
class UIText_Localized;

class UIBehaviour_CalendarPopup : public UIBehaviour {
 public:
  static constexpr int kMaxDays = 31;

  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_CalendarPopup(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  void ReloadView();
  void NextMonth();
  void PreviousMonth();

 protected:
  void OnCreate() override;

 private:
  struct DayCell {
    Node* node = nullptr;
    Button* button = nullptr;
    Image* background = nullptr;
    Text* number = nullptr;
    Node* frame = nullptr;
    Node* progress = nullptr;
    Image* progressFill = nullptr;
    Text* time = nullptr;
    Node* completed = nullptr;
    Node* lock = nullptr;
  };
  struct TypeButton {
    Node* node = nullptr;
    Button* button = nullptr;
    Image* background = nullptr;
    Text* label = nullptr;
  };
  void BuildCell(Node& grid, int index);
  void ShowCell(DayCell& cell, const CalendarDay& day, int column, int row);
  void ReloadTypes();

  ScreenContext& _context;
  UIStateBase& _state;
  CalendarMonth _month;
  Text* _title = nullptr;
  Button* _previous = nullptr;
  Button* _next = nullptr;
  Image* _previousIcon = nullptr;
  Image* _nextIcon = nullptr;
  Button* _unlockAll = nullptr;
  Image* _unlockAllImage = nullptr;
  std::array<TypeButton, 3> _types{};
  std::array<DayCell, kMaxDays> _cells{};
  std::array<UIText_Localized*, 7> _weekdays{};
  bool _open = false;
};

}  // namespace cw
