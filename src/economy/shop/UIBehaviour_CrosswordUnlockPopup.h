#pragma once
// The single-crossword unlock popup: the earlier daily crossword the calendar offered (its
// category, date and price) with UnlockConfirm, which spends the single-crossword price and then
// closes the popup and starts the crossword; UnlockClose goes back. Without enough coins the level
// manager opens the shop and the crossword stays locked.

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class Text;

class UIBehaviour_CrosswordUnlockPopup : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_CrosswordUnlockPopup(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void ReloadView();
  void OnUnlockClicked();

 protected:
  void OnCreate() override;

 private:
  ScreenContext& _context;
  Text* _title = nullptr;
  Text* _date = nullptr;
  Text* _description = nullptr;
  Text* _unlockText = nullptr;
};

}  // namespace cw
