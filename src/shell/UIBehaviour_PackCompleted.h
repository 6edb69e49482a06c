#pragma once
// The pack-completed popup (state "PackCompleted"), opened by the packs handler when a finished
// pack's rewards are still to be collected: the active pack's logo on its colour, its name and
// its rewards as amount-and-icon pairs. PackCompletedClaim collects them through the packs
// handler (the economy grants them, the coins flying from the popup); once granted the popup goes
// back and the pack screen opens unless it is already the current screen. Sparkles play while it
// is shown.

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class Button;
class Image;
class ParticleBurst;
class Text;

class UIBehaviour_PackCompleted : public UIBehaviour {
 public:
  static constexpr const char* kState = "PackCompleted";

  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_PackCompleted(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  void ReloadView();
  void OnClaimButtonClicked();

 protected:
  void OnCreate() override;

 private:
  ScreenContext& _context;
  Image* _packBackgroundView = nullptr;
  Image* _packLogoView = nullptr;
  Text* _packNameView = nullptr;
  Text* _rewardsView = nullptr;
  Button* _claim = nullptr;
  Node* _card = nullptr;
  ParticleBurst* _particleSystem = nullptr;
  bool _claiming = false;
};

}  // namespace cw
