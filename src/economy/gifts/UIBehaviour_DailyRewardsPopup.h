#pragma once
// The daily gifts popup (state "DailyGifts"): a row of gift boxes (DailyGift1 ... DailyGift3),
// a hint until the first box of the day is open (DailyGiftClue), the coin balance
// (DailyGiftCoins, counting up while a gift's coins fly in), and GiftContinue, shown once a box
// is open, which closes the popup. An opened box's bundle is shown and granted by the reward
// box; once the last box is open the popup closes by itself.
//
// Built by the screens; its node owns it. The screen context and what it reaches outlive it. It
// attaches its state and the board's booster check to the gifts handler for its lifetime.

#include <memory>
#include <vector>

#include "framework/Rewards.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class DailyGiftsHandler;
class DailyRewardBox;
class EconomySubsystem;

class UIBehaviour_DailyRewardsPopup : public UIBehaviour {
 public:
  static constexpr int kBoxes = 3;

  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_DailyRewardsPopup(ScreenContext& context, UIStateBase& state);
  ~UIBehaviour_DailyRewardsPopup() override;

  void OnOpened() override;
  void OnClosed() override;
  // Draws the day's order if it is not fixed yet, and redraws the hint, the continue button and
  // every box.
  void Initialize();
  void Uninitialize();
  // The bundle box `boxId` opens to, shown and granted through the reward box.
  std::vector<OB_Reward> Reward(int boxId, DailyRewardBox& box);
  // A box's gift is on its way: no other box opens until it has landed.
  [[nodiscard]] bool IsGranting() const { return _granting; }
  [[nodiscard]] const std::vector<DailyRewardBox*>& Boxes() const { return _boxes; }

 protected:
  void OnCreate() override;

 private:
  void BuildBox(Node& row, int index);
  void OnGiftGranted();

  ScreenContext& _context;
  EconomySubsystem* _economy;
  Node* _continueButton = nullptr;
  Node* _clueView = nullptr;
  std::vector<DailyRewardBox*> _boxes;
  bool _granting = false;
  // False once the popup is gone, for a gift that lands after it.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw
