#pragma once
// UIBehaviour_SpecialWordRewards, the reward of a bonus (special) word, opened by the hidden-words
// handler once the celebration is over: a card with the coins ("+20" and the coin icon),
// SpecialWordCollectDouble (a rewarded advertisement multiplies them, "3 x" on the button) and
// SpecialWordCollect (the plain coins; from the configured level on an interstitial comes first).
// The coins fly from the card into the balance and the popup closes; input is blocked from the
// press until it has gone.
//
// Owned by its node; the context outlives it. Without the board's features it builds nothing.

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
struct SpecialWordsData;
class Text;

class UIBehaviour_SpecialWordRewards : public UIBehaviour {
 public:
  static constexpr const char* kPlacement = "special_word";
  static constexpr const char* kSource = "special_word";
  static constexpr const char* kCollectProcess = "collect_special_word_rewards";

  // Creates the popup's node ("SpecialWordRewards") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIBehaviour_SpecialWordRewards(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  void ActivateContentTexts();
  void OnCollectClicked(bool multiply);
  void CollectCoins(int amount);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] const SpecialWordsData& Config() const;
  [[nodiscard]] std::string CoinsText(int amount) const;

  ScreenContext& _context;
  UIStateBase& _state;
  Text* _coinsView = nullptr;
  Text* _multiplierView = nullptr;
  Node* _starParticles = nullptr;
  // From a collect press until the coins are paid (or the advertisement refused).
  bool _collecting = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw
