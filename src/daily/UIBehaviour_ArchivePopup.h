#pragma once
// The archive popup: unlocks every locked day of the calendar's month and type at once, for the
// single-crossword price times the days (ArchiveConfirm; ArchiveClose goes back). Without enough
// coins the level manager opens the shop and nothing is unlocked.

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class Text;

class UIBehaviour_ArchivePopup : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_ArchivePopup(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void ReloadView();
  void OnContinueClicked();

 protected:
  void OnCreate() override;

 private:
  ScreenContext& _context;
  Text* _title = nullptr;
  Text* _description = nullptr;
};

}  // namespace cw
