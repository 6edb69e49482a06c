#pragma once
// The almost-completed popup (state "AlmostCompleted"), which the board manager opens when the
// grid is full but some letters are wrong: the words of UIText_AlmostCompleted, and an offer of
// the see-wrong booster, AlmostCompletedSeeWrong ("See wrong letters", with its coin price when
// no unit is held). Taking it spends a unit, or buys one with coins; with too few coins it opens
// the shop and the popup stays. The booster then colours the wrong letters and the popup closes.
// While the coins fall short of the price, AlmostCompletedFreeCoins offers coins for a rewarded
// advertisement. AlmostCompletedOk ("Keep going") closes it as the back key does.
//
// Owned by its node; the context outlives it.

#include <array>

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class Image;
class Node;
class Text;

class UIBehaviour_AlmostCompletedPopup : public UIBehaviour {
 public:
  static constexpr const char* kSource = "almost_completed";

  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_AlmostCompletedPopup(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  void ReloadView();
  void OnSeeWrongClicked();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  ScreenContext& _context;
  UIStateBase& _state;
  // The card's height without and with the free-coins button.
  std::array<float, 2> _heights{360.0f, 432.0f};
  Node* _backgroundView = nullptr;
  Node* _seeWrongButton = nullptr;
  Text* _seeWrongButtonText = nullptr;
  Node* _freeCoinsButtonView = nullptr;
  Node* _okButton = nullptr;
};

}  // namespace cw
